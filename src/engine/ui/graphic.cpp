/*
 * Turns images and raw textures into textured triangles on the context's draw list. Image::Emit
 * settles the drawn rectangle first, then hands it to one emitter chosen by type, fill amount and
 * fill method. The emitters work in the rectangle's local units, with the pivot at the origin, and
 * go to screen pixels through LocalToScreen at the end. All but the radial fill do so through
 * EmitLocalQuad, which texts use for their glyphs too.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Angles of the radial fill origins: bottom, right, top, left.
constexpr std::array<float, 4> kOriginAngles = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
constexpr float kAngleEpsilon = 1e-5f;

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

/// Point on the square [-1,1]² in the direction of angle.
glm::vec2 SquarePoint(float angle) {
  glm::vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component pushes the unit circle out to the square: 45 degrees gives
  // (1, 1), 30 degrees about (1, 0.577). That component is never below about 0.707, so the
  // division is sound.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void EmitLocalQuad(UiDrawContext& ctx, TextureId tex, UiRect r, glm::vec2 uv0, glm::vec2 uv1, bool alphaFromRed) {
  const glm::vec2 corners[4] = {ctx.rect.LocalToScreen(r.min), ctx.rect.LocalToScreen({r.Max().x, r.min.y}),
                                ctx.rect.LocalToScreen(r.Max()), ctx.rect.LocalToScreen({r.min.x, r.Max().y})};
  const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  ctx.list.AddQuad(tex, corners, uvs, ctx.color, ctx.clip, alphaFromRed);
}

// NaN fails the comparison and so takes the 0 branch instead of reaching std::min.
void Image::SetFillAmount(float amount) { fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0.0f; }

void Image::Emit(UiDrawContext& ctx) const {
  UiRect r = DrawnRect(ctx.rect);
  if (type == ImageType::Sliced) return EmitSliced(ctx, r);
  // A full fill is the plain quad, so the fill emitters below see amounts strictly between 0 and
  // 1.
  if (type != ImageType::Filled || fillAmount_ >= 1) return EmitSimple(ctx, r);
  if (fillAmount_ <= 0) return;
  if (fillMethod == FillMethod::Radial360) return EmitRadialFill(ctx, r);
  EmitLinearFill(ctx, r);
}

UiRect Image::DrawnRect(const RectTransform& rt) const {
  UiRect r = rt.Rect();
  glm::vec2 px = sprite.pixelSize;
  if (!preserveAspect || type == ImageType::Sliced || px.x <= 0 || px.y <= 0 || r.size.y <= 0) return r;
  float aspect = px.x / px.y;
  glm::vec2 size = r.size;
  // The side with room to spare is cut down and the result centred: a 50x50 sprite in a 200x100
  // rectangle is drawn 100x100 with 50 units free on the left and right.
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  return {r.Center() - size * 0.5f, size};
}

void Image::EmitSimple(UiDrawContext& ctx, UiRect r) const {
  EmitLocalQuad(ctx, sprite.texture, r, sprite.uvMin, sprite.uvMax);
}

void Image::EmitSliced(UiDrawContext& ctx, UiRect r) const {
  glm::vec2 lo(sprite.border.x, sprite.border.y), hi(sprite.border.z, sprite.border.w);
  glm::vec2 total = lo + hi;
  // Borders wider than the rectangle shrink together.
  glm::vec2 shrink(total.x > r.size.x && total.x > 0 ? r.size.x / total.x : 1.0f,
                   total.y > r.size.y && total.y > 0 ? r.size.y / total.y : 1.0f);
  glm::vec2 px = glm::max(sprite.pixelSize, glm::vec2(1.0f));
  glm::vec2 uvSpan = sprite.uvMax - sprite.uvMin;
  // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each, leaving a middle of no width.
  // The uv cuts below use the unshrunk borders, so a squeezed corner still shows its whole art.
  const float xs[4] = {r.min.x, r.min.x + lo.x * shrink.x, r.Max().x - hi.x * shrink.x, r.Max().x};
  const float ys[4] = {r.min.y, r.min.y + lo.y * shrink.y, r.Max().y - hi.y * shrink.y, r.Max().y};
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvSpan.x * lo.x / px.x, sprite.uvMax.x - uvSpan.x * hi.x / px.x,
                       sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + uvSpan.y * lo.y / px.y, sprite.uvMax.y - uvSpan.y * hi.y / px.y,
                       sprite.uvMax.y};
  // A middle squeezed below its art's size would be minified into a smear of
  // the whole picture, outline and all; it takes the art's central texels
  // instead, no more of them than it has pixels. The corners keep theirs.
  auto middle = [](const float* uv, float pixels, float texels) -> std::array<float, 2> {
    if (texels <= pixels || pixels <= 0) return {uv[1], uv[2]};
    // For a 64-texel sprite with borders of 16, the middle holds 32 texels between uv 0.25 and
    // 0.75. Drawn 16 wide, it takes half of that span around the centre, 0.375 to 0.625.
    const float mid = 0.5f * (uv[1] + uv[2]);
    const float half = 0.5f * (uv[2] - uv[1]) * pixels / texels;
    return {mid - half, mid + half};
  };
  const std::array<float, 2> um = middle(us, xs[2] - xs[1], px.x - lo.x - hi.x);
  const std::array<float, 2> vm = middle(vs, ys[2] - ys[1], px.y - lo.y - hi.y);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Sides without a border and a squeezed-out middle leave cells with no area.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      UiRect cell{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
      const glm::vec2 uv0(i == 1 ? um[0] : us[i], j == 1 ? vm[0] : vs[j]);
      const glm::vec2 uv1(i == 1 ? um[1] : us[i + 1], j == 1 ? vm[1] : vs[j + 1]);
      EmitLocalQuad(ctx, sprite.texture, cell, uv0, uv1);
    }
}

void Image::EmitLinearFill(UiDrawContext& ctx, UiRect r) const {
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  glm::vec2 t0(0.0f), t1(1.0f);
  if (fillOrigin == 0)
    t1[axis] = fillAmount_;
  else
    t0[axis] = 1 - fillAmount_;
  // Position and uv are cut by the same shares, so the art is cropped, not squashed: horizontal,
  // origin 1, amount 0.25 draws the right quarter of the rectangle with the right quarter of the
  // sprite.
  UiRect part{r.min + r.size * t0, r.size * (t1 - t0)};
  EmitLocalQuad(ctx, sprite.texture, part, Lerp(sprite.uvMin, sprite.uvMax, t0), Lerp(sprite.uvMin, sprite.uvMax, t1));
}

void Image::EmitRadialFill(UiDrawContext& ctx, UiRect r) const {
  float start = kOriginAngles[static_cast<std::size_t>(std::clamp(fillOrigin, 0, 3))];
  float dir = fillClockwise ? -1.0f : 1.0f;
  float total = fillAmount_ * 2 * kPi;
  // Boundary points: the start, every corner the sweep passes, the end.
  std::vector<float> offsets = {0.0f};
  for (int k = 0; k < 4; ++k) {
    // How far the sweep turns from its start to reach corner k. std::fmod keeps the sign, hence
    // the wrap below: from the bottom clockwise, the upper right corner gives -3/4 pi, which
    // becomes 5/4 pi.
    float off = std::fmod(dir * (0.25f * kPi + 0.5f * kPi * static_cast<float>(k) - start), 2 * kPi);
    if (off < 0) off += 2 * kPi;
    // Corners that coincide with either end of the sweep would add triangles without area.
    if (off > kAngleEpsilon && off < total - kAngleEpsilon) offsets.push_back(off);
  }
  std::sort(offsets.begin(), offsets.end());
  // The end lies beyond every kept corner, so the list stays sorted. A quarter fill from the
  // bottom clockwise gives 0, pi/4 and pi/2: two triangles around the centre.
  offsets.push_back(total);
  auto vertexAt = [&](glm::vec2 square) {
    glm::vec2 t = square * 0.5f + 0.5f;
    return Vertex2D{ctx.rect.LocalToScreen(r.min + r.size * t), Lerp(sprite.uvMin, sprite.uvMax, t), ctx.color};
  };
  std::vector<Vertex2D> verts = {vertexAt(glm::vec2(0.0f))};
  std::vector<std::uint32_t> idx;
  for (float off : offsets) verts.push_back(vertexAt(SquarePoint(start + dir * off)));
  for (std::uint32_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
  ctx.list.AddTriangles(sprite.texture, verts.data(), verts.size(), idx.data(), idx.size(), ctx.clip);
}

void RawImage::Emit(UiDrawContext& ctx) const { EmitLocalQuad(ctx, texture, ctx.rect.Rect(), uvMin, uvMax); }

}  // namespace eng
