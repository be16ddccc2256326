#pragma once
// Curves made of cubic Bézier spans in world coordinates. Span i runs from
// point i to point i + 1 through P[i] + out[i] and P[i+1] + in[i+1]. The
// parameter t (0..1) is spread evenly over the spans; it is not arc length.

#include "engine/core/handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

struct ControlPoint {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// World-axis offsets from position; they do not turn with the rotation.
  glm::vec3 inHandle{0.0f};
  glm::vec3 outHandle{0.0f};

  glm::vec3 Right() const;
  glm::vec3 Forward() const;
  /// Shortest rotation taking world x onto v; a zero vector changes nothing.
  void SetRight(glm::vec3 v);
  /// Shortest rotation taking world z onto v; a zero vector changes nothing.
  void SetForward(glm::vec3 v);
  /// Degrees in [0, 360), same convention as Transform.
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
};

/// One Bézier span and where t falls in it.
struct SplineSpan {
  int index = -1;  ///< -1 when the spline has fewer than two points
  float localT = 0;
  ControlPoint first;
  ControlPoint second;
};

class Spline {
 public:
  Spline() = default;
  Spline(const Spline&) = delete;
  Spline& operator=(const Spline&) = delete;

  // --- settings ---
  /// While on, point edits reach every query (and meshes) without Refresh.
  bool LiveUpdate() const { return liveUpdate_; }
  void SetLiveUpdate(bool on);
  /// World units between the cached sample points.
  float SampleSpacing() const { return sampleSpacing_; }
  void SetSampleSpacing(float units);
  void CopySettingsFrom(const Spline& other);
  /// Becomes other's curve as last taken in, not live: every query answers
  /// as other's does now, whatever other is edited into later.
  void CopyCurveFrom(const Spline& other);

  // --- editing (appending, deleting and clearing take effect at once) ---
  int Count() const { return static_cast<int>(points_.size()); }
  const ControlPoint& Point(int index) const { return points_.at(index); }
  /// Changes reach the queries at once while live, otherwise at Refresh.
  ControlPoint& EditPoint(int index);
  void SetPoint(int index, const ControlPoint& p) { EditPoint(index) = p; }
  int Append(const ControlPoint& p);
  int Append(glm::vec3 position) { return Append(ControlPoint{.position = position}); }
  void Insert(int index, const ControlPoint& p);
  void Remove(int index);
  void Clear();

  /// Takes every edit into the curve, then tells the subscribers at once
  /// (even when no point changed: then the curve and its version stay).
  void Refresh();
  /// fn runs after each Refresh for as long as owner lives.
  void SubscribeRefresh(const Tracked& owner, std::function<void()> fn);
  void Unsubscribe(const Tracked& owner);
  /// Bumped whenever the curve the queries see changes, and only then.
  std::uint64_t Version() const;
  /// True once the curve has two or more points.
  bool Initialised() const;

  // --- queries (t is clamped to 0..1; all of them work on the curve as last taken in) ---
  float Length() const;
  glm::vec3 PositionAt(float t) const;
  /// Unit direction of travel; falls back to the chord where the curve stalls.
  glm::vec3 TangentAt(float t) const;
  /// Forward along the tangent, up as close to world up as it can be.
  glm::quat OrientationAt(float t) const;
  /// Parameter of the curve point nearest to p, over the whole spline.
  float NearestT(glm::vec3 p) const;
  /// At most the distance from p to any point the queries give on the curve
  /// (0 for an empty spline, or one with a point or handle that is not a
  /// finite number): a curve whose bound is too far can be skipped
  /// without asking NearestT.
  float DistanceBound(glm::vec3 p) const;
  /// Arc length from the start to t.
  float DistanceAt(float t) const;
  /// Parameter at an arc length from the start (clamped to 0..Length).
  float TAtDistance(float distance) const;
  /// Moves t by distance along the curve (direction > 0 forward, < 0 back),
  /// clamped at the ends, and returns the position there.
  glm::vec3 Advance(float& t, float distance, int direction) const;
  SplineSpan SpanAt(float t) const;
  /// Evenly spaced along the curve, both ends included.
  const std::vector<glm::vec3>& SamplePoints() const;

 private:
  /// Axis-aligned box around control points and handles, with room for rounding.
  struct Box {
    glm::dvec3 min{0.0};
    glm::dvec3 max{0.0};
  };
  struct Cache {
    std::vector<ControlPoint> points;
    std::vector<Box> spanBoxes;      // per span
    Box box;                         // the whole curve
    bool finite = true;              // every point and handle is finite
    std::vector<double> cumulative;  // per span, kSteps + 1 running lengths
    /// Per span its four control points in double, and the differences of
    /// neighbouring ones, as every evaluation of the span works them out.
    struct SpanCurve {
      glm::dvec3 p[4];
      glm::dvec3 d[3];
    };
    std::vector<SpanCurve> curves;
    std::vector<glm::vec3> samples;
    double length = 0;
    float spacing = 0;  // the sample spacing the samples were taken at; 0 before the first build
  };
  void MarkMoved();
  void MarkStructural();
  const Cache& Current() const;
  void Rebuild() const;
  void BuildSamples() const;
  void BuildBoxes() const;
  static double BoxDistance(const Box& box, glm::dvec3 p);
  int SpanCount() const;
  void Locate(float t, int& span, double& u) const;
  /// Arc length from the span's start to u; speed is the derivative's length at u.
  double SpanDistance(int span, double u, double& speed) const;
  glm::dvec3 Evaluate(int span, double u) const;
  glm::dvec3 Derivative(int span, double u) const;

  std::vector<ControlPoint> points_;
  bool liveUpdate_ = false;
  float sampleSpacing_ = 1.0f;
  mutable Cache cache_;
  mutable std::vector<std::pair<double, int>> nearestOrder_;  // NearestT's scratch
  /// DistanceAt's answers by the bits of t, for the curve of memoVersion_.
  struct DistanceMemo {
    float t;
    float distance;
  };
  mutable std::vector<DistanceMemo> distanceMemo_;
  mutable std::uint64_t memoVersion_ = 0;
  mutable bool moved_ = false;
  mutable bool structural_ = false;
  mutable std::uint64_t version_ = 1;
  struct Subscriber {
    Ref<const Tracked> owner;
    std::function<void()> fn;
  };
  std::vector<Subscriber> subscribers_;
};

}  // namespace eng
