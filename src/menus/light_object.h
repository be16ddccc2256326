#pragma once
// A lamp (street, signal, train) that lights during dusk, stays lit at night
// and goes out during dawn; its direct children (halos) show while it is lit.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Renderable;
}

namespace plovik {

class LightObject : public eng::Component {
 public:
  /// The glowing part: enabled means lit. Its own renderer unless set.
  eng::Ref<eng::Renderable> mr;
  /// Seconds before the end of dusk at which it lights; 0 random. At
  /// creation it becomes the negative switch moment.
  float switchTime = 0;
  /// Stays lit through dawn until day begins.
  bool constantOn = false;
  /// Random variation of a set switchTime, +- seconds.
  float var = 1;
  bool flickr = false;
  float flickrTime = 0;
  /// Time to the next flicker toggle, counted up towards 0.
  float elapsedft = 0;
  std::vector<eng::Ref<eng::Object>> lightChildren;

  static constexpr float kFlickerSeconds = 1.25f;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetOn(bool on);
  void Dusk();
  void Flicker();
  bool on_ = false;
};

}  // namespace plovik
