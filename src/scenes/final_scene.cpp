#include "scenes/final_scene.h"

#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "scenes/app_scene.h"
#include "scenes/menu_art.h"
#include "scenes/scenery.h"
#include "scenes/sound_bank.h"
#include "scenes/theme.h"
#include "shell/final_scene.h"
#include "shell/major_tom.h"
#include "toolkit/tween_fwdgo.h"
#include "toolkit/tween_pos_go.h"

#include <array>
#include <memory>
#include <string>

namespace scenes {
namespace {

using Field = plovik::FinalTextElement::StatisticsField;

constexpr float kSignSpacing = 260;
constexpr float kSignSide = 110;
constexpr float kSignHeight = 70;
constexpr glm::vec2 kSign{220, 150};
/// The thanks at the start is the title note, larger than the figures' notes.
constexpr glm::vec2 kTitleSign{300, 170};
/// Lettering keeps this far from either side of its note.
constexpr float kSignMargin = 16;
/// Each viewpoint stands this far before its sign, a little above it.
constexpr float kViewDistance = 300;
constexpr float kViewHeight = kSignHeight + 12;
/// Letters and stars stand this far before their note, so that they are
/// drawn after it from every viewpoint.
constexpr float kLift = 8;
constexpr float kPaperTile = 96;
constexpr float kTrackWidth = 16;
constexpr float kStarSize = 46;
constexpr glm::vec4 kInk{0.23f, 0.23f, 0.24f, 1.0f};

struct SignSpec {
  const char* key;  ///< the caption's translation key
  Field field;
};
// The sign ahead at the start first; its figure is the custom text.
constexpr std::array<SignSpec, 8> kSigns = {{{"final_thanks", Field::custom},
                                             {"final_time", Field::time},
                                             {"trains", Field::trains},
                                             {"final_distance", Field::distance},
                                             {"passengers", Field::passengers},
                                             {"crashes", Field::crashes},
                                             {"rails", Field::rails},
                                             {"final_rating", Field::rating}}};

std::string Phrase(const char* key) { return plovik::MajorTom::mt ? plovik::MajorTom::mt->GetText(key) : ""; }

glm::vec3 SignPosition(std::size_t i) {
  const float side = i == 0 ? 0 : (i % 2 == 1 ? -kSignSide : kSignSide);
  return {side, kSignHeight, kSignSpacing * static_cast<float>(i)};
}

/// Shrinks the lettering, when it would be wider than width, until it fits.
void FitWidth(eng::TextMesh& tm, float width) {
  if (!tm.font || tm.text.empty()) return;
  const float drawn = eng::Layout(*tm.font, tm.text, tm.style, {0, 0}).extent.x * tm.characterSize;
  if (drawn > width) tm.characterSize *= width / drawn;
}

eng::TextMesh& Lettering(eng::World& world, eng::Object& sign, const std::string& name,
                         const std::shared_ptr<eng::Font>& font, float y, float size) {
  eng::Object& o = world.Create(name, &sign.GetTransform());
  o.GetTransform().SetLocalPosition({0, y, -kLift});
  auto& tm = o.Add<eng::TextMesh>();
  tm.font = font;
  tm.style.size = 64;
  tm.style.horizontal = eng::HAlign::Center;
  tm.style.vertical = eng::VAlign::Middle;
  tm.characterSize = size;
  tm.color = kInk;
  return tm;
}

void AddStars(eng::World& world, eng::Object& sign, plovik::FinalStars& stars) {
  stars.starOn = ArtMaterial("icons/star_full", eng::BlendMode::Alpha);
  for (int i = 0; i < 3; ++i) {
    eng::Object& star = world.Create("Star" + std::to_string(i), &sign.GetTransform());
    star.GetTransform().SetLocalPosition({(static_cast<float>(i) - 1) * (kStarSize + 8), -48, -kLift});
    menu_art::Quad(star, "icons/star_empty", {kStarSize, kStarSize});
    stars.stars.emplace_back(&star);
  }
}

/// One standing note with its caption and figure; returns the note.
eng::Object& AddSign(eng::World& world, std::size_t i, const std::shared_ptr<eng::Font>& font) {
  const SignSpec& spec = kSigns[i];
  eng::Object& sign = world.Create(std::string("Sign_") + spec.key);
  sign.GetTransform().SetLocalPosition(SignPosition(i));
  const glm::vec2 note = i == 0 ? kTitleSign : kSign;
  menu_art::Quad(sign, i % 2 == 0 ? "ui/post_it" : "ui/sticky_note", note);
  eng::TextMesh& caption = Lettering(world, sign, "Caption", font, 36, 0.42f);
  caption.text = Phrase(spec.key);
  FitWidth(caption, note.x - 2 * kSignMargin);
  const bool rating = spec.field == Field::rating;
  eng::TextMesh& figure = Lettering(world, sign, "Figure", font, rating ? -4 : -22, rating ? 0.6f : 0.7f);
  if (rating) AddStars(world, sign, sign.Add<plovik::FinalStars>());
  auto& text = sign.Add<plovik::FinalTextElement>();
  text.statisticField = spec.field;
  text.tm = &figure;
  if (spec.field == Field::custom) text.customText = "Plovik";
  // The figure is written at creation; it is fitted again once it shows.
  sign.Add<FitLettering>().Set(figure, note.x - 2 * kSignMargin);
  return sign;
}

void AddCountry(eng::World& world) {
  const float length = kSignSpacing * static_cast<float>(kSigns.size() + 2);
  auto paper = ArtMaterial("world/paper", eng::BlendMode::Opaque);
  eng::SetTextureRepeat(paper->texture, true);
  eng::Object& ground = FlatObject(world, "Ground", GroundQuad({2400, length + 1600}, kPaperTile), paper);
  ground.GetTransform().SetPosition({0, 0, length * 0.5f - 400});
  auto track = ArtMaterial("world/track", eng::BlendMode::Alpha);
  eng::SetTextureRepeat(track->texture, true);
  std::vector<glm::vec2> line;
  for (int i = -2; i <= static_cast<int>(kSigns.size()) + 1; ++i)
    line.push_back({static_cast<float>((i * 37) % 50) - 25, kSignSpacing * static_cast<float>(i)});
  FlatObject(world, "Track", GroundStrip(line, kTrackWidth, 0.05f, kTrackWidth * 2), track);
  // Trees and houses along the way, placed by a fixed pattern.
  for (int i = 0; i < 40; ++i) {
    const bool house = i % 5 == 0;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const float x = side * (180 + static_cast<float>((i * 73) % 420));
    const float z = -200 + static_cast<float>(i) * (length / 40);
    const std::string art =
        house ? "world/house_" + std::to_string(i % 3 + 1) : "world/tree_" + std::to_string(i % 3 + 1);
    const float size = house ? 56 : 44 + static_cast<float>(i % 4) * 6;
    eng::Object& o =
        FlatObject(world, house ? "House" : "Tree", GroundQuad({size, size}), ArtMaterial(art, eng::BlendMode::Alpha));
    o.GetTransform().SetPosition({x, 0.1f + 0.001f * static_cast<float>(i), z});
    o.GetTransform().SetEulerAngles({0, static_cast<float>((i * 47) % 360), 0});
  }
}

}  // namespace

void FitLettering::Set(eng::TextMesh& text, float width) {
  text_ = &text;
  width_ = width;
}

void FitLettering::OnStart() {
  if (text_) FitWidth(*text_, width_);
}

void BuildFinalScene(eng::World& world) {
  AddApplicationObject(world);
  AddSoundService(world);
  AddCountry(world);
  const auto font = eng::Font::Load(eng::AssetPath("fonts/ComicNeue-Bold.otf").string(), 64);
  std::vector<eng::Ref<eng::Object>> signs;
  for (std::size_t i = 0; i < kSigns.size(); ++i) signs.emplace_back(&AddSign(world, i, font));

  eng::Object& cam = world.Create("FinalCamera");
  const glm::vec3 first = SignPosition(0);
  cam.GetTransform().SetLocalPosition({0, 260, first.z - 520});
  cam.GetTransform().SetForward(first - cam.GetTransform().LocalPosition());
  auto& camera = cam.Add<eng::Camera>();
  camera.orthographic = false;
  camera.fieldOfView = 50;
  camera.nearClip = 1;
  camera.farClip = 4000;
  camera.clearColor = theme::kPaper;
  cam.Add<plovik::TweenPosGO>();
  cam.Add<plovik::TweenFWDGO>();
  auto& flight = cam.Add<plovik::FinalCamera>();
  // 0 is where the flight starts, 1 before the first sign; then each sign at
  // an even index, with the odd ones passed over.
  flight.camPos.push_back(cam.GetTransform().LocalPosition());
  for (std::size_t i = 0; i < kSigns.size(); ++i) {
    const glm::vec3 s = SignPosition(i);
    // Straight before the note, so that the camera turns without tilting.
    const glm::vec3 view{s.x, kViewHeight, s.z - kViewDistance};
    if (i > 1) flight.camPos.push_back((flight.camPos.back() + view) * 0.5f);
    flight.camPos.push_back(view);
  }
  flight.lookAt = signs;
}

}  // namespace scenes
