#pragma once
// The application controller: lives from the logo scene to the end of the run
// and owns settings, progress, language, scene changes, the revive stock and
// the game-data file "pu".

#include "engine/core/object.h"
#include "engine/storage/culture.h"

#include <string>
#include <string_view>

namespace plovik {

class Localization;

class MajorTom : public eng::Component {
 public:
  static eng::Ref<MajorTom> mt;

  bool firstStart = false;
  bool queriedForRateToday = false;
  bool lastLevelSuccess = false;
  int levelLoadID = 0;
  /// A scene change was requested and its scene has not finished loading.
  bool loading = false;
  int currentSceneID = 0;
  /// currentSceneID - levelOffset: -1 train tutorial, 0 build tutorial, 1.. levels.
  int currentLevelID = 0;
  bool loadedByLoader = false;
  int mainMenu = 2;
  int levelSelection = 3;
  int levelOffset = 5;
  /// Highest open entry of the level board (level n is entry n + 1).
  int unlockedLevels = 1;
  eng::DateTime lastPlay{};
  eng::DateTime today{};
  bool dailyPowerUp = false;
  /// The revive stock.
  int ignoreLooser = 5;
  /// The build tutorial has been entered.
  bool building = false;
  int daysInARow = 0;
  bool lastPlayLastDay = false;
  float musicVolume = 1;
  float effectVolume = 1;
  int languageID = 0;
  bool languageLoaded = false;
  /// The translation table's text (CR LF lines, ";" fields), from the scene.
  std::string lang;

  /// Link settings from the application data; empty means no link.
  std::string storePrefix;
  std::string applicationId;
  std::string supportMail;
  std::string socialPage;

  void LoadSettings();
  void SaveSettings();
  void SaveDate();
  void GetAvaiablePowerUps();
  void SavePUs();
  void AddBuilding();
  /// Starts a scene change through the loading overlay; ignored while one is pending.
  void LoadNewLevel(int id);
  /// Runs after every scene load.
  void LevelWasLoaded(int sceneIndex);
  void SetLanguage(int id, bool save);
  std::string GetText(std::string_view key) const;
  /// Cyrillic letters in Latin transliteration; everything else unchanged.
  static std::string DisplayInEnglish(std::string_view text);
  /// The localization name of a language id ("English" .. "Portuguese", "cn", else "en").
  static std::string LanguageName(int id);
  void Rate(bool positive);
  void Facebook();
  void Homepage(const std::string& link);
  void LoadAchievments() {}
  void SaveAchievements() {}

  /// Name of the game-data file in the data folder.
  static constexpr std::string_view kPowerUpFile = "pu";

 protected:
  void OnCreate() override;

 private:
  void LoadTable(Localization& loc);
  Localization* Phrases() const;
};

}  // namespace plovik
