#pragma once
// One entry of the more-games list: icon, name, description, store link and
// a turning highlight on new games.

#include "engine/core/object.h"
#include "engine/render/draw2d.h"
#include "engine/storage/culture.h"

#include <string>

namespace eng {
class RawImage;
class Text;
class Image;
}  // namespace eng

namespace plovik {

class MoreGameElement : public eng::Component {
 public:
  eng::Ref<eng::RawImage> icon;
  eng::Ref<eng::Text> headline;
  eng::Ref<eng::Text> description;
  std::string link;
  eng::Ref<eng::Image> highlight;
  eng::Ref<eng::Text> _new;

  void SetElement(eng::TextureId icon, const std::string& headline, const std::string& description,
                  const std::string& link, eng::DateTime release);
  void SetIcon(eng::TextureId icon);
  void OpenLink();

  static constexpr float kTurnDegreesPerSecond = 180;

 protected:
  void Tick() override;
};

}  // namespace plovik
