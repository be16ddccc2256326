#pragma once
// The running star count of a level (0 to 3), its three gold stars that also
// gauge the rating bar, and the level's best count in the settings store.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace eng {
class Image;
}

namespace plovik {

class CGMenuPulse;

class StarRating : public eng::Component {
 public:
  static eng::Ref<StarRating> sr;

  /// The three gold stars; fill 0 to 1.
  std::vector<eng::Ref<eng::Image>> goldStars;
  /// A flare behind each star, same index.
  std::vector<eng::Ref<eng::Image>> goldFlares;
  /// The pulse on each flare's object, found at creation.
  std::vector<eng::Ref<CGMenuPulse>> goldPulse;
  /// The running count, 0 to 3.
  int starRating = 0;
  bool highlightNewStar = false;
  bool pulsing = false;
  float blinkDelay = 0;
  int blinkCounter = 0;
  /// For 3 s after a loss the star gauge is frozen.
  bool fakeStarLoss = false;
  /// The stored best; -1 until read.
  int levelRating = -1;

  void AddRating(int val);
  void SaveRating();
  void ReSet();

  /// The settings key of a level's best count.
  static std::string Key(int levelID);

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Fill(float position, float edge);
  void PulseFlares();
  void BlinkAndSettle(float dt);
  /// Writes the count if it beats the stored best; true when written.
  bool Store();
  /// The level this scene holds, taken at creation.
  int levelID_ = 0;
};

}  // namespace plovik
