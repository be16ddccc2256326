#pragma once
// A comic strip: panels faded in one after another.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class CanvasGroup;
class Button;
}  // namespace eng

namespace plovik {

class CVComic : public eng::Component {
 public:
  /// Panels in showing order.
  std::vector<eng::Ref<eng::CanvasGroup>> cgs;
  /// Optional; interactable only while a finished strip holds.
  eng::Ref<eng::Button> replayButton;
  bool hideOldCGs = false;
  bool cycle = false;
  bool startBlank = true;
  bool stayWhenDone = false;
  bool waitForPlay = false;
  bool done = false;
  /// Scaled seconds before the first panel.
  float startDelay = 0;
  /// Seconds of one panel's fade.
  float transitionTime = 1;
  /// Seconds a fully shown panel stays current.
  float showTime = 2;
  /// Seconds a finished, non-staying strip stays before its object goes off.
  float endShowTime = 5;

  void Play();
  void Play(bool resume);
  void Pause();
  void HideAll();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  static void HidePanel_(eng::CanvasGroup& g);
  void StepPanels_(float dt);
  void Advance_();
  float elapsedSD = 0;
  float elapsedST = 0;
  int currentID = 0;
};

}  // namespace plovik
