/*
 * Draws a frame with OpenGL ES: each camera clears its rectangle, collects items from the live
 * renderables on its layers, sorts them and draws them singly or in batches; the 2D lists then go
 * on top. Init must succeed before Render, and Shutdown deletes the GL objects. Opaque items
 * marked still take a shorter way: KeepStill draws them, copies their pixels into a texture, and
 * later frames with an equal key draw from that copy. GL state such as the depth mask and the
 * scissor carries over from step to step, so steps set what they depend on.
 */
#include "engine/render/renderer.h"

#include "engine/render/batch2d.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_vertex.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_batch.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fmt/core.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {

constexpr int kSoftSpotPixels = 64;

// Every lit mesh in the game is flat (one normal for all of a triangle's
// corners), so the light is worked out at the corners and folded into the
// vertex colour: the same result as per pixel, without a square root, a
// division and three more interpolated values for each pixel drawn.
const char* const kVersion = "#version 300 es\n";
// The overlay form (OVERLAY defined) also lays a second picture over the
// first, as alpha blending would lay it in a second pass. The kept form
// (KEPT defined) copies the first picture, already lit, out of a screen-sized
// texture instead of sampling and lighting it; its positions must match the
// others' to the bit, as it draws over what they drew at the same depth.
const char* const kMeshVertex = R"(invariant gl_Position;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec2 vUv;
out vec4 vColor;
#ifdef OVERLAY
uniform vec4 uOverlayUvTransform;
out vec2 vOverlayUv;
#endif
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vUv = aUv * uUvTransform.zw + uUvTransform.xy;
#ifdef OVERLAY
  vOverlayUv = aUv * uOverlayUvTransform.zw + uOverlayUvTransform.xy;
#endif
  vec3 n = uNormalMatrix * aNormal;
  float len = length(n);
  vec3 light = len > 0.0001 ? uAmbient + uLightColor * max(dot(n / len, -uLightDirection), 0.0) : vec3(1.0);
  vColor = vec4(aColor.rgb * light, aColor.a);
}
)";

// For multiply blending the colour is first mixed towards white by its alpha, since white leaves
// the target unchanged: a red value of 0.2 at alpha 0.5 becomes 0.6, and at alpha 0 it becomes 1.
const char* const kMeshFragment = R"(precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform bool uMultiply;
in vec2 vUv;
in vec4 vColor;
#ifdef OVERLAY
uniform sampler2D uOverlay;
uniform vec4 uOverlayColor;
in vec2 vOverlayUv;
#endif
#ifdef KEPT
uniform sampler2D uKept;
uniform ivec2 uKeptOrigin;
#endif
out vec4 fragColor;
void main() {
#ifdef KEPT
  vec4 c = texelFetch(uKept, ivec2(gl_FragCoord.xy) - uKeptOrigin, 0);
#else
  vec4 c = texture(uTexture, vUv) * uColor * vColor;
  if (uMultiply) c = vec4(mix(vec3(1.0), c.rgb, c.a), 1.0);
#endif
#ifdef OVERLAY
  vec4 o = texture(uOverlay, vOverlayUv) * uOverlayColor;
  c = vec4(mix(c.rgb, o.rgb, o.a), o.a + c.a * (1.0 - o.a));
#endif
  fragColor = c;
}
)";

// Maps pixels to clip space, with the origin at the bottom left: on a screen 800 wide, x = 200
// gives 200 / 800 * 2 - 1 = -0.5.
const char* const k2DVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// With uAlphaFromRed set, the red channel serves as coverage over white, so the vertex colour
// alone decides the tint.
const char* const k2DFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform bool uAlphaFromRed;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaFromRed) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = t * vColor;
}
)";

// Set at the end of a successful Init and cleared by that renderer's Shutdown; null in between.
Renderer* current = nullptr;

// The material's still flag is not enough: the copy is drawn back by depth over what the item drew
// before, so the item must be opaque and must both test and write depth.
bool IsStill(const DrawItem& d) {
  const Material& m = *d.material;
  return m.still && m.blend == BlendMode::Opaque && m.depthTest && m.depthWrite && !d.mesh->Data().Empty();
}

// Everything a still item's own pixels are worked out from.
struct StillPart {
  // The mesh's revision, which differs for every SetData, so the triangles themselves need no
  // comparing.
  std::uint64_t mesh = 0;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  TextureId texture = 0;
  // Compared as well as the id, so that a new revision under the same id also makes the copy out
  // of date.
  std::uint64_t textureRevision = 0;
  glm::vec2 textureOffset{0.0f};
  glm::vec2 textureScale{1.0f};
  bool operator==(const StillPart&) const = default;
};

// Compared exactly, field by field and part by part in draw order: any difference, even in the
// order of the items, has the copy made again.
struct StillKey {
  const Camera* camera = nullptr;
  GLuint framebuffer = 0;
  glm::ivec4 rect{0};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 ambient{0.0f}, lightColor{0.0f}, lightDirection{0.0f};
  std::vector<StillPart> parts;
  bool operator==(const StillKey&) const = default;
};

// The still items' pixels of one camera, as they were last drawn.
struct StillPixels {
  GLuint texture = 0;
  glm::ivec2 size{0};
  GLenum format = 0;
  // False from the moment a redraw begins until the copy is complete, so a redraw given up halfway
  // never passes for a good one.
  bool valid = false;
  StillKey key;
  // Taken by the first camera of a frame that draws still items.
  bool taken = false;
};

// Alpha blending adds up coverage in the target's alpha, while additive and multiply leave that
// alpha as it was.
void SetBlend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == BlendMode::Alpha)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  if (mode == BlendMode::Multiply) glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
}

TextureId MakeSoftSpot() {
  // Filled with 255, so the spot is white throughout and only alpha is written below.
  std::vector<std::uint8_t> pixels(kSoftSpotPixels * kSoftSpotPixels * 4, 255);
  const float half = kSoftSpotPixels * 0.5f;
  for (int y = 0; y < kSoftSpotPixels; ++y)
    for (int x = 0; x < kSoftSpotPixels; ++x) {
      // Measured from the pixel's centre, in units of the spot's radius, so corners get more than
      // 1.
      const float r = glm::length(glm::vec2(x + 0.5f - half, y + 0.5f - half)) / half;
      // Runs from 1 at the centre to 0 at the rim and stays 0 beyond. Squaring makes it fade
      // sooner: at half the radius 0.5 becomes 0.25, stored as 63.
      const float a = glm::smoothstep(1.0f, 0.0f, r);
      pixels[(y * kSoftSpotPixels + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  return CreateTexture({kSoftSpotPixels, kSoftSpotPixels}, pixels.data());
}

// The rows come bottom first, as GL reads them. Afterwards framebuffer 0 is bound, whichever was
// bound before.
PixelImage ReadFramebuffer(GLuint framebuffer, glm::ivec2 size) {
  PixelImage image;
  image.size = size;
  image.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace

glm::ivec4 PixelImage::Pixel(int x, int y) const {
  // A pixel outside the image reads as all zeros rather than past the buffer.
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::ivec4(0);
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Holds the renderer's own GL objects. Init creates it once GL counts as live, and Shutdown must
// destroy it before that ends, because the destructor deletes nothing otherwise.
struct Renderer::Gpu {
  struct MeshProgram {
    GLuint id = 0;
    GLint mvp = -1, normalMatrix = -1, uvTransform = -1, color = -1, ambient = -1, lightDirection = -1, lightColor = -1,
          multiply = -1, overlayUvTransform = -1, overlayColor = -1, keptOrigin = -1;

    void Build(const char* defines) {
      // The version line has to come first in a shader, so the defines go between it and the body.
      const std::string vertex = std::string(kVersion) + defines + kMeshVertex;
      const std::string fragment = std::string(kVersion) + defines + kMeshFragment;
      id = gl::BuildProgram(vertex.c_str(), fragment.c_str());
      // A uniform that a form lacks gets location -1, and GL ignores values set there, so
      // ApplyMaterial can set the same uniforms for all four forms.
      const auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
      mvp = at("uMvp");
      normalMatrix = at("uNormalMatrix");
      uvTransform = at("uUvTransform");
      color = at("uColor");
      ambient = at("uAmbient");
      lightDirection = at("uLightDirection");
      lightColor = at("uLightColor");
      multiply = at("uMultiply");
      overlayUvTransform = at("uOverlayUvTransform");
      overlayColor = at("uOverlayColor");
      keptOrigin = at("uKeptOrigin");
      glUseProgram(id);
      // The texture units are fixed here once: 0 for the material's picture, 1 for the overlay, 2
      // for the kept pixels. ApplyMaterial binds by the same numbers.
      glUniform1i(at("uTexture"), 0);
      if (const GLint overlay = at("uOverlay"); overlay >= 0) glUniform1i(overlay, 1);
      if (const GLint kept = at("uKept"); kept >= 0) glUniform1i(kept, 2);
      glUseProgram(0);
    }
  };

  MeshProgram mesh;
  MeshProgram meshOverlay;
  MeshProgram meshKept;
  MeshProgram meshKeptOverlay;
  // The program Use last selected. Code that calls glUseProgram itself makes this out of date, so
  // DrawItems resets it before drawing.
  const MeshProgram* meshInUse = nullptr;
  StillPixels still;
  GLuint program2D = 0;
  GLuint vao2D = 0;
  GLuint buffers2D[2] = {0, 0};
  GLint screen2D = 0;
  GLint alphaFromRed2D = 0;
  detail::MeshBatch batch;
  std::vector<std::uint32_t> indices2D;

  void Build() {
    mesh.Build("");
    meshOverlay.Build("#define OVERLAY\n");
    meshKept.Build("#define KEPT\n");
    meshKeptOverlay.Build("#define KEPT\n#define OVERLAY\n");
    program2D = gl::BuildProgram(k2DVertex, k2DFragment);
    screen2D = glGetUniformLocation(program2D, "uScreen");
    alphaFromRed2D = glGetUniformLocation(program2D, "uAlphaFromRed");
    Build2DArrays();
  }

  void Use(const MeshProgram& p) {
    if (meshInUse == &p) return;
    glUseProgram(p.id);
    meshInUse = &p;
  }

  void Build2DArrays() {
    detail::MakeVertexArray(vao2D, buffers2D, [] {
      detail::FloatAttribute<Vertex2D>(0, 2, offsetof(Vertex2D, position));
      detail::FloatAttribute<Vertex2D>(1, 2, offsetof(Vertex2D, uv));
      detail::FloatAttribute<Vertex2D>(2, 4, offsetof(Vertex2D, color));
    });
    // Unbound so that a later index buffer binding cannot change this vertex array.
    glBindVertexArray(0);
  }

  ~Gpu() {
    if (!gl::Live()) return;
    glDeleteProgram(mesh.id);
    glDeleteProgram(meshOverlay.id);
    glDeleteProgram(meshKept.id);
    glDeleteProgram(meshKeptOverlay.id);
    if (still.texture) glDeleteTextures(1, &still.texture);
    glDeleteProgram(program2D);
    glDeleteVertexArrays(1, &vao2D);
    glDeleteBuffers(2, buffers2D);
  }
};

Renderer::Renderer() = default;
Renderer::~Renderer() { Shutdown(); }

Renderer* Renderer::Current() { return current; }

bool Renderer::Init(glm::ivec2 drawableSize) {
  // Makes a second Init start afresh; without an earlier one it does nothing.
  Shutdown();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error_ = "no OpenGL ES context is current";
    return false;
  }
  // Must come before anything is created, so that the clean-up after a failure is allowed to
  // delete it.
  gl::SetLive(true);
  detail::InitTextures();
  gpu_ = std::make_unique<Gpu>();
  try {
    gpu_->Build();
  } catch (const std::runtime_error& e) {
    error_ = e.what();
    // gpu_ is already set, so this undoes a half-finished Build; names still at 0 are ignored by
    // GL's delete calls.
    Shutdown();
    return false;
  }
  softSpot_ = MakeSoftSpot();
  Resize(drawableSize);
  current = this;
  return true;
}

void Renderer::Shutdown() {
  if (!gpu_) return;
  // The order matters: resetting gpu_ after SetLive(false) would leave its GL objects undeleted.
  gpu_.reset();
  detail::ShutdownTextures();
  gl::SetLive(false);
  if (current == this) current = nullptr;
}

void Renderer::Resize(glm::ivec2 drawableSize) {
  // Kept to at least one pixel each way, as a window may report zero and the 2D shader divides by
  // this size.
  size_ = glm::max(drawableSize, glm::ivec2(1));
  Camera::SetScreenSize(size_);
}

void Renderer::Render(std::span<const DrawList2D* const> overlays) {
  BeginFrame();
  DrawCameras();
  for (const DrawList2D* list : overlays)
    if (list) Draw2D(*list);
  EndFrame();
}

void Renderer::BeginFrame() {
  stats_ = {};
  gpu_->still.taken = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  // Skipped when the first screen camera clears all of it anyway.
  const Camera* main = Camera::Main();
  if (main && main->clearFlags == ClearFlags::Color && main->PixelRect() == glm::ivec4(0, 0, size_)) return;
  // The scissor and the depth mask both limit glClear, so both are opened up first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::EndFrame() {
  // A screen with no still items (a menu) keeps no copy of them.
  if (StillPixels& still = gpu_->still; !still.taken && still.texture) {
    glDeleteTextures(1, &still.texture);
    still = {};
  }
  detail::DeleteRetiredTextures();
  // Keeps the finished frame's counts, as BeginFrame sets stats_ back to zero.
  lastStats_ = stats_;
  glBindVertexArray(0);
}

void Renderer::Finish() { glFinish(); }

void Renderer::DrawCameras() {
  for (Camera* camera : Camera::AllInDepthOrder()) DrawCamera(*camera);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::ClearCamera(const Camera& camera) {
  const glm::ivec4 rect = camera.PixelRect();
  glBindFramebuffer(GL_FRAMEBUFFER, camera.target ? camera.target->Framebuffer() : 0);
  glViewport(rect.x, rect.y, rect.z, rect.w);
  // glClear ignores the viewport but obeys the scissor, which also stays on to hold the camera's
  // draws inside its rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.z, rect.w);
  // The last draw may have left depth writing off, and the depth clear would then do nothing.
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == ClearFlags::Color) {
    glClearColor(camera.clearColor.x, camera.clearColor.y, camera.clearColor.z, camera.clearColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == ClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

void Renderer::DrawCamera(const Camera& camera) {
  ClearCamera(camera);
  std::vector<DrawItem> items;
  for (Renderable* r : Renderable::AllLive())
    if (camera.DrawsLayer(r->GetObject().Layer())) r->Collect(camera, items);
  DrawItems(camera, items);
}

void Renderer::DrawItems(const Camera& camera, std::vector<DrawItem>& items) {
  // Shapes kept for picking or as a switch's resting look draw with a clear colour: nothing to draw.
  std::erase_if(items, [](const DrawItem& d) { return d.material->Invisible(); });
  const glm::vec3 eye = camera.GetTransform().Position();
  // Distance is measured along the view direction rather than straight to the eye; items of equal
  // queue and distance keep the order they were collected in, as the sort is stable.
  const glm::vec3 forward = camera.GetTransform().Forward();
  const auto distance = [&](const DrawItem& d) { return glm::dot(d.center - eye, forward); };
  // Queue first; opaque near to far (fewer overdrawn pixels), transparent far to near.
  std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
    const int qa = a.material->EffectiveQueue();
    const int qb = b.material->EffectiveQueue();
    if (qa != qb) return qa < qb;
    if (a.material->Transparent()) return distance(a) > distance(b);
    return distance(a) < distance(b);
  });
  SetLighting();
  // SetLighting selected programs without going through Use, so the remembered one no longer
  // holds.
  gpu_->meshInUse = nullptr;
  gpu_->Use(gpu_->mesh);
  const glm::mat4 viewProjection = camera.ViewProjection();
  const std::span<const DrawItem> all(items);
  // Runs after the sort, because the key lists the still items in draw order, and before the loop,
  // because its draws lay down the depth that the kept pass must match.
  const bool kept = KeepStill(camera, all, viewProjection);
  for (std::size_t i = 0; i < items.size();) {
    if (kept && IsStill(items[i])) {
      ApplyMaterial(*items[i].material, viewProjection, items[i].model, Pass::Kept);
      items[i].mesh->Bind();
      DrawTriangles(items[i].mesh->Data().indices.size());
      ++i;
      continue;
    }
    // A run that starts at an item not kept cannot take in a kept one: alike materials agree on
    // the still flag, blending and depth settings, and meshes without triangles are not batched.
    const std::size_t end = detail::MeshBatch::RunEnd(all, i);
    if (end - i > 1) {
      DrawBatch(viewProjection, all.subspan(i, end - i));
    } else {
      DrawOne(viewProjection, items[i]);
    }
    i = end;
  }
}

Renderer::Lighting Renderer::CurrentLighting() const {
  const Light* sun = Light::Directional();
  // With no sun, full ambient and a black light give a factor of 1, so lit meshes keep their plain
  // colours.
  if (!sun) return {glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0, -1, 0)};
  return {ambient_, sun->color * sun->intensity, sun->GetTransform().Forward()};
}

void Renderer::SetLighting() {
  const Lighting light = CurrentLighting();
  // The kept forms are left out, since the pixels they copy are already lit.
  for (const Gpu::MeshProgram* p : {&gpu_->mesh, &gpu_->meshOverlay}) {
    glUseProgram(p->id);
    glUniform3fv(p->ambient, 1, glm::value_ptr(light.ambient));
    glUniform3fv(p->lightColor, 1, glm::value_ptr(light.color));
    glUniform3fv(p->lightDirection, 1, glm::value_ptr(light.direction));
  }
}

// Returns true when the still items can be drawn from the copy, refreshing it first if the key has
// changed. On false the caller draws them as ordinary items. Needs the camera's framebuffer bound
// and cleared.
bool Renderer::KeepStill(const Camera& camera, std::span<const DrawItem> items, const glm::mat4& viewProjection) {
  StillPixels& still = gpu_->still;
  // Kept pixels are drawn over only where the item shows; with depth left
  // from before, what shows could change while the key does not.
  if (still.taken || camera.clearFlags == ClearFlags::Nothing) return false;
  StillKey key;
  for (const DrawItem& d : items) {
    if (!IsStill(d)) continue;
    const Material& m = *d.material;
    key.parts.push_back({d.mesh->Revision(), d.model, m.color, m.texture, detail::TextureRevision(m.texture),
                         m.textureOffset, m.textureScale});
  }
  if (key.parts.empty()) return false;
  // Set even if the copy then fails: it keeps later cameras of this frame from replacing the copy,
  // and EndFrame from deleting it.
  still.taken = true;
  const Lighting light = CurrentLighting();
  key.camera = &camera;
  key.framebuffer = camera.target ? camera.target->Framebuffer() : 0;
  key.rect = camera.PixelRect();
  key.viewProjection = viewProjection;
  key.ambient = light.ambient;
  key.lightColor = light.color;
  key.lightDirection = light.direction;
  if (still.valid && still.key == key) return true;
  still.valid = false;
  // The copy takes the target's own format, which must be plain 8-bit colour.
  GLint red = 0, green = 0, blue = 0, alpha = 0, samples = 0;
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_BLUE_BITS, &blue);
  glGetIntegerv(GL_ALPHA_BITS, &alpha);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  // A target without alpha bits passes too and is copied as RGB; a multisampled one is refused.
  if (red != 8 || green != 8 || blue != 8 || (alpha != 0 && alpha != 8) || samples != 0) return false;
  const GLenum format = alpha ? GL_RGBA : GL_RGB;
  const glm::ivec2 size(key.rect.z, key.rect.w);
  glActiveTexture(GL_TEXTURE2);
  // The storage is used again while the size and format stay the same, so a changed key alone
  // costs no new allocation.
  if (!still.texture || still.size != size || still.format != format) {
    if (!still.texture) glGenTextures(1, &still.texture);
    glBindTexture(GL_TEXTURE_2D, still.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, size.x, size.y, 0, format, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only, and GL's default filter expects mipmaps, without which it
    // could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    still.size = size;
    still.format = format;
  }
  // Drawn first, in the frame's order and without their overlays, then
  // copied out; the frame then draws them again from the copy at the same
  // depth, and whatever lies nearer over them.
  glActiveTexture(GL_TEXTURE0);
  for (const DrawItem& d : items) {
    if (!IsStill(d)) continue;
    // The base pass leaves the overlay out of the copy, so an overlay can move without making the
    // copy out of date.
    ApplyMaterial(*d.material, viewProjection, d.model, Pass::Base);
    d.mesh->Bind();
    DrawTriangles(d.mesh->Data().indices.size());
  }
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, still.texture);
  // Reads from the framebuffer now bound, starting at the rectangle's corner, so texel (0, 0)
  // holds that corner's pixel.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, key.rect.x, key.rect.y, size.x, size.y);
  glActiveTexture(GL_TEXTURE0);
  // Stored only once the pixels are in place, together with the valid flag.
  still.key = std::move(key);
  still.valid = true;
  stats_.stillRedraws += 1;
  return true;
}

void Renderer::DrawOne(const glm::mat4& viewProjection, const DrawItem& item) {
  if (item.mesh->Data().Empty()) return;
  ApplyMaterial(*item.material, viewProjection, item.model);
  item.mesh->Bind();
  DrawTriangles(item.mesh->Data().indices.size());
}

void Renderer::DrawBatch(const glm::mat4& viewProjection, std::span<const DrawItem> items) {
  // Build has the vertices in world space already, so the model matrix is the identity.
  ApplyMaterial(*items.front().material, viewProjection, glm::mat4(1.0f));
  const std::size_t indexCount = gpu_->batch.Build(items);
  // Asked after Build, which decides it. The colours are then in the vertices, and the white
  // replaces the first material's colour, which would otherwise be multiplied in again.
  if (gpu_->batch.ColourPerVertex()) glUniform4f(gpu_->meshInUse->color, 1, 1, 1, 1);
  DrawTriangles(indexCount);
}

// Draws from the start of the index buffer belonging to the bound vertex array, so a Bind or Build
// must come just before.
void Renderer::DrawTriangles(std::size_t indexCount) {
  const auto count = static_cast<GLsizei>(indexCount);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  stats_.drawCalls += 1;
  stats_.triangles += count / 3;
}

void Renderer::ApplyMaterial(const Material& m, const glm::mat4& viewProjection, const glm::mat4& model, Pass pass) {
  SetBlend(m.blend);
  m.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  // Equal depth has to pass: a kept item is drawn again at exactly the depth KeepStill wrote for
  // it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
  const bool overlaid = m.overlay && pass != Pass::Base;
  const Gpu::MeshProgram& p = pass == Pass::Kept ? (overlaid ? gpu_->meshKeptOverlay : gpu_->meshKept)
                                                 : (overlaid ? gpu_->meshOverlay : gpu_->mesh);
  gpu_->Use(p);
  if (pass == Pass::Kept) {
    const StillPixels& still = gpu_->still;
    // The shader subtracts this from the pixel's position: with the rectangle at (100, 50), pixel
    // (130, 70) reads texel (30, 20).
    glUniform2i(p.keptOrigin, still.key.rect.x, still.key.rect.y);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, still.texture);
  }
  const glm::mat4 mvp = viewProjection * model;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // The offset goes in xy and the scale in zw, as the vertex shader unpacks them.
  const glm::vec4 uvTransform(m.textureOffset, m.textureScale);
  glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(p.uvTransform, 1, glm::value_ptr(uvTransform));
  glUniform4fv(p.color, 1, glm::value_ptr(m.color));
  glUniform1i(p.multiply, m.blend == BlendMode::Multiply);
  if (overlaid) {
    // This mesh's uv to the overlay's mesh uv, then the overlay's own offset and scale.
    const Material& o = *m.overlay;
    // Folds two steps into one. With overlay uv scale 2 and offset 0.5, and texture scale 3 and
    // offset 0.1, the result is scale 6 and offset 1.6: a uv of 1 gives 7.6, the same as 2.5 * 3 +
    // 0.1.
    const glm::vec4 overlayUv(m.overlayUvOffset * o.textureScale + o.textureOffset, m.overlayUvScale * o.textureScale);
    glUniform4fv(p.overlayUvTransform, 1, glm::value_ptr(overlayUv));
    glUniform4fv(p.overlayColor, 1, glm::value_ptr(o.color));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, detail::GlTexture(o.texture));
  }
  // Unit 0 is left active, which later code counts on when it binds a texture without choosing a
  // unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, detail::GlTexture(m.texture));
}

void Renderer::Draw2D(const DrawList2D& list) {
  if (list.commands.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  // 2D draws land on top in list order, whatever depth the cameras left behind.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  SetBlend(BlendMode::Alpha);
  glEnable(GL_SCISSOR_TEST);
  // Goes round Use, which is harmless because DrawItems forgets the remembered program before the
  // next mesh is drawn.
  glUseProgram(gpu_->program2D);
  glUniform2f(gpu_->screen2D, static_cast<float>(size_.x), static_cast<float>(size_.y));
  // Bound before the uploads, because the index upload goes into the buffer this vertex array
  // holds.
  glBindVertexArray(gpu_->vao2D);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->buffers2D[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  // Fills indices2D as it merges, so it has to run before the index upload that follows.
  const std::vector<detail::Batch2D> batches = detail::MergeCommands(list, gpu_->indices2D);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->indices2D.size() * sizeof(std::uint32_t)),
               gpu_->indices2D.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const detail::Batch2D& b : batches) {
    // The clip is rounded outwards to whole pixels: 10.4 to 20.2 becomes 10 to 21, a width of 11.
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::floor(b.clip.min)), glm::ivec2(0), size_);
    // With lo as the lower limit, a clip off the screen or turned inside out ends up with no size
    // and is skipped, and glScissor never gets a negative one.
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::ceil(b.clip.max)), lo, size_);
    if (hi.x <= lo.x || hi.y <= lo.y) continue;
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    glBindTexture(GL_TEXTURE_2D, detail::GlTexture(b.texture));
    glUniform1i(gpu_->alphaFromRed2D, b.alphaFromRed);
    // GL takes the start as a byte offset: first index 6 lies at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<int>(b.indexCount / 3);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

PixelImage Renderer::ReadPixels() const { return ReadFramebuffer(0, size_); }

PixelImage Renderer::ReadPixels(const RenderTexture& texture) const {
  return ReadFramebuffer(texture.Framebuffer(), texture.Size());
}

bool Renderer::Screenshot(const std::string& path) {
  const PixelImage image = ReadPixels();
  // The pixels start at the bottom row and a PNG at the top. The setting is global to the library
  // and stays on for later writes.
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4);
  if (ok) return true;
  error_ = fmt::format("screenshot: cannot write {}", path);
  return false;
}

}  // namespace eng
