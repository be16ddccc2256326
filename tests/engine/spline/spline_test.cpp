/*
 * Checks the curve queries of Spline against shapes whose answers are known in closed form:
 * straight lines, quarter circles, and points joined without handles. Further tests cover when an
 * edit reaches those queries, through Refresh, live mode or a structural change, and how curves
 * with too few points, zero length or NaN input behave. Two tests compare results exactly, not
 * within a tolerance: one sets NearestT against a plain scan of the whole curve, the other sets
 * DistanceAt against a newly built copy of the same points. Small builders at the top and before
 * the last test supply the curves.
 */
#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

using eng::ControlPoint;
using eng::Spline;

// Handle length for a quarter circle of radius 1. MakeQuarter scales it, so radius 10 gets handles
// 5.523 long.
constexpr float kCircleHandle = 0.5523f;

// Track-style segment: handles half the chord long along the chord.
void MakeStraight(Spline& s, glm::vec3 a, glm::vec3 b) {
  // Both inner control points land on the middle of the chord, so the curve is straight but t does
  // not run evenly along it: t = 0.25 lies about 0.297 of the way. Tests that need a distance
  // along it therefore go through TAtDistance.
  glm::vec3 half = (b - a) * 0.5f;
  s.Append(ControlPoint{.position = a, .inHandle = -half, .outHandle = half});
  s.Append(ControlPoint{.position = b, .inHandle = -half, .outHandle = half});
}

// Quarter circle of radius r about the origin, from (r,0,0) to (0,0,r).
void MakeQuarter(Spline& s, float r) {
  float h = kCircleHandle * r;
  s.Append(ControlPoint{.position = {r, 0, 0}, .outHandle = {0, 0, h}});
  s.Append(ControlPoint{.position = {0, 0, r}, .inHandle = {h, 0, 0}});
}

// isfinite rejects NaN as well as both infinities, so one bad component fails the whole vector.
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(glm::quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The tolerance grows with the line, about 1.4e-4 for 137.5, but the second check has none: a
// length rounded down below the distance between its two ends fails.
TEST(SplineLength, StraightLinesMeasureTheirChordAndNeverLess) {
  for (float len : {16.0f, 1.0f, 25.0f, 137.5f}) {
    Spline s;
    MakeStraight(s, {3, 0, -7}, glm::vec3(3, 0, -7) + glm::normalize(glm::vec3(1, 0, 2)) * len);
    float measured = s.Length();
    EXPECT_NEAR(measured, len, len * 1e-6f) << len;
    EXPECT_GE(measured, glm::length(s.Point(1).position - s.Point(0).position)) << len;
  }
}

TEST(SplineLength, QuarterCircleWithinATenthOfAPercent) {
  for (float r : {1.0f, 10.0f, 40.0f}) {
    Spline s;
    MakeQuarter(s, r);
    // A quarter of the circumference 2 * pi * r. For r = 10 that is 15.708, and the measured
    // length may differ by about 0.016.
    float exact = std::numbers::pi_v<float> * r / 2;
    EXPECT_NEAR(s.Length(), exact, exact * 1e-3f) << r;
    // Every point lies close to the circle (the handle approximation is 0.03% off).
    for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_NEAR(glm::length(s.PositionAt(t)), r, r * 4e-4f);
  }
}

TEST(SplineLength, ManyPointsAddTheirSpans) {
  Spline s;
  for (int i = 0; i < 6; ++i) s.Append(ControlPoint{.position = {float(i) * 10, 0, 0}});
  EXPECT_NEAR(s.Length(), 50.0f, 1e-4f);
  // Six points make five spans with equal shares of t, so 0.5 * 5 = 2.5 means span 2, halfway in.
  // At t = 1 the product is 5, which is no span: the query must stay in span 4, which starts at x
  // = 40.
  EXPECT_EQ(s.SpanAt(0.5f).index, 2);
  EXPECT_FLOAT_EQ(s.SpanAt(0.5f).localT, 0.5f);
  EXPECT_EQ(s.SpanAt(1.0f).index, 4);
  EXPECT_FLOAT_EQ(s.SpanAt(1.0f).first.position.x, 40.0f);
}

TEST(SplineQueries, PositionsAndOrientationFollowTheCurve) {
  Spline s;
  MakeQuarter(s, 10);
  EXPECT_NEAR(glm::distance(s.PositionAt(0), glm::vec3(10, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(s.PositionAt(1), glm::vec3(0, 0, 10)), 0, 1e-5f);
  // Parameters outside 0..1 are clamped to the nearer end, not extrapolated or wrapped.
  EXPECT_NEAR(glm::distance(s.PositionAt(-3), s.PositionAt(0)), 0, 1e-6f);
  EXPECT_NEAR(glm::distance(s.PositionAt(7), s.PositionAt(1)), 0, 1e-6f);
  // Forward is the tangent, up is world up.
  glm::quat start = s.OrientationAt(0);
  EXPECT_NEAR(glm::distance(start * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(start * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 0, 1e-5f);
  // The curve arrives at (0, 0, 10) heading along -x. With up kept at +y, right is up cross
  // forward, which gives +z; a mirrored frame would give -z here.
  glm::quat end = s.OrientationAt(1);
  EXPECT_NEAR(glm::distance(end * glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(end * glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)), 0, 1e-5f);
}

TEST(SplineQueries, NearestPointIsFinerThanTheSamples) {
  Spline s;
  MakeQuarter(s, 10);
  for (float angle : {0.1f, 0.3f, 0.77f, 1.2f, 1.5f}) {
    glm::vec3 onCircle(10 * std::cos(angle), 0, 10 * std::sin(angle));
    // Moving outward along the radius and straight up leaves the nearest point of a flat circle
    // where it was, so onCircle remains the expected answer. The angles stay below pi / 2, about
    // 1.571, where the curve ends.
    glm::vec3 query = onCircle * 1.3f + glm::vec3(0, 2, 0);
    glm::vec3 found = s.PositionAt(s.NearestT(query));
    EXPECT_NEAR(glm::distance(found, onCircle), 0, 0.01f) << angle;
  }
  // Off the ends the nearest point is the end itself.
  EXPECT_FLOAT_EQ(s.NearestT({20, 0, -30}), 0.0f);
  EXPECT_FLOAT_EQ(s.NearestT({-30, 0, 20}), 1.0f);
}

TEST(SplineQueries, NearestPointSearchesEverySpan) {
  Spline s;
  for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 10), glm::vec3(0, 0, 10)}) s.Append(p);
  // The path runs round three sides of a square. Its start is about 11 away from this query, while
  // the last span passes at distance 1, so a search that stopped in an early span would miss the
  // answer.
  float t = s.NearestT({1, 0, 11});
  EXPECT_NEAR(glm::distance(s.PositionAt(t), glm::vec3(1, 0, 10)), 0, 1e-3f);
}

TEST(SplineQueries, DistanceAndParameterRoundTrip) {
  Spline s;
  MakeQuarter(s, 10);
  // The second span is longer than the first, so t = 0.5 at the joint is not half the length. The
  // conversion has to account for the length of each span.
  s.Append(ControlPoint{.position = {-20, 0, 10}, .inHandle = {5, 0, 0}});
  float length = s.Length();
  for (float d = 0; d <= length; d += length / 17) {
    float t = s.TAtDistance(d);
    EXPECT_NEAR(s.DistanceAt(t), d, 1e-3f) << d;
  }
  // 0.0625 is 1/16 and exact in binary, so adding it up reaches t = 1 exactly and the end is
  // tested too.
  for (float t = 0; t <= 1; t += 0.0625f) EXPECT_NEAR(s.TAtDistance(s.DistanceAt(t)), t, 1e-5f) << t;
  EXPECT_FLOAT_EQ(s.TAtDistance(-5), 0.0f);
  EXPECT_FLOAT_EQ(s.TAtDistance(length + 5), 1.0f);
  EXPECT_NEAR(s.DistanceAt(1), length, 1e-4f);
}

TEST(SplineQueries, AdvanceMovesAlongAndClampsAtTheEnds) {
  Spline s;
  MakeStraight(s, {0, 0, 0}, {0, 0, 40});
  float t = s.TAtDistance(10);
  // Advance both reads and writes t, so each call starts where the last one stopped: 10 + 5 = 15,
  // then 15 - 12 = 3, then the two long moves stop at the ends with t at exactly 0 and 1.
  glm::vec3 p = s.Advance(t, 5, 1);
  EXPECT_NEAR(p.z, 15, 1e-3f);
  p = s.Advance(t, 12, -1);
  EXPECT_NEAR(p.z, 3, 1e-3f);
  p = s.Advance(t, 100, -1);
  EXPECT_FLOAT_EQ(t, 0.0f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
  p = s.Advance(t, 100, 1);
  EXPECT_FLOAT_EQ(t, 1.0f);
  EXPECT_NEAR(p.z, 40, 1e-5f);
}

TEST(SplineQueries, SamplesAreOrderedIncludeBothEndsAndAreDenseEnough) {
  Spline s;
  MakeQuarter(s, 20);
  s.SetSampleSpacing(2);
  const auto& samples = s.SamplePoints();
  // The curve is about 31.4 long. Steps of at most 2 need 16 intervals, hence 17 samples with both
  // ends counted.
  ASSERT_GE(samples.size(), 17u);
  EXPECT_NEAR(glm::distance(samples.front(), s.PositionAt(0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(samples.back(), s.PositionAt(1)), 0, 1e-5f);
  // Starts below zero so that the first sample, at distance 0, passes the strict comparison. Being
  // strict, it also rejects a sample that appears twice.
  float previous = -1;
  for (const glm::vec3& p : samples) {
    float along = s.DistanceAt(s.NearestT(p));
    EXPECT_GT(along, previous);
    previous = along;
  }
  for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_LE(glm::distance(samples[i - 1], samples[i]), 2.0f + 1e-3f);
}

TEST(SplineEditing, EditsWaitForRefreshUnlessLive) {
  Spline s;
  MakeStraight(s, {0, 0, 0}, {0, 0, 20});
  int heard = 0;
  eng::Tracked owner;
  s.SubscribeRefresh(owner, [&] { ++heard; });

  // The new position is held back: Length goes on answering for the old curve of 20 until Refresh
  // takes the edit over.
  s.EditPoint(1).position = {0, 0, 30};
  EXPECT_NEAR(s.Length(), 20, 1e-4f);
  s.Refresh();
  EXPECT_EQ(heard, 1);
  EXPECT_NEAR(s.Length(), 30, 1e-4f);

  s.SetLiveUpdate(true);
  // Users of a live curve can notice an edit by its version, since no refresh event is raised for
  // it.
  std::uint64_t version = s.Version();
  s.EditPoint(1).position = {0, 0, 40};
  EXPECT_NEAR(s.PositionAt(1).z, 40, 1e-5f);
  EXPECT_NE(s.Version(), version);
  EXPECT_EQ(heard, 1);  // only Refresh raises the event

  s.Unsubscribe(owner);
  s.Refresh();
  EXPECT_EQ(heard, 1);
}

TEST(SplineEditing, RefreshEventStopsWhenItsOwnerIsGone) {
  Spline s;
  int heard = 0;
  {
    // The owner dies at the end of this block without unsubscribing. The second Refresh must find
    // the subscription ended; calling it would raise the count to 2.
    eng::Tracked owner;
    s.SubscribeRefresh(owner, [&] { ++heard; });
    s.Refresh();
  }
  s.Refresh();
  EXPECT_EQ(heard, 1);
}

TEST(SplineEditing, StructuralEditsTakeEffectAtOnce) {
  Spline s;
  EXPECT_FALSE(s.Initialised());
  s.Append(glm::vec3(0, 0, 0));
  EXPECT_FALSE(s.Initialised());
  s.Append(glm::vec3(0, 0, 10));
  EXPECT_TRUE(s.Initialised());
  // The new point becomes the middle of three, so the joint between the two spans sits at t = 0.5.
  s.Insert(1, ControlPoint{.position = {5, 0, 5}});
  EXPECT_EQ(s.Count(), 3);
  EXPECT_NEAR(s.PositionAt(0.5f).x, 5, 1e-5f);
  s.Remove(1);
  EXPECT_NEAR(s.Length(), 10, 1e-4f);
  s.Remove(7);  // out of range: ignored
  EXPECT_EQ(s.Count(), 2);
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_FALSE(s.Initialised());

  Spline copy;
  s.SetLiveUpdate(true);
  s.SetSampleSpacing(3);
  copy.CopySettingsFrom(s);
  EXPECT_TRUE(copy.LiveUpdate());
  EXPECT_FLOAT_EQ(copy.SampleSpacing(), 3.0f);
  EXPECT_EQ(copy.Count(), 0);
}

TEST(SplineControlPoint, AxesAndEulerAnglesAreReadableAndSettable) {
  ControlPoint p;
  p.SetRight({0, 0, -1});  // right along -z: turned 90 degrees about y
  EXPECT_NEAR(glm::distance(p.Forward(), glm::vec3(1, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(p.EulerAngles().y, 90, 1e-3f);
  p.SetEulerAngles({0, 180, 0});
  EXPECT_NEAR(glm::distance(p.Right(), glm::vec3(-1, 0, 0)), 0, 1e-5f);
  // A zero vector has no direction to turn to. The point keeps the forward of -z that the 180
  // degree turn gave it.
  p.SetForward({0, 0, 0});  // ignored
  EXPECT_NEAR(glm::distance(p.Forward(), glm::vec3(0, 0, -1)), 0, 1e-5f);
  // Handles are world offsets: turning the point leaves the curve alone.
  Spline s;
  MakeStraight(s, {0, 0, 0}, {10, 0, 0});
  glm::vec3 before = s.PositionAt(0.3f);
  s.EditPoint(0).SetEulerAngles({0, 45, 0});
  s.Refresh();
  EXPECT_NEAR(glm::distance(s.PositionAt(0.3f), before), 0, 1e-6f);
}

TEST(SplineDegenerate, FewPointsZeroHandlesAndZeroLengthStayFinite) {
  Spline empty;
  Spline one;
  one.Append(glm::vec3(4, 0, 2));
  Spline zeroHandles;
  zeroHandles.Append(glm::vec3(0, 0, 0));
  zeroHandles.Append(glm::vec3(0, 0, 10));
  Spline point;
  point.Append(glm::vec3(1, 1, 1));
  point.Append(glm::vec3(1, 1, 1));
  Spline vertical;
  // Here the tangent is parallel to world up, so up cross forward is zero and gives no right axis.
  // The orientation must still come out finite.
  vertical.Append(glm::vec3(0, 0, 0));
  vertical.Append(glm::vec3(0, 10, 0));

  for (const Spline* s : {&empty, &one, &zeroHandles, &point, &vertical}) {
    for (float t : {0.0f, 0.25f, 1.0f, std::nanf("")}) {
      EXPECT_TRUE(Finite(s->PositionAt(t)));
      EXPECT_TRUE(Finite(s->OrientationAt(t)));
      // Even a curve without points, or one asked with a NaN, must give a tangent of unit length,
      // so callers can use it as a direction without testing for zero.
      EXPECT_NEAR(glm::length(s->TangentAt(t)), 1, 1e-5f);
      EXPECT_TRUE(std::isfinite(s->DistanceAt(t)));
    }
    EXPECT_TRUE(std::isfinite(s->Length()));
    EXPECT_TRUE(std::isfinite(s->TAtDistance(3)));
    EXPECT_TRUE(std::isfinite(s->NearestT({5, 5, 5})));
    // Advance writes to its parameter, so each curve gets its own t.
    float t = 0.5f;
    EXPECT_TRUE(Finite(s->Advance(t, 2, 1)));
    for (const glm::vec3& p : s->SamplePoints()) EXPECT_TRUE(Finite(p));
  }
  EXPECT_EQ(empty.SamplePoints().size(), 0u);
  EXPECT_EQ(one.SamplePoints().size(), 1u);
  EXPECT_EQ(point.SamplePoints().size(), 2u);
  // Index -1 marks that there is no span to return.
  EXPECT_EQ(empty.SpanAt(0.5f).index, -1);
  EXPECT_FLOAT_EQ(zeroHandles.Length(), 10.0f);
  // Zero handles stall the derivative at the ends; the tangent still points along.
  EXPECT_NEAR(glm::distance(zeroHandles.TangentAt(0), glm::vec3(0, 0, 1)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(zeroHandles.TangentAt(1), glm::vec3(0, 0, 1)), 0, 1e-5f);
}

// The nearest-point search as a plain scan: every sample of every span, then
// the same refinement. Skipping spans by their boxes must find the same t.
float NearestByFullScan(const Spline& s, glm::vec3 p) {
  // 32 samples for each span, so 40 points give 39 * 32 = 1248 steps. The result is compared
  // exactly with NearestT, so the count, the tie rules and the refinement here have to stay in
  // step with that search.
  const int n = (s.Count() - 1) * 32;
  const glm::dvec3 target(p);
  auto distance = [&](double t) { return glm::length(glm::dvec3(s.PositionAt(static_cast<float>(t))) - target); };
  // The scan replaces its best only for a strictly smaller distance, so among equal samples the
  // one with the lowest t wins.
  int best = 0;
  double bestDistance = distance(0);
  for (int i = 1; i <= n; ++i)
    if (double d = distance(double(i) / n); d < bestDistance) bestDistance = d, best = i;
  // The minimum is looked for between the neighbours of the best sample. At either end of the
  // curve the window is cut to 0..1.
  double lo = double(std::max(best - 1, 0)) / n, hi = double(std::min(best + 1, n)) / n;
  const double windowLo = lo, windowHi = hi;
  // Golden section search: each step keeps about 0.618 of the window, so 48 steps shrink it to
  // roughly 1e-10 of its width.
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 48; ++i) {
    double m1 = hi - ratio * (hi - lo), m2 = lo + ratio * (hi - lo);
    if (distance(m1) < distance(m2))
      hi = m2;
    else
      lo = m1;
  }
  // The midpoint stays strictly inside the window, so it cannot land on a curve end by itself. The
  // loop below tries t = 0 and t = 1 when the window touches them, and an end wins a tie.
  double found = (lo + hi) / 2;
  for (double end : {windowLo, windowHi})
    if ((end == 0 || end == 1) && distance(end) <= distance(found)) found = end;
  return static_cast<float>(found);
}

TEST(SplineQueries, NearestPointOfALongWindingCurveMatchesAFullScan) {
  // A curve far from the origin that doubles back over itself, so that many
  // spans lie close to a query and the nearest box is not always the answer.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> step(-40, 40);
  Spline s;
  glm::vec3 at(900, 3, -700);
  for (int i = 0; i < 40; ++i) {
    at += glm::vec3(step(random), 0, step(random));
    // Opposite in and out handles keep the direction unbroken through each joint.
    const glm::vec3 handle(step(random) * 0.3f, 0, step(random) * 0.3f);
    s.Append(ControlPoint{.position = at, .inHandle = -handle, .outHandle = handle});
  }
  std::vector<glm::vec3> queries;
  for (int i = 0; i < s.Count(); ++i) queries.push_back(s.Point(i).position + glm::vec3(0.01f, 0, 0));  // at joints
  for (const glm::vec3& p : s.SamplePoints()) queries.push_back(p + glm::vec3(step(random) * 0.1f, 1, 0));
  // These lie up to 320 from the last point along x and z, where many spans are at similar
  // distances.
  for (int i = 0; i < 100; ++i) queries.push_back(at + glm::vec3(step(random), 0, step(random)) * 8.0f);
  queries.push_back(s.PositionAt(0.5f));
  for (const glm::vec3& q : queries) ASSERT_EQ(s.NearestT(q), NearestByFullScan(s, q)) << q.x << "," << q.z;
}

TEST(SplineQueries, DistanceBoundIsNeverFartherThanTheCurve) {
  Spline curve, one, empty;
  MakeQuarter(curve, 10);
  curve.Append(ControlPoint{.position = {-10, 0, 10}, .inHandle = {3, 0, 0}});
  one.Append(glm::vec3(4, 0, 4));
  for (glm::vec3 q :
       {glm::vec3(0), glm::vec3(5, 0, 5), glm::vec3(30, 2, -8), glm::vec3(-10, 0, 10.5f), glm::vec3(1e4f, 0, 1e4f)}) {
    // The bound may be too small but not too large. A caller that skips curves whose bound exceeds
    // its best distance would lose the right curve if the bound were even slightly over.
    const float bound = curve.DistanceBound(q);
    for (const glm::vec3& p : curve.SamplePoints()) EXPECT_LE(bound, glm::distance(p, q)) << q.x;
    EXPECT_LE(bound, glm::distance(curve.PositionAt(curve.NearestT(q)), q)) << q.x;
    EXPECT_LE(one.DistanceBound(q), glm::distance(one.PositionAt(0), q)) << q.x;
    EXPECT_EQ(empty.DistanceBound(q), 0);
  }
  // A curve that is not all numbers gives no bound at all.
  Spline broken;
  broken.Append(ControlPoint{.position = {0, 0, 0}, .outHandle = {std::nanf(""), 0, 0}});
  broken.Append(glm::vec3(10, 0, 0));
  // Zero is the answer that excludes nothing, so such a curve is still looked at, however far away
  // the query is.
  EXPECT_EQ(broken.DistanceBound({500, 0, 500}), 0);
  // Far away the bound is close to the true distance: far curves are skipped.
  EXPECT_GT(curve.DistanceBound({1e3f, 0, 0}), 980);
}

}  // namespace

namespace {

// A curve with spans of different bends and lengths, as a train's way has.
void MakeWinding(Spline& s, int points, float bend) {
  // Points are 12 apart in x and swing by sin(i) * bend in z: with bend 5, point 1 is at (12, 0,
  // 4.21). The handles follow the cosine, the slope of that swing.
  for (int i = 0; i < points; ++i) {
    const auto f = static_cast<float>(i);
    s.Append(ControlPoint{.position = {f * 12, 0, std::sin(f) * bend},
                          .inHandle = {-4, 0, -std::cos(f) * bend * 0.3f},
                          .outHandle = {4, 0, std::cos(f) * bend * 0.3f}});
  }
}

// Compares floats more strictly than ==, which takes 0.0 and -0.0 as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace

// Arc lengths asked again are given from what was kept: they must be the bits
// a fresh curve works out, for many parameters at once (more than are kept,
// so that places are shared), after every kind of change to the curve, and
// for the edges (both ends, outside 0..1, a NaN).
TEST(SplineQueries, DistancesAskedAgainAreTheBitsAFreshCurveGives) {
  Spline s;
  MakeWinding(s, 6, 5);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> anyT(0.0f, 1.0f);
  // The last value is the largest float below 1, which is still inside the last span and must not
  // be confused with the end itself.
  std::vector<float> ts = {0.0f, -0.0f, 1.0f, -0.5f, 1.5f, std::nextafter(1.0f, 0.0f)};
  for (int i = 0; i < 300; ++i) ts.push_back(anyT(random));

  // The fresh curve is built from the control points as they stand now, so a pending edit must be
  // refreshed before calling this, or the two curves would differ. The second round asks for the
  // same parameters again, when answers may come from what the first round kept.
  auto expectFresh = [&](const char* when) {
    Spline fresh;
    for (int i = 0; i < s.Count(); ++i) fresh.Append(s.Point(i));
    for (int round = 0; round < 2; ++round)
      for (float t : ts) ASSERT_EQ(Bits(s.DistanceAt(t)), Bits(fresh.DistanceAt(t))) << when << " t=" << t;
    EXPECT_EQ(s.DistanceAt(std::nanf("")), 0.0f) << when;
  };
  expectFresh("first");
  s.EditPoint(2).position.z += 3;
  s.Refresh();
  expectFresh("moved point");
  s.EditPoint(3).outHandle *= 2.0f;
  s.Refresh();
  expectFresh("longer handle");
  // Append and Remove need no Refresh, so lengths kept for the old points must be dropped by these
  // calls themselves.
  s.Append(ControlPoint{.position = {80, 0, 9}});
  expectFresh("appended");
  s.Remove(0);
  expectFresh("removed");
  s.SetLiveUpdate(true);
  s.EditPoint(1).position.x -= 2;
  expectFresh("live edit");
  // The same parameters are now asked of a shorter curve with three points. A length left over
  // from before Clear would show up as a mismatch.
  s.Clear();
  MakeWinding(s, 3, 1);
  expectFresh("built anew");
}
