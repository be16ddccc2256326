#pragma once
// The collapse countdown of a full shed, in seconds with one decimal, with a
// looping ticking sound.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace eng

namespace plovik {

class TrainAnnouncer2;

class TACountdown : public eng::Component {
 public:
  eng::Ref<eng::Text> t;
  eng::Ref<TrainAnnouncer2> ta;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::RectTransform> colRt;
  float prevTime = 0;
  int blinkCounter = 0;
  bool showing = false;
  bool soundOn = false;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void Full(float dt);
  void NotFull(float dt);
  void UpdateText();
  void PlaceBesidePanel();
  void StopSound();
};

}  // namespace plovik
