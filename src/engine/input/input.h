#pragma once
// Per-frame touch, mouse and key state built from platform-neutral events.
// The application loop feeds events, calls Update() first each frame, lets the
// interface take its share, then calls DispatchEvents() for the listeners.
// Screen positions are window pixels with the origin bottom-left, y up.

#include "engine/core/handle.h"
#include "engine/input/input_event.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct Finger {
  std::int64_t id = -1;  ///< touch id, or -1 for the mouse
  glm::vec2 position{0.0f};
  glm::vec2 startPosition{0.0f};
  glm::vec2 delta{0.0f};  ///< movement since the last frame
  float age = 0;          ///< unscaled seconds since it went down
  bool startedOverUi = false;
  bool overUi = false;    ///< over the interface at its current position
  bool down = true;       ///< false for the hover finger of a wheel gesture
  bool canceled = false;  ///< released by focus loss, not by the player
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t id = -1;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

/// Sent once a frame while fingers are down, or on a frame the wheel turned.
struct Gesture {
  std::vector<Finger> fingers;
  float pinchScale = 1;  ///< 1 = no change, above 1 = fingers spread apart
  glm::vec2 pinchCentre{0.0f};
  glm::vec2 screenDelta{0.0f};  ///< mean delta of the fingers
};

class Input : public Tracked {
 public:
  Input();
  ~Input() override;
  /// The running input system, if any.
  static Input* Current();

  void Feed(const InputEvent& e) { queue_.push_back(e); }
  /// Consumes the queued events; realSeconds is the frame's unscaled time.
  void Update(float realSeconds);
  /// Calls listeners: for each finger down, up, tap in event order, then the gesture.
  void DispatchEvents();

  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
  glm::ivec2 ScreenSize() const { return screenSize_; }
  /// The interface installs this; owner guards its lifetime.
  void SetOverUiTest(Tracked& owner, std::function<bool(glm::vec2)> test);
  bool IsOverUi(glm::vec2 screenPoint) const;

  // Fingers.
  const std::vector<Finger>& Fingers() const { return fingers_; }
  const std::vector<Finger>& FingersDown() const { return downs_; }
  const std::vector<Finger>& FingersUp() const { return ups_; }
  const std::vector<Finger>& Taps() const { return taps_; }
  /// This frame's gesture; empty finger list when there is none.
  const Gesture& CurrentGesture() const { return gesture_; }
  bool HasGesture() const { return hasGesture_; }

  // Raw state.
  bool BackPressed() const { return back_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
  bool MouseButton() const { return mouseHeld_; }
  bool MouseButtonDown() const { return mousePressed_; }
  bool MouseButtonUp() const { return mouseReleased_; }
  glm::vec2 MousePosition() const { return mousePosition_; }
  /// Text and key events of this frame, for text fields.
  const std::vector<InputEvent>& TextEvents() const { return textEvents_; }
  bool QuitRequested() const { return quit_; }

  // Listeners live as long as their owner.
  void OnFingerDown(Tracked& owner, std::function<void(const Finger&)> fn);
  void OnFingerUp(Tracked& owner, std::function<void(const Finger&)> fn);
  void OnTap(Tracked& owner, std::function<void(const Finger&)> fn);
  void OnGesture(Tracked& owner, std::function<void(const Gesture&)> fn);

  /// Longest press that still counts as a tap.
  static constexpr float kTapSeconds = 0.5f;
  /// Farthest a tap may travel, as a share of the screen height.
  static constexpr float kTapTravel = 0.03f;
  /// Pinch scale of one wheel step.
  static constexpr float kWheelStep = 1.1f;
  /// Mouse events are ignored this long after the last touch (synthesised copies).
  static constexpr float kMouseAfterTouch = 0.5f;

 private:
  enum class Kind : std::uint8_t { Down, Up, Tap };
  struct Pending {
    Kind kind;
    Finger finger;
  };
  struct Held {
    Finger finger;
    glm::vec2 lastPosition{0.0f};
    float travel = 0;
  };
  template <class F>
  struct Listener {
    Ref<Tracked> owner;
    std::function<void(const F&)> fn;
  };

  void BeginFrame();
  void Handle(const InputEvent& e);
  void HandleMouse(const InputEvent& e);
  void Press(std::int64_t id, glm::vec2 p);
  void Move(std::int64_t id, glm::vec2 p);
  void Release(std::int64_t id, glm::vec2 p, bool canTap);
  void ReleaseAll();
  void Wheel(float steps);
  void FinishFrame();
  void BuildGesture();
  Held* FindHeld(std::int64_t id);
  void SetTouchPhase(std::int64_t id, glm::vec2 p, TouchPhase phase);
  glm::vec2 ToScreen(glm::vec2 windowPixel) const;
  Finger Refreshed(Finger f) const;

  std::vector<InputEvent> queue_;
  std::vector<Held> held_;
  std::vector<Finger> fingers_, downs_, ups_, taps_;
  std::vector<Pending> pending_;
  std::vector<Touch> touches_;
  std::vector<InputEvent> textEvents_;
  Gesture gesture_;
  bool hasGesture_ = false;
  float wheelSteps_ = 0;
  float frameSeconds_ = 0;
  float sinceTouch_ = 1e9f;
  glm::ivec2 screenSize_{1280, 800};
  glm::vec2 mousePosition_{0.0f};
  bool mouseHeld_ = false, mousePressed_ = false, mouseReleased_ = false;
  bool back_ = false, quit_ = false;
  Ref<Tracked> overUiOwner_;
  std::function<bool(glm::vec2)> overUiTest_;
  std::vector<Listener<Finger>> downListeners_, upListeners_, tapListeners_;
  std::vector<Listener<Gesture>> gestureListeners_;
};

}  // namespace eng
