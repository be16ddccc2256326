#pragma once
// The level board of the level-selection scene: one paper page per entry
// (entry 1 the tutorials, entry n the level n - 1), paging, best money per
// page, and starting a level, a tutorial or a random level already won.

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

#include <string_view>
#include <vector>

namespace eng {
class AudioSource;
class Button;
class Text;
class TextMesh;
}  // namespace eng

namespace plovik {

class CGMenu;
class PaperFlick;

class LVLBoard : public eng::Component {
 public:
  static eng::Ref<LVLBoard> b;

  /// The star of an earned star on the level buttons.
  eng::Sprite goodRating;
  /// The highlight image of every level button; buttons register themselves.
  std::vector<eng::Ref<eng::Image>> rects;
  /// The entry shown or requested; -1 until creation.
  int currentLevelID = -1;
  int prevID = 0;
  bool loadRandomLevel = false;
  float rlDelay = 0;
  /// The pages, index = entry - 1.
  std::vector<eng::Ref<eng::Object>> levelObj;
  eng::Ref<eng::TextMesh> hsText;
  eng::Ref<eng::Text> hsTextUI;
  eng::Ref<PaperFlick> pf;
  eng::Ref<eng::AudioSource> a;
  eng::Ref<CGMenu> tutSelect;
  eng::Ref<eng::Button> Exit;

  void ShowNextLevels();
  void ShowPrevLevels();
  void ShowFirstLevel();
  void ShowLastLevel();
  void ShowCurrentLevel();
  void PlayNewLevel();
  void PlayTrainTut();
  void PlayBuildTut();
  void RandomLvl();
  void Back();
  /// Shows currentLevelID; asked again for the entry on show, starts it.
  void ShowNewLevel();
  /// Same as ShowNewLevel(); the argument is not used.
  void ShowNewLevel(int id);
  /// A level button's request: its name, "0" or "Tutorial" for the tutorials.
  void ShowNewLevel(std::string_view id);
  void SetNewContent();
  /// Orders two button images by the numbers in their names: -1 or 1, never 0.
  static int ByGOName(const eng::Image& x, const eng::Image& y);

  /// Number of pages.
  int PageCount() const { return static_cast<int>(levelObj.size()); }
  /// Seconds a random pick waits before it starts.
  static constexpr float kRandomDelay = 1;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  /// Paging to entry id; does nothing when the entry would stay as it is.
  void PageTo(int id);
  void HighlightCurrent();
};

}  // namespace plovik
