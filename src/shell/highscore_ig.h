#pragma once
// The money record of a level: follows the balance in play and, when the
// level ends, stores a beaten record under the level scene's name and shows
// it on the end screen.

#include "engine/core/object.h"

#include <string>

namespace plovik {

class CGMenu;

class Highscore_IG : public eng::Component {
 public:
  static eng::Ref<Highscore_IG> h;

  /// Its panel was shown with a new record.
  bool showing = false;
  /// The highest balance of this level scene so far, whole dollars.
  int highestAmountOfMoney = 0;

  void CheckNewHighscore();

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  eng::Ref<CGMenu> Menu();
  /// The scene's name, taken at creation: the record's key.
  std::string sceneName_;
};

}  // namespace plovik
