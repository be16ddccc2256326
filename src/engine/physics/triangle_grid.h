#pragma once
// A grid over the ground plan (x, z) of a triangle mesh's world triangles,
// for rays that go straight up or down. It answers whether such a ray meets
// the mesh only where the answer is plain: the ray crosses a triangle well
// inside its edges and well between its ends, or misses every triangle by
// more than any rounding of the exact test. Near an edge, a corner or a
// ray's end it says it cannot tell, and the exact test must be asked.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class TriangleGrid {
 public:
  enum class Answer { Hit, Miss, Unsure };

  /// World corners, three a triangle.
  void Build(const std::vector<glm::dvec3>& corners);
  void Clear();
  /// The ray from (x, fromY, z) to (x, toY, z).
  Answer VerticalRay(double x, double z, double fromY, double toY) const;

  /// Triangles listed in the cell under (x, z); for tests.
  std::size_t CandidatesAt(double x, double z) const;

 private:
  struct Triangle {
    glm::dvec3 v[3];
    glm::dvec3 normal;  // (v1 - v0) x (v2 - v0)
    double normalLength = 0;
    double offset = 0;            // normal . v0
    double below = 0, above = 0;  // lowest and highest corner
    double longest = 0;
  };
  /// size: the largest coordinate of the corners and the ray's ends, plus one.
  Answer Classify(const Triangle& t, glm::dvec3 from, glm::dvec3 to, double size) const;
  int CellOf(double x, double z) const;

  std::vector<Triangle> triangles_;
  glm::dvec2 lo_{0.0}, hi_{0.0};
  double cellX_ = 1, cellZ_ = 1;
  int nx_ = 0, nz_ = 0;
  std::vector<std::uint32_t> first_;  // per cell, into items_; one more than cells
  std::vector<std::uint32_t> items_;
  /// The largest coordinate of any corner.
  double extent_ = 0;
};

}  // namespace eng
