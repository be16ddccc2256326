#include "engine/physics/triangle_grid.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
/// Room for the exact test's rounding, per unit of the sizes it works with.
/// That test runs in single precision (about 6e-8 a step): this covers some
/// hundred and fifty steps' worth of it.
constexpr double kRounding = 1e-5;
/// The exact test takes a point as inside an edge up to this share of the
/// triangle's doubled area squared on the wrong side.
constexpr double kEdgeTolerance = 1e-4;
/// Rays more nearly parallel to a triangle than this are left to the exact test.
constexpr double kLeastCosine = 0.05;
/// Coordinates past this are left to the exact test.
constexpr double kLargest = 1e6;
constexpr int kMostCellsPerSide = 128;

double Largest(glm::dvec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
}  // namespace

void TriangleGrid::Clear() {
  triangles_.clear();
  first_.assign(1, 0);
  items_.clear();
  nx_ = nz_ = 0;
  extent_ = 0;
}

void TriangleGrid::Build(const std::vector<glm::dvec3>& corners) {
  Clear();
  for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
    Triangle t;
    for (int k = 0; k < 3; ++k) {
      t.v[k] = corners[i + k];
      extent_ = std::max(extent_, Largest(t.v[k]));
    }
    t.normal = glm::cross(t.v[1] - t.v[0], t.v[2] - t.v[0]);
    t.normalLength = glm::length(t.normal);
    t.offset = glm::dot(t.normal, t.v[0]);
    t.below = std::min({t.v[0].y, t.v[1].y, t.v[2].y});
    t.above = std::max({t.v[0].y, t.v[1].y, t.v[2].y});
    t.longest = std::max({glm::length(t.v[1] - t.v[0]), glm::length(t.v[2] - t.v[1]), glm::length(t.v[0] - t.v[2])});
    triangles_.push_back(t);
  }
  if (triangles_.empty()) return;
  // Each triangle's ground plan with room around it: farther than that from
  // a triangle, no vertical ray is taken as meeting it.
  std::vector<glm::dvec2> boxLo, boxHi;
  for (const Triangle& t : triangles_) {
    const double room = 1e-3 * (t.longest + extent_ + 1);
    glm::dvec2 a(t.v[0].x, t.v[0].z), b = a;
    for (int k = 1; k < 3; ++k) {
      a = glm::min(a, glm::dvec2(t.v[k].x, t.v[k].z));
      b = glm::max(b, glm::dvec2(t.v[k].x, t.v[k].z));
    }
    boxLo.push_back(a - room);
    boxHi.push_back(b + room);
  }
  lo_ = boxLo[0];
  hi_ = boxHi[0];
  for (std::size_t i = 1; i < boxLo.size(); ++i) {
    lo_ = glm::min(lo_, boxLo[i]);
    hi_ = glm::max(hi_, boxHi[i]);
  }
  const int side =
      std::clamp(static_cast<int>(std::ceil(2 * std::sqrt(double(triangles_.size())))), 1, kMostCellsPerSide);
  nx_ = nz_ = side;
  cellX_ = std::max((hi_.x - lo_.x) / nx_, 1e-9);
  cellZ_ = std::max((hi_.y - lo_.y) / nz_, 1e-9);
  auto column = [](double v, double lo, double cell, int n) {
    return std::clamp(static_cast<int>(std::floor((v - lo) / cell)), 0, n - 1);
  };
  std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(nx_) * nz_);
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    const int x0 = column(boxLo[i].x, lo_.x, cellX_, nx_), x1 = column(boxHi[i].x, lo_.x, cellX_, nx_);
    const int z0 = column(boxLo[i].y, lo_.y, cellZ_, nz_), z1 = column(boxHi[i].y, lo_.y, cellZ_, nz_);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        cells[static_cast<std::size_t>(z) * nx_ + x].push_back(static_cast<std::uint32_t>(i));
  }
  first_.assign(1, 0);
  for (const auto& c : cells) {
    items_.insert(items_.end(), c.begin(), c.end());
    first_.push_back(static_cast<std::uint32_t>(items_.size()));
  }
}

int TriangleGrid::CellOf(double x, double z) const {
  if (nx_ == 0 || !(x >= lo_.x && x <= hi_.x && z >= lo_.y && z <= hi_.y)) return -1;
  const int cx = std::clamp(static_cast<int>(std::floor((x - lo_.x) / cellX_)), 0, nx_ - 1);
  const int cz = std::clamp(static_cast<int>(std::floor((z - lo_.y) / cellZ_)), 0, nz_ - 1);
  return cz * nx_ + cx;
}

std::size_t TriangleGrid::CandidatesAt(double x, double z) const {
  const int c = CellOf(x, z);
  return c < 0 ? 0 : first_[c + 1] - first_[c];
}

TriangleGrid::Answer TriangleGrid::Classify(const Triangle& t, glm::dvec3 from, glm::dvec3 to, double size) const {
  // A ray that ends above the triangle or starts below it (or the other
  // way up) meets it nowhere, whatever its shape.
  const double room = 1e-3 * (t.longest + size);
  if (t.below > std::max(from.y, to.y) + room || t.above < std::min(from.y, to.y) - room) return Answer::Miss;
  const glm::dvec3 n = t.normal;
  const double nl = t.normalLength;
  if (!(nl > 0)) return Answer::Unsure;
  // Which sides of the triangle's plane the ray's ends lie on.
  const double plane = kRounding * nl * size;
  const double da = glm::dot(n, from) - t.offset;
  const double db = glm::dot(n, to) - t.offset;
  if ((da > plane && db > plane) || (da < -plane && db < -plane)) return Answer::Miss;
  if (!((da > plane && db < -plane) || (da < -plane && db > plane))) return Answer::Unsure;
  if (!(std::abs(da * db) > 1e-30)) return Answer::Unsure;
  const double cosine = std::abs(da - db) / (nl * glm::length(to - from));
  if (!(cosine >= kLeastCosine)) return Answer::Unsure;
  // Where the ray crosses the plane, and on which side of each edge that is.
  const glm::dvec3 p = from + (to - from) * (da / (da - db));
  double reach2 = 0;
  for (const glm::dvec3& v : t.v) reach2 = std::max(reach2, glm::dot(v - p, v - p));
  const double reach = std::sqrt(reach2);
  const double edge = kRounding * (2 * nl * reach * size * (1 + 1 / cosine) + t.longest * t.longest * reach * reach);
  const double tolerance = kEdgeTolerance * nl * nl * (1 + 1e-3);
  bool inside = true;
  for (int k = 0; k < 3; ++k) {
    const double side = glm::dot(glm::cross(t.v[k] - p, t.v[(k + 1) % 3] - p), n);
    if (side < -(tolerance + edge)) return Answer::Miss;
    if (!(side >= edge)) inside = false;
  }
  return inside ? Answer::Hit : Answer::Unsure;
}

TriangleGrid::Answer TriangleGrid::VerticalRay(double x, double z, double fromY, double toY) const {
  if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(fromY) || !std::isfinite(toY)) return Answer::Unsure;
  if (std::max({std::abs(x), std::abs(z), std::abs(fromY), std::abs(toY), extent_}) > kLargest) return Answer::Unsure;
  const int c = CellOf(x, z);
  if (c < 0) return Answer::Miss;
  const glm::dvec3 from(x, fromY, z), to(x, toY, z);
  const double size = std::max({extent_, Largest(from), Largest(to)}) + 1;
  bool unsure = false;
  for (std::uint32_t k = first_[c]; k < first_[c + 1]; ++k) {
    const Answer a = Classify(triangles_[items_[k]], from, to, size);
    if (a == Answer::Hit) return Answer::Hit;
    if (a == Answer::Unsure) unsure = true;
  }
  return unsure ? Answer::Unsure : Answer::Miss;
}

}  // namespace eng
