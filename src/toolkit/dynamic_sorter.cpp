/*
 * Eases the listed rectangles, tick by tick, towards a row or column of computed slots. Starting
 * collects the children if no list was given, ApplyAnchors pins the elements to the edge or centre
 * the layout grows from when the layout settings change, and ComputeTargets then derives the slots
 * and moves the elements part of the way. A parent group with zero alpha suspends both steps.
 */
#include "toolkit/dynamic_sorter.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

float Round1(float v) { return std::round(v * 10) / 10; }
glm::vec2 Round1(glm::vec2 v) { return {Round1(v.x), Round1(v.y)}; }

glm::vec2 AnchorPoint(DynamicSorter::Orientation o, DynamicSorter::HorizontalDirection h,
                      DynamicSorter::VerticalDirection v) {
  using O = DynamicSorter::Orientation;
  using H = DynamicSorter::HorizontalDirection;
  using V = DynamicSorter::VerticalDirection;
  if (o == O::Horizontal)
    return h == H::LeftToRight ? glm::vec2(0, 0.5f) : h == H::RightToLeft ? glm::vec2(1, 0.5f) : glm::vec2(0.5f);
  return v == V::TopDown ? glm::vec2(0.5f, 1) : v == V::BottomUp ? glm::vec2(0.5f, 0) : glm::vec2(0.5f);
}

}  // namespace

void DynamicSorter::OnStart() {
  goalRect = GetObject().Get<eng::RectTransform>();
  if (elementRects.empty()) {
    // The object's own rectangle is left out, as it must not be laid out inside itself.
    for (auto* r : GetObject().GetAllInChildren<eng::RectTransform>())
      if (r != goalRect.Get()) elementRects.emplace_back(r);
  }
  calcAnchoredPositions.clear();
  ApplyAnchors();
  if (!pcg) pcg = GetObject().GetInParent<eng::CanvasGroup>();
}

void DynamicSorter::ApplyAnchors() {
  if (orientation == prevO && horizontalDir == prevHD && verticalDir == prevVD) return;
  glm::vec2 a = AnchorPoint(orientation, horizontalDir, verticalDir);
  calcAnchoredPositions.clear();
  for (auto& r : elementRects) {
    if (!r) continue;
    r->anchorMin = r->anchorMax = a;
    calcAnchoredPositions.push_back(r->AnchoredPosition());
  }
  prevO = orientation;
  prevHD = horizontalDir;
  prevVD = verticalDir;
}

void DynamicSorter::ComputeTargets() {
  bool row = orientation == Orientation::Horizontal;
  glm::vec2 half(0.0f);
  if (horizontalDir == HorizontalDirection::Center || verticalDir == VerticalDirection::Center) {
    glm::vec2 sum(0.0f);
    for (auto& r : elementRects)
      if (r) sum += r->sizeDelta * glm::vec2(r->GetTransform().LocalScale());
    float n = static_cast<float>(elementRects.size());
    // Half of the full length with one gap per list entry, so a centred layout starts that far
    // before the anchor: two elements 100 wide with border 5 give (200 + 10) / 2 = 105.
    half = Round1((sum + glm::vec2(border * n)) / 2.0f);
  }
  float sign = 1, start = 0;
  if (row) {
    sign = horizontalDir == HorizontalDirection::RightToLeft ? -1.0f : 1.0f;
    start = horizontalDir == HorizontalDirection::Center ? -half.x : 0.0f;
  } else {
    sign = verticalDir == VerticalDirection::TopDown ? -1.0f : 1.0f;
    start = verticalDir == VerticalDirection::Center ? -half.y : 0.0f;
  }
  calcAnchoredPositions.assign(elementRects.size(), glm::vec2(0.0f));
  float ax = 0, ay = 0;
  // Capped at 1 so that a long frame cannot overshoot; a frame of 0.02 s covers 4 % of the
  // remaining distance.
  float blend = std::min(1.0f, 2 * eng::Clock::Get().UnscaledDeltaTime());
  for (std::size_t i = 0; i < elementRects.size(); ++i) {
    eng::RectTransform* r = elementRects[i].Get();
    if (!r) continue;
    glm::vec2 size = r->sizeDelta, scale = glm::vec2(r->GetTransform().LocalScale());
    // The gap is cumulative because ax and ay sum sizes without borders. Left to right, two
    // unscaled elements 100 wide with border 5 get centres at 0 + 5 + 50 = 55 and 100 + 10 + 50 =
    // 160; right to left gives -55 and -160.
    float gap = border * static_cast<float>(i + 1);
    glm::vec2 target;
    if (row)
      target = {Round1(sign * (ax + start + gap + size.x * scale.x / 2)), Round1(size.y * scale.y / 2 - size.y / 2)};
    else
      target = {Round1(size.x * scale.x / 2 - size.x / 2), Round1(sign * (ay + start + gap + size.y * scale.y / 2))};
    calcAnchoredPositions[i] = target;
    ax += size.x * scale.x;
    ay += size.y * scale.y;
    if (std::abs(ax) < 0.1f) ax = 0;
    if (std::abs(ay) < 0.1f) ay = 0;
    glm::vec2 p = r->AnchoredPosition();
    if (p != target) r->SetAnchoredPosition(Round1(glm::mix(p, target, blend)));
  }
}

void DynamicSorter::Tick() {
  if (pcg && pcg->Alpha() == 0) return;
  ApplyAnchors();
  ComputeTargets();
}

}  // namespace plovik
