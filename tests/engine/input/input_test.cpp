/*
 * Feeds made-up window events to an Input and checks the fingers, touches, taps and gestures that
 * come out. The fixture's listeners write short lines such as "down3" into log and collect
 * gestures, so tests can compare order as well as state. Each Frame call is one complete frame,
 * and state such as finger movement, pinch scale or the back key holds for that frame only. Events
 * carry window positions with y running down, while results have y running up from the bottom of
 * an 800 pixel high screen.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using eng::InputEvent;
using eng::InputEventType;

constexpr float kFrame = 1.0f / 60.0f;

// The default finger of -1 is also the id under which the mouse shows up in the log, as in
// "down-1".
InputEvent Ev(InputEventType type, glm::vec2 windowPos = {}, std::int64_t finger = -1) {
  InputEvent e;
  e.type = type;
  e.position = windowPos;
  e.finger = finger;
  return e;
}

// Records every listener call as a short line.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetScreenSize({1280, 800});
    auto rec = [this](const char* tag) {
      // Keeps only the pointer to the tag, which is fine for the string literals passed below.
      return [this, tag](const eng::Finger& f) { log.push_back(std::string(tag) + std::to_string(f.id)); };
    };
    input.OnFingerDown(owner, rec("down"));
    input.OnFingerUp(owner, rec("up"));
    input.OnTap(owner, rec("tap"));
    input.OnGesture(owner, [this](const eng::Gesture& g) { gestures.push_back(g); });
  }
  void Frame(std::vector<InputEvent> events = {}) {
    // All events go in before the single Update, so events passed together belong to the same
    // frame.
    for (const auto& e : events) input.Feed(e);
    input.Update(kFrame);
    input.DispatchEvents();
  }
  eng::Input input;
  eng::Tracked owner;
  std::vector<std::string> log;
  std::vector<eng::Gesture> gestures;
};

TEST_F(InputTest, MouseClickIsOneTapInOrderDownUpTap) {
  Frame({Ev(InputEventType::MouseDown, {100, 100})});
  Frame();
  Frame({Ev(InputEventType::MouseUp, {101, 100})});
  EXPECT_EQ(log, (std::vector<std::string>{"down-1", "up-1", "tap-1"}));
  ASSERT_EQ(input.Taps().size(), 1u);
  EXPECT_EQ(input.Taps()[0].position, glm::vec2(101, 700));  // y flipped to bottom-up
}

TEST_F(InputTest, TouchWithSynthesisedMouseCopyTapsOnce) {
  Frame({Ev(InputEventType::FingerDown, {50, 50}, 3), Ev(InputEventType::MouseDown, {50, 50})});
  Frame({Ev(InputEventType::FingerUp, {50, 50}, 3), Ev(InputEventType::MouseUp, {50, 50})});
  // The touch wins: its mouse copy, which arrives in the same frames, adds no lines of its own.
  EXPECT_EQ(log, (std::vector<std::string>{"down3", "up3", "tap3"}));
  EXPECT_FALSE(input.MouseButton());
}

TEST_F(InputTest, TouchTakesOverFromAHeldMouse) {
  Frame({Ev(InputEventType::MouseDown, {100, 100})});
  Frame({Ev(InputEventType::FingerDown, {300, 300}, 0), Ev(InputEventType::MouseUp, {100, 100})});
  // The mouse finger is released before the touch goes down, without a tap. The real MouseUp that
  // follows adds no second up.
  EXPECT_EQ(log, (std::vector<std::string>{"down-1", "up-1", "down0"}));
  ASSERT_EQ(input.FingersUp().size(), 1u);
  EXPECT_TRUE(input.FingersUp()[0].canceled);
  EXPECT_EQ(input.Fingers().size(), 1u);
}

TEST_F(InputTest, DragAndLongPressDoNotTap) {
  Frame({Ev(InputEventType::FingerDown, {50, 50}, 1)});
  Frame({Ev(InputEventType::FingerMove, {200, 50}, 1)});
  EXPECT_EQ(input.Fingers().at(0).delta, glm::vec2(150, 0));
  EXPECT_EQ(input.CurrentGesture().screenDelta, glm::vec2(150, 0));
  Frame({Ev(InputEventType::FingerMove, {52, 50}, 1)});  // back near the start still counts as a drag
  Frame({Ev(InputEventType::FingerUp, {52, 50}, 1)});
  Frame({Ev(InputEventType::FingerDown, {10, 10}, 2)});
  // Sixty frames of 1/60 s hold the finger for about a second, too long for a tap although it
  // never moved.
  for (int i = 0; i < 60; ++i) Frame();
  Frame({Ev(InputEventType::FingerUp, {10, 10}, 2)});
  EXPECT_EQ(log, (std::vector<std::string>{"down1", "up1", "down2", "up2"}));
}

TEST_F(InputTest, TwoFingersSpreadingPinchOutwards) {
  Frame({Ev(InputEventType::FingerDown, {100, 400}, 0), Ev(InputEventType::FingerDown, {300, 400}, 1)});
  Frame({Ev(InputEventType::FingerMove, {50, 400}, 0), Ev(InputEventType::FingerMove, {350, 400}, 1)});
  // The fingers go from 200 to 300 pixels apart, so the scale is 300 / 200 = 1.5. Their midpoint
  // stays at 200, and the moves of -50 and +50 cancel out in screenDelta.
  EXPECT_FLOAT_EQ(input.CurrentGesture().pinchScale, 1.5f);
  EXPECT_EQ(input.CurrentGesture().pinchCentre, glm::vec2(200, 400));
  EXPECT_EQ(input.CurrentGesture().screenDelta, glm::vec2(0, 0));
  Frame();
  // The scale is relative to the previous frame, so it returns to 1 when nothing moves.
  EXPECT_FLOAT_EQ(input.CurrentGesture().pinchScale, 1.0f);
  EXPECT_EQ(gestures.size(), 3u);  // still fingers get the gesture too
}

TEST_F(InputTest, WheelPinchesAroundTheCursorWithoutFingers) {
  Frame({Ev(InputEventType::MouseMove, {640, 100})});
  InputEvent wheel = Ev(InputEventType::Wheel);
  wheel.delta = {0, 2};
  Frame({wheel});
  // The frame with only a mouse move produced no gesture.
  ASSERT_EQ(gestures.size(), 1u);
  // Two wheel notches multiply the step rather than add it.
  EXPECT_NEAR(gestures[0].pinchScale, eng::Input::kWheelStep * eng::Input::kWheelStep, 1e-5f);
  EXPECT_EQ(gestures[0].pinchCentre, glm::vec2(640, 700));
  ASSERT_EQ(gestures[0].fingers.size(), 1u);
  // The wheel gesture carries one finger that is not pressed, so listeners must not take a listed
  // finger for a touch.
  EXPECT_FALSE(gestures[0].fingers[0].down);
  wheel.delta = {0, -1};
  Frame({wheel});
  EXPECT_LT(gestures.back().pinchScale, 1.0f);
}

TEST_F(InputTest, FocusLossReleasesHeldFingersWithoutTapping) {
  Frame({Ev(InputEventType::FingerDown, {10, 10}, 0), Ev(InputEventType::FingerDown, {90, 10}, 1)});
  Frame({Ev(InputEventType::FocusLost)});
  EXPECT_EQ(log, (std::vector<std::string>{"down0", "down1", "up0", "up1"}));
  EXPECT_TRUE(input.Fingers().empty());
  // The canceled touch can still be read in the frame of the loss, though Fingers is already
  // empty.
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Canceled);
  Frame({Ev(InputEventType::FingerUp, {10, 10}, 0)});  // a late up after the loss is ignored
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, BackKeyLastsOneFrame) {
  Frame({Ev(InputEventType::BackKey)});
  EXPECT_TRUE(input.BackPressed());
  Frame();
  EXPECT_FALSE(input.BackPressed());
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  Frame({Ev(InputEventType::FingerDown, {10, 790}, 7)});
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Stationary);
  Frame({Ev(InputEventType::FingerMove, {20, 790}, 7)});
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Moved);
  Frame({Ev(InputEventType::FingerUp, {20, 790}, 7)});
  // A lifted touch stays readable for the frame in which it ends.
  EXPECT_EQ(input.GetTouch(0).phase, eng::TouchPhase::Ended);
}

TEST_F(InputTest, OverUiIsAskedAndListenersDieWithOwner) {
  eng::Tracked ui;
  input.SetOverUiTest(ui, [](glm::vec2 p) { return p.x < 100; });
  Frame({Ev(InputEventType::FingerDown, {50, 0}, 0)});
  EXPECT_TRUE(input.Fingers().at(0).startedOverUi);
  // The flag overUi follows the finger, 50 being inside the x < 100 area and 500 outside, while
  // startedOverUi keeps the answer from the press.
  Frame({Ev(InputEventType::FingerMove, {500, 0}, 0)});
  EXPECT_FALSE(input.Fingers().at(0).overUi);
  EXPECT_TRUE(input.Fingers().at(0).startedOverUi);
  {
    // Its end must drop the listener, so no later frame may call it.
    eng::Tracked shortLived;
    input.OnTap(shortLived, [this](const eng::Finger&) { log.push_back("dead"); });
  }
  Frame({Ev(InputEventType::FingerUp, {500, 0}, 0), Ev(InputEventType::MouseDown, {5, 5})});
  EXPECT_EQ(std::count(log.begin(), log.end(), "dead"), 0);
}

}  // namespace
