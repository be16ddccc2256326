#pragma once
// Detail objects shown only while the camera is zoomed in far enough.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class MeshLODs : public eng::Component {
 public:
  /// Detail objects.
  std::vector<eng::Ref<eng::Object>> g;
  /// For each of g, the orthographic size below which it shows.
  std::vector<float> d;
  std::vector<float> sqrD;
  /// Seconds between checks.
  float checkTime = 1;
  float elapsedTime = 0;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Check();
};

}  // namespace plovik
