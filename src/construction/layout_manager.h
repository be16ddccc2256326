#pragma once
// The player's saved layouts of a level (index and files), the layout menu,
// and the staged rebuild of a layout, the built-in one included.

#include "construction/layout_text.h"

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/storage/culture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace eng

namespace plovik {

class LayoutManager : public eng::Component {
 public:
  static eng::Ref<LayoutManager> lm;

  // Loading.
  /// -99 the built-in layout; 1..n saved entry n; 0 the new-layout entry.
  int currentID = -2;
  bool beautifulLoad = false;
  bool loadingUserData = false;
  std::vector<std::string> fileElements;
  int loadStep = 0;
  int loadRPCounter = 0;
  int loadConCounter = 0;
  int loadSignalCounter = 0;
  int currentFillId = 0;
  float rpBuildDelay = 0;
  float signalBuildDelay = 0;
  float fillDelay = 0;
  float finalCheckDelay = 0;
  float updatesStatic41s = 0;
  float avgTime = -1;
  float compTime = -1;
  float savedSnapDist = 0;
  int uselessWaitText = 0;
  bool soundStopped = false;
  eng::Ref<eng::CanvasGroup> nowLoading;
  eng::Ref<eng::Text> loadText;
  eng::Culture readEN = eng::Culture::EnUs();

  // Menu.
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Object> newButton;
  eng::Ref<eng::Object> officialButton;
  eng::Template baseButton;
  eng::Ref<eng::RectTransform> contentParentTransform;
  std::shared_ptr<eng::Sprite> selected;
  std::shared_ptr<eng::Sprite> unselected;
  std::vector<eng::Ref<eng::Button>> buttons;
  std::vector<eng::Ref<eng::Image>> buttonIMG;
  std::vector<std::string> elementNames;
  std::string saveName;
  eng::Ref<eng::Image> inputBG;
  eng::Ref<eng::CanvasGroup> overwrite;
  eng::Ref<eng::Button> load;
  eng::Ref<eng::Button> save;
  eng::Ref<eng::Button> remove;
  eng::Ref<eng::Button> exit;
  bool savingData = false;
  float savingDelay = 0;

  /// The list's entries, in canvas units below the top of the content: the
  /// new-layout entry's middle stands kFirstEntryDepth down, and every entry
  /// after it (the built-in one, then the saved ones) one kEntryPitch lower.
  static constexpr float kFirstEntryDepth = 40;
  static constexpr float kEntryPitch = 112;

  // Layout text.
  void Save();
  static glm::vec3 Rounded(glm::vec3 v);
  /// The built-in layout of a level (1..25), the tutorials' for -1, else "".
  static std::string GetBlueprint(int id);
  /// The built-in layouts by level number, filled from the level data.
  static std::map<int, std::string>& Blueprints();
  /// The current track as a layout text.
  std::string WriteLayoutText() const;

  // Files and index.
  void GetAllEntries();
  bool LevelHasUserLayouts() const;
  std::vector<std::string> GetSavedNames() const;
  static std::string MakeNameString(std::string_view tempContent);
  void Erase();

  // Loading.
  void Load();
  void ClearLevel();
  void CancelLoadAnim();
  void ToggleSegmentsDynamic(bool state);
  void LoadRailpoints();
  void BuildConnections();
  void BuildDecoLines();
  void FillConnections();
  void BuildSignals();
  void DrawLine(glm::vec3 start, glm::vec3 goal);

  // Menu.
  /// Whether the layout menu is up and takes touches.
  bool IsShowing() const;
  void ShowMenu();
  void ShowMenu(bool loadOnly);
  void HideMenu();
  void HideMenu(bool always);
  void GenerateButtons(const std::vector<std::string>& elements);
  void ConfigureOfficialButton();
  void SelectElement(int id);
  void RequestSave();
  void CancelOverwrite();
  void SetSaveName(std::string_view s);
  eng::Object* GetOfficialLayout() const;

 protected:
  void OnCreate() override;
  void OnDisabled() override;
  void Tick() override;

 private:
  int Level() const;
  void StartRebuild(std::string_view text);
  void ResetCounters();
  void RunStep();
  void Settle();
  void EndRebuild();
  void ApplyBufferStops();
  void ShowSavingMessage();
  void SetStatus(std::string_view dots);
  void ShowStatusPanel(bool on);
  glm::vec3 OnSurface(glm::vec3 p) const;
  bool TutorialRuns() const;

  /// The records of the layout being rebuilt, checked whole before the
  /// present track was cleared.
  LayoutText parsed_;
};

}  // namespace plovik
