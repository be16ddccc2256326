/*
 * Sorts the train's speed and its change since the last frame into four states, each with an
 * emission rate and colour.
 */
#include "trains/steamer.h"

#include "engine/core/clock.h"
#include "engine/render/particle_system.h"
#include "trains/loco.h"

namespace plovik {

namespace {
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kGray{0.5f, 0.5f, 0.5f, 1};
}  // namespace

void Steamer::OnStart() {
  l = GetObject().GetInParent<Loco>();
  ps = GetObject().Get<eng::ParticleSystem>();
  if (ps) usualEmissionRate = ps->rate;
}

void Steamer::Tick() {
  if (!l || !ps) return;
  const float sdt = eng::Clock::Get().SmoothDeltaTime();
  // On the final segment the states rest and emission falls by 12 per second.
  if (l->finalSegment) {
    if (ps->rate > 0) goalEmission -= 12 * sdt;
  } else {
    const float v = l->currentSpeed;
    const float d = v - lastSpeed;
    auto enter = [&](SteamState s, float rate, glm::vec4 colour) {
      // Rate and colour are set only when the state changes.
      if (steamState == s) return;
      steamState = s;
      goalEmission = rate;
      ps->startColor = colour;
    };
    // Tested first, so a slow start below 0.5 still counts as stopped. The limits below scale with
    // frame time: 0.0025 at 0.02 s.
    if (v < 0.5f && d < 0.1f)
      enter(SteamState::stopped, usualEmissionRate / 18, kWhite);
    else if (d > 0.125f * sdt)
      enter(SteamState::acc, usualEmissionRate, kBlack);
    else if (d < -0.125f * sdt)
      enter(SteamState::dec, usualEmissionRate / 3, kGray);
    else
      enter(SteamState::std, usualEmissionRate * 0.5f, kGray);
    lastSpeed = v;
  }
  if (goalEmission != ps->rate) ps->rate = goalEmission;
}

}  // namespace plovik
