/*
 * Fills one list entry with a game's icon, texts and link, and turns its highlight while that is
 * visible. SetElement stores the link that OpenLink later passes on, and decides by release date
 * whether the new-game marks go on.
 */
#include "ads/more_game_element.h"

#include "ads/in_house_ad.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "shell/prefs.h"

namespace plovik {

namespace {
constexpr std::chrono::hours kNewSpan{24 * 31};
}

void MoreGameElement::SetElement(eng::TextureId iconTexture, const std::string& headlineText,
                                 const std::string& descriptionText, const std::string& linkText,
                                 eng::DateTime release) {
  GetObject().SetName(headlineText);
  if (icon) icon->texture = iconTexture;
  if (headline) headline->text = headlineText;
  if (description) description->text = descriptionText;
  link = linkText;
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  // A game 30 days old counts as new, one of exactly 31 days does not. A release date still ahead
  // gives a negative span and counts as new too.
  if (DeviceNow() - release < kNewSpan) {
    if (_new) _new->GetObject().SetActive(true);
    if (highlight) {
      // Highlights all turn at the same speed, so the random start angle sets them apart.
      highlight->GetTransform().SetLocalEulerAngles(
          glm::vec3(0.0f, 0.0f, static_cast<float>(eng::Random::Range(0, 180))));
      highlight->GetObject().SetActive(true);
    }
  }
}

void MoreGameElement::SetIcon(eng::TextureId iconTexture) {
  if (icon) icon->texture = iconTexture;
}

void MoreGameElement::OpenLink() { OpenPromoLink(link); }

void MoreGameElement::Tick() {
  if (!highlight || !highlight->GetObject().ActiveInHierarchy()) return;
  highlight->GetTransform().Rotate(glm::vec3(0.0f, 0.0f, kTurnDegreesPerSecond * eng::Clock::Get().DeltaTime()));
}

}  // namespace plovik
