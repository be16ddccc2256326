#pragma once
// Things the interface draws: images, raw textures and (in text.h) texts.

#include "engine/core/object.h"
#include "engine/render/draw2d.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace eng {

/// Everything a graphic needs to emit its triangles.
struct UiDrawContext {
  DrawList2D& list;
  const RectTransform& rect;
  glm::vec4 color;  ///< own colour times tint and group alpha
  ClipRect clip;
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  /// Hit by pointers; a hit stops the search for anything beneath.
  bool raycastTarget = true;
  /// Multiplied into the colour (a button's state tint).
  glm::vec4 stateTint{1.0f};

  virtual void Emit(UiDrawContext& ctx) const = 0;
};

/// A region of a texture; border is the 9-slice margin in pixels (left, bottom, right, top).
struct Sprite {
  TextureId texture = 0;
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  glm::vec2 pixelSize{0.0f};
  glm::vec4 border{0.0f};
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  /// Clamped to 0..1; NaN reads as 0.
  void SetFillAmount(float amount);

  void Emit(UiDrawContext& ctx) const override;

 private:
  void EmitSimple(UiDrawContext& ctx, UiRect r) const;
  void EmitSliced(UiDrawContext& ctx, UiRect r) const;
  void EmitLinearFill(UiDrawContext& ctx, UiRect r) const;
  void EmitRadialFill(UiDrawContext& ctx, UiRect r) const;
  UiRect DrawnRect(const RectTransform& rt) const;

  float fillAmount_ = 1;
};

/// A whole texture (a render target, a downloaded picture).
class RawImage : public Graphic {
 public:
  TextureId texture = 0;
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  void Emit(UiDrawContext& ctx) const override;
};

/// A quad of local rectangle r with uvs, mapped through the context's rectangle.
void EmitLocalQuad(UiDrawContext& ctx, TextureId tex, UiRect r, glm::vec2 uv0, glm::vec2 uv1,
                   bool alphaFromRed = false);

}  // namespace eng
