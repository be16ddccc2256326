#pragma once
// A level for the dispatch tests: the construction test level, plus a main
// camera with the game camera, the touch dispatcher and a real input system
// fed with window events, so that tests play by touch.

#include "construction/construction_fixture.h"
#include "dispatch/game_cam.h"
#include "dispatch/in_game_controls.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "toolkit/tween_pos_go.h"

#include <memory>
#include <vector>

namespace dispatchtest {

using plovik::GameCam;
using plovik::GameManager;
using plovik::InGameControls;
using plovik::RailPoint;
using plovik::Signal;
using plovik::Switch;

class DispatchTest : public constructiontest::ConstructionTest {
 protected:
  std::unique_ptr<eng::Input> input = std::make_unique<eng::Input>();
  eng::Ref<GameCam> cam;
  eng::Ref<InGameControls> igc;
  std::vector<eng::InputEvent> queued;

  void ExtraObjects() override {
    eng::Object& o = world.Create("Main Camera");
    o.Add<eng::Camera>().orthographic = true;
    o.Add<plovik::TweenPosGO>();
    cam = &o.Add<GameCam>();
    igc = &world.Create("Controls").Add<InGameControls>();
  }

  void TearDown() override {
    ConstructionTest::TearDown();
    input.reset();
  }

  eng::Camera& C() { return *cam->c; }

  /// One frame as the application runs it, with the queued events.
  void Frame() {
    eng::Clock::Get().BeginFrame(1.0 / 60);
    for (const auto& e : queued) input->Feed(e);
    queued.clear();
    input->Update(eng::Clock::Get().UnscaledDeltaTime());
    input->DispatchEvents();
    world.RunStartPhase();
    world.RunTickPhase();
    eng::Physics::Get().Step();
    world.RunEndOfFrame();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  /// Window pixels (top-left origin) of a world point.
  glm::vec2 Window(glm::vec3 world) {
    const glm::vec3 s = C().WorldToScreenPoint(world);
    return {s.x, static_cast<float>(eng::Camera::ScreenSize().y) - s.y};
  }
  void Touch(eng::InputEventType type, glm::vec2 window, std::int64_t finger = 0) {
    eng::InputEvent e;
    e.type = type;
    e.position = window;
    e.finger = finger;
    queued.push_back(e);
  }
  void Down(glm::vec2 w, std::int64_t f = 0) { Touch(eng::InputEventType::FingerDown, w, f); }
  void MoveTo(glm::vec2 w, std::int64_t f = 0) { Touch(eng::InputEventType::FingerMove, w, f); }
  void Up(glm::vec2 w, std::int64_t f = 0) { Touch(eng::InputEventType::FingerUp, w, f); }
  void Back() {
    eng::InputEvent e;
    e.type = eng::InputEventType::BackKey;
    queued.push_back(e);
  }

  /// A tap: down and up in one place, a frame apart.
  void Tap(glm::vec2 w) {
    Down(w);
    Frame();
    Up(w);
    Frame();
  }

  /// A finger drawn over world points, one frame each, then lifted at the last.
  void Stroke(std::initializer_list<glm::vec3> path) {
    bool first = true;
    glm::vec2 last{0.0f};
    for (glm::vec3 p : path) {
      last = Window(p);
      if (first) {
        Down(last);
      } else {
        MoveTo(last);
      }
      first = false;
      Frame();
    }
    Up(last);
    Frame();
  }
};

}  // namespace dispatchtest
