#pragma once
// One dashed guide line, revealed dash by dash.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {
class MeshRenderer;
}

namespace plovik {

class ArchLine : public eng::Component {
 public:
  std::vector<eng::Template> lineVisObjs;
  /// Length of each dash shape, same order as lineVisObjs; all above 0.
  std::vector<float> lineVisLength;
  glm::vec3 dir{0.0f};
  float overallLength = 0;
  std::vector<float> length;
  std::vector<eng::Ref<eng::Object>> lineObjs;
  std::vector<eng::Ref<eng::MeshRenderer>> lineFilter;
  bool showing = false;
  bool useForSnap = false;
  int currentlyShowing = 0;
  float showDelay = 0;
  int neededDashes = 0;

  void ShowLine(glm::vec3 v1, glm::vec3 v2, glm::vec3 direction, bool snapping);
  void HideLine();

  /// The shape pooled dash i was made from, or nullptr.
  const eng::Template* DashTemplate(std::size_t i) const;
  /// Gives a dash the level's pencil material (the renderer casts no shadows).
  static void UsePencil(eng::Object& dash);

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void AddDash();
  bool Wanted() const;

  std::vector<int> shapes_;
  /// Where the line and each dash were last put, and their transforms'
  /// versions right after: a place that is set again to the same value,
  /// with nothing moved since, is left as it stands.
  struct Placed {
    std::uint64_t version = 0;
    glm::vec3 at{0.0f};
    glm::vec3 forward{0.0f};
  };
  Placed line_;
  std::vector<Placed> dashes_;
};

}  // namespace plovik
