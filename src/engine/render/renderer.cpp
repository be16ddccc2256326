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
// first, as alpha blending would lay it in a second pass.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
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
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * uColor * vColor;
  if (uMultiply) c = vec4(mix(vec3(1.0), c.rgb, c.a), 1.0);
#ifdef OVERLAY
  vec4 o = texture(uOverlay, vOverlayUv) * uOverlayColor;
  c = vec4(mix(c.rgb, o.rgb, o.a), o.a + c.a * (1.0 - o.a));
#endif
  fragColor = c;
}
)";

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

Renderer* current = nullptr;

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
  std::vector<std::uint8_t> pixels(kSoftSpotPixels * kSoftSpotPixels * 4, 255);
  const float half = kSoftSpotPixels * 0.5f;
  for (int y = 0; y < kSoftSpotPixels; ++y)
    for (int x = 0; x < kSoftSpotPixels; ++x) {
      const float r = glm::length(glm::vec2(x + 0.5f - half, y + 0.5f - half)) / half;
      const float a = glm::smoothstep(1.0f, 0.0f, r);
      pixels[(y * kSoftSpotPixels + x) * 4 + 3] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  return CreateTexture({kSoftSpotPixels, kSoftSpotPixels}, pixels.data());
}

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
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::ivec4(0);
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

struct Renderer::Gpu {
  struct MeshProgram {
    GLuint id = 0;
    GLint mvp = -1, normalMatrix = -1, uvTransform = -1, color = -1, ambient = -1, lightDirection = -1, lightColor = -1,
          multiply = -1, overlayUvTransform = -1, overlayColor = -1;

    void Build(const char* defines) {
      const std::string vertex = std::string(kVersion) + defines + kMeshVertex;
      const std::string fragment = std::string(kVersion) + defines + kMeshFragment;
      id = gl::BuildProgram(vertex.c_str(), fragment.c_str());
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
      glUseProgram(id);
      glUniform1i(at("uTexture"), 0);
      if (const GLint overlay = at("uOverlay"); overlay >= 0) glUniform1i(overlay, 1);
      glUseProgram(0);
    }
  };

  MeshProgram mesh;
  MeshProgram meshOverlay;
  const MeshProgram* meshInUse = nullptr;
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
    glBindVertexArray(0);
  }

  ~Gpu() {
    if (!gl::Live()) return;
    glDeleteProgram(mesh.id);
    glDeleteProgram(meshOverlay.id);
    glDeleteProgram(program2D);
    glDeleteVertexArrays(1, &vao2D);
    glDeleteBuffers(2, buffers2D);
  }
};

Renderer::Renderer() = default;
Renderer::~Renderer() { Shutdown(); }

Renderer* Renderer::Current() { return current; }

bool Renderer::Init(glm::ivec2 drawableSize) {
  Shutdown();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error_ = "no OpenGL ES context is current";
    return false;
  }
  gl::SetLive(true);
  detail::InitTextures();
  gpu_ = std::make_unique<Gpu>();
  try {
    gpu_->Build();
  } catch (const std::runtime_error& e) {
    error_ = e.what();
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
  gpu_.reset();
  detail::ShutdownTextures();
  gl::SetLive(false);
  if (current == this) current = nullptr;
}

void Renderer::Resize(glm::ivec2 drawableSize) {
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
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  // Skipped when the first screen camera clears all of it anyway.
  const Camera* main = Camera::Main();
  if (main && main->clearFlags == ClearFlags::Color && main->PixelRect() == glm::ivec4(0, 0, size_)) return;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::EndFrame() {
  detail::DeleteRetiredTextures();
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
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.z, rect.w);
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
  gpu_->meshInUse = nullptr;
  gpu_->Use(gpu_->mesh);
  const glm::mat4 viewProjection = camera.ViewProjection();
  const std::span<const DrawItem> all(items);
  for (std::size_t i = 0; i < items.size();) {
    const std::size_t end = detail::MeshBatch::RunEnd(all, i);
    if (end - i > 1) {
      DrawBatch(viewProjection, all.subspan(i, end - i));
    } else {
      DrawOne(viewProjection, items[i]);
    }
    i = end;
  }
}

void Renderer::SetLighting() {
  const Light* sun = Light::Directional();
  const glm::vec3 ambient = sun ? ambient_ : glm::vec3(1.0f);
  const glm::vec3 color = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
  const glm::vec3 direction = sun ? sun->GetTransform().Forward() : glm::vec3(0, -1, 0);
  for (const Gpu::MeshProgram* p : {&gpu_->mesh, &gpu_->meshOverlay}) {
    glUseProgram(p->id);
    glUniform3fv(p->ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(p->lightColor, 1, glm::value_ptr(color));
    glUniform3fv(p->lightDirection, 1, glm::value_ptr(direction));
  }
}

void Renderer::DrawOne(const glm::mat4& viewProjection, const DrawItem& item) {
  if (item.mesh->Data().Empty()) return;
  ApplyMaterial(*item.material, viewProjection, item.model);
  item.mesh->Bind();
  DrawTriangles(item.mesh->Data().indices.size());
}

void Renderer::DrawBatch(const glm::mat4& viewProjection, std::span<const DrawItem> items) {
  ApplyMaterial(*items.front().material, viewProjection, glm::mat4(1.0f));
  DrawTriangles(gpu_->batch.Build(items));
}

void Renderer::DrawTriangles(std::size_t indexCount) {
  const auto count = static_cast<GLsizei>(indexCount);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  stats_.drawCalls += 1;
  stats_.triangles += count / 3;
}

void Renderer::ApplyMaterial(const Material& m, const glm::mat4& viewProjection, const glm::mat4& model) {
  SetBlend(m.blend);
  m.depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
  const Gpu::MeshProgram& p = m.overlay ? gpu_->meshOverlay : gpu_->mesh;
  gpu_->Use(p);
  const glm::mat4 mvp = viewProjection * model;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const glm::vec4 uvTransform(m.textureOffset, m.textureScale);
  glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(p.uvTransform, 1, glm::value_ptr(uvTransform));
  glUniform4fv(p.color, 1, glm::value_ptr(m.color));
  glUniform1i(p.multiply, m.blend == BlendMode::Multiply);
  if (m.overlay) {
    // This mesh's uv to the overlay's mesh uv, then the overlay's own offset and scale.
    const Material& o = *m.overlay;
    const glm::vec4 overlayUv(m.overlayUvOffset * o.textureScale + o.textureOffset, m.overlayUvScale * o.textureScale);
    glUniform4fv(p.overlayUvTransform, 1, glm::value_ptr(overlayUv));
    glUniform4fv(p.overlayColor, 1, glm::value_ptr(o.color));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, detail::GlTexture(o.texture));
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, detail::GlTexture(m.texture));
}

void Renderer::Draw2D(const DrawList2D& list) {
  if (list.commands.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  SetBlend(BlendMode::Alpha);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(gpu_->program2D);
  glUniform2f(gpu_->screen2D, static_cast<float>(size_.x), static_cast<float>(size_.y));
  glBindVertexArray(gpu_->vao2D);
  glBindBuffer(GL_ARRAY_BUFFER, gpu_->buffers2D[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  const std::vector<detail::Batch2D> batches = detail::MergeCommands(list, gpu_->indices2D);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->indices2D.size() * sizeof(std::uint32_t)),
               gpu_->indices2D.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const detail::Batch2D& b : batches) {
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::floor(b.clip.min)), glm::ivec2(0), size_);
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::ceil(b.clip.max)), lo, size_);
    if (hi.x <= lo.x || hi.y <= lo.y) continue;
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    glBindTexture(GL_TEXTURE_2D, detail::GlTexture(b.texture));
    glUniform1i(gpu_->alphaFromRed2D, b.alphaFromRed);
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
  stbi_flip_vertically_on_write(1);
  const int ok = stbi_write_png(path.c_str(), image.size.x, image.size.y, 4, image.rgba.data(), image.size.x * 4);
  if (ok) return true;
  error_ = fmt::format("screenshot: cannot write {}", path);
  return false;
}

}  // namespace eng
