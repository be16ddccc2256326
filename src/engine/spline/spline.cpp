#include "engine/spline/spline.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

/// Sub-intervals per span in the arc-length table.
constexpr int kSteps = 16;
/// Smallest sample spacing accepted, in world units.
constexpr float kMinSampleSpacing = 0.01f;
/// Sample points never exceed this many per span.
constexpr int kMaxSamplesPerSpan = 4096;
/// Candidate points per span for the nearest-point search.
constexpr int kNearestSamples = 32;
constexpr int kRefineIterations = 48;
constexpr int kInverseIterations = 40;
/// Distance tolerance when turning an arc length back into a parameter.
constexpr double kDistanceTolerance = 1e-9;
/// Parameter step for finding a direction where the derivative vanishes.
constexpr double kStallStep = 1e-3;

// Five-point Gauss-Legendre rule on [0, 1].
constexpr std::array<double, 5> kGaussX = {0.046910077030668, 0.230765344947158, 0.5, 0.769234655052842,
                                           0.953089922969332};
constexpr std::array<double, 5> kGaussW = {0.118463442528095, 0.239314335249683, 0.284444444444444, 0.239314335249683,
                                           0.118463442528095};

glm::vec3 Unit(glm::dvec3 v) { return SafeNormalize(glm::vec3(v)); }

/// The length of a span's derivative at u, from the differences of its
/// control points: the same operations, in the same order, as taking the
/// length of Derivative, without a look-up of the span for each one.
inline double SpeedOf(const glm::dvec3 (&d)[3], double u) {
  const double v = 1 - u;
  return glm::length(3 * v * v * d[0] + 6 * v * u * d[1] + 3 * u * u * d[2]);
}

/// The five-point Gauss sum of a span's speed over [a, a + width], and its
/// speed at u beside it. Each Gauss point (and u) is one lane of a pair and
/// goes through the operations SpeedOf does, in its order, and the sum adds
/// the points in turn: the same bits as one point at a time.
double GaussSum(const glm::dvec3 (&d)[3], double a, double width, double u, double& speedAtU) {
#if defined(__SSE2__)
  const __m128d one = _mm_set1_pd(1), three = _mm_set1_pd(3), six = _mm_set1_pd(6);
  const __m128d start = _mm_set1_pd(a), span = _mm_set1_pd(width);
  __m128d dk[3][3];
#pragma GCC unroll 3
  for (int k = 0; k < 3; ++k) {
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) dk[k][i] = _mm_set1_pd(d[k][i]);
  }
  alignas(16) double speed[6];
#pragma GCC unroll 3
  for (int pair = 0; pair < 3; ++pair) {
    const __m128d at = pair < 2
                           ? _mm_add_pd(start, _mm_mul_pd(_mm_set_pd(kGaussX[2 * pair + 1], kGaussX[2 * pair]), span))
                           : _mm_set_pd(u, a + kGaussX[4] * width);
    const __m128d rest = _mm_sub_pd(one, at);
    const __m128d c0 = _mm_mul_pd(_mm_mul_pd(three, rest), rest);
    const __m128d c1 = _mm_mul_pd(_mm_mul_pd(six, rest), at);
    const __m128d c2 = _mm_mul_pd(_mm_mul_pd(three, at), at);
    __m128d axis[3];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i)
      axis[i] = _mm_add_pd(_mm_add_pd(_mm_mul_pd(c0, dk[0][i]), _mm_mul_pd(c1, dk[1][i])), _mm_mul_pd(c2, dk[2][i]));
    const __m128d square = _mm_add_pd(_mm_add_pd(_mm_mul_pd(axis[0], axis[0]), _mm_mul_pd(axis[1], axis[1])),
                                      _mm_mul_pd(axis[2], axis[2]));
    _mm_store_pd(&speed[2 * pair], _mm_sqrt_pd(square));
  }
  speedAtU = speed[5];
#else
  double speed[5];
  for (std::size_t g = 0; g < kGaussX.size(); ++g) speed[g] = SpeedOf(d, a + kGaussX[g] * width);
  speedAtU = SpeedOf(d, u);
#endif
  double sum = 0;
#pragma GCC unroll 5
  for (std::size_t g = 0; g < kGaussX.size(); ++g) sum += kGaussW[g] * speed[g];
  return sum;
}

/// Arc-length answers kept per curve: the trains ask for the distance at
/// each axle's parameter once after moving it and again before the next move.
constexpr int kDistanceMemoBits = 6;

/// Room added around a box for rounding, per unit of the curve's extent:
/// points are evaluated at float parameters and kept as floats.
constexpr double kBoxSlack = 1e-3;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

static_assert(sizeof(ControlPoint) == 13 * sizeof(float), "a control point is its floats alone");

/// The same bits in every point: a curve built from either answers every query alike.
bool SamePoints(const std::vector<ControlPoint>& a, const std::vector<ControlPoint>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(ControlPoint)) == 0);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  glm::vec3 right = SafeNormalize(glm::cross(up, forward));
  if (right == glm::vec3(0.0f)) right = SafeNormalize(glm::cross(glm::vec3(0, 0, 1), forward));
  glm::vec3 trueUp = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace

glm::vec3 ControlPoint::Right() const { return rotation * glm::vec3(1, 0, 0); }
glm::vec3 ControlPoint::Forward() const { return rotation * glm::vec3(0, 0, 1); }

void ControlPoint::SetRight(glm::vec3 v) {
  if (glm::vec3 n = SafeNormalize(v); n != glm::vec3(0.0f)) rotation = FromToRotation({1, 0, 0}, n);
}

void ControlPoint::SetForward(glm::vec3 v) {
  if (glm::vec3 n = SafeNormalize(v); n != glm::vec3(0.0f)) rotation = FromToRotation({0, 0, 1}, n);
}

glm::vec3 ControlPoint::EulerAngles() const { return EulerFromQuat(rotation); }
void ControlPoint::SetEulerAngles(glm::vec3 degrees) { rotation = QuatFromEuler(degrees); }

// --- settings -----------------------------------------------------------------

void Spline::SetLiveUpdate(bool on) {
  liveUpdate_ = on;
  if (on && moved_) MarkStructural();
}

void Spline::SetSampleSpacing(float units) {
  sampleSpacing_ = std::max(units, kMinSampleSpacing);
  MarkStructural();
}

void Spline::CopySettingsFrom(const Spline& other) {
  SetLiveUpdate(other.liveUpdate_);
  SetSampleSpacing(other.sampleSpacing_);
}

void Spline::CopyCurveFrom(const Spline& other) {
  const Cache& c = other.Current();
  cache_ = c;
  points_ = c.points;
  liveUpdate_ = false;
  sampleSpacing_ = c.spacing > 0 ? c.spacing : other.sampleSpacing_;
  moved_ = false;
  structural_ = false;
  ++version_;
  distanceMemo_.clear();
}

// --- editing --------------------------------------------------------------------

ControlPoint& Spline::EditPoint(int index) {
  ControlPoint& p = points_.at(index);
  if (structural_ && !liveUpdate_) Rebuild();  // earlier appends count, this edit waits
  MarkMoved();
  return p;
}

int Spline::Append(const ControlPoint& p) {
  points_.push_back(p);
  MarkStructural();
  return Count() - 1;
}

void Spline::Insert(int index, const ControlPoint& p) {
  index = std::clamp(index, 0, Count());
  points_.insert(points_.begin() + index, p);
  MarkStructural();
}

void Spline::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  points_.erase(points_.begin() + index);
  MarkStructural();
}

void Spline::Clear() {
  points_.clear();
  MarkStructural();
}

void Spline::MarkMoved() {
  moved_ = true;
  if (liveUpdate_) structural_ = true;
}

void Spline::MarkStructural() { structural_ = true; }

void Spline::Refresh() {
  Rebuild();
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
  auto listeners = subscribers_;  // a listener may subscribe or edit
  for (auto& s : listeners)
    if (s.owner) s.fn();
}

void Spline::SubscribeRefresh(const Tracked& owner, std::function<void()> fn) {
  subscribers_.push_back({Ref<const Tracked>(owner), std::move(fn)});
}

void Spline::Unsubscribe(const Tracked& owner) {
  std::erase_if(subscribers_, [&](const Subscriber& s) { return !s.owner || s.owner.Get() == &owner; });
}

std::uint64_t Spline::Version() const {
  Current();
  return version_;
}

bool Spline::Initialised() const { return Current().points.size() >= 2; }

// --- cache ------------------------------------------------------------------------

const Spline::Cache& Spline::Current() const {
  if (structural_) Rebuild();
  return cache_;
}

void Spline::Rebuild() const {
  structural_ = false;
  moved_ = false;
  // A refresh or edit that leaves every point as it was (a drag that did not
  // move the end, a point set to where it stood) keeps the curve and its version.
  if (cache_.spacing == sampleSpacing_ && SamePoints(cache_.points, points_)) return;
  ++version_;
  cache_.points = points_;
  cache_.spacing = sampleSpacing_;
  cache_.curves.resize(static_cast<std::size_t>(SpanCount()));
  for (int s = 0; s < SpanCount(); ++s) {
    const ControlPoint& a = cache_.points[s];
    const ControlPoint& b = cache_.points[s + 1];
    Cache::SpanCurve& c = cache_.curves[static_cast<std::size_t>(s)];
    c.p[0] = glm::dvec3(a.position);
    c.p[1] = glm::dvec3(a.position + a.outHandle);
    c.p[2] = glm::dvec3(b.position + b.inHandle);
    c.p[3] = glm::dvec3(b.position);
    for (int k = 0; k < 3; ++k) c.d[k] = c.p[k + 1] - c.p[k];
  }
  cache_.cumulative.assign(static_cast<std::size_t>(SpanCount()) * (kSteps + 1), 0.0);
  double total = 0;
  for (int s = 0; s < SpanCount(); ++s) {
    double* row = &cache_.cumulative[static_cast<std::size_t>(s) * (kSteps + 1)];
    row[0] = total;
    for (int j = 0; j < kSteps; ++j) {
      double a = double(j) / kSteps;
      double sum = 0;
      for (std::size_t g = 0; g < kGaussX.size(); ++g)
        sum += kGaussW[g] * glm::length(Derivative(s, a + kGaussX[g] / kSteps));
      total += sum / kSteps;
      row[j + 1] = total;
    }
  }
  cache_.length = total;
  BuildBoxes();
  BuildSamples();
}

void Spline::BuildBoxes() const {
  cache_.spanBoxes.clear();
  cache_.finite = true;
  double extent = 0;
  for (const ControlPoint& p : cache_.points) {
    cache_.finite = cache_.finite && Finite(p.position) && Finite(p.inHandle) && Finite(p.outHandle);
    for (glm::vec3 v : {p.position, p.position + p.inHandle, p.position + p.outHandle})
      extent = std::max({extent, std::abs(double(v.x)), std::abs(double(v.y)), std::abs(double(v.z))});
  }
  const double slack = kBoxSlack * (1 + extent);
  Box all{glm::dvec3(0.0), glm::dvec3(0.0)};
  if (!cache_.points.empty()) all = {glm::dvec3(cache_.points[0].position), glm::dvec3(cache_.points[0].position)};
  for (int s = 0; s < SpanCount(); ++s) {
    const ControlPoint& a = cache_.points[s];
    const ControlPoint& b = cache_.points[s + 1];
    Box box{glm::dvec3(a.position), glm::dvec3(a.position)};
    for (glm::vec3 v : {a.position + a.outHandle, b.position + b.inHandle, b.position}) {
      box.min = glm::min(box.min, glm::dvec3(v));
      box.max = glm::max(box.max, glm::dvec3(v));
    }
    box.min -= slack;
    box.max += slack;
    all.min = glm::min(all.min, box.min);
    all.max = glm::max(all.max, box.max);
    cache_.spanBoxes.push_back(box);
  }
  if (cache_.points.size() == 1) all = {all.min - slack, all.max + slack};
  cache_.box = all;
}

double Spline::BoxDistance(const Box& box, glm::dvec3 p) {
  return glm::length(glm::max(glm::max(box.min - p, p - box.max), glm::dvec3(0.0)));
}

void Spline::BuildSamples() const {
  cache_.samples.clear();
  if (cache_.points.empty()) return;
  double spacing = sampleSpacing_;
  int intervals = std::max(1, static_cast<int>(std::ceil(cache_.length / spacing - 1e-6)));
  intervals = std::min(intervals, kMaxSamplesPerSpan * std::max(1, SpanCount()));
  if (cache_.points.size() == 1) intervals = 0;
  for (int i = 0; i <= intervals; ++i) {
    float t = TAtDistance(static_cast<float>(cache_.length * i / std::max(intervals, 1)));
    cache_.samples.push_back(PositionAt(i == intervals ? 1.0f : t));
  }
}

int Spline::SpanCount() const { return std::max(0, static_cast<int>(cache_.points.size()) - 1); }

void Spline::Locate(float t, int& span, double& u) const {
  double x = std::clamp(std::isnan(t) ? 0.0 : double(t), 0.0, 1.0) * SpanCount();
  span = std::min(static_cast<int>(x), SpanCount() - 1);
  u = x - span;
}

glm::dvec3 Spline::Evaluate(int span, double u) const {
  const Cache::SpanCurve& c = cache_.curves[static_cast<std::size_t>(span)];
  double v = 1 - u;
  return v * v * v * c.p[0] + 3 * v * v * u * c.p[1] + 3 * v * u * u * c.p[2] + u * u * u * c.p[3];
}

glm::dvec3 Spline::Derivative(int span, double u) const {
  const Cache::SpanCurve& c = cache_.curves[static_cast<std::size_t>(span)];
  double v = 1 - u;
  return 3 * v * v * c.d[0] + 6 * v * u * c.d[1] + 3 * u * u * c.d[2];
}

double Spline::SpanDistance(int span, double u, double& speed) const {
  int j = std::min(static_cast<int>(u * kSteps), kSteps - 1);
  double a = double(j) / kSteps;
  double width = u - a;
  const double sum = GaussSum(cache_.curves[static_cast<std::size_t>(span)].d, a, width, u, speed);
  return cache_.cumulative[static_cast<std::size_t>(span) * (kSteps + 1) + j] + sum * width;
}

// --- queries ----------------------------------------------------------------------

float Spline::Length() const { return static_cast<float>(Current().length); }

glm::vec3 Spline::PositionAt(float t) const {
  const Cache& c = Current();
  if (c.points.empty()) return glm::vec3(0.0f);
  if (c.points.size() == 1) return c.points[0].position;
  int span = 0;
  double u = 0;
  Locate(t, span, u);
  return glm::vec3(Evaluate(span, u));
}

glm::vec3 Spline::TangentAt(float t) const {
  const Cache& c = Current();
  if (c.points.size() < 2) return c.points.empty() ? glm::vec3(0, 0, 1) : c.points[0].Forward();
  int span = 0;
  double u = 0;
  Locate(t, span, u);
  if (glm::vec3 d = Unit(Derivative(span, u)); d != glm::vec3(0.0f)) return d;
  double lo = std::max(0.0, u - kStallStep), hi = std::min(1.0, u + kStallStep);
  if (glm::vec3 d = Unit(Evaluate(span, hi) - Evaluate(span, lo)); d != glm::vec3(0.0f)) return d;
  if (glm::vec3 d = Unit(Evaluate(span, 1.0) - Evaluate(span, 0.0)); d != glm::vec3(0.0f)) return d;
  return c.points[span].Forward();
}

glm::quat Spline::OrientationAt(float t) const { return LookRotation(TangentAt(t), {0, 1, 0}); }

float Spline::NearestT(glm::vec3 p) const {
  const Cache& c = Current();
  if (c.points.size() < 2) return 0;
  const int spans = SpanCount();
  const int n = spans * kNearestSamples;
  const glm::dvec3 target(p);
  // The distance depends only on t as a float: the last few are kept, since
  // the golden-section steps below come back to the same floats often.
  std::array<float, 4> seenT{};
  std::array<double, 4> seenD{};
  std::size_t seen = 0, next = 0;
  auto distance = [&](double t) {
    const auto ft = static_cast<float>(t);
    for (std::size_t k = 0; k < seen; ++k)
      if (seenT[k] == ft) return seenD[k];
    const double d = glm::length(glm::dvec3(PositionAt(ft)) - target);
    seenT[next] = ft;
    seenD[next] = d;
    next = (next + 1) % seenT.size();
    seen = std::max(seen, next == 0 ? seenT.size() : next);
    return d;
  };
  // The nearest sample, the earliest of equals. No point of a span lies
  // outside its box, so a span whose box is farther than the best sample so
  // far holds no nearer one: spans are visited nearest box first, and the
  // rest are skipped once their boxes are too far.
  auto sampleDistance = [&](int i) {
    return glm::length(glm::dvec3(PositionAt(static_cast<float>(double(i) / n))) - target);
  };
  int best = 0;
  double bestDistance = sampleDistance(0);
  const bool finite = c.finite && std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z);
  if (spans == 1 || !finite) {
    for (int i = 1; i <= n; ++i)
      if (double d = sampleDistance(i); d < bestDistance) bestDistance = d, best = i;
  } else {
    std::vector<std::pair<double, int>>& order = nearestOrder_;
    order.clear();
    for (int s = 0; s < spans; ++s)
      order.emplace_back(BoxDistance(c.spanBoxes[static_cast<std::size_t>(s)], target), s);
    std::sort(order.begin(), order.end());
    for (const auto& [bound, s] : order) {
      if (bound > bestDistance) break;
      for (int i = s * kNearestSamples; i <= (s + 1) * kNearestSamples; ++i)
        if (double d = sampleDistance(i); d < bestDistance || (d == bestDistance && i < best))
          bestDistance = d, best = i;
    }
  }
  // Golden-section search over the neighbouring sample intervals.
  double lo = double(std::max(best - 1, 0)) / n, hi = double(std::min(best + 1, n)) / n;
  const double windowLo = lo, windowHi = hi;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < kRefineIterations; ++i) {
    double m1 = hi - ratio * (hi - lo), m2 = lo + ratio * (hi - lo);
    if (distance(m1) < distance(m2))
      hi = m2;
    else
      lo = m1;
  }
  double found = (lo + hi) / 2;
  for (double end : {windowLo, windowHi})
    if ((end == 0 || end == 1) && distance(end) <= distance(found)) found = end;
  return static_cast<float>(found);
}

float Spline::DistanceBound(glm::vec3 p) const {
  const Cache& c = Current();
  if (c.points.empty() || !c.finite) return 0;  // no bound on a curve that is not all numbers
  return static_cast<float>(BoxDistance(c.box, glm::dvec3(p)));
}

float Spline::DistanceAt(float t) const {
  const Cache& c = Current();
  if (c.points.size() < 2) return 0;
  // The answer depends on t's bits and the curve alone: it is kept by t's
  // bits until the curve changes. A NaN marks an empty place (and is never kept).
  DistanceMemo* kept = nullptr;
  if (!std::isnan(t)) {
    if (distanceMemo_.empty() || memoVersion_ != version_) {
      distanceMemo_.assign(std::size_t{1} << kDistanceMemoBits, {std::numeric_limits<float>::quiet_NaN(), 0.0f});
      memoVersion_ = version_;
    }
    const auto bits = std::bit_cast<std::uint32_t>(t);
    kept = &distanceMemo_[(bits * 2654435761u) >> (32 - kDistanceMemoBits)];
    if (std::bit_cast<std::uint32_t>(kept->t) == bits) return kept->distance;
  }
  int span = 0;
  double u = 0;
  Locate(t, span, u);
  double speed = 0;
  const auto distance = static_cast<float>(std::min(SpanDistance(span, u, speed), c.length));
  if (kept) *kept = {t, distance};
  return distance;
}

float Spline::TAtDistance(float distance) const {
  const Cache& c = Current();
  if (c.points.size() < 2 || !(distance > 0)) return 0;
  if (distance >= c.length) return 1;
  auto row = [&](int s) { return &c.cumulative[static_cast<std::size_t>(s) * (kSteps + 1)]; };
  int span = 0;
  while (span + 1 < SpanCount() && row(span + 1)[0] <= distance) ++span;
  const double* r = row(span);
  int j = static_cast<int>(std::upper_bound(r, r + kSteps + 1, double(distance)) - r) - 1;
  j = std::clamp(j, 0, kSteps - 1);
  double lo = double(j) / kSteps, hi = double(j + 1) / kSteps;
  double u = lo + (hi - lo) * (distance - r[j]) / std::max(r[j + 1] - r[j], 1e-300);
  for (int i = 0; i < kInverseIterations; ++i) {
    double speed = 0;
    double error = SpanDistance(span, u, speed) - distance;
    if (std::abs(error) < kDistanceTolerance) break;
    (error > 0 ? hi : lo) = u;
    double next = speed > 0 ? u - error / speed : lo - 1;
    u = (next > lo && next < hi) ? next : (lo + hi) / 2;
  }
  return static_cast<float>((span + u) / SpanCount());
}

glm::vec3 Spline::Advance(float& t, float distance, int direction) const {
  float step = direction < 0 ? -distance : distance;
  t = TAtDistance(DistanceAt(t) + step);
  return PositionAt(t);
}

SplineSpan Spline::SpanAt(float t) const {
  const Cache& c = Current();
  SplineSpan out;
  if (c.points.size() < 2) return out;
  double u = 0;
  Locate(t, out.index, u);
  out.localT = static_cast<float>(u);
  out.first = c.points[out.index];
  out.second = c.points[out.index + 1];
  return out;
}

const std::vector<glm::vec3>& Spline::SamplePoints() const { return Current().samples; }

}  // namespace eng
