#pragma once
// Reads an Ogg Vorbis file as 16-bit samples, a piece at a time.

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class VorbisReader {
 public:
  explicit VorbisReader(const std::string& path);
  ~VorbisReader();
  VorbisReader(const VorbisReader&) = delete;
  VorbisReader& operator=(const VorbisReader&) = delete;

  /// Empty when the file is missing, not Ogg Vorbis, or neither mono nor stereo.
  const std::string& Error() const { return error_; }
  int Channels() const { return channels_; }
  int SampleRate() const { return sampleRate_; }
  /// Frames in the whole file; 0 when unknown.
  std::int64_t Frames() const { return frames_; }

  /// Fills out with up to frames frames (interleaved when stereo). Returns
  /// the frames read, 0 at the end, -1 on damaged data.
  long Read(std::int16_t* out, long frames);
  bool Seek(std::int64_t frame);

 private:
  struct File;
  std::unique_ptr<File> file_;
  std::string error_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  std::int64_t frames_ = 0;
};

}  // namespace eng
