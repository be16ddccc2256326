#pragma once
// What the two providers of the placement ad service share: the start on
// Android only, the readiness poll, showing or handing the request on, and the
// result of a shown ad. Each provider keeps its own placement and reward.

#include "ads/ad_provider.h"

#include <functional>
#include <string>

namespace plovik {

class PlacementProvider : public AdProvider {
 public:
  /// Unscaled seconds since the last readiness poll.
  float avaiablityCheckDelay = 0;
  std::string placementID;
  std::string gameID;
  /// The show options: the result callback.
  struct ShowOptions {
    std::function<void(eng::PlacementAds::ShowResult)> resultCallback;
  };
  ShowOptions so;

  void Hide() override {}
  void Kill() override;
  void Position(glm::vec2) override {}
  void Position(VertPos, HorPos) override {}
  void GetNew() override {}

  static constexpr float kPollSeconds = 10;

 protected:
  /// Registers and takes the service's ids; false (the object destroyed) off Android.
  bool Start_(const std::string& defaultPlacement);
  /// Asks the service every kPollSeconds whether the placement is ready.
  void Poll_(const char* readyLog);
  /// Shows the placement's ad, or hands the request to the next provider.
  void ShowOrPass_(const char* showLog, bool rewardedRequest);
  /// An ad watched to its end.
  virtual void Finished_() = 0;
  void OnDestroyed() override;

 private:
  void HandleShowResult_(eng::PlacementAds::ShowResult result);
};

}  // namespace plovik
