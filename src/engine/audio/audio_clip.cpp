/*
 * Loads sounds through a cache keyed by path and decides whether each is decoded in full or only
 * marked for streaming. Decoded samples can be dropped and rebuilt: ReleaseSamples frees them, and
 * Samples reads the file again when asked. The frame count outlives the samples, so length and
 * silence stay correct after a release. Failures end in a silent clip, so callers get an object
 * either way.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/vorbis_reader.h"
#include "engine/platform/log.h"

#include <atomic>
#include <map>
#include <mutex>

namespace eng {
namespace {

constexpr long kReadChunkFrames = 4096;

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

// Atomic because FromSamples takes ids without holding the cache lock.
std::atomic<std::uint64_t> nextId{1};

/// Decodes the rest of the file; false on damaged data.
bool ReadAll(VorbisReader& reader, std::vector<std::int16_t>& out) {
  const auto channels = static_cast<std::size_t>(reader.Channels());
  if (reader.Frames() > 0) out.reserve(static_cast<std::size_t>(reader.Frames()) * channels);
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(kReadChunkFrames) * channels);
  for (;;) {
    long n = reader.Read(chunk.data(), kReadChunkFrames);
    if (n == 0) return true;
    if (n < 0) return false;
    // Read counts frames, not samples: 100 stereo frames append 200 values. On damage, out keeps
    // what was decoded so far, so callers clear it.
    out.insert(out.end(), chunk.begin(), chunk.begin() + n * static_cast<long>(channels));
  }
}

}  // namespace

// The frame count reads samples_, which is declared before frames_ and so already filled. Eight
// stereo samples make 4 frames; channels must not be 0.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(static_cast<std::int64_t>(samples_.size() / static_cast<std::size_t>(channels))),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextId++) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) { return LoadFrom(path, false); }
std::shared_ptr<AudioClip> AudioClip::LoadStreamed(const std::string& path) { return LoadFrom(path, true); }

std::shared_ptr<AudioClip> AudioClip::LoadFrom(const std::string& path, bool stream) {
  // Held through the decoding, so two threads asking for one path decode it once.
  std::lock_guard lock(cacheMutex);
  // A path can be cached twice, once for each way of loading, since LoadStreamed must not get a
  // decoded clip back.
  const std::string key = (stream ? "stream:" : "") + path;
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  VorbisReader reader(path);
  std::string error = reader.Error();
  const bool isLong = static_cast<double>(reader.Frames()) > kStreamAboveSeconds * reader.SampleRate();
  // At 44100 Hz streaming starts above 441000 frames; exactly 10 s is still decoded. A file that
  // reports no frames isn't streamed.
  stream = error.empty() && (stream || isLong) && reader.Frames() > 0;
  std::vector<std::int16_t> samples;
  if (error.empty() && !stream && !ReadAll(reader, samples)) error = "damaged audio data";
  if (!error.empty()) {
    LogLine("Sound " + path + ": " + error + "; it stays silent");
    samples.clear();
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(path, std::move(samples), reader.Channels(), reader.SampleRate()));
  if (error.empty() && stream) {
    clip->streamed_ = true;
    // The constructor counted 0 frames, as a streamed clip has no samples.
    clip->frames_ = reader.Frames();
  }
  clip->fromFile_ = error.empty() && !stream;
  // Nothing can play it now; a device opened later decodes it again.
  if (!AudioSystem::Get().Available()) clip->ReleaseSamples();
  // Failed clips are cached too, so a bad file isn't read and logged at every request.
  Cache().emplace(key, clip);
  return clip;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
  if (!samples_.empty() || !fromFile_ || frames_ == 0) return samples_;
  VorbisReader reader(name_);
  std::string error = reader.Error();
  // The format was fixed at loading; samples in another one would play at the wrong speed or be
  // split wrongly.
  if (error.empty() && (reader.Channels() != channels_ || reader.SampleRate() != sampleRate_))
    error = "changed since it was loaded";
  if (error.empty() && !ReadAll(reader, samples_)) error = "damaged audio data";
  if (!error.empty()) {
    LogLine("Sound " + name_ + ": " + error + "; it stays silent");
    // The swap gives the memory back, which clear() would not.
    std::vector<std::int16_t>().swap(samples_);
    fromFile_ = false;  // tried once
  }
  return samples_;
}

void AudioClip::ReleaseSamples() const {
  if (fromFile_) std::vector<std::int16_t>().swap(samples_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate,
                                                  std::string name) {
  if (channels != 2) channels = 1;
  // Drops half a stereo frame: 5 samples become 4, or 2 frames.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) samples.pop_back();
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

float AudioClip::Length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

}  // namespace eng
