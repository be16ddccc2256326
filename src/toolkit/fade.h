#pragma once
// Covers the screen with a texture and reveals it after every scene load.
// Steps once per drawing pass, not per second.

#include "engine/core/object.h"
#include "engine/render/draw2d.h"

namespace plovik {

class Fade : public eng::Component {
 public:
  eng::TextureId tex = 0;
  /// Opacity of the cover.
  float fadeVal = 1;
  float fadeSpeed = 0.5f;
  bool fadeOut = false;
  bool fadedOut = false;
  bool fadeIn = false;
  bool fadedIn = false;

  void FadeOut();
  void FadeIn();

  /// Opacity change per pass and unit of fadeSpeed.
  static constexpr float kPassStep = 0.03f;

 protected:
  void OnCreate() override;
  void OnGuiPass() override;
};

}  // namespace plovik
