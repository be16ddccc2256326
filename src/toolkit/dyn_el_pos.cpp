/*
 * Keeps the level's floating rectangles in a list that other components reach through dep, which
 * points at the instance created last. Entries are matched by reference id, so adding twice has no
 * effect, and the rectangle stored with an entry is a snapshot from the moment it was added.
 */
#include "toolkit/dyn_el_pos.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace plovik {

eng::Ref<DynElPos> DynElPos::dep;

bool DynElPos::ScreenRect::Overlaps(const ScreenRect& o) const {
  return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
}

// Registered at creation, so that panels shown in the first frame find it.
void DynElPos::OnCreate() {
  dep = this;
  elements.clear();
}

DynElPos::ScreenRect DynElPos::GetScreenRect(const eng::RectTransform& rt, glm::vec2 offset) {
  glm::vec2 size = rt.sizeDelta * glm::vec2(rt.GetTransform().LocalScale());
  glm::vec2 p = rt.AnchoredPosition();
  // Flips from a lower-left to a top-left origin. With a screen height of 1000, p.y 100, pivot.y
  // 0.5 and a scaled height of 40, y becomes 1000 - 100 - 20 = 880.
  float screenHeight = static_cast<float>(eng::Camera::ScreenSize().y);
  return {p.x + offset.x - rt.pivot.x * size.x, screenHeight - p.y - offset.y - (1 - rt.pivot.y) * size.y, size.x,
          size.y};
}

void DynElPos::AddElement(eng::Ref<eng::RectTransform> rt) { AddElement(rt, false); }

void DynElPos::AddElement(eng::Ref<eng::RectTransform> rt, bool heavyWeight) {
  if (!rt || IsInList(rt)) return;
  DEPElement e;
  e.rt = rt;
  e.worldRect = GetScreenRect(*rt, glm::vec2(0.0f));
  e.heavyWeight = heavyWeight;
  elements.push_back(e);
}

bool DynElPos::IsInList(const eng::Ref<eng::RectTransform>& rt) const {
  for (const auto& e : elements)
    if (e.rt.Id() == rt.Id()) return true;
  return false;
}

void DynElPos::RemoveElement(const eng::Ref<eng::RectTransform>& rt) {
  for (std::size_t i = elements.size(); i-- > 0;) {
    if (elements[i].rt.Id() != rt.Id()) continue;
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

}  // namespace plovik
