#pragma once
// The bubble that tells, one at a time, about events of trains off screen.
// It sits at the screen border nearest the train, points at it, shows the
// event's icon for about two seconds and moves on; a tap brings the camera
// to the train.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class CanvasGroup;
}

namespace plovik {

class FollowObject;
class Loco;

class EventIndicator : public eng::Component {
 public:
  enum class EventType { Departure, Waiting, Crash, CarCollapse, SignalIgnore, WaitPenalty };

  struct IndicatorEvent {
    eng::Ref<Loco> parent;
    EventType eventType = EventType::Departure;
    /// Seconds shown so far.
    float displayTime = 0;
  };

  static eng::Ref<EventIndicator> ei;

  eng::Ref<eng::Object> waiting;
  eng::Ref<eng::Object> boarding;
  eng::Ref<eng::Object> signalIgnore;
  eng::Ref<eng::Object> waitCash;
  /// waiting, boarding, signalIgnore, waitCash.
  std::vector<eng::Ref<eng::Object>> allImages;
  /// The queue; element 0 is shown.
  std::vector<IndicatorEvent> events;
  eng::Ref<FollowObject> fo;
  eng::Ref<eng::CanvasGroup> cg;

  void AddEvent(Loco& l, EventType e);
  /// Drops the selected train's events except SignalIgnore.
  void NewTrain(Loco& loco);
  void ClearEvents();
  /// The tap on the bubble.
  void JumpToEvent();
  /// Removes the head and shows the next valid event.
  void ChangeEvent();

  /// Seconds a head stays before it fades.
  static constexpr float kShowSeconds = 2;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void CheckAndShowNewEvent();
  bool Stale(const IndicatorEvent& e) const;
  void DropDeadTrains();
  void HideNow();
  void Detach();
  eng::Object* IconOf(EventType e) const;
};

}  // namespace plovik
