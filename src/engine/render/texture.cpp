#include "engine/render/texture.h"

#include "engine/platform/log.h"
#include "engine/render/gl.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <cstring>
#include <fstream>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

struct Entry {
  GLuint name = 0;
  glm::ivec2 size{0};
  std::string pending;         // a picture file not decoded yet, for TextureLoad::WhenDrawn
  bool repeat = false;         // asked for while pending
  std::string file;            // the picture file it shows, while its pixels are that file's
  std::uint64_t used = 0;      // the last count of usesSince at which it was loaded or drawn
  std::uint64_t revision = 0;  // changed whenever what a draw samples may have changed
};

constexpr int kFallbackCells = 8;
constexpr std::uint32_t kFallbackA = 0xffff00ff;  // magenta, as RGBA bytes little-endian
constexpr std::uint32_t kFallbackB = 0xffffffff;

std::vector<Entry> entries;  // index 0 is plain white
std::unordered_map<std::string, TextureId> cache;
TextureId fallback = 0;
std::vector<TextureId> retired;  // deleted at the end of the frame
// Goes up at each scene change; a picture not loaded or drawn since the last
// one is given back after the next drawn frame.
std::uint64_t usesSince = 0;
bool releaseAfterFrame = false;
std::uint64_t revisions = 0;

Entry* Find(TextureId id) {
  return id < entries.size() && (entries[id].name || !entries[id].pending.empty()) ? &entries[id] : nullptr;
}

/// The next smaller mipmap level: each texel the rounded mean of the two by
/// two it stands for (a side already one texel long is not halved; the last
/// texel of an odd side is left out).
glm::ivec2 HalveLevel(const std::vector<std::uint8_t>& from, glm::ivec2 size, std::vector<std::uint8_t>& to) {
  const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
  to.resize(static_cast<std::size_t>(half.x) * half.y * 4);
  const int dx = size.x > 1 ? 1 : 0, dy = size.y > 1 ? 1 : 0;
  for (int y = 0; y < half.y; ++y)
    for (int x = 0; x < half.x; ++x) {
      const std::uint8_t* a = &from[(static_cast<std::size_t>(y * (dy + 1)) * size.x + x * (dx + 1)) * 4];
      const std::uint8_t* b = a + dx * 4;
      const std::uint8_t* c = a + static_cast<std::size_t>(dy) * size.x * 4;
      const std::uint8_t* d = c + dx * 4;
      std::uint8_t* out = &to[(static_cast<std::size_t>(y) * half.x + x) * 4];
      for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
    }
  return half;
}

void Upload(Entry& e, glm::ivec2 size, const std::uint8_t* rgba, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, e.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The smaller levels are made here: the software driver builds a program
  // for making them on first use (one for each mix of sides that are and are
  // not powers of two), and that took tens of milliseconds inside the first
  // level's build.
  if (mipmaps && (size.x > 1 || size.y > 1)) {
    std::vector<std::uint8_t> level(rgba, rgba + static_cast<std::size_t>(size.x) * size.y * 4), next;
    glm::ivec2 at = size;
    for (int i = 1; at.x > 1 || at.y > 1; ++i) {
      at = HalveLevel(level, at, next);
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, at.x, at.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      level.swap(next);
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.size = size;
  e.revision = ++revisions;
}

TextureId Failed(const std::string& message, std::string* error) {
  LogLine(message);
  if (error) *error = message;
  return FallbackTexture();
}

/// RGBA rows, first at the bottom, or an empty vector with *message set.
std::vector<std::uint8_t> Decode(SDL_Surface* loaded, const std::string& what, glm::ivec2& size, std::string& message) {
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    message = fmt::format("texture: cannot load {}: {}", what, SDL_GetError());
    return {};
  }
  // GL rows start at the bottom.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[(rgba->h - 1 - y) * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                row);
  size = {rgba->w, rgba->h};
  SDL_FreeSurface(rgba);
  return pixels;
}

TextureId FromSurface(SDL_Surface* loaded, const std::string& what, std::string* error) {
  glm::ivec2 size{0};
  std::string message;
  const std::vector<std::uint8_t> pixels = Decode(loaded, what, size, message);
  if (pixels.empty()) return Failed(message, error);
  return CreateTexture(size, pixels.data());
}

/// The size in a PNG file's header, without decoding it; (0, 0) for a file
/// that cannot be read or is not a PNG.
glm::ivec2 PngSize(const std::string& path) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  std::uint8_t head[24] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return glm::ivec2(0);
  if (std::memcmp(head, kSignature, sizeof kSignature) != 0) return glm::ivec2(0);
  const auto word = [&](int at) {
    return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
           static_cast<std::uint32_t>(head[at + 2]) << 8 | head[at + 3];
  };
  const std::uint32_t w = word(16);
  const std::uint32_t h = word(20);
  constexpr std::uint32_t kLargest = 16384;
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) return glm::ivec2(0);
  return {static_cast<int>(w), static_cast<int>(h)};
}

std::vector<std::uint32_t> FallbackChecks() {
  std::vector<std::uint32_t> checks(kFallbackCells * kFallbackCells);
  for (int i = 0; i < kFallbackCells * kFallbackCells; ++i)
    checks[i] = ((i / kFallbackCells + i % kFallbackCells) % 2) ? kFallbackA : kFallbackB;
  return checks;
}

void ApplyRepeat(const Entry& e) {
  glBindTexture(GL_TEXTURE_2D, e.name);
  const GLint mode = e.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

/// Decodes and uploads a pending picture. One that fails to decode now (it
/// changed, or its data is broken past the header) shows the fallback checks
/// at the size its header gave.
void Realize(Entry& e) {
  if (e.pending.empty()) return;
  const std::string path = std::move(e.pending);
  e.pending.clear();
  const glm::ivec2 expected = e.size;
  glGenTextures(1, &e.name);
  glm::ivec2 size{0};
  std::string message;
  const std::vector<std::uint8_t> pixels = Decode(IMG_Load(path.c_str()), path, size, message);
  if (pixels.empty()) {
    LogLine(message);
    const std::vector<std::uint32_t> checks = FallbackChecks();
    Upload(e, {kFallbackCells, kFallbackCells}, reinterpret_cast<const std::uint8_t*>(checks.data()), false);
    e.repeat = true;
  } else {
    Upload(e, size, pixels.data(), true);
  }
  // Layouts were made with the header's size; the file is what it claimed.
  e.size = pixels.empty() ? expected : size;
  if (e.repeat) ApplyRepeat(e);
}

}  // namespace

TextureId CreateTexture(glm::ivec2 size, const std::uint8_t* rgba, bool mipmaps) {
  if (!gl::Live()) return 0;
  Entry e;
  glGenTextures(1, &e.name);
  Upload(e, size, rgba, mipmaps);
  entries.push_back(e);
  return static_cast<TextureId>(entries.size() - 1);
}

void UpdateTexture(TextureId id, glm::ivec2 size, const std::uint8_t* rgba, bool mipmaps) {
  Entry* e = Find(id);
  if (!e || id == 0) return;
  // A picture not decoded yet takes the new pixels in place of its file.
  const bool pending = !e->pending.empty();
  if (pending) {
    e->pending.clear();
    glGenTextures(1, &e->name);
  }
  e->file.clear();
  Upload(*e, size, rgba, mipmaps);
  if (pending && e->repeat) ApplyRepeat(*e);
}

void DeleteTexture(TextureId id) {
  Entry* e = Find(id);
  if (!e || id == 0 || id == fallback) return;
  if (e->name) glDeleteTextures(1, &e->name);
  *e = {};
  std::erase_if(cache, [id](const auto& kv) { return kv.second == id; });
}

void DeleteTextureAfterFrame(TextureId id) {
  if (gl::Live()) retired.push_back(id);
}

glm::ivec2 TextureSize(TextureId id) {
  const Entry* e = Find(id);
  return e ? e->size : glm::ivec2(0);
}

TextureId LoadTexture(const std::string& path, std::string* error, TextureLoad when) {
  if (!gl::Live()) return Failed(fmt::format("texture: cannot load {} before the renderer starts", path), error);
  if (auto it = cache.find(path); it != cache.end()) {
    Entry& e = entries[it->second];
    e.used = usesSince;
    if (when == TextureLoad::Now) Realize(e);
    return it->second;
  }
  if (when == TextureLoad::WhenDrawn) {
    // A missing file or one that is not a PNG is loaded now, so that its
    // failure is reported to the caller.
    if (const glm::ivec2 size = PngSize(path); size.x > 0) {
      Entry e;
      e.size = size;
      e.pending = path;
      e.file = path;
      e.used = usesSince;
      entries.push_back(std::move(e));
      const auto id = static_cast<TextureId>(entries.size() - 1);
      cache.emplace(path, id);
      return id;
    }
  }
  const TextureId id = FromSurface(IMG_Load(path.c_str()), path, error);
  if (id != fallback) {
    cache.emplace(path, id);
    entries[id].file = path;
    entries[id].used = usesSince;
  }
  return id;
}

TextureId LoadTextureFromMemory(std::span<const std::uint8_t> bytes, std::string* error) {
  if (!gl::Live()) return Failed("texture: cannot decode an image before the renderer starts", error);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, "image bytes", error);
}

TextureId FallbackTexture() { return fallback; }

void ReleasePicturesAfterNextFrame() {
  ++usesSince;
  releaseAfterFrame = true;
}

void SetTextureRepeat(TextureId id, bool repeat) {
  Entry* e = Find(id);
  if (!e) return;
  e->repeat = repeat;
  e->revision = ++revisions;
  if (e->name) ApplyRepeat(*e);
}

RenderTexture::RenderTexture(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
  texture_ = CreateTexture(size_, nullptr, false);
  GLuint fb = 0;
  GLuint depth = 0;
  glGenFramebuffers(1, &fb);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, detail::GlTexture(texture_), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  framebuffer_ = fb;
  depth_ = depth;
}

RenderTexture::~RenderTexture() {
  if (!gl::Live()) return;
  GLuint fb = framebuffer_;
  GLuint depth = depth_;
  glDeleteFramebuffers(1, &fb);
  glDeleteRenderbuffers(1, &depth);
  DeleteTexture(texture_);
}

namespace detail {

std::uint32_t GlTexture(TextureId id) {
  Entry* e = Find(id);
  if (e) {
    Realize(*e);
    e->used = usesSince;
    return e->name;
  }
  return entries.empty() ? 0 : entries[0].name;
}

TextureId Adopt(std::uint32_t glName, glm::ivec2 size) {
  entries.push_back({glName, size});
  return static_cast<TextureId>(entries.size() - 1);
}

std::uint64_t TextureRevision(TextureId id) {
  const Entry* e = Find(id);
  if (!e) return id == 0 ? 0 : ~std::uint64_t{0};
  return e->revision;
}

void SetSize(TextureId id, glm::ivec2 size) {
  if (Entry* e = Find(id)) e->size = size;
}

void InitTextures() {
  entries.assign(1, Entry{});
  glGenTextures(1, &entries[0].name);
  const std::uint32_t white = 0xffffffff;
  Upload(entries[0], {1, 1}, reinterpret_cast<const std::uint8_t*>(&white), false);
  const std::vector<std::uint32_t> checks = FallbackChecks();
  fallback =
      CreateTexture({kFallbackCells, kFallbackCells}, reinterpret_cast<const std::uint8_t*>(checks.data()), false);
  SetTextureRepeat(fallback, true);
}

bool Decoded(TextureId id) {
  const Entry* e = Find(id);
  return e && e->pending.empty();
}

void DeleteRetiredTextures() {
  for (TextureId id : retired) DeleteTexture(id);
  retired.clear();
  if (!releaseAfterFrame) return;
  releaseAfterFrame = false;
  // Back to its file, as if loaded for when it is drawn: the ids stay valid.
  for (Entry& e : entries)
    if (e.name && !e.file.empty() && e.used < usesSince) {
      glDeleteTextures(1, &e.name);
      e.name = 0;
      e.pending = e.file;
    }
}

bool Held(TextureId id) {
  const Entry* e = Find(id);
  return e && e->name;
}

void ShutdownTextures() {
  for (Entry& e : entries)
    if (e.name) glDeleteTextures(1, &e.name);
  entries.clear();
  cache.clear();
  retired.clear();
  fallback = 0;
}

}  // namespace detail

}  // namespace eng
