#pragma once
// Announces during play that the level's stored money record was just passed
// (once per level scene) and that a new best star rating was stored.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Image;
class Object;
}  // namespace eng

namespace plovik {

class CGMenu;

class HighscoreNotifier : public eng::Component {
 public:
  static eng::Ref<HighscoreNotifier> hsn;

  /// The notice of a new money record.
  eng::Ref<eng::Object> highscore;
  /// The notice of a new best star rating.
  eng::Ref<eng::Object> rating;
  /// Star icons of the rating notice, index 0 to 2.
  std::vector<eng::Ref<eng::Image>> stars;
  /// A highlight behind each star icon.
  std::vector<eng::Ref<eng::Image>> highlights;
  bool toggleNewStarRating = false;
  bool showNewStarRating = false;
  bool animationShowing = false;
  float showTimer = 0;
  /// The record stored when the scene started; -1 for none.
  int prevMoney = 0;
  float blinkTimer = 0;
  bool newHighscoreCommunicated = false;

  void NewStarRating();

  /// Seconds a notice stays up.
  static constexpr float kNoticeSeconds = 2;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<CGMenu> Menu();
  void StartRatingNotice();
  void Close();
  void BlinkNewest(float dt);
};

/// The main menu's record holder; it does nothing.
class Highscore_MM : public eng::Component {};

}  // namespace plovik
