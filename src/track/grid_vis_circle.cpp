/*
 * Lays twenty dashes in a ring around its transform at start, all inactive, then visits them one
 * at a time. A visit switches the dash on or off to match the parent snapper's show flag, so the
 * ring appears and vanishes dash by dash instead of at once.
 */
#include "track/grid_vis_circle.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "track/snapper.h"

#include <glm/gtc/quaternion.hpp>

namespace plovik {

namespace {
constexpr int kDashes = 20;
constexpr float kRadius = 8;
// Twenty steps of 27 degrees make one and a half turns, and the second lap falls between the
// first: dash 14 lands at 378, which is 18 degrees.
constexpr float kDashStep = 27;

glm::vec3 TurnY(glm::vec3 v, float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * v; }
}  // namespace

void GridVisCircle::OnStart() {
  s = GetObject().GetInParent<Snapper>();
  CreateRing();
  // Whole milliseconds from 10 to 30, drawn once per ring.
  delayTime = static_cast<float>(eng::Random::Range(10, 31)) / 1000.0f;
}

void GridVisCircle::CreateRing() {
  glm::vec3 d = GetTransform().Right();
  for (int i = 0; i < kDashes; ++i) {
    eng::Object& dash =
        baseLine ? GetWorld().Instantiate(baseLine, &GetTransform()) : GetWorld().Create("dash", &GetTransform());
    dash.GetTransform().SetPosition(GetTransform().Position() + d * kRadius);
    dash.GetTransform().SetForward(TurnY(d, eng::Random::Range(0, 100) < 50 ? 90.0f : -90.0f));
    lines.emplace_back(&dash);
    dash.SetActive(false);
    d = TurnY(d, kDashStep);
  }
}

void GridVisCircle::Tick() {
  elapsedTime += eng::Clock::Get().DeltaTime();
  if (elapsedTime <= delayTime || lines.empty()) return;
  if (currentID >= static_cast<int>(lines.size())) currentID = 0;
  eng::Object* dash = lines[currentID].Get();
  if (dash) {
    if (s && s->show) {
      if (!dash->ActiveSelf()) dash->SetActive(true);
      glm::vec3 out = dash->GetTransform().Position() - GetTransform().Position();
      dash->GetTransform().SetForward(TurnY(out, 90 + eng::Random::Range(-10.0f, 10.0f)));
    } else if (dash->ActiveSelf()) {
      dash->SetActive(false);
    }
  }
  currentID = (currentID + 1) % static_cast<int>(lines.size());
  elapsedTime = 0;
}

}  // namespace plovik
