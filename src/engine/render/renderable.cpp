/*
 * Lists the enabled renderables without searching on disable: enabling adds an entry stamped with
 * the object's turn, disabling moves the turn on so that the entry no longer matches, and Prune
 * drops such entries later.
 */
#include "engine/render/renderable.h"

namespace eng {

void Renderable::OnEnabled() { live_.push_back({Ref<Renderable>(this), ++turn_}); }

void Renderable::OnDisabled() {
  ++turn_;
  // Keeps the list within twice the live ones when nothing draws for a while.
  if (++stale_ > live_.size() / 2) Prune();
}

void Renderable::Prune() {
  std::erase_if(live_, [](const Entry& e) {
    const Renderable* r = e.renderable.Get();
    return !r || !r->Current(e);
  });
  stale_ = 0;
}

std::vector<Renderable*> Renderable::AllLive() {
  Prune();
  std::vector<Renderable*> out;
  out.reserve(live_.size());
  for (const Entry& e : live_) out.push_back(e.renderable.Get());
  return out;
}

// Takes all eight corners, since under rotation any of them may become the outermost along a world
// axis.
void TransformBounds(const glm::mat4& model, glm::vec3& min, glm::vec3& max) {
  const glm::vec3 lo = min;
  const glm::vec3 hi = max;
  min = glm::vec3(1e30f);
  max = glm::vec3(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
    const glm::vec3 world(model * glm::vec4(local, 1.0f));
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}

}  // namespace eng
