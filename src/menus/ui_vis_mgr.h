#pragma once
// Switches on the in-game interface group of the current game mode. Groups
// fade out and deactivate themselves.

#include "engine/core/object.h"

namespace plovik {

class UIVisMgr : public eng::Component {
 public:
  static eng::Ref<UIVisMgr> uiv;

  eng::Ref<eng::Object> acvOverview;
  eng::Ref<eng::Object> play;
  /// May be empty.
  eng::Ref<eng::Object> dynPlay;
  eng::Ref<eng::Object> build;
  eng::Ref<eng::Object> idle;
  /// May be empty.
  eng::Ref<eng::Object> dynBuild;
  eng::Ref<eng::Object> loadSave;
  eng::Ref<eng::Object> pause;
  eng::Ref<eng::Object> interstitialLock;

  void ShowAcvOverview();
  void ShowLoadSave();
  void ShowInterstitialLock();
  void ShowAchievements() {}
  void ShowGent() {}

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  static void Activate_(const eng::Ref<eng::Object>& o);
};

}  // namespace plovik
