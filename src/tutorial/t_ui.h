#pragma once
// Hides every tutorial hint at once.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class T_UI : public eng::Component {
 public:
  static eng::Ref<T_UI> tui;

  /// The overlays' own objects and explanation pictures.
  std::vector<eng::Ref<eng::Object>> obj;

  void HideAll();

  /// Whether hints stay hidden this frame: a finger or the mouse is down, the
  /// camera moves by itself, or the game is paused.
  static bool Interrupted();

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace plovik
