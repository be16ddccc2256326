/*
 * Computes the scale between screen pixels and canvas units, and the combined fade and lock state
 * that groups impose on an object. SetScreenSize stores the scale on which the canvas's coordinate
 * conversions rely, while GroupStateOf works out its answer afresh on each call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace eng {

namespace {
std::atomic<std::uint64_t> gCanvasLiveVersion{1};
}  // namespace

std::uint64_t Canvas::LiveVersion() { return gCanvasLiveVersion.load(std::memory_order_relaxed); }
// Enabling and disabling both count up, so a canvas switched off and on again still shows as a
// change. Relaxed order is enough for a bare counter that publishes no other data.
void Canvas::OnEnabled() { gCanvasLiveVersion.fetch_add(1, std::memory_order_relaxed); }
void Canvas::OnDisabled() { gCanvasLiveVersion.fetch_add(1, std::memory_order_relaxed); }

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  if (expand) return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
  float w = std::log2(screenSize.x / referenceResolution.x);
  float h = std::log2(screenSize.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms treats doubling and halving alike. For a 1280x800 reference on a 2560x800
  // screen, w is 1 and h is 0, so a match of 0.5 gives 2^0.5, about 1.41; expand would give 1.
  return std::exp2(w + (h - w) * match);
}

void Canvas::SetScreenSize(glm::vec2 screenSize) {
  scaleFactor_ = ScaleFactorFor(screenSize);
  sizeInUnits_ = screenSize / scaleFactor_;
}

// NaN fails the comparison and so becomes 0.
void CanvasGroup::SetAlpha(float a) { alpha_ = a >= 0 ? std::min(a, 1.0f) : 0.0f; }

GroupState GroupState::With(const CanvasGroup& g) const {
  // Discards everything gathered from above, which works only because groups are applied from the
  // top down.
  if (g.ignoreParentGroups) return {g.Alpha(), g.interactable, g.blocksRaycasts};
  return {alpha * g.Alpha(), interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
}

GroupState GroupStateOf(Object& o) {
  // The groups from o up, each object's in its own order, applied from the
  // top down. Asked for every button every frame: the list is kept, so that
  // the question allocates nothing.
  thread_local std::vector<CanvasGroup*> chain;
  // Entries before this index belong to a call still in progress on this thread and must stay
  // untouched.
  const std::size_t mine = chain.size();
  for (Object* p = &o; p; p = p->Parent()) p->GetAll(chain);
  GroupState s;
  for (std::size_t i = chain.size(); i > mine; --i)
    if (chain[i - 1]->Enabled()) s = s.With(*chain[i - 1]);
  // Shrinking keeps the capacity for the next call.
  chain.resize(mine);
  return s;
}

}  // namespace eng
