#pragma once
// Textures owned by the renderer, named by TextureId. All functions here need
// the renderer to be initialised (a current OpenGL ES context); before that
// loading fails with a message and creating gives 0.

#include "engine/render/draw2d.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>

namespace eng {

/// When a picture file is decoded and handed to the driver.
enum class TextureLoad : std::uint8_t {
  Now,
  /// On the first draw that uses it: a screen's pictures that are never shown
  /// (a hidden panel, faces and comics kept for later) take no memory. Its
  /// size is read from the PNG header at once. A file that is missing or not
  /// a PNG is loaded now.
  WhenDrawn,
};

/// Loads a PNG (or any image SDL_image reads) with mipmaps and linear
/// filtering, cached by path. A file that cannot be read logs one line naming
/// it, sets *error, and gives the fallback texture.
TextureId LoadTexture(const std::string& path, std::string* error = nullptr, TextureLoad when = TextureLoad::Now);
/// Decodes image file bytes (a download, say); the fallback texture on failure.
TextureId LoadTextureFromMemory(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
/// A texture from rows of RGBA8 pixels, first row at the bottom.
TextureId CreateTexture(glm::ivec2 size, const std::uint8_t* rgba, bool mipmaps = true);
/// Replaces a texture's pixels (same layout as CreateTexture).
void UpdateTexture(TextureId id, glm::ivec2 size, const std::uint8_t* rgba, bool mipmaps = true);
void DeleteTexture(TextureId id);
/// Deletes the texture once the frame being drawn has been drawn, for a
/// texture that draw lists of this frame may still name.
void DeleteTextureAfterFrame(TextureId id);
/// Pixel size; (1, 1) for plain white, (0, 0) for an unknown id.
glm::ivec2 TextureSize(TextureId id);
/// The magenta and white checks shown for a missing image.
TextureId FallbackTexture();
/// Repeat instead of clamp at the edges (tiled paper, scrolling materials).
void SetTextureRepeat(TextureId id, bool repeat);
/// Called at a scene change: once the next frame has been drawn, every picture
/// loaded from a file that has been neither loaded nor drawn since is handed
/// back (its memory freed); its id stays valid, and it is decoded from its
/// file again when next drawn, like one loaded for when it is drawn.
void ReleasePicturesAfterNextFrame();

/// An offscreen colour and depth target whose colour is a texture.
class RenderTexture {
 public:
  explicit RenderTexture(glm::ivec2 size);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  TextureId Texture() const { return texture_; }
  glm::ivec2 Size() const { return size_; }
  /// GL framebuffer name; for the renderer.
  std::uint32_t Framebuffer() const { return framebuffer_; }

 private:
  TextureId texture_ = 0;
  glm::ivec2 size_;
  std::uint32_t framebuffer_ = 0;
  std::uint32_t depth_ = 0;
};

namespace detail {
/// GL name behind an id (the white texture for 0 or an unknown id); decodes
/// a picture loaded for when it is drawn.
std::uint32_t GlTexture(TextureId id);
/// False for a picture loaded for when it is drawn and not drawn yet.
bool Decoded(TextureId id);
/// Gives an id to a GL texture made elsewhere in the render folder; the id owns it.
TextureId Adopt(std::uint32_t glName, glm::ivec2 size);
void SetSize(TextureId id, glm::ivec2 size);
/// Changes whenever the pixels or the sampling behind an id change (not
/// what a camera draws into a render texture); for keeping drawn pixels.
std::uint64_t TextureRevision(TextureId id);
/// Called by the renderer: creates the white and fallback textures / frees all.
void InitTextures();
void ShutdownTextures();
/// Called by the renderer once a frame has been drawn; also hands back the
/// pictures asked for by ReleasePicturesAfterNextFrame.
void DeleteRetiredTextures();
/// The driver holds the texture's pixels now (false for a picture waiting
/// for its first draw, or handed back).
bool Held(TextureId id);
}  // namespace detail

}  // namespace eng
