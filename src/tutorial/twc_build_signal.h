#pragma once
// Place a signal inside a build area.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_BuildSignal : public TWinCondition {
 public:
  eng::Ref<eng::Object> buildArea;
  /// Where the move hint ends.
  eng::Ref<eng::Object> uiEndArea;
  /// Optional.
  eng::Ref<eng::Button> signalButton;
  /// The first two entries are shown.
  std::vector<std::string> textIDs;

  void TextCompleted();

  static constexpr float kZoom = 135;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<eng::BoxCollider> buildBC;
  bool textClosed = false;
  int textCounter = 0;
};

}  // namespace plovik
