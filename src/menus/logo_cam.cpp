/*
 * Runs the logo scene: drifts the camera sideways, plays the sound once after a delay and later
 * hands over to the language selector.
 */
#include "menus/logo_cam.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "shell/language_selector.h"
#include "shell/prefs.h"

namespace plovik {

void logoCam::OnCreate() { Prefs::SetQualityLevel(1); }

void logoCam::Tick() {
  const eng::Clock& clock = eng::Clock::Get();
  startDelay += clock.SmoothDeltaTime();
  if (!lsPlayed) {
    logoSoundDelay += clock.SmoothDeltaTime();
    if (logoSoundDelay > kSoundDelay) {
      // Set even without a sound, so the delay is not counted any further.
      lsPlayed = true;
      if (qimSound) qimSound->Play();
    }
  }
  eng::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Right() * (kDrift * clock.DeltaTime()));
  if (startDelay > kHandOverDelay && !loadInit) {
    // The camera keeps ticking after the hand-over, so this flag keeps it from being repeated each
    // frame.
    loadInit = true;
    if (LanguageSelector::ls) LanguageSelector::ls->CheckLoadOrLanguage();
  }
}

}  // namespace plovik
