#pragma once
// Guide lines while drawing, and the permanent pencil marks of the level.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

#include <glm/glm.hpp>

#include <vector>

namespace plovik {

class ArchLine;

class Architect : public eng::Component {
 public:
  /// One candidate guide line of the last rebuild.
  struct PreLine {
    glm::vec3 referencePoint{0.0f};
    glm::vec3 referenceDir{0.0f};
    bool useForSnap = false;
    bool showAlways = false;
    /// 1 when referenceDir.x > 0, else 2 when x < 0, else 3 when z > 0, else 4.
    int dir = 4;
  };

  static eng::Ref<Architect> a;

  glm::vec3 prevRPPos{0.0f};
  eng::Template baseLine;
  std::vector<eng::Ref<ArchLine>> archLines;
  std::vector<PreLine> preLines;
  std::vector<eng::Ref<eng::Object>> decoLines;
  float cleanDelay = 0;
  bool cleaned = false;
  float hideDelay = 0;
  glm::vec3 goalPoint{0.0f};
  glm::vec3 checkPos{0.0f};
  bool animatingLines = false;
  int drawID = 0;
  float animStartDelay = 0;

  /// Inks the guide lines on show as deco lines; both arguments are ignored.
  void BuildDecoLines(glm::vec3 pos, glm::vec3 dir);
  void CleanDecoLines();
  void ShowDecoLines();
  void AnimLayoutLines();
  void ClearAllLines();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void RebuildLines();
};

}  // namespace plovik
