/*
 * Takes one tutorial step from its instructions through its condition to its clean-up.
 * ShowInstructions runs the start action and then either activates the condition at once or, when
 * there is a talk animation, brings up the host and leaves activation to a later Activate call.
 * Complete asks the condition found on the same object, and Deactivate puts away the overlays, the
 * condition and the animation.
 */
#include "tutorial/t_step.h"

#include "dispatch/game_cam.h"
#include "engine/render/camera.h"
#include "shell/accounting.h"
#include "toolkit/boom_box.h"
#include "tutorial/t_win_condition.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

namespace {

constexpr float kVectorEpsilon = 0.00001f;
constexpr float kPoiZoomSpeed = 1;

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void TStep::OnCreate() {
  ShowExplanation(-1, true);
  wc = GetObject().Get<TWinCondition>();
  Show(talkAnim, false);
  Show(highlight, false);
}

void TStep::ShowInstructions() {
  PerformStartAction();
  Show(highlight, true);
  if (!talkAnim) {
    Activate();
    return;
  }
  talkAnim->SetActive(true);
  if (TutorialManager::tm && TutorialManager::tm->talkBubble)
    talkAnim->GetTransform().SetParent(&TutorialManager::tm->talkBubble->GetTransform(), true);
  if (TheGent::g) {
    TheGent::g->GetObject().SetActive(true);
    TheGent::g->Appear();
  }
}

void TStep::Activate() {
  if (!wc) return;
  wc->Activate();
  // Reached only with a condition, so a step without one does not move the camera even if poi is
  // set.
  if (glm::length(poi) >= kVectorEpsilon) ShowPOI(poi, poiZoom);
}

// A step without a condition counts as complete at once.
bool TStep::Complete() { return wc ? wc->Complete() : true; }

void TStep::Deactivate() {
  ShowExplanation(-1, true);
  if (wc) wc->Deactivate();
  if (talkAnim) {
    // Takes the animation back from the shared talk bubble, where ShowInstructions may have put
    // it.
    talkAnim->GetTransform().SetParent(&GetTransform(), true);
    talkAnim->SetActive(false);
  }
  Show(highlight, false);
}

void TStep::ShowExplanation(int id) { ShowExplanation(id, true); }

void TStep::ShowExplanation(int id, bool removeOld) {
  if (removeOld)
    for (auto& e : expl) Show(e, false);
  // Checked after the hiding above, so an id such as -1 serves to clear all explanations.
  if (id < 0 || id >= static_cast<int>(expl.size()) || !expl[static_cast<std::size_t>(id)]) return;
  auto& e = expl[static_cast<std::size_t>(id)];
  e->SetActive(true);
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Scribble, e->GetTransform().Position(), kScribbleVolume);
}

void TStep::PerformStartAction() {
  if (startAction != 0 || !Accounting::acc) return;
  Accounting::acc->currentMoney = kStartMoney;
  Accounting::acc->PayPenalty();
}

bool TStep::PoiVisible(glm::vec2 screen, glm::vec2 size) {
  float left = kPoiMargin * size.x, bottom = kPoiMargin * size.y;
  float right = left + (size.x - kPoiMargin * size.x), top = bottom + (size.y - kPoiMargin * size.y);
  return screen.x >= left && screen.x < right && screen.y >= bottom && screen.y < top;
}

void TStep::ShowPOI(glm::vec3 goalPos, float goalZoom) {
  if (!GameCam::gc) return;
  if (GameCam::gc->c) {
    glm::vec2 size = eng::Camera::ScreenSize();
    glm::vec3 sp = GameCam::gc->c->WorldToScreenPoint(goalPos);
    // A goal already in view leaves both position and zoom alone; without a camera to ask, the
    // move is made regardless.
    if (PoiVisible({sp.x, sp.y}, size)) return;
  }
  GameCam::gc->AutoMoveToPosition(goalPos);
  GameCam::gc->AutoZoomToScale(goalZoom, kPoiZoomSpeed);
}

}  // namespace plovik
