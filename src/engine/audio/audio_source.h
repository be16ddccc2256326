#pragma once
// A sound player on an object. Its position follows the object, mixed between
// plain stereo (spatial blend 0) and positioned in the world (1).

#include "engine/core/object.h"

#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  /// 0..1.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  /// Playback speed factor; 1 is normal, limited to kMinPitch..kMaxPitch.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  /// 0 plain stereo .. 1 fully positioned.
  void SetSpatialBlend(float blend);
  float SpatialBlend() const { return spatialBlend_; }

  /// Starts the clip from its beginning.
  void Play();
  void Stop();
  void Pause();
  /// Continues a paused clip.
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const;
  /// Seconds into the clip.
  float Time() const;
  void SetTime(float seconds);

  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;

 protected:
  void Tick() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  bool EnsureSource();
  bool Live() const;
  void ApplyProperties();
  void ApplyPosition();
  void Release();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  float spatialBlend_ = 0;
  unsigned source_ = 0;
  std::uint64_t generation_ = 0;
};

/// The ears: follows its object. Volume is the master volume of all sound.
class AudioListener : public Component {
 public:
  static void SetVolume(float volume);

 protected:
  void OnEnabled() override;
  void Tick() override;
};

}  // namespace eng
