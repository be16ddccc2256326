#pragma once
// Decoded sound. Clips from files are shared by path; a missing or damaged
// file gives one log line and a silent clip. Long files (music) are not held
// decoded: they are read from the file while they play. A short clip from a
// file is decoded when loaded, but its samples are let go once the sound
// device holds them (or at once when there is no device), and decoded again
// from the file should they be asked for later.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  /// Loads an Ogg Vorbis file, or returns the clip already loaded from path.
  /// Files longer than kStreamAboveSeconds are streamed.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  /// A clip read from its file while it plays, whatever its length.
  static std::shared_ptr<AudioClip> LoadStreamed(const std::string& path);
  /// A clip from 16-bit samples, interleaved when channels is 2.
  static std::shared_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate,
                                                std::string name = {});

  const std::string& Name() const { return name_; }
  bool Silent() const { return frames_ == 0 && !streamed_; }
  /// Held as its file's path; played through a stream.
  bool Streamed() const { return streamed_; }
  /// Seconds.
  float Length() const;
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  /// The decoded samples; empty for a streamed or silent clip. A clip from a
  /// file that has let its samples go decodes them again.
  const std::vector<std::int16_t>& Samples() const;
  /// Lets a clip from a file drop its decoded samples (the device has its own
  /// copy, or there is no device); clips made from samples keep theirs.
  void ReleaseSamples() const;
  /// Holds decoded samples now (without decoding them again).
  bool HoldsSamples() const { return !samples_.empty(); }
  std::int64_t Frames() const { return frames_; }
  /// Unique for the run; keys the device's buffers.
  std::uint64_t Id() const { return id_; }

  static constexpr float kStreamAboveSeconds = 10;

 private:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
  static std::shared_ptr<AudioClip> LoadFrom(const std::string& path, bool stream);
  std::string name_;
  mutable std::vector<std::int16_t> samples_;
  std::int64_t frames_ = 0;
  bool streamed_ = false;
  mutable bool fromFile_ = false;  ///< can be decoded again from the file at name_
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::uint64_t id_ = 0;
};

}  // namespace eng
