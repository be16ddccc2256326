#pragma once
// What differs from level to level, read from one JSON file a level
// (assets/levels/levelNN.json): the play area, sheds, platforms, scenery,
// tuning values and the built-in layout.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace scenes {

struct ShedData {
  std::string name;                  ///< object name; the train tutorial's start shed contains "TUT"
  glm::vec2 position{0};             ///< x, z of the shed mouth
  float yaw = 0;                     ///< degrees; the shed faces into the map along its forward axis
  std::vector<std::string> blocked;  ///< sheds a trip from here may not end at
};

struct PlatformData {
  std::string name;
  glm::vec2 position{0};
  float yaw = 0;
  bool buffers[4] = {false, false, false, false};
  float platformSize = 50;
};

struct SceneryData {
  std::string kind;  ///< "tree", "house", "field", "river", "bush"
  int variant = 1;
  glm::vec2 position{0};
  float yaw = 0;
  float scale = 1;
  std::vector<glm::vec2> points;  ///< outline of a field, course of a river
};

/// Per-level values of the rules; unset values keep the rules' defaults.
struct TuningData {
  std::optional<int> goalMoney;
  std::optional<float> avgSpawnTime;
  std::optional<float> minServeTime;
  std::optional<int> baseWeaverCount;
  std::vector<float> percentage;
  std::vector<int> weaverCount;
  std::optional<int> throughPercentage;
  std::optional<float> forceActionTime;
  std::optional<float> penaltyTime;
  std::optional<float> maxSpeed;
  std::optional<int> normalRate;
  std::optional<float> incomeMultiplyer;
  std::optional<bool> usePanel;
  std::optional<bool> useIndicators;
  /// The older shed panel, one position a trip, in place of the three-button one.
  std::optional<bool> olderPanel;
};

struct LevelData {
  std::string file;
  std::string title;            ///< translation key of the level's name
  float surfaceHeight = -12;    ///< y of the build surface (top of the play area)
  std::vector<glm::vec2> area;  ///< outline of the play area, x and z
  std::vector<ShedData> sheds;
  std::vector<PlatformData> platforms;
  std::vector<SceneryData> scenery;
  TuningData tuning;
  std::string layout;  ///< built-in layout text
};

/// Parses a level; on failure returns nothing and sets error to
/// "FILE: FIELD: what is wrong".
std::optional<LevelData> ParseLevel(const std::string& json, const std::string& file, std::string& error);
/// Reads and parses assets/levels/<name>.
std::optional<LevelData> LoadLevel(const std::string& name, std::string& error);
/// Reads and parses a level file at any path.
std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error);

}  // namespace scenes
