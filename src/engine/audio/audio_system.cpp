#include "engine/audio/audio_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>

namespace eng {

struct AudioSystem::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  std::unordered_map<std::uint64_t, ALuint> buffers;
};

namespace {
constexpr float kReferenceDistance = 1.0f;
}  // namespace

AudioSystem& AudioSystem::Get() {
  static AudioSystem system;
  return system;
}

AudioSystem::~AudioSystem() { Close(); }

namespace {

// The sound libraries print their own diagnostics while probing for a device;
// the game reports the outcome in one line of its own instead.
ALCdevice* OpenQuietly(const std::string& deviceName) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return device;
}

}  // namespace

bool AudioSystem::Open(const std::string& deviceName) {
  Close();
  ALCdevice* device = OpenQuietly(deviceName);
  if (!device) {
    LogLine("No sound device" + (deviceName.empty() ? std::string() : " \"" + deviceName + "\"") +
            "; the game runs silently");
    return false;
  }
  device_ = std::make_unique<Device>();
  device_->device = device;
  return StartContext(nullptr);
}

bool AudioSystem::OpenLoopback(int sampleRate) {
  Close();
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    LogLine("The loopback sound device is not available");
    return false;
  }
  device_ = std::make_unique<Device>();
  device_->device = device;
  device_->loopback = true;
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            0};
  return StartContext(attributes);
}

bool AudioSystem::StartContext(const int* attributes) {
  device_->context = alcCreateContext(device_->device, attributes);
  if (!device_->context || !alcMakeContextCurrent(device_->context)) {
    LogLine("The sound device could not be started; the game runs silently");
    Close();
    return false;
  }
  ++generation_;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListenerf(AL_GAIN, masterVolume_);
  SetListenerPosition(listenerPosition_);
  return true;
}

void AudioSystem::Close() {
  if (!device_) return;
  ++generation_;
  if (device_->context) {
    for (auto& [id, buffer] : device_->buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
  }
  alcCloseDevice(device_->device);
  device_.reset();
}

bool AudioSystem::Available() const { return device_ != nullptr; }
bool AudioSystem::IsLoopback() const { return device_ && device_->loopback; }

std::vector<float> AudioSystem::Render(int frames) {
  std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (IsLoopback() && frames > 0) alcRenderSamplesSOFT(device_->device, out.data(), frames);
  return out;
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (device_) alListenerf(AL_GAIN, masterVolume_);
}

void AudioSystem::SetListenerPosition(glm::vec3 position) {
  listenerPosition_ = position;
  if (device_) alListener3f(AL_POSITION, position.x, position.y, position.z);
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
  if (!device_ || clip.Silent()) return 0;
  auto it = device_->buffers.find(clip.Id());
  if (it != device_->buffers.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& samples = clip.Samples();
  alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.SampleRate());
  device_->buffers.emplace(clip.Id(), buffer);
  return buffer;
}

}  // namespace eng
