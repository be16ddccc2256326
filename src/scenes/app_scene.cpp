/*
 * Builds the objects that exist before any level: the start object, the application object and the
 * language chooser. The application object carries the central components and, as children, the
 * loading overlay, the award pop-up and the advertising objects. It is put together in a dormant
 * state, with components disabled and children inactive, and MajorTom_Trigger is added at the end
 * as the one component on it left enabled.
 */
#include "scenes/app_scene.h"

#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/achievements_screen.h"
#include "scenes/ads_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/android_starter.h"
#include "shell/language_selector.h"
#include "shell/loading_screen.h"
#include "shell/localization.h"
#include "shell/major_tom.h"
#include "shell/major_tom_trigger.h"
#include "shell/statistics.h"

#include <fstream>
#include <sstream>

namespace scenes {
namespace {

namespace w = widgets;

// The highest order used here: the overlay covers the chooser at 900 and the award pop-up at 800.
constexpr int kOverlaySortOrder = 1000;
constexpr int kChooserSortOrder = 900;
constexpr int kFillCount = 6;  // the little train of the overlay: locomotive and five coaches

// Reads the whole file in binary mode, so line ends and UTF-8 bytes arrive unchanged. A file that
// cannot be opened gives an empty string and no error.
std::string ReadAsset(const std::string& relative) {
  std::ifstream in(eng::AssetPath(relative), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The paper overlay of scene changes: a sheet over everything with a little
// train whose cars are drawn away and back in.
void AddLoadingOverlay(eng::Object& app) {
  eng::Object& root = app.GetWorld().Create("LoadingScreen", &app.GetTransform());
  auto& canvas = root.Add<eng::Canvas>();
  canvas.sortOrder = kOverlaySortOrder;
  canvas.expand = true;
  // Authored opaque and with input on, unlike the other panels, so it covers the screen as soon as
  // it is active.
  w::Group(root, 1.0f, true);
  auto& sheet = w::Fill(root, "Sheet").Add<eng::Image>();
  sheet.sprite = w::Art("world/paper");
  eng::Object& train = w::Node(root, "Train", {0.5f, 0.45f}, {6 * 120.0f, 64});
  auto& overlay = root.Add<plovik::LoadingScreen>();
  for (int i = 0; i < kFillCount; ++i) {
    // The last index is the locomotive, which puts it at the right-hand end: its anchor is 5.5 /
    // 6, about 0.92 of the train's width.
    const bool loco = i == kFillCount - 1;
    auto& car = w::Node(train, "Car" + std::to_string(i), {(i + 0.5f) / kFillCount, 0.5f}, {loco ? 112.0f : 100.0f, 40})
                    .Add<eng::Image>();
    car.sprite = w::Art(loco ? "trains/loco_0" : "trains/coach_" + std::to_string(i % 5));
    car.GetTransform().SetLocalEulerAngles({0, 0, 270});  // drawn nose up; the train runs right
    // The quarter turn swaps the axes, so the size is given as width 40 and height 112 to appear
    // 112 long on screen. For the same reason the vertical fill runs along the length of the car.
    car.GetObject().Get<eng::RectTransform>()->sizeDelta = {40, loco ? 112.0f : 100.0f};
    car.type = eng::ImageType::Filled;
    car.fillMethod = eng::FillMethod::Vertical;
    car.raycastTarget = false;
    // Stored from the rear coach to the locomotive, the order in which LoadingScreen gets them.
    overlay.fillings.emplace_back(car);
  }
  w::Label(root, "Caption", "", 30, {0.5f, 0.32f}, {600, 50});
  eng::Button& skip = w::Keyed(w::TextButton(root, "SkipAd", "Skip", {0.85f, 0.1f}, {220, 72}), "skip");
  skip.GetObject().SetActive(false);
  overlay.skipAd = &skip;
  eng::Ref<plovik::LoadingScreen> ref = overlay;
  skip.onClick.AddListener([ref] {
    if (ref) ref->SkipAd();
  });
}

}  // namespace

void BuildStartScene(eng::World& world) { world.Create("Start").Add<plovik::AndroidStarter>(); }

void AddApplicationObject(eng::World& world) {
  eng::Object& app = world.Create("MajorTom");
  auto& mt = app.Add<plovik::MajorTom>();
  // Disabled at once, so that lang is filled before the component starts to tick.
  mt.SetEnabled(false);
  mt.lang = ReadAsset("text/translations.csv");
  app.Add<plovik::Statistics>().SetEnabled(false);
  app.Add<plovik::Localization>().SetEnabled(false);
  AddLoadingOverlay(app);
  AddAchievementsPopUp(app);
  AddAdObjects(app);
  // Must follow the three calls above, because it reaches only children that already exist; one
  // added later would stay active.
  for (std::size_t i = 0; i < app.ChildCount(); ++i) app.Child(i).SetActive(false);
  app.Add<plovik::MajorTom_Trigger>();
}

void AddLanguageChooser(eng::World& world) {
  eng::Canvas& canvas = w::Canvas(world, "LanguageChooser", kChooserSortOrder);
  eng::Object& root = w::Fill(canvas.GetObject(), "Chooser");
  w::Group(root, 0.0f, false);
  auto& selector = root.Add<plovik::LanguageSelector>();
  eng::Ref<plovik::LanguageSelector> ref = selector;
  eng::Image& card = w::Card(root, "Card", {0.5f, 0.5f}, {520, 620});
  // Each language in its own words; Russian in Latin letters, as the game shows it.
  const char* names[] = {"English", "Deutsch", "Español", "Russkiy", "Português"};
  // Language ids start at 1 and the array at 0. The order of names must match the ids SetLang
  // expects. The buttons' anchors run from 0.86 down to 0.18 of the card's height.
  for (int id = 1; id <= 5; ++id) {
    eng::Button& b = w::TextButton(card.GetObject(), "Lang" + std::to_string(id), names[id - 1],
                                   {0.5f, 0.86f - 0.17f * (id - 1)}, {380, 80});
    // The id is copied into each listener, so every button keeps its own number after the loop has
    // moved on.
    b.onClick.AddListener([ref, id] {
      if (ref) ref->SetLang(id);
    });
  }
}

}  // namespace scenes
