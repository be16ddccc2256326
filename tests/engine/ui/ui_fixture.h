/*
 * Gives each test its own world, input and interface system, and drives them one simulated frame
 * at a time. The builder helpers hang canvases, rects and buttons in the world. The mouse helpers
 * turn screen points into window events and pass them through Frame, so a widget reacts to real
 * input, not to direct calls.
 */
#pragma once
// A world with an interface and real input, played frame by frame.

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    eng::Clock::Get().Reset();
    Resize({1280, 800});
  }

  void Resize(glm::ivec2 size) {
    screen = size;
    input.SetScreenSize(size);
  }

  eng::Canvas& MakeCanvas(int sortOrder = 0) {
    auto& c = world.Create("canvas").Add<eng::Canvas>();
    c.sortOrder = sortOrder;
    return c;
  }

  /// An element with a rect at anchor point a (canvas units), pivot centred.
  eng::RectTransform& Element(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 pos = glm::vec2(0.0f)) {
    eng::Object& o = world.Create(name, &parent.GetTransform());
    auto& rt = o.Add<eng::RectTransform>();
    rt.Place(anchor, size, pos);
    return rt;
  }

  eng::Button& MakeButton(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                          std::vector<std::string>* log = nullptr) {
    eng::RectTransform& rt = Element(parent, name, anchor, size);
    rt.GetObject().Add<eng::Image>();
    auto& b = rt.GetObject().Add<eng::Button>();
    if (log) {
      b.onPress.AddListener([log, name] { log->push_back(name + ".press"); });
      b.onRelease.AddListener([log, name] { log->push_back(name + ".release"); });
      b.onClick.AddListener([log, name] { log->push_back(name + ".click"); });
    }
    return b;
  }

  /// Screen point (bottom-left origin) to the window pixel the platform reports.
  glm::vec2 Window(glm::vec2 screenPoint) const {
    // The y axis flips against the current height: with 800 pixels, a point 100 above the bottom
    // becomes window y 700.
    return {screenPoint.x, static_cast<float>(screen.y) - screenPoint.y};
  }

  eng::InputEvent Mouse(eng::InputEventType type, glm::vec2 screenPoint) const {
    eng::InputEvent e;
    e.type = type;
    e.position = Window(screenPoint);
    return e;
  }

  // Events must be fed before Update, and the interface sees the input before DispatchEvents and
  // the world's own frame. All the given events share one time step.
  void Frame(std::vector<eng::InputEvent> events = {}) {
    for (const auto& e : events) input.Feed(e);
    eng::Clock::Get().BeginFrame(kFrame);
    input.Update(kFrame);
    ui.ProcessInput(input);
    input.DispatchEvents();
    world.RunFrame();
  }

  // Press and release fall in separate frames. When the points differ, a move frame between them
  // brings the pointer to its release point first.
  void Click(glm::vec2 down, glm::vec2 up) {
    Frame({Mouse(eng::InputEventType::MouseDown, down)});
    if (up != down) Frame({Mouse(eng::InputEventType::MouseMove, up)});
    Frame({Mouse(eng::InputEventType::MouseUp, up)});
  }
  void Click(glm::vec2 at) { Click(at, at); }

  /// Moves a held mouse in steps of at most 20 pixels.
  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    // Counting from 1 skips the start point, and the last step lands on the target. The caller
    // sends the press and the release.
    for (int i = 1; i <= steps; ++i)
      Frame({Mouse(eng::InputEventType::MouseMove, from + (to - from) * (static_cast<float>(i) / steps))});
  }

  glm::ivec2 screen{1280, 800};
  eng::World world;
  eng::Input input;
  // Built from world, so it must stay declared after it: constructed later, destroyed earlier.
  eng::UiSystem ui{world};
};

}  // namespace uitest
