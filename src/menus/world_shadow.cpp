/*
 * Picks a random drift of up to 0.02 texture units a second on each axis and adds it to the first
 * material's offset; at full speed one texture length takes 50 seconds.
 */
#include "menus/world_shadow.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"

namespace plovik {

void WorldShadow::OnCreate() {
  mr = GetObject().Get<eng::MeshRenderer>();
  movement = glm::vec2(eng::Random::Range(-10.0f, 10.0f), eng::Random::Range(-10.0f, 10.0f)) / 500.0f;
}

void WorldShadow::Tick() {
  if (!mr || mr->materials.empty() || !mr->materials.front()) return;
  mr->materials.front()->textureOffset += movement * eng::Clock::Get().DeltaTime();
}

}  // namespace plovik
