#pragma once
// The ground route line of a switch: the whole selected route, shown while a
// train approaches and blinking for a second after a throw.

#include "track/switch_line.h"

namespace plovik {

class SwitchBottomLine : public SwitchLine {
 public:
  bool preview = false;
  float previewDelay = 0;
  float blinkDelay = 0;
  std::vector<eng::Ref<eng::Object>> arrows;

  void GenerateLines() override;
  void UpdateMaterial() override;
  void ShowNewDirection();
  void SetInvisible();

 protected:
  void Tick() override;
  bool Ground() const override { return true; }

 private:
  void RunPreview();
};

}  // namespace plovik
