/*
 * Emits puffs of 30 particles from each steam system, dark grey when the train halts and black
 * when SendOffSteam is called.
 */
#include "trains/stop_steamer.h"

#include "engine/render/particle_system.h"
#include "trains/loco.h"

namespace plovik {

namespace {
constexpr float kHaltSpeed = 2;
constexpr int kPuff = 30;
constexpr glm::vec4 kHaltColour{0.25f, 0.25f, 0.25f, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};
}  // namespace

void StopSteamer::OnStart() {
  if (!l) l = GetObject().GetInParent<Loco>();
  if (steams.empty())
    for (auto* p : GetObject().GetAllInChildren<eng::ParticleSystem>(true)) steams.emplace_back(p);
}

void StopSteamer::SendOffSteam() {
  for (const auto& p : steams) {
    if (!p) continue;
    p->startColor = kBlack;
    p->Emit(kPuff);
  }
}

void StopSteamer::Tick() {
  if (!l) return;
  const float v = l->currentSpeed;
  // Fires only on the crossing: 2.1 then 1.9 puffs, 1.9 then 1.8 does not. A crashed train gives
  // no halt puff.
  if (v < kHaltSpeed && prevSpeed >= kHaltSpeed && !l->crashed) {
    for (const auto& p : steams) {
      if (!p) continue;
      p->startColor = kHaltColour;
      p->lifetime = {4, 4};
      p->Emit(kPuff);
    }
  }
  prevSpeed = v;
}

}  // namespace plovik
