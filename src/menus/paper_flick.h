#pragma once
// The selected sheet of the level board: its drawings appear piece by piece
// with a scribbling sound; lock and play button follow the player's progress.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Button;
}

namespace plovik {

class LVLBoard;

class PaperFlick : public eng::Component {
 public:
  /// The board starts a new sheet only while this is -1; nothing changes it.
  int animStep = -1;
  eng::Ref<LVLBoard> b;
  eng::Ref<eng::Object> locked;
  eng::Ref<eng::Button> playButton;
  /// Pieces still to appear.
  std::vector<eng::Ref<eng::Object>> gos;
  /// Smoothed seconds to the next piece, counted up to 0.
  float delay = 0;

  void Play();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void ShowPiece_();
  void SetLock_(bool alwaysOpen);
  static void StopScribble_();
  int SelectedLevel_() const;
  eng::Object* SelectedSheet_() const;
};

}  // namespace plovik
