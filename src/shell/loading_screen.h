#pragma once
// The scene-change overlay. It covers the screen before a load (fade in,
// sound down, fill images drain, then the scene loads) and reveals the new
// scene after it (optional interstitial with a skip button, fill images
// refill, fade out). Runs on unscaled time.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Button;
class CanvasGroup;
class Image;
}  // namespace eng

namespace plovik {

class LoadingScreen : public eng::Component {
 public:
  static eng::Ref<LoadingScreen> ls;

  eng::Ref<eng::Button> skipAd;
  /// Unscaled seconds since this reveal's interstitial closed; 2 after SkipAd.
  float raDelay = 0;
  /// The fill images, in their order on screen; each under a parent of its own.
  std::vector<eng::Ref<eng::Image>> fillings;
  eng::Ref<eng::CanvasGroup> cg;
  float timeSinceStart = 0;
  float startDelay = 0;
  bool pretentLoad = false;
  bool endLoad = false;
  /// True in every frame in which either phase ran.
  bool loading = false;
  bool interstitialCheckDone = false;
  int prevSceneID = 0;
  float skipAdDelay = 0;

  /// Starts the cover phase.
  void PretentLoad();
  /// Runs after every scene load, and once at creation.
  void LevelWasLoaded(int sceneIndex);
  /// The skip button over an interstitial.
  void SkipAd();

  static constexpr int kLogoScene = 1;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void CoverStep(float dt);
  void RevealStep(float dt);
  /// False while the reveal waits for an interstitial to end.
  bool WaitForInterstitial(float dt);
  void SetFillParentsActive(bool active);
  bool FirstFillActive() const;
  void SetBlocking(bool on);
};

}  // namespace plovik
