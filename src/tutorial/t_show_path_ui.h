#pragma once
// The route hint: draws a route from a shed, through a platform, to a shed.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Image;
}  // namespace eng

namespace plovik {

class T_ShowPath_UI : public eng::Component {
 public:
  static eng::Ref<T_ShowPath_UI> sp;

  bool playing = false;
  eng::Ref<eng::Image> start;
  eng::Ref<eng::Image> stop;
  eng::Ref<eng::Image> goal;
  /// Start to platform, or start to end shed.
  eng::Ref<eng::Image> line1;
  /// Platform to end shed.
  eng::Ref<eng::Image> line2;

  /// A route without a platform; showStops draws the markers too.
  void Play(eng::Object* shed, eng::Object* shedEnd, bool showStops);
  /// A route through a platform, markers drawn.
  void Play(eng::Object* shed, eng::Object* platform, eng::Object* shedEnd);
  void Stop();

  static constexpr float kLineWidth = 10;
  static constexpr float kRepeatDelay = 1;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Begin_(eng::Object* shed, eng::Object* platform, eng::Object* shedEnd);
  void Draw_();
  void PlaceLines_();

  bool hasPlatform = false;
  std::vector<eng::Ref<eng::Image>> imgs;
  int currentStep = 0;
  float finalDelay = 0;
  bool stops = false;
};

}  // namespace plovik
