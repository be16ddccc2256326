#pragma once
// Text placed in the world (split-flap letters, signs): laid out in the
// object's x-y plane, readable by a camera looking along the object's +z.

#include "engine/render/mesh.h"
#include "engine/render/renderable.h"
#include "engine/render/text_layout.h"

#include <memory>
#include <string>

namespace eng {

class Font;

class TextMesh : public Renderable {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  /// Alignment about the object's origin; the box is unused (no wrapping).
  TextStyle style;
  /// World units per pixel of style.size.
  float characterSize = 0.01f;
  glm::vec4 color{1.0f};

  /// The triangles drawn now (rebuilt when the text, font, style or the
  /// font's atlas changed).
  const Mesh* CurrentMesh();
  void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

 private:
  void Rebuild();
  bool Changed() const;

  std::unique_ptr<Mesh> mesh_;
  Material material_;
  std::string builtText_;
  const Font* builtFont_ = nullptr;
  TextStyle builtStyle_;
  float builtCharacterSize_ = 0.0f;
  int builtAtlasVersion_ = -1;
};

}  // namespace eng
