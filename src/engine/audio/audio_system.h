#pragma once
// The sound device. Without one the game runs silently: every audio call
// still works and does nothing.

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class AudioSystem {
 public:
  static AudioSystem& Get();
  ~AudioSystem();

  /// Opens the default device (or the named one). False, with one log line,
  /// when there is none; the game then runs silently.
  bool Open(const std::string& deviceName = {});
  /// A device that renders into memory instead of a speaker (tests).
  bool OpenLoopback(int sampleRate = kLoopbackRate);
  /// Stops every sound and releases the device.
  void Close();
  bool Available() const;
  bool IsLoopback() const;
  /// Loopback only: mixes the next frames, interleaved stereo samples in -1..1.
  std::vector<float> Render(int frames);

  /// Master volume 0..1 over every source.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  void SetListenerPosition(glm::vec3 position);
  glm::vec3 ListenerPosition() const { return listenerPosition_; }

  static constexpr int kLoopbackRate = 44100;

  /// Device-side buffer of a clip, made on first use; 0 when silent.
  unsigned BufferFor(const AudioClip& clip);

  /// Plays a streamed clip on a source from startFrame; Update keeps its queue
  /// filled, looping at the clip's end without a gap when loop is set.
  bool StartStream(unsigned source, std::shared_ptr<AudioClip> clip, bool loop, std::int64_t startFrame = 0);
  void StopStream(unsigned source);
  void SetStreamLoop(unsigned source, bool loop);
  /// The source holds a stream that has not played out (a starved one counts).
  bool StreamPending(unsigned source) const;
  /// Seconds into the streamed clip; negative when the source holds no stream.
  float StreamTime(unsigned source) const;
  /// Refills the streams' queues; called every frame, and by Render.
  void Update();

  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamBufferFrames = 16384;
  /// Generation of the open device; sources made under an older one are stale.
  std::uint64_t Generation() const { return generation_; }

 private:
  AudioSystem() = default;
  bool StartContext(const int* attributes);
  struct Stream;
  struct Device;
  std::unique_ptr<Device> device_;
  float masterVolume_ = 1;
  glm::vec3 listenerPosition_{0};
  std::uint64_t generation_ = 0;
};

}  // namespace eng
