/*
 * Wraps vorbisfile so that a caller gets whole frames of 16-bit samples; a failed open leaves an
 * error text, and Read and Seek then refuse to work.
 */
#include "engine/audio/vorbis_reader.h"

#include <vorbis/vorbisfile.h>

namespace eng {

struct VorbisReader::File {
  OggVorbis_File ov{};
};

VorbisReader::VorbisReader(const std::string& path) : file_(std::make_unique<File>()) {
  if (ov_fopen(path.c_str(), &file_->ov) != 0) {
    // A handle that failed to open must not reach ov_clear; the null file_ makes the destructor
    // skip it.
    file_.reset();
    error_ = "missing or not an Ogg Vorbis file";
    return;
  }
  const vorbis_info* info = ov_info(&file_->ov, -1);
  if (!info || info->channels < 1 || info->channels > 2) {
    error_ = "unsupported channel count";
    return;
  }
  channels_ = info->channels;
  sampleRate_ = static_cast<int>(info->rate);
  const ogg_int64_t total = ov_pcm_total(&file_->ov, -1);
  frames_ = total > 0 ? total : 0;
}

VorbisReader::~VorbisReader() {
  if (file_) ov_clear(&file_->ov);
}

long VorbisReader::Read(std::int16_t* out, long frames) {
  if (!file_ || !error_.empty()) return -1;
  const long bytesPerFrame = 2L * channels_;
  long wanted = frames * bytesPerFrame;
  long got = 0;
  int section = 0;
  // ov_read may return less than asked, so it is called until the request is met or the file ends;
  // 16384 stereo frames are 65536 bytes.
  while (got < wanted) {
    long n = ov_read(&file_->ov, reinterpret_cast<char*>(out) + got, static_cast<int>(wanted - got), 0, 2, 1, &section);
    if (n < 0) return -1;
    if (n == 0) break;
    got += n;
  }
  return got / bytesPerFrame;
}

bool VorbisReader::Seek(std::int64_t frame) { return file_ && error_.empty() && ov_pcm_seek(&file_->ov, frame) == 0; }

}  // namespace eng
