#include "engine/audio/audio_clip.h"

#include "engine/platform/log.h"

#include <vorbis/vorbisfile.h>

#include <atomic>
#include <map>
#include <mutex>

namespace eng {
namespace {

constexpr int kReadChunkBytes = 16384;

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

std::atomic<std::uint64_t> nextId{1};

struct Decoded {
  std::vector<std::int16_t> samples;
  int channels = 1;
  int rate = 44100;
  std::string error;
};

bool ReadAll(OggVorbis_File& file, std::vector<std::int16_t>& out) {
  char chunk[kReadChunkBytes];
  int section = 0;
  for (;;) {
    long n = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
    if (n == 0) return true;
    if (n < 0) return false;
    auto* first = reinterpret_cast<const std::int16_t*>(chunk);
    out.insert(out.end(), first, first + n / 2);
  }
}

Decoded DecodeOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) {
    d.error = "missing or not an Ogg Vorbis file";
    return d;
  }
  const vorbis_info* info = ov_info(&file, -1);
  if (!info || info->channels < 1 || info->channels > 2) {
    d.error = "unsupported channel count";
  } else {
    d.channels = info->channels;
    d.rate = static_cast<int>(info->rate);
    if (!ReadAll(file, d.samples)) d.error = "damaged audio data";
  }
  ov_clear(&file);
  if (!d.error.empty()) d.samples.clear();
  return d;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextId++) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::lock_guard lock(cacheMutex);
  auto it = Cache().find(path);
  if (it != Cache().end()) return it->second;
  Decoded d = DecodeOgg(path);
  if (!d.error.empty()) LogLine("Sound " + path + ": " + d.error + "; it stays silent");
  std::shared_ptr<AudioClip> clip(new AudioClip(path, std::move(d.samples), d.channels, d.rate));
  Cache().emplace(path, clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate,
                                                  std::string name) {
  if (channels != 2) channels = 1;
  if (samples.size() % static_cast<std::size_t>(channels) != 0) samples.pop_back();
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

void AudioClip::ClearCache() {
  std::lock_guard lock(cacheMutex);
  Cache().clear();
}

float AudioClip::Length() const {
  return static_cast<float>(samples_.size() / static_cast<std::size_t>(channels_)) / static_cast<float>(sampleRate_);
}

}  // namespace eng
