#pragma once
// One in-house advert: a short sequence of images played over a fixed time,
// and a store link per platform. Registers with the provider above it.

#include "engine/core/object.h"
#include "engine/platform/services.h"
#include "engine/render/draw2d.h"

#include <string>
#include <vector>

namespace plovik {

class InHouseAd : public eng::Component {
 public:
  /// The advert's own copy of its images.
  std::vector<eng::TextureId> imgs;
  int currentIMG = 0;
  float imgDelay = 0;
  bool showing = false;
  /// Seconds over which the sequence plays once.
  float showTime = 15;
  std::vector<eng::RuntimePlatform> platforms;
  std::string linkWSA;
  std::string linkIOS;
  std::string linkAndroid;
  /// Fall-back link (the maker's website); empty opens nothing.
  std::string website;

  void Show();
  void Hide();
  /// 0 when the advert has no image.
  eng::TextureId GetCurrentIMG();
  void Click();
  std::string GetURL();

 protected:
  /// Registration waits for the first frame: adverts made at run time are
  /// added first and filled afterwards.
  void OnStart() override;
  void Tick() override;

 private:
  bool registered_ = false;
};

/// Opens a store or web link (http, https, market, itms-apps) through the
/// platform; an empty or other link opens nothing. False when nothing opened.
bool OpenPromoLink(const std::string& url);

}  // namespace plovik
