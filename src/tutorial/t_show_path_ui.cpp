/*
 * Animates a route as a row of images that fill one after another and then start over. Both Play
 * overloads go through Begin_, which rewinds the state and ties the markers to their objects, and
 * then list the images in drawing order in imgs. Each Tick hides those images while
 * T_UI::Interrupted holds; otherwise it advances one image's fill and stretches the lines between
 * the markers' current positions. Delays and fills use unscaled time, so a slowed game does not
 * slow the drawing.
 */
#include "tutorial/t_show_path_ui.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/follow_object.h"
#include "toolkit/igui.h"
#include "tutorial/t_ui.h"

#include <algorithm>
#include <cmath>

namespace plovik {

eng::Ref<T_ShowPath_UI> T_ShowPath_UI::sp;

namespace {

void Follow(const eng::Ref<eng::Image>& img, eng::Object* target) {
  if (!img) return;
  auto* f = img->GetObject().Get<FollowObject>();
  if (!f) f = &img->GetObject().Add<FollowObject>();
  f->SetUpFollow(target, false, false, false, false);
}

float CanvasScale() {
  if (IGUI::igui && IGUI::igui->c && IGUI::igui->c->ScaleFactor() > 0) return IGUI::igui->c->ScaleFactor();
  return 1;
}

/// Puts line on from, its up direction pointing from to to from, as long as
/// the distance between them.
void PlaceLine(eng::Image& line, glm::vec3 from, glm::vec3 to) {
  eng::Transform& t = line.GetTransform();
  t.SetPosition(from);
  glm::vec2 d = glm::vec2(from - to);
  // Turning the up direction by an angle gives (-sin, cos), hence the negated x. A line from (0,
  // 0) to (100, 0) has d = (-100, 0) and an angle of 90, so up points left, back towards from.
  float angle = glm::degrees(std::atan2(-d.x, d.y));
  t.SetEulerAngles({0, 0, angle});
  // The length is divided by the canvas scale because sizeDelta is in canvas units: 100 apart at a
  // scale of 2 gives 50.
  if (auto* rt = line.GetObject().Get<eng::RectTransform>())
    rt->sizeDelta = {T_ShowPath_UI::kLineWidth, glm::length(d) / CanvasScale()};
}

}  // namespace

void T_ShowPath_UI::OnCreate() {
  sp = this;
  Stop();
}

void T_ShowPath_UI::OnDestroyed() {
  if (sp == this) sp = nullptr;
}

void T_ShowPath_UI::Play(eng::Object* shed, eng::Object* shedEnd, bool showStops) {
  Begin_(shed, nullptr, shedEnd);
  stops = showStops;
  imgs = {start, line1, goal};
  // This route leaves stop and line2 out of imgs, so the loop below does not reach them; emptying
  // them here clears what an earlier route with a platform had filled.
  if (stop) stop->SetFillAmount(0);
  if (line2) line2->SetFillAmount(0);
  for (auto& i : imgs)
    if (i) {
      i->GetObject().SetActive(true);
      i->GetTransform().SetLocalScale(glm::vec3(1));
      i->SetFillAmount(0);
    }
  playing = true;
}

void T_ShowPath_UI::Play(eng::Object* shed, eng::Object* platform, eng::Object* shedEnd) {
  Begin_(shed, platform, shedEnd);
  stops = true;
  imgs = {start, line1, stop, line2, goal};
  for (auto& i : imgs)
    if (i) {
      i->GetObject().SetActive(true);
      i->GetTransform().SetLocalScale(glm::vec3(1));
      i->SetFillAmount(0);
    }
  playing = true;
}

void T_ShowPath_UI::Begin_(eng::Object* shed, eng::Object* platform, eng::Object* shedEnd) {
  currentStep = 0;
  finalDelay = 0;
  imgs.clear();
  Follow(start, shed);
  Follow(goal, shedEnd);
  hasPlatform = platform != nullptr;
  if (hasPlatform) Follow(stop, platform);
}

void T_ShowPath_UI::Stop() {
  for (auto* i : {&start, &stop, &goal, &line1, &line2})
    if (*i) (*i)->GetObject().SetActive(false);
  imgs.clear();
  playing = false;
}

void T_ShowPath_UI::Tick() {
  if (!playing) return;
  bool hide = T_UI::Interrupted();
  for (auto& i : imgs)
    if (i && i->GetObject().ActiveSelf() == hide) i->GetObject().SetActive(!hide);
  if (hide) return;
  Draw_();
  PlaceLines_();
}

void T_ShowPath_UI::Draw_() {
  float dt = eng::Clock::Get().UnscaledDeltaTime();
  if (currentStep < static_cast<int>(imgs.size())) {
    auto& img = imgs[static_cast<std::size_t>(currentStep)];
    bool marker = img == start || img == goal;
    // An empty image, or a marker when stops is off, is passed over at the cost of one frame; a
    // skipped marker stays at fill 0 but still anchors the lines.
    if (!img || (marker && !stops)) {
      ++currentStep;
      return;
    }
    // The fill grows by the seconds passed, so each image takes about one second.
    img->SetFillAmount(std::min(1.0f, img->FillAmount() + dt));
    if (img->FillAmount() >= 1) ++currentStep;
    return;
  }
  finalDelay += dt;
  if (finalDelay <= kRepeatDelay) return;
  finalDelay = 0;
  currentStep = 0;
  for (auto& i : imgs)
    if (i) i->SetFillAmount(0);
}

void T_ShowPath_UI::PlaceLines_() {
  if (!start || !goal || !line1) return;
  glm::vec3 s = start->GetTransform().Position(), g = goal->GetTransform().Position();
  if (hasPlatform && stop) {
    glm::vec3 p = stop->GetTransform().Position();
    PlaceLine(*line1, s, p);
    if (line2) PlaceLine(*line2, p, g);
  } else {
    PlaceLine(*line1, s, g);
  }
}

}  // namespace plovik
