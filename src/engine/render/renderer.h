#pragma once
// Draws a frame: every enabled camera in depth order, then the interface's
// draw lists in order. Init needs a current OpenGL ES 3.0 context.

#include "engine/render/draw2d.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Camera;
class RenderTexture;
struct DrawItem;
struct Material;

struct RenderStats {
  int triangles = 0;
  int drawCalls = 0;
  /// Times the still items' kept pixels were drawn again (see Material::still).
  int stillRedraws = 0;
};

/// RGBA8 pixels read back; rows start at the bottom, like screen points.
struct PixelImage {
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba;
  /// 0..255 channels of the pixel at x, y (y up).
  glm::ivec4 Pixel(int x, int y) const;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The initialised renderer, or nullptr.
  static Renderer* Current();

  /// Sets up shaders and textures for the current context. On failure
  /// returns false and Error() says what is missing.
  bool Init(glm::ivec2 drawableSize);
  void Shutdown();
  const std::string& Error() const { return error_; }
  void Resize(glm::ivec2 drawableSize);
  glm::ivec2 Size() const { return size_; }
  /// Light where no directional light shines (lit meshes only).
  void SetAmbient(glm::vec3 ambient) { ambient_ = ambient; }

  /// One whole frame: cameras, then the overlays in order.
  void Render(std::span<const DrawList2D* const> overlays = {});
  /// The pieces of Render, for callers that interleave their own drawing.
  void BeginFrame();
  void DrawCameras();
  void Draw2D(const DrawList2D& list);
  void EndFrame();
  /// Waits until every queued command has been drawn (for timing a frame).
  void Finish();
  /// Triangles and draw calls of the last finished frame.
  RenderStats Stats() const { return lastStats_; }

  /// What the screen shows now (before the swap).
  PixelImage ReadPixels() const;
  PixelImage ReadPixels(const RenderTexture& texture) const;
  /// Writes the screen to a PNG; false (and Error()) when it cannot be written.
  bool Screenshot(const std::string& path);
  /// A soft round spot, white with alpha falling to 0 at the edge (halos, particles).
  TextureId SoftSpotTexture() const { return softSpot_; }

 private:
  struct Gpu;
  struct Lighting {
    glm::vec3 ambient, color, direction;
  };
  /// How a mesh is drawn: whole; without its overlay; its own pixels copied
  /// from the still items' kept picture, then its overlay.
  enum class Pass : std::uint8_t { Full, Base, Kept };
  void DrawCamera(const Camera& camera);
  void ClearCamera(const Camera& camera);
  void DrawItems(const Camera& camera, std::vector<DrawItem>& items);
  void DrawOne(const glm::mat4& viewProjection, const DrawItem& item);
  void DrawBatch(const glm::mat4& viewProjection, std::span<const DrawItem> items);
  void DrawTriangles(std::size_t indexCount);
  void ApplyMaterial(const Material& m, const glm::mat4& viewProjection, const glm::mat4& model,
                     Pass pass = Pass::Full);
  Lighting CurrentLighting() const;
  void SetLighting();
  /// Makes the still items' kept picture current for this camera, drawing it
  /// again if anything it was drawn from changed; false when this camera
  /// draws its still items as any other.
  bool KeepStill(const Camera& camera, std::span<const DrawItem> items, const glm::mat4& viewProjection);

  std::unique_ptr<Gpu> gpu_;
  glm::ivec2 size_{0};
  glm::vec3 ambient_{0.6f};
  RenderStats stats_;
  RenderStats lastStats_;
  TextureId softSpot_ = 0;
  std::string error_;
};

}  // namespace eng
