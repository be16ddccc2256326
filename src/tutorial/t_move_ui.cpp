/*
 * Plays the finger hint as a small state machine. SetUpMove records the two targets and their
 * kind, Play rewinds, and Tick runs one step per frame: fill the start marker, fill the goal
 * marker, bring the finger in, press and drag, lift, then begin again. Each step uses an image's
 * active state as its flag: on the first frame it switches the image and starts a fill or tween,
 * on later frames it waits for that to finish. Targets in the world are tracked by followers on
 * the markers, interface targets by stored screen positions.
 */
#include "tutorial/t_move_ui.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/follow_object.h"
#include "toolkit/tween_pos.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_ui.h"

#include <algorithm>

// Interface positions here are the elements' screen positions (their world
// positions on the screen-space canvas), in pixels.

namespace plovik {

eng::Ref<T_Move_UI> T_Move_UI::m;

namespace {

void Off(const eng::Ref<eng::Image>& img) {
  if (img) img->GetObject().SetActive(false);
}

bool On(const eng::Ref<eng::Image>& img) { return img && img->GetObject().ActiveSelf(); }

glm::vec2 ScreenPos(const eng::Object& o) { return glm::vec2(o.GetTransform().Position()); }

void Follow(const eng::Ref<eng::Image>& img, eng::Object* target) {
  if (!img) return;
  auto* f = img->GetObject().Get<FollowObject>();
  if (!f) f = &img->GetObject().Add<FollowObject>();
  f->SetUpFollow(target, false, false, false, false);
}

void Detach(const eng::Ref<eng::Image>& img) {
  if (!img) return;
  if (auto* f = img->GetObject().Get<FollowObject>()) f->attach = nullptr;
}

}  // namespace

void T_Move_UI::OnCreate() {
  m = this;
  if (start) startT = start->GetObject().Get<eng::RectTransform>();
  if (end) endT = end->GetObject().Get<eng::RectTransform>();
  if (finger && finger->GetObject().Parent()) {
    eng::Object& parent = *finger->GetObject().Parent();
    fT = parent.Get<eng::RectTransform>();
    fTw = parent.Get<TweenPos>();
  }
  Reset();
}

void T_Move_UI::OnDestroyed() {
  // A newer instance may already hold m.
  if (m == this) m = nullptr;
}

void T_Move_UI::SetUpMove(eng::Object* beginning, eng::Object* ending) {
  startGO = beginning;
  goalGO = ending;
  if (!beginning || !ending) return;
  // The kind is judged by the beginning alone, and the ending is treated the same way.
  if (!beginning->Get<eng::RectTransform>()) {
    Follow(start, beginning);
    Follow(end, ending);
    uiAnim = false;
  } else {
    uiAnim = true;
    Detach(start);
    Detach(end);
    startPos = ScreenPos(*beginning);
    goalPos = ScreenPos(*ending);
    initPosS = beginning->GetTransform().Position();
    initPosG = ending->GetTransform().Position();
  }
  justTapping = beginning == ending;
  currentStep = 0;
  // Comes last because Play mirrors the finger according to startPos, which must be stored by
  // then.
  Play();
}

void T_Move_UI::Play() {
  // Only one of the two hints may show; the highlight's Stop does not call back here.
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  playing = true;
  Reset();
  if (start) start->GetTransform().SetLocalScale(glm::vec3(1));
  if (end) end->GetTransform().SetLocalScale(glm::vec3(1));
}

void T_Move_UI::Pause() { playing = false; }

void T_Move_UI::Stop() {
  playing = false;
  Reset();
}

void T_Move_UI::ImagesOff_() {
  Off(start);
  Off(end);
  Off(finger);
  Off(tap);
}

// Leaves playing as it is, so a Reset while playing starts the hint over from the first marker.
void T_Move_UI::Reset() {
  ImagesOff_();
  currentStep = 0;
  Mirror_();
}

// Turns the finger when the start lies beyond 0.7 of the screen in either direction, and also
// flips it when that is to the right. On a screen 1000 wide, a start at x 800 is past 700 and
// gives both; one that is only past the vertical limit gives the turn alone.
void T_Move_UI::Mirror_() {
  glm::vec2 screen = glm::vec2(eng::Camera::ScreenSize());
  bool right = startPos.x > kEdge * screen.x;
  mirror = startPos.y > kEdge * screen.y || right;
  if (!fT) return;
  eng::Transform& t = fT->GetTransform();
  t.SetLocalEulerAngles(glm::vec3(0, 0, mirror ? -90.0f : 0.0f));
  t.SetLocalScale(mirror && right ? glm::vec3(1, -1, 1) : glm::vec3(1));
}

// The place the finger comes from and returns to, a thirtieth of the screen width from the marker
// on both axes. At a width of 1080 that is 36 pixels: (36, 36) unmirrored, (-36, -36) for a start
// at the right, (36, -36) otherwise. The choice must match Mirror_.
glm::vec2 T_Move_UI::Offset_(const eng::RectTransform& marker) const {
  float k = static_cast<float>(eng::Camera::ScreenSize().x) / 30.0f;
  glm::vec2 p = ScreenPos(marker.GetObject());
  if (!mirror) return p + glm::vec2(k, k);
  if (startPos.x > kEdge * static_cast<float>(eng::Camera::ScreenSize().x)) return p - glm::vec2(k, k);
  return p + glm::vec2(k, -k);
}

bool T_Move_UI::Moved_() {
  if (!uiAnim || !startGO || !goalGO) return false;
  glm::vec3 s = startGO->GetTransform().Position(), g = goalGO->GetTransform().Position();
  glm::vec3 ds = s - initPosS, dg = g - initPosG;
  // Squared lengths, so the limit is one pixel. The stored positions change only beyond it, so
  // slow drift adds up: at 0.4 pixels a frame the third frame reports a move.
  if (glm::dot(ds, ds) <= 1 && glm::dot(dg, dg) <= 1) return false;
  initPosS = s;
  initPosG = g;
  return true;
}

void T_Move_UI::Tick() {
  if (!playing) return;
  if (T_UI::Interrupted()) {
    ImagesOff_();
    // The hint is not resumed midway; it begins again once the interruption ends.
    resetRequired = true;
    return;
  }
  if (Moved_()) {
    ImagesOff_();
    resetRequired = true;
    return;
  }
  // Reached only in a frame without movement, so a sliding panel keeps the hint hidden until it
  // rests. SetUpMove then reads the new positions.
  if (resetRequired) {
    resetRequired = false;
    SetUpMove(startGO.Get(), goalGO.Get());
    if (!playing) return;
  }
  switch (currentStep) {
    case 0:
      if (start) StepMarker_(*start, startPos, 1);
      break;
    case 1:
      if (!end) break;
      // A tap needs no second fill, but the goal marker is still placed, since the lift starts
      // from its position.
      if (justTapping) {
        end->GetObject().SetActive(true);
        end->SetFillAmount(0);
        if (uiAnim) end->GetTransform().SetPosition({goalPos, end->GetTransform().Position().z});
        currentStep = 2;
      } else {
        StepMarker_(*end, goalPos, 2);
      }
      break;
    case 2:
      StepFinger_();
      break;
    case 3:
      StepPress_();
      break;
    case 4:
      StepLift_();
      break;
    default:
      break;
  }
}

// The first call only shows the empty marker and places it; later calls fill it, in about half a
// second, and then move on to next.
void T_Move_UI::StepMarker_(eng::Image& img, glm::vec2 pos, int next) {
  if (!img.GetObject().ActiveSelf()) {
    img.GetObject().SetActive(true);
    img.SetFillAmount(0);
    if (uiAnim) img.GetTransform().SetPosition({pos, img.GetTransform().Position().z});
    return;
  }
  img.SetFillAmount(std::min(1.0f, img.FillAmount() + kFillSpeed * eng::Clock::Get().UnscaledDeltaTime()));
  if (img.FillAmount() >= 1) currentStep = next;
}

void T_Move_UI::StepFinger_() {
  if (!finger || !fTw || !startT) return;
  if (!On(finger)) {
    finger->GetObject().SetActive(true);
    // StepPress_ takes a hidden tap image as the sign that its tween has yet to start.
    Off(tap);
    fTw->Play(Offset_(*startT), ScreenPos(startT->GetObject()), kMoveTime, true, true);
    return;
  }
  if (!fTw->playing) currentStep = 3;
}

void T_Move_UI::StepPress_() {
  if (!fTw || !startT || !endT) return;
  if (!On(tap)) {
    if (tap) tap->GetObject().SetActive(true);
    glm::vec2 from = ScreenPos(startT->GetObject());
    if (justTapping)
      fTw->Play(from, from, kTapTime, true, true);
    else
      fTw->Play(from, ScreenPos(endT->GetObject()), kMoveTime, true, true);
    return;
  }
  if (!fTw->playing) currentStep = 4;
}

void T_Move_UI::StepLift_() {
  if (!fTw || !endT) return;
  // Here the tap image still showing means the lift has yet to start.
  if (On(tap)) {
    Off(tap);
    fTw->Play(ScreenPos(endT->GetObject()), Offset_(*endT), kMoveTime, true, true);
    return;
  }
  // Playing stays true, so the next frame begins the hint again.
  if (!fTw->playing) Reset();
}

}  // namespace plovik
