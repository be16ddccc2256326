#pragma once
// The sound service: build and play music, and short effects by category on a
// pool of at most three emitters. One instance lives for the whole run.

#include "engine/core/object.h"
#include "engine/core/world.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace plovik {

class SoundEmitter;

class BoomBox : public eng::Component {
 public:
  enum class SoundCategory {
    ChooChoo,
    Crash,
    Drive,
    Paper,
    Station,
    Whistle,
    Scribble,
    Clicks,
    gentLaugh,
    gentLoose,
    gentMoney,
    gentWin,
    moneyChing,
    time,
    stop,
    gentHat,
    gentAppear,
    gentDisappear,
    starGain,
    starLoose
  };
  struct DelayedSound {
    /// Unscaled seconds still to wait.
    float time = 0;
    float volume = 1;
    glm::vec3 position{0.0f};
    SoundCategory category = SoundCategory::ChooChoo;
  };
  using Clips = std::vector<std::shared_ptr<eng::AudioClip>>;

  static eng::Ref<BoomBox> bb;
  eng::Ref<eng::AudioSource> music;
  /// One emitter: an object with an AudioSource and a SoundEmitter.
  eng::Template baseEmitter;
  std::vector<eng::Ref<SoundEmitter>> emitter;
  // Clips of each category, from the scene.
  Clips chooChoo, crash, drive, paper, whistle, scribble, clicks, gentLaugh, gentLoose, gentMoney, gentWin, moneyChing,
      time, stop, starGain, starLoose, gentAppear, gentDisappear, gentHat;
  std::shared_ptr<eng::AudioClip> buildMusic, playMusic;
  std::vector<DelayedSound> soundTasks;
  /// Music setting last applied.
  float prevVolume = 0;
  bool majorTomIsThere = false;

  /// At the main camera.
  void Play(SoundCategory cat);
  void Play(SoundCategory cat, glm::vec3 pos);
  void Play(SoundCategory cat, glm::vec3 pos, float volumeFactor);
  /// Dropped while three emitters are active.
  void Play(SoundCategory cat, glm::vec3 pos, bool loop, float volumeFactor);
  /// Starts after delay seconds of unscaled time; never looped.
  void Play(SoundCategory cat, glm::vec3 pos, float volumeFactor, float delay);
  /// Fades out over 0.2 s every emitter playing a clip of cat.
  void Stop(SoundCategory cat);
  bool IsPlaying(SoundCategory cat) const;
  bool IsPlaying() const;

  int ActiveEmitterCount() const;
  SoundEmitter* GetSoundEmitter();
  /// The list a category plays from (Station and unknown values: starLoose).
  Clips& GetAudioClips(SoundCategory cat);
  const Clips& GetAudioClips(SoundCategory cat) const;
  /// A random clip of the category; null when its list is empty.
  std::shared_ptr<eng::AudioClip> GetAudioClip(SoundCategory cat);
  static bool GetRandomPitch(SoundCategory cat);

  static constexpr int kMaxEmitters = 3;
  static constexpr float kStopFade = 0.2f;
  /// Music plays at this share of the music setting.
  static constexpr float kMusicShare = 0.5f;
  /// Music volume per second of game time.
  static constexpr float kMusicFadeOut = 1.0f / 7;
  static constexpr float kMusicFadeIn = 1.0f / 5;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void ApplyMusicSetting();
  void PlayDueSounds();
  void MusicByMode();
  void StopTimeUnlessCollapsing();
  void CutLoopsWhenSlow();
  void FadeTo(const std::shared_ptr<eng::AudioClip>& clip, bool startAtSetting);
};

}  // namespace plovik
