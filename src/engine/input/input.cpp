/*
 * Gathers queued platform events into one frame's fingers, touches, taps and gesture, and later
 * tells the listeners. Update() clears the last frame's results, runs the queue through Handle()
 * in order and then builds the gesture; no listener runs until DispatchEvents(). Touches and the
 * mouse share one path, Press(), Move() and Release(), with id -1 for the mouse, and held_ carries
 * the fingers still down from frame to frame. Press() and Release() also record into pending_,
 * which keeps the order in which listeners hear of them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

namespace {

Input* gCurrent = nullptr;

template <class L, class A>
void Notify(std::vector<L>& listeners, const A& arg) {
  // Entries are dropped only here, so one whose owner has died stays in the list until the next
  // call for that kind of event. The loop tests each owner again because an earlier listener may
  // have destroyed it.
  std::erase_if(listeners, [](const L& l) { return !l.owner; });
  auto copy = listeners;  // a listener may subscribe or die while we call
  for (auto& l : copy)
    if (l.owner) l.fn(arg);
}

glm::vec2 Centroid(const std::vector<glm::vec2>& points) {
  glm::vec2 sum(0.0f);
  for (glm::vec2 p : points) sum += p;
  // Needs at least one point, as an empty list would divide by zero; BuildGesture() calls in with
  // two or more.
  return sum / static_cast<float>(points.size());
}

float MeanSpread(const std::vector<glm::vec2>& points) {
  glm::vec2 c = Centroid(points);
  float sum = 0;
  for (glm::vec2 p : points) sum += glm::distance(p, c);
  return sum / static_cast<float>(points.size());
}

}  // namespace

Input::Input() {
  assert(!gCurrent);
  gCurrent = this;
}

Input::~Input() { gCurrent = nullptr; }

Input* Input::Current() { return gCurrent; }

void Input::SetOverUiTest(Tracked& owner, std::function<bool(glm::vec2)> test) {
  overUiOwner_ = &owner;
  overUiTest_ = std::move(test);
}

bool Input::IsOverUi(glm::vec2 screenPoint) const { return overUiOwner_ && overUiTest_ && overUiTest_(screenPoint); }

void Input::Update(float realSeconds) {
  frameSeconds_ = realSeconds;
  BeginFrame();
  auto events = std::move(queue_);
  // A moved-from vector has no promised content, so it is emptied by hand.
  queue_.clear();
  for (const InputEvent& e : events) Handle(e);
  FinishFrame();
}

void Input::BeginFrame() {
  downs_.clear();
  ups_.clear();
  taps_.clear();
  pending_.clear();
  textEvents_.clear();
  // Ended and canceled touches stay readable until the next frame begins here.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (Held& h : held_) {
    // Ages grow before the events are handled, so a finger pressed this frame still has age 0,
    // which BuildGesture() relies on.
    h.finger.age += frameSeconds_;
    h.finger.delta = glm::vec2(0.0f);
    h.lastPosition = h.finger.position;
  }
  wheelSteps_ = 0;
  mousePressed_ = mouseReleased_ = back_ = false;
  sinceTouch_ += frameSeconds_;
}

void Input::Handle(const InputEvent& e) {
  // A Resized event changes the height used here for the events queued after it.
  glm::vec2 p = ToScreen(e.position);
  switch (e.type) {
    case InputEventType::FingerDown:
      sinceTouch_ = 0;
      if (mouseHeld_) {  // touch takes over from a held mouse
        mouseHeld_ = false;
        Release(-1, mousePosition_, false);
      }
      SetTouchPhase(e.finger, p, TouchPhase::Began);
      Press(e.finger, p);
      break;
    case InputEventType::FingerMove:
      sinceTouch_ = 0;
      SetTouchPhase(e.finger, p, TouchPhase::Moved);
      Move(e.finger, p);
      break;
    case InputEventType::FingerUp:
      sinceTouch_ = 0;
      SetTouchPhase(e.finger, p, TouchPhase::Ended);
      Release(e.finger, p, true);
      break;
    case InputEventType::MouseDown:
    case InputEventType::MouseMove:
    case InputEventType::MouseUp:
      HandleMouse(e);
      break;
    case InputEventType::Wheel:
      Wheel(e.delta.y);
      break;
    case InputEventType::BackKey:
      back_ = true;
      break;
    case InputEventType::Text:
    case InputEventType::KeyDown:
      textEvents_.push_back(e);
      break;
    case InputEventType::FocusLost:
      ReleaseAll();
      break;
    case InputEventType::Resized:
      screenSize_ = e.size;
      break;
    case InputEventType::Quit:
      quit_ = true;
      break;
    case InputEventType::FocusGained:
      break;
  }
}

void Input::HandleMouse(const InputEvent& e) {
  bool touching = std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.finger.id >= 0; });
  // Drops the event whole, position included: a mouse event 0.3 seconds after the last touch
  // changes nothing.
  if (touching || sinceTouch_ < kMouseAfterTouch) return;
  glm::vec2 p = ToScreen(e.position);
  mousePosition_ = p;
  if (e.type == InputEventType::MouseDown && !mouseHeld_) {
    mouseHeld_ = mousePressed_ = true;
    Press(-1, p);
  } else if (e.type == InputEventType::MouseUp && mouseHeld_) {
    mouseHeld_ = false;
    mouseReleased_ = true;
    Release(-1, p, true);
  } else if (e.type == InputEventType::MouseMove) {
    Move(-1, p);
  }
}

void Input::Press(std::int64_t id, glm::vec2 p) {
  if (FindHeld(id)) Release(id, p, false);  // a lost up event: never two fingers with one id
  Held h;
  h.finger.id = id;
  h.finger.position = h.finger.startPosition = h.lastPosition = p;
  h.finger.startedOverUi = h.finger.overUi = IsOverUi(p);
  held_.push_back(h);
  downs_.push_back(h.finger);
  pending_.push_back({Kind::Down, h.finger});
}

void Input::Move(std::int64_t id, glm::vec2 p) {
  Held* h = FindHeld(id);
  if (!h) return;
  // Adds up over several moves in a frame: steps of 3 and 4 pixels give 7.
  h->finger.delta += p - h->finger.position;
  h->finger.position = p;
  // This is the farthest distance from the start, so a finger that wanders off and comes back
  // still fails the tap test.
  h->travel = std::max(h->travel, glm::distance(p, h->finger.startPosition));
}

void Input::Release(std::int64_t id, glm::vec2 p, bool canTap) {
  Held* h = FindHeld(id);
  if (!h) return;
  Move(id, p);
  Finger f = Refreshed(h->finger);
  f.canceled = !canTap;
  // At a screen height of 800 a tap may travel 24 pixels. This is settled before the erase below,
  // which leaves h dangling.
  bool tap = canTap && f.age <= kTapSeconds && h->travel <= kTapTravel * static_cast<float>(screenSize_.y);
  std::erase_if(held_, [id](const Held& x) { return x.finger.id == id; });
  ups_.push_back(f);
  pending_.push_back({Kind::Up, f});
  if (!tap) return;
  taps_.push_back(f);
  pending_.push_back({Kind::Tap, f});
}

void Input::ReleaseAll() {
  while (!held_.empty()) {
    // A reference into held_: Release() takes its arguments by value, and f must not be read after
    // that call.
    const Finger& f = held_.front().finger;
    if (f.id >= 0) SetTouchPhase(f.id, f.position, TouchPhase::Canceled);
    Release(f.id, f.position, false);
  }
  mouseHeld_ = false;
}

void Input::Wheel(float steps) { wheelSteps_ += steps; }

void Input::FinishFrame() {
  fingers_.clear();
  // A finger pressed and released within one frame has left held_ by now, so it is in
  // FingersDown() and FingersUp() but not in Fingers().
  for (Held& h : held_) {
    h.finger = Refreshed(h.finger);
    fingers_.push_back(h.finger);
  }
  BuildGesture();
}

void Input::BuildGesture() {
  gesture_ = Gesture{};
  gesture_.fingers = fingers_;
  hasGesture_ = !fingers_.empty() || wheelSteps_ != 0;
  if (!hasGesture_) return;
  std::vector<glm::vec2> now, before;
  for (const Held& h : held_) {
    gesture_.screenDelta += h.finger.delta;
    if (h.finger.age <= 0) continue;  // went down this frame
    now.push_back(h.finger.position);
    before.push_back(h.lastPosition);
  }
  if (!fingers_.empty()) gesture_.screenDelta /= static_cast<float>(fingers_.size());
  if (now.size() >= 2) {
    float spreadBefore = MeanSpread(before);
    // Two fingers going from 100 to 120 pixels apart have spreads of 50 and 60, a scale of 1.2.
    // Fingers almost on one spot leave the scale at 1.
    if (spreadBefore > 1e-3f) gesture_.pinchScale = MeanSpread(now) / spreadBefore;
    gesture_.pinchCentre = Centroid(now);
  }
  if (wheelSteps_ == 0) return;
  // Two steps give 1.21 and one step back about 0.91, on top of any finger pinch.
  gesture_.pinchScale *= std::pow(kWheelStep, wheelSteps_);
  gesture_.pinchCentre = mousePosition_;
  if (gesture_.fingers.empty()) {
    Finger hover;
    hover.position = hover.startPosition = mousePosition_;
    hover.overUi = hover.startedOverUi = IsOverUi(mousePosition_);
    hover.down = false;
    gesture_.fingers.push_back(hover);
  }
}

void Input::DispatchEvents() {
  // A listener must not call Update() or DispatchEvents(), since both clear pending_ under this
  // loop.
  for (const Pending& p : pending_) {
    if (p.kind == Kind::Down) Notify(downListeners_, p.finger);
    if (p.kind == Kind::Up) Notify(upListeners_, p.finger);
    if (p.kind == Kind::Tap) Notify(tapListeners_, p.finger);
  }
  pending_.clear();
  if (hasGesture_) Notify(gestureListeners_, gesture_);
}

Input::Held* Input::FindHeld(std::int64_t id) {
  for (Held& h : held_)
    if (h.finger.id == id) return &h;
  return nullptr;
}

void Input::SetTouchPhase(std::int64_t id, glm::vec2 p, TouchPhase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    if (phase != TouchPhase::Began) return;
    touches_.push_back({id, p, phase});
    return;
  }
  it->position = p;
  // A touch that begins and moves in one frame still reads as Began.
  if (it->phase != TouchPhase::Began || phase != TouchPhase::Moved) it->phase = phase;
}

glm::vec2 Input::ToScreen(glm::vec2 windowPixel) const {
  return {windowPixel.x, static_cast<float>(screenSize_.y) - windowPixel.y};
}

Finger Input::Refreshed(Finger f) const {
  f.overUi = IsOverUi(f.position);
  return f;
}

void Input::OnFingerDown(Tracked& owner, std::function<void(const Finger&)> fn) {
  downListeners_.push_back({&owner, std::move(fn)});
}
void Input::OnFingerUp(Tracked& owner, std::function<void(const Finger&)> fn) {
  upListeners_.push_back({&owner, std::move(fn)});
}
void Input::OnTap(Tracked& owner, std::function<void(const Finger&)> fn) {
  tapListeners_.push_back({&owner, std::move(fn)});
}
void Input::OnGesture(Tracked& owner, std::function<void(const Gesture&)> fn) {
  gestureListeners_.push_back({&owner, std::move(fn)});
}

}  // namespace eng
