#include "engine/render/renderable.h"

namespace eng {

void Renderable::OnEnabled() { live_.emplace_back(this); }

void Renderable::OnDisabled() {
  std::erase_if(live_, [this](const Ref<Renderable>& r) { return !r || r.Get() == this; });
}

std::vector<Renderable*> Renderable::AllLive() {
  PruneDead(live_);
  std::vector<Renderable*> out;
  out.reserve(live_.size());
  for (const Ref<Renderable>& r : live_) out.push_back(r.Get());
  return out;
}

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
