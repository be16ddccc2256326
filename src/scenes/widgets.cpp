/*
 * Builds screen elements as objects with components and returns a reference the caller can go on
 * adjusting. Node creates a child in the parent's world with a placed rectangle; cards, pictures,
 * labels and both kinds of button start from it and add their graphics, taking sprites from Art.
 * Text can then go through Keyed, which attaches a component carrying the translation key, while
 * Word looks a translation up once.
 */
#include "scenes/widgets.h"

#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/theme.h"
#include "shell/major_tom.h"
#include "toolkit/int_text.h"

#include <algorithm>

namespace scenes::widgets {
namespace {

constexpr glm::vec4 kCardBorder{32, 32, 32, 32};
constexpr glm::vec4 kButtonBorder{32, 32, 32, 32};
constexpr float kCaptionShare = 0.5f;  // caption height over button height
/// The caption's box inside the button: the drawn outline lies 6 px in from
/// the art's edge, and a caption keeps 10 px clear of it.
constexpr glm::vec2 kCaptionInset{32, 8};

}  // namespace

// The name goes in without its extension: "ui/card" loads art/ui/card.png.
eng::Sprite Art(std::string_view name, glm::vec4 border) {
  eng::Sprite s;
  // Screens keep many pictures they show only now and then (faces, comics,
  // hidden panels): each is decoded when first drawn.
  s.texture = eng::LoadTexture(eng::AssetPath("art/" + std::string(name) + ".png").string(), nullptr,
                               eng::TextureLoad::WhenDrawn);
  s.pixelSize = glm::vec2(eng::TextureSize(s.texture));
  s.border = border;
  return s;
}

eng::Canvas& Canvas(eng::World& world, const std::string& name, int sortOrder) {
  auto& c = world.Create(name).Add<eng::Canvas>();
  c.sortOrder = sortOrder;
  // Every screen is laid out for 1280x800; a wider or taller window adds room
  // at the edges rather than squeezing the layout.
  c.expand = true;
  return c;
}

eng::Object& Node(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  eng::Object& o = parent.GetWorld().Create(name, &parent.GetTransform());
  o.Add<eng::RectTransform>().Place(anchor, size, offset);
  return o;
}

eng::Object& Fill(eng::Object& parent, const std::string& name) {
  eng::Object& o = parent.GetWorld().Create(name, &parent.GetTransform());
  o.Add<eng::RectTransform>().Stretch();
  return o;
}

// Alpha and input are set independently: a group at alpha 0 with interactable left true is still
// marked as taking input. Raycast blocking follows interactable, so the two cannot start out
// different.
eng::CanvasGroup& Group(eng::Object& o, float alpha, bool interactable) {
  auto& g = o.Add<eng::CanvasGroup>();
  g.SetAlpha(alpha);
  g.interactable = interactable;
  g.blocksRaycasts = interactable;
  return g;
}

eng::Image& Card(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  auto& img = Node(parent, name, anchor, size, offset).Add<eng::Image>();
  img.sprite = Art("ui/card", kCardBorder);
  img.type = eng::ImageType::Sliced;
  return img;
}

eng::Image& Picture(eng::Object& parent, const std::string& name, std::string_view art, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 offset) {
  auto& img = Node(parent, name, anchor, size, offset).Add<eng::Image>();
  img.sprite = Art(art);
  img.preserveAspect = true;
  // A picture may lie on top of something clickable, as in IconButton; as a raycast target it
  // could take the tap meant for the button.
  img.raycastTarget = false;
  return img;
}

eng::Text& Label(eng::Object& parent, const std::string& name, std::string_view text, float size, glm::vec2 anchor,
                 glm::vec2 box, glm::vec2 offset, eng::TextAnchor align) {
  auto& t = Node(parent, name, anchor, box, offset).Add<eng::Text>();
  t.text = std::string(text);
  t.font = theme::kHand;
  t.fontSize = size;
  t.color = theme::kGraphite;
  t.alignment = align;
  return t;
}

eng::Button& TextButton(eng::Object& parent, const std::string& name, std::string_view caption, glm::vec2 anchor,
                        glm::vec2 size, glm::vec2 offset) {
  // Raised before anything is built, because the rectangle, font size and caption box all derive
  // from it. With a minimum of 64, a 200x40 request becomes 200x64 with a font size of 32 and a
  // 168x56 caption box.
  size.y = std::max(size.y, theme::kMinTap);
  eng::Object& o = Node(parent, name, anchor, size, offset);
  auto& img = o.Add<eng::Image>();
  img.sprite = Art("ui/button", kButtonBorder);
  img.type = eng::ImageType::Sliced;
  auto& b = o.Add<eng::Button>();
  b.targetGraphic = &img;
  // The child's name is a contract: Keyed looks the caption up as "Caption".
  auto& label = Label(o, "Caption", caption, size.y * kCaptionShare, {0.5f, 0.5f}, size - kCaptionInset);
  label.font = theme::kHandBold;
  // Half the button's height is the ceiling; a caption too long for the box may shrink down to 12.
  label.bestFit = true;
  label.maxSize = size.y * kCaptionShare;
  label.minSize = 12;
  return b;
}

eng::Text& Keyed(eng::Text& text, std::string_view key) {
  text.GetObject().Add<plovik::IntText>().key = std::string(key);
  return text;
}

// A button without a Caption child, such as one from IconButton, comes back unchanged and without
// an error.
eng::Button& Keyed(eng::Button& button, std::string_view key) {
  if (auto* caption = button.GetObject().Find("Caption"))
    if (auto* text = caption->Get<eng::Text>()) Keyed(*text, key);
  return button;
}

// Resolved at the moment of the call, so the returned string does not follow a later change of
// language. An empty translation counts as missing, and without a MajorTom the fallback is
// returned.
std::string Word(std::string_view key, std::string_view fallback) {
  std::string text = plovik::MajorTom::mt ? plovik::MajorTom::mt->GetText(key) : std::string();
  return text.empty() ? std::string(fallback) : text;
}

eng::Button& IconButton(eng::Object& parent, const std::string& name, std::string_view icon, glm::vec2 anchor,
                        float diameter, glm::vec2 offset) {
  diameter = std::max(diameter, theme::kMinTap);
  eng::Object& o = Node(parent, name, anchor, {diameter, diameter}, offset);
  auto& img = o.Add<eng::Image>();
  img.sprite = Art("ui/button_round");
  auto& b = o.Add<eng::Button>();
  b.targetGraphic = &img;
  // Tinted together with the round face, so icon and button change as one.
  b.alsoTinted.emplace_back(
      &Picture(o, "Icon", "icons/" + std::string(icon), {0.5f, 0.5f}, glm::vec2(diameter * 0.6f)));
  return b;
}

}  // namespace scenes::widgets
