#pragma once
// Shows the children of its object one after another.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class GOAnim : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> steps;
  bool hideOldsteps = false;
  bool cycle = false;
  bool startBlank = true;
  bool stayWhenDone = false;
  bool waitForPlay = false;
  bool done = false;
  /// Seconds.
  float startDelay = 0;
  float showTime = 2;
  float endShowTime = 5;
  float elapsedSD = 0;
  float elapsedST = 0;
  int currentID = 0;

  void Play();
  /// Without resume every step is hidden and the animation starts over.
  void Play(bool resume);

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void Advance();
};

}  // namespace plovik
