#pragma once
// Asks the player to save before play when the track changed since the last
// save.

#include "engine/core/handle.h"
#include "engine/core/object.h"

#include <cstdint>

namespace eng {
class CanvasGroup;
}

namespace plovik {

class SaveReminder : public eng::Component {
 public:
  static eng::Ref<SaveReminder> sr;

  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::Object> container;
  /// Stamps from Now(): strictly increasing, so the later one is always clear.
  std::uint64_t lastBuild = 0;
  std::uint64_t lastSave = 1;

  /// A fresh stamp, later than every one before.
  static std::uint64_t Now();

  bool IsShowing() const;
  void GoPlay();
  void Save();
  void Play();
  void Cancel();

 protected:
  void OnCreate() override;

 private:
  void Hide();
  /// The way into play: through the pre-play window once the level has one.
  void StartPlay();
};

}  // namespace plovik
