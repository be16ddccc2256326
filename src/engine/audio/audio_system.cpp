/*
 * Owns one OpenAL device and context and plays clips on sources the caller supplies, in two ways.
 * BufferFor uploads a whole clip into one cached buffer, while StartStream feeds a source from a
 * file through four small buffers. Update drives the streams: Refill takes back played buffers,
 * and Fill decodes into them and queues them again. A null device_ means no sound and makes the
 * playback calls do nothing. Close drops everything and bumps generation_, which marks sources
 * from an earlier device as stale.
 */
#include "engine/audio/audio_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/audio/vorbis_reader.h"
#include "engine/platform/log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace eng {

// Playback state of one streamed clip on one source. The decoder position (nextFrame) runs ahead
// of what is heard; queuedStarts maps the queue back to clip frames for StreamTime.
struct AudioSystem::Stream {
  Stream(std::shared_ptr<AudioClip> c, unsigned s) : clip(std::move(c)), source(s), reader(clip->Name()) {}
  bool Fill(ALuint buffer);
  void Refill();
  void Release();

  // Declared before reader because members are built in declaration order and reader opens the
  // file through clip->Name().
  std::shared_ptr<AudioClip> clip;
  unsigned source = 0;
  VorbisReader reader;
  bool loop = false;
  bool atEnd = false;
  std::int64_t nextFrame = 0;  ///< clip frame the next buffer starts at
  std::vector<ALuint> buffers;
  std::vector<ALuint> free;
  std::deque<std::int64_t> queuedStarts;  ///< clip frame at the start of each queued buffer
  std::vector<std::int16_t> scratch;
};

struct AudioSystem::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  std::unordered_map<std::uint64_t, ALuint> buffers;
  std::unordered_map<unsigned, std::unique_ptr<Stream>> streams;
};

namespace {

constexpr float kReferenceDistance = 1.0f;
/// Loopback renders in pieces this long, refilling streams between them.
constexpr int kRenderPieceFrames = 4096;

ALint StateOf(unsigned source) {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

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
  // Text already buffered must reach the real stderr before descriptor 2 points at /dev/null, or
  // it would be lost along with the library's output.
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
  // Key and value pairs ended by a 0. Stereo float must match Render, which hands over two floats
  // per frame; with limiter and HRTF off, neither alters the mixed samples.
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
  // Close bumps the number too when a device was open, so a first open gives 1 and a reopen moves
  // through 2 to 3; a source stamped with 1 then no longer matches.
  ++generation_;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // A new context starts with default listener settings, so the values kept from earlier calls,
  // even those made with no device open, are applied here.
  alListenerf(AL_GAIN, masterVolume_);
  SetListenerPosition(listenerPosition_);
  return true;
}

void AudioSystem::Close() {
  if (!device_) return;
  ++generation_;
  // AL calls act on the current context, so streams and buffers are deleted before it is let go.
  // There is no context when alcCreateContext failed; then only the device is closed.
  if (device_->context) {
    for (auto& [source, stream] : device_->streams) stream->Release();
    device_->streams.clear();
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
  if (!IsLoopback()) return out;
  // 10000 frames are rendered as 4096, 4096 and 1808. Each piece is shorter than one full stream
  // buffer (16384 frames), so Update can top up the queues before four buffers run out at normal
  // pitch.
  for (int done = 0; done < frames;) {
    const int piece = std::min(kRenderPieceFrames, frames - done);
    Update();
    alcRenderSamplesSOFT(device_->device, out.data() + static_cast<std::size_t>(done) * 2, piece);
    done += piece;
  }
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
  const auto& samples = clip.Samples();
  if (samples.empty()) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.SampleRate());
  device_->buffers.emplace(clip.Id(), buffer);
  // The device keeps its own copy.
  clip.ReleaseSamples();
  return buffer;
}

}  // namespace eng

namespace eng {

/// Fills one buffer from the stream's file; false when nothing was left.
bool AudioSystem::Stream::Fill(ALuint buffer) {
  if (atEnd) return false;
  const int channels = clip->Channels();
  scratch.resize(static_cast<std::size_t>(AudioSystem::kStreamBufferFrames) * channels);
  const std::int64_t start = nextFrame;
  long filled = 0;
  bool rewound = false;
  // With loop set, a 10000-frame clip fills the first buffer with frames 0 to 9999 and then 0 to
  // 6383, leaving nextFrame at 6384, the start recorded for the second buffer. Joining end and
  // start inside one buffer keeps the loop free of a gap.
  while (filled < AudioSystem::kStreamBufferFrames) {
    long n = reader.Read(scratch.data() + filled * channels, AudioSystem::kStreamBufferFrames - filled);
    if (n < 0) LogLine("Sound " + clip->Name() + ": damaged audio data; it stops");
    if (n > 0) {
      filled += n;
      nextFrame += n;
      rewound = false;
      continue;
    }
    // At the end: go round again, unless the file gives nothing even from its start.
    if (n < 0 || !loop || rewound || !reader.Seek(0)) {
      atEnd = true;
      break;
    }
    // Stays set until data arrives: a second empty read straight after the rewind ends the stream,
    // where otherwise a file without samples would loop here forever.
    rewound = true;
    nextFrame = 0;
  }
  if (filled == 0) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch.data(),
               static_cast<ALsizei>(filled * channels * static_cast<long>(sizeof(std::int16_t))), clip->SampleRate());
  alSourceQueueBuffers(source, 1, &buffer);
  queuedStarts.push_back(start);
  return true;
}

void AudioSystem::Stream::Refill() {
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  // Buffers come off the source in the order they were queued, so dropping the front start keeps
  // queuedStarts in step with the queue.
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    if (!queuedStarts.empty()) queuedStarts.pop_front();
    free.push_back(buffer);
  }
  while (!free.empty() && Fill(free.back())) free.pop_back();
}

void AudioSystem::Stream::Release() {
  // Buffers still queued on a source cannot be deleted; stopping it and setting buffer 0 detaches
  // the whole queue first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
  buffers.clear();
  free.clear();
  queuedStarts.clear();
}

bool AudioSystem::StartStream(unsigned source, std::shared_ptr<AudioClip> clip, bool loop, std::int64_t startFrame) {
  StopStream(source);
  if (!device_ || !source || !clip || !clip->Streamed()) return false;
  auto stream = std::make_unique<Stream>(std::move(clip), source);
  Stream& s = *stream;
  if (!s.reader.Error().empty()) return false;
  s.loop = loop;
  if (startFrame > 0 && startFrame < s.clip->Frames() && s.reader.Seek(startFrame)) s.nextFrame = startFrame;
  s.buffers.resize(kStreamBuffers);
  alGenBuffers(kStreamBuffers, s.buffers.data());
  s.free = s.buffers;
  alSourceStop(source);
  // A source holding a static buffer refuses queued ones, so it is emptied first. AL looping is
  // turned off because a looping source does not report buffers as processed, and Refill would get
  // none back; Fill does the looping instead.
  alSourcei(source, AL_BUFFER, 0);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  device_->streams.emplace(source, std::move(stream));
  s.Refill();
  alSourcePlay(source);
  return !s.queuedStarts.empty();
}

void AudioSystem::StopStream(unsigned source) {
  if (!device_) return;
  auto it = device_->streams.find(source);
  if (it == device_->streams.end()) return;
  it->second->Release();
  device_->streams.erase(it);
}

void AudioSystem::SetStreamLoop(unsigned source, bool loop) {
  if (!device_) return;
  auto it = device_->streams.find(source);
  if (it != device_->streams.end()) it->second->loop = loop;
}

bool AudioSystem::StreamPending(unsigned source) const {
  if (!device_) return false;
  auto it = device_->streams.find(source);
  if (it == device_->streams.end()) return false;
  const Stream& s = *it->second;
  return !s.atEnd || StateOf(source) == AL_PLAYING;
}

float AudioSystem::StreamTime(unsigned source) const {
  if (!device_) return -1;
  auto it = device_->streams.find(source);
  if (it == device_->streams.end()) return -1;
  const Stream& s = *it->second;
  if (s.queuedStarts.empty()) return 0;
  ALint offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  // The offset counts from the oldest queued buffer, and a buffer may wrap past the clip's end,
  // hence the modulo: start 6384 plus offset 5000 in a 10000-frame clip gives frame 1384. The
  // lower bound of 1 avoids a division by zero when the length is 0.
  const std::int64_t frames = std::max<std::int64_t>(s.clip->Frames(), 1);
  return static_cast<float>((s.queuedStarts.front() + offset) % frames) / static_cast<float>(s.clip->SampleRate());
}

// A source that ran dry while its stream still had sound (a long frame) is
// started again; paused ones are left paused.
void AudioSystem::Update() {
  if (!device_) return;
  for (auto& [source, stream] : device_->streams) {
    stream->Refill();
    if (StateOf(source) == AL_STOPPED && !stream->queuedStarts.empty()) {
      ALint queued = 0, processed = 0;
      alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
      alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
      if (queued > processed) alSourcePlay(source);
    }
  }
}

}  // namespace eng
