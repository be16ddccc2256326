/*
 * Plays one clip at a time on the object's audio source and switches the object off once that
 * source is silent. Play sets up the source and clears any fade left from an earlier use. The
 * fading Stop only stores its time and a flag; Tick then lowers the volume frame by frame and
 * stops the source at 0.
 */
#include "toolkit/sound_emitter.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "shell/major_tom.h"
#include "toolkit/boom_box.h"

#include <algorithm>

namespace plovik {

namespace {
float EffectVolume() { return MajorTom::mt ? MajorTom::mt->effectVolume : 1.0f; }
}  // namespace

void SoundEmitter::FindSource() {
  if (!aS) aS = GetObject().Get<eng::AudioSource>();
}

// Emitters live under the sound service's object, so they survive scene loads
// with it. Done at creation, before the first sound sets its own volume.
void SoundEmitter::OnCreate() {
  FindSource();
  if (BoomBox::bb && GetTransform().Parent() != &BoomBox::bb->GetTransform())
    GetTransform().SetParent(&BoomBox::bb->GetTransform());
  if (aS) aS->SetVolume(EffectVolume());
}

void SoundEmitter::Play(glm::vec3 p, std::shared_ptr<eng::AudioClip> c, bool l, float volumeFactor, bool randomPitch) {
  fadeOut = false;
  FindSource();
  if (!aS) return;
  // The effect volume is read here once, so a later change of it does not reach a sound already
  // playing.
  aS->SetVolume(EffectVolume() * volumeFactor);
  aS->SetLoop(l);
  aS->SetClip(std::move(c));
  GetTransform().SetPosition(p);
  aS->SetPitch(randomPitch ? eng::Random::Range(80.0f, 120.0f) / 100 : 1.0f);
  aS->Play();
}

bool SoundEmitter::IsPlaying() const { return !fadeOut && aS && aS->IsPlaying(); }
bool SoundEmitter::IsLooped() const { return aS && aS->Loop(); }

std::shared_ptr<eng::AudioClip> SoundEmitter::CurrentClip() const { return aS ? aS->Clip() : nullptr; }

void SoundEmitter::Stop() {
  if (aS) aS->Stop();
}

void SoundEmitter::Stop(float newFadeTime) {
  fadeTime = newFadeTime;
  fadeOut = true;
}

void SoundEmitter::Tick() {
  if (fadeOut && aS) {
    // The step ignores the starting volume: with fadeTime 2, a sound at 0.5 is silent after 1
    // second, not 2.
    float v = fadeTime > 0 ? aS->Volume() - eng::Clock::Get().DeltaTime() / fadeTime : 0.0f;
    aS->SetVolume(std::max(v, 0.0f));
    if (v <= 0) {
      aS->Stop();
      fadeOut = false;
    }
  }
  // Checked after the fade step, so a source stopped there is seen in the same tick.
  if (!aS || !aS->IsPlaying()) GetObject().SetActive(false);
}

}  // namespace plovik
