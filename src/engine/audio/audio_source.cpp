/*
 * Drives one OpenAL source per component, created at the first Play with a device available.
 * Settings are kept in members and pushed whenever the source is live, so they can be set before
 * it exists and carry over to a new device. Clips take one of two paths: decoded ones play from a
 * device buffer, streamed ones are fed by AudioSystem. The listener reports its position there,
 * and each source works out its own offset from it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

#include <AL/al.h>

#include <algorithm>

namespace eng {

AudioSource::~AudioSource() { Release(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Ends the old clip's sound or stream before the clip is replaced. The new one stays quiet until
  // Play.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyProperties();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  ApplyProperties();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplyProperties();
}

void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  ApplyPosition();
}

bool AudioSource::EnsureSource() {
  AudioSystem& audio = AudioSystem::Get();
  // The id means nothing on another device, so it is forgotten rather than deleted.
  if (source_ && generation_ != audio.Generation()) source_ = 0;  // its device is gone
  if (source_ || !audio.Available()) return source_ != 0;
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) source_ = 0;
  generation_ = audio.Generation();
  // Makes positions offsets from the listener, which ApplyPosition relies on.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  ApplyProperties();
  return source_ != 0;
}

bool AudioSource::Live() const { return source_ && generation_ == AudioSystem::Get().Generation(); }

void AudioSource::ApplyProperties() {
  if (!Live()) return;
  alSourcef(source_, AL_GAIN, volume_);
  alSourcef(source_, AL_PITCH, pitch_);
  const bool streamed = clip_ && clip_->Streamed();
  // AL_LOOPING would repeat just what is queued on the source, so AudioSystem handles the loop of
  // a streamed clip.
  alSourcei(source_, AL_LOOPING, loop_ && !streamed ? AL_TRUE : AL_FALSE);
  if (streamed) AudioSystem::Get().SetStreamLoop(source_, loop_);
  ApplyPosition();
}

// Positions are relative to the listener, scaled by the blend: at 0 the sound
// sits on the listener (plain stereo), at 1 at the object itself.
void AudioSource::ApplyPosition() {
  if (!Live() || !Created()) return;
  // With the object at x = 10, the listener at 4 and a blend of 0.5, the sound is placed 3 to the
  // side.
  glm::vec3 offset = (GetTransform().Position() - AudioSystem::Get().ListenerPosition()) * spatialBlend_;
  alSource3f(source_, AL_POSITION, offset.x, offset.y, offset.z);
}

void AudioSource::Play() {
  if (!clip_ || !EnsureSource()) return;
  if (clip_->Streamed()) {
    ApplyProperties();
    AudioSystem::Get().StartStream(source_, clip_, loop_);
    return;
  }
  unsigned buffer = AudioSystem::Get().BufferFor(*clip_);
  if (!buffer) return;
  // OpenAL refuses a new buffer on a playing or paused source. Stopping also makes Play start over
  // from the beginning.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  ApplyProperties();
  alSourcePlay(source_);
}

void AudioSource::Stop() {
  if (!Live()) return;
  // The stream has to end as well: a stopped source with a pending stream counts as playing and
  // would be started again.
  AudioSystem::Get().StopStream(source_);
  alSourceStop(source_);
}

void AudioSource::Pause() {
  if (IsPlaying()) alSourcePause(source_);
}

void AudioSource::UnPause() {
  // Checked because alSourcePlay on a stopped source would start the clip from the beginning.
  if (IsPaused()) alSourcePlay(source_);
}

namespace {
ALint StateOf(unsigned source) {
  // If the query fails, the source counts as neither playing nor paused.
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}
}  // namespace

// A stream that ran dry in a long frame still counts as playing: the next
// audio update starts it again.
bool AudioSource::IsPlaying() const {
  if (!Live()) return false;
  const ALint state = StateOf(source_);
  return state == AL_PLAYING || (state == AL_STOPPED && AudioSystem::Get().StreamPending(source_));
}
bool AudioSource::IsPaused() const { return Live() && StateOf(source_) == AL_PAUSED; }

float AudioSource::Time() const {
  if (!Live()) return 0;
  // A negative stream time means no stream runs on this source, so OpenAL's own offset is used.
  if (const float streamed = AudioSystem::Get().StreamTime(source_); streamed >= 0) return streamed;
  ALfloat seconds = 0;
  alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioSource::SetTime(float seconds) {
  if (!Live()) return;
  seconds = std::max(seconds, 0.0f);
  if (AudioSystem::Get().StreamTime(source_) >= 0) {
    const bool paused = IsPaused();
    // Seeking restarts the stream at a frame: 2.5 s at 44100 Hz is frame 110250. The product is
    // taken in double because float loses single frames in long files.
    const auto frame = static_cast<std::int64_t>(static_cast<double>(seconds) * clip_->SampleRate());
    AudioSystem::Get().StartStream(source_, clip_, loop_, frame);
    // StartStream sets the sound going, so a paused source is paused again.
    if (paused) alSourcePause(source_);
    return;
  }
  alSourcef(source_, AL_SEC_OFFSET, seconds);
}

void AudioSource::Tick() { ApplyPosition(); }
void AudioSource::OnDisabled() { Stop(); }
void AudioSource::OnDestroyed() { Release(); }

// Runs from both OnDestroyed and the destructor; clearing source_ makes the second call do
// nothing.
void AudioSource::Release() {
  if (Live()) {
    AudioSystem::Get().StopStream(source_);
    alDeleteSources(1, &source_);
  }
  source_ = 0;
}

void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetMasterVolume(volume); }
// Reports the position at once, so sounds started before the first Tick don't use an old one.
void AudioListener::OnEnabled() { Tick(); }
void AudioListener::Tick() { AudioSystem::Get().SetListenerPosition(GetTransform().Position()); }

}  // namespace eng
