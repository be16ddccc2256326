/*
 * Builds the main menu as a board of flap letters in the world, with a canvas of invisible
 * buttons, sliders and panels over it. One table of rows drives both the board and the tap
 * targets, so the two stay aligned. Taps and slider changes go to the MMUIEvents component on the
 * board, while the credits, statistics and host panels are wired to their own components.
 * Listeners find their target at the time of the click and do nothing if it is gone.
 */
#include "scenes/main_menu.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "menus/credits_panel.h"
#include "menus/flip_screen.h"
#include "menus/fs_letter.h"
#include "menus/go_blink.h"
#include "menus/mm_cam.h"
#include "menus/mm_ui_events.h"
#include "menus/text_element.h"
#include "scenes/ads_scene.h"
#include "scenes/app_scene.h"
#include "scenes/host_screen.h"
#include "scenes/menu_art.h"
#include "scenes/sound_bank.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "shell/achievements.h"
#include "shell/power_up_mmui.h"
#include "shell/statistics_panel.h"
#include "toolkit/cg_menu.h"
#include "toolkit/int_text.h"
#include "toolkit/tween_rot_go.h"
#include "tutorial/the_gent.h"

#include <memory>

namespace scenes {
namespace {

namespace w = widgets;
using plovik::MMUIEvents;

// The board is laid out in world units equal to canvas units, so the tap
// targets on the canvas lie over the rows they name.
constexpr float kViewHalfHeight = 400;
// Ten flaps at a pitch of 52 make a row 520 wide. Centred at 330, it runs from 70 to 590 and stays
// inside the 640 of a half screen at 1280 by 800.
constexpr int kLetters = 10;
constexpr glm::vec2 kFlap{48, 72};
constexpr float kPitch = 52;
constexpr float kBoardX = 330;
// Rows lie 130 apart, so the tap targets, 110 high, leave a gap of 20 between neighbours.
constexpr float kRowY[4] = {195, 65, -65, -195};
/// The camera turns a few degrees off straight so that its sway moves.
constexpr float kCameraYaw = 3;
constexpr float kCameraDistance = 1000;
constexpr glm::vec4 kBoardDark{0.13f, 0.13f, 0.14f, 1.0f};
constexpr glm::vec4 kLetterColour{0.95f, 0.93f, 0.86f, 1.0f};

// One line of the board. The name serves as object name, as elementName and as the start of the
// tap target's name; side is true for the right column; line is an index into kRowY and must stay
// within 0 to 3.
struct RowSpec {
  const char* name;
  bool side;
  int line;
  void (MMUIEvents::*handler)();
};
// The order matters: the scene places the effect slider on entry 1, the music slider on entry 3
// and the games marker on entry 6.
constexpr RowSpec kRows[8] = {
    {"mainTop", false, 0, &MMUIEvents::mainTop},     {"mainUpper", false, 1, &MMUIEvents::mainUpper},
    {"mainLower", false, 2, &MMUIEvents::mainLower}, {"mainBottom", false, 3, &MMUIEvents::mainBottom},
    {"sbTop", true, 0, &MMUIEvents::sbTop},          {"sbUpper", true, 1, &MMUIEvents::sbUpper},
    {"sbLower", true, 2, &MMUIEvents::sbDown},       {"sbBottom", true, 3, &MMUIEvents::sbBottom},
};

glm::vec2 RowCentre(const RowSpec& r) { return {r.side ? kBoardX : -kBoardX, kRowY[r.line]}; }

void BuildRow(eng::World& world, eng::Object& board, const RowSpec& spec, const std::shared_ptr<eng::Font>& font) {
  eng::Object& rowObj = world.Create(spec.name, &board.GetTransform());
  const glm::vec2 c = RowCentre(spec);
  rowObj.GetTransform().SetLocalPosition({c.x, c.y, 0});
  auto& row = rowObj.Add<plovik::TextElement>();
  row.elementName = spec.name;
  row.alignment = spec.side ? plovik::TextElement::Align::left : plovik::TextElement::Align::center;
  for (int i = 0; i < kLetters; ++i) {
    eng::Object& flap = world.Create("Flap" + std::to_string(i), &rowObj.GetTransform());
    // Centres the row on its own origin: flap 0 lies at -4.5 * 52 = -234 and flap 9 at 234.
    flap.GetTransform().SetLocalPosition({(static_cast<float>(i) - (kLetters - 1) * 0.5f) * kPitch, 0, 0});
    menu_art::Quad(flap, "ui/flap", kFlap);
    eng::Object& face = world.Create("Letter", &flap.GetTransform());
    // The camera stands on the negative z side, so -1 brings the letter in front of its flap.
    face.GetTransform().SetLocalPosition({0, 0, -1});
    auto& tm = face.Add<eng::TextMesh>();
    tm.font = font;
    tm.style.size = 64;
    tm.style.horizontal = eng::HAlign::Center;
    tm.style.vertical = eng::VAlign::Middle;
    tm.characterSize = 0.85f;
    tm.color = kLetterColour;
    // Appended from left to right, so the index in letters is the position in the row.
    row.letters.emplace_back(&flap.Add<plovik::FSLetter>());
  }
}

// Makes a slider as wide as a row, with nine whole steps from 0 to 8. The caller attaches the
// listener and keeps the slider in MMUIEvents.
eng::Slider& VolumeSlider(eng::Object& canvas, const std::string& name, glm::vec2 centre) {
  eng::Object& o = w::Node(canvas, name, {0.5f, 0.5f}, {kLetters * kPitch, 80}, centre);
  auto& track = o.Add<eng::Image>();
  track.color = glm::vec4(0.0f);  // the dashes of the row are the track; this only takes the touch
  auto& s = o.Add<eng::Slider>();
  s.minValue = 0;
  s.maxValue = 8;
  s.wholeNumbers = true;
  eng::Object& handle = w::Node(o, "Handle", {0, 0.5f}, {80, 80});
  auto& img = handle.Add<eng::Image>();
  img.sprite = w::Art("ui/button_round");
  // Leaves the touch to the clear track image, which spans the whole slider.
  img.raycastTarget = false;
  s.handleRect = handle.Get<eng::RectTransform>();
  // The slider covers the tap target of its row, so it starts inactive and leaves the row to its
  // button.
  o.SetActive(false);
  return s;
}

void BuildCredits(eng::Object& canvas) {
  eng::Object& panel = w::Node(canvas, "Credits", {0.5f, 0.5f}, {700, 460});
  w::Group(panel, 0, false);
  auto& menu = panel.Add<plovik::CGMenu>();
  auto& credits = panel.Add<plovik::CreditsPanel>();
  credits.cgm = &menu;
  w::Card(panel, "Card", {0.5f, 0.5f}, {700, 460});
  w::Label(panel, "Text",
           "Plovik\n\nFonts: Comic Neue, GNUTypewriter, Bebas Neue, Routed Gothic (SIL Open Font License)\n"
           "Instruments: FluidR3 GM soundfont (MIT)",
           24, {0.5f, 0.55f}, {620, 320});
  auto& close = w::Keyed(w::TextButton(panel, "Close", "OK", {0.5f, 0.12f}, {160, 72}), "close");
  close.onClick.AddListener([] {
    if (plovik::CreditsPanel::cp) plovik::CreditsPanel::cp->Hide();
  });
  auto& open = w::TextButton(canvas, "CreditsButton", "i", {1, 0}, {72, 72}, {-56, 56});
  // The listener outlives this function, so it holds its own Ref and tests it at each click
  // instead of capturing the local reference.
  eng::Ref<plovik::CGMenu> ref = &menu;
  open.onClick.AddListener([ref] {
    if (ref) ref->Show();
  });
}

/// The player's lifetime counters, opened from the round button beside "i".
void BuildStatistics(eng::Object& canvas) {
  eng::Object& panel = w::Node(canvas, "Statistics", {0.5f, 0.5f}, {640, 560});
  w::Group(panel, 0, false);
  auto& menu = panel.Add<plovik::CGMenu>();
  auto& stats = panel.Add<plovik::StatisticsPanel>();
  stats.cgm = &menu;
  w::Card(panel, "Card", {0.5f, 0.5f}, {640, 560});
  // The order here is the order on the card, from comp at the top to length at the bottom. Each
  // label starts empty and is stored in the panel's field for it.
  eng::Ref<eng::Text>* lines[] = {&stats.comp, &stats.time, &stats.trains, &stats.crashes, &stats.pgrs, &stats.length};
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // Steps of 0.09 on a panel 560 high are about 50 units, just more than the 48 of a label. The
    // sixth line lands at 0.43, above the rating at 0.3.
    const float y = 0.88f - 0.09f * static_cast<float>(i);
    auto& t = w::Label(panel, "Line" + std::to_string(i), "", 30, {0.5f, y}, {560, 48});
    *lines[i] = &t;
  }
  stats.rating = &w::Label(panel, "Rating", "", 30, {0.3f, 0.3f}, {160, 48});
  stats.starOn = w::Art("icons/star_full");
  // The stars are 56 wide and 68 apart, which leaves 12 between them; the first sits on the
  // panel's middle.
  for (int i = 0; i < 3; ++i) {
    auto& star = w::Picture(panel, "Star" + std::to_string(i), "icons/star_empty", {0.5f, 0.3f}, {56, 56},
                            {static_cast<float>(i) * 68, 0});
    stats.stars.emplace_back(&star);
  }
  auto& close = w::Keyed(w::TextButton(panel, "StatsClose", "OK", {0.5f, 0.1f}, {160, 72}), "close");
  close.onClick.AddListener([] {
    if (plovik::StatisticsPanel::sp) plovik::StatisticsPanel::sp->Hide();
  });
  auto& open = w::IconButton(canvas, "StatsButton", "star_full", {1, 0}, 72, {-140, 56});
  open.onClick.AddListener([] {
    if (MMUIEvents::mm) MMUIEvents::mm->Stats();
  });
}

eng::Button& KeyedButton(eng::Object& parent, const std::string& name, const char* key, glm::vec2 anchor) {
  eng::Button& b = w::TextButton(parent, name, "", anchor, {220, 80});
  // The button is made with an empty text; the IntText on its caption carries the translation key
  // instead.
  if (eng::Object* caption = b.GetObject().Find("Caption")) caption->Add<plovik::IntText>().key = key;
  return b;
}

eng::Object& BubbleContent(eng::Object& bubble, const std::string& name, const char* titleKey) {
  eng::Object& content = w::Fill(bubble, name);
  eng::Text& title = w::Label(content, "Title", "", 40, {0.5f, 1}, {600, 64}, {0, -62});
  title.font = theme::kHandBold;
  title.GetObject().Add<plovik::IntText>().key = titleKey;
  // Both contents share the one bubble, so each starts inactive and is handed to the panel, which
  // holds them as daily and rate.
  content.SetActive(false);
  return content;
}

/// The host's panel: the daily gift, or now and then the question whether
/// the player likes the game. The host is off stage until it calls him in.
void BuildHostPanel(eng::Object& canvas) {
  // Fills the whole canvas, so the shade below covers the menu behind the bubble.
  eng::Object& root = w::Fill(canvas, "HostPanel");
  auto& group = w::Group(root, 0, false);
  auto& panel = root.Add<plovik::PowerUpMMUI>();
  panel.cg = &group;
  auto& shade = w::Fill(root, "Shade").Add<eng::Image>();
  shade.color = glm::vec4(theme::kPaper.x, theme::kPaper.y, theme::kPaper.z, 0.9f);
  panel.bg1 = &w::Picture(root, "Rays", "fx/halo", {0.5f, 0.5f}, {1200, 1200}, {170, 40});
  panel.bg1->color = glm::vec4(1, 0.93f, 0.7f, 0.7f);
  panel.bg2 = &w::Picture(root, "InnerRays", "fx/halo", {0.5f, 0.5f}, {760, 760}, {170, 40});
  panel.bg2->color = glm::vec4(1, 0.97f, 0.85f, 0.6f);

  eng::Object& bubble = w::Node(root, "Bubble", {0.5f, 0.5f}, {720, 440}, {190, 50});
  w::Group(bubble, 0, false);
  auto& bubbleArt = bubble.Add<eng::Image>();
  bubbleArt.sprite = w::Art("ui/speech_bubble", {48, 32, 32, 44});
  bubbleArt.type = eng::ImageType::Sliced;
  bubbleArt.raycastTarget = false;
  // Copied into each listener below, because the local panel reference ends with this function
  // while the buttons live on.
  eng::Ref<plovik::PowerUpMMUI> ref = &panel;

  eng::Object& daily = BubbleContent(bubble, "Daily", "gift_title");
  panel.daily = &daily;
  eng::Object& gift = w::Node(daily, "Gift", {0.5f, 0.5f}, {600, 200}, {0, 10});
  w::Group(gift, 0, false);
  // The gift's picture and text sit under a group of their own, so they can be shown apart from
  // the title and the Collect button.
  panel.textCG = &gift.Add<plovik::CGMenu>();
  panel.puImgs.emplace_back(&w::Picture(gift, "Revive", "icons/restart", {0, 0.5f}, {120, 120}, {80, 0}));
  eng::Text& text = w::Label(gift, "Text", "", 28, {0.5f, 0.5f}, {440, 190}, {70, 0}, eng::TextAnchor::MiddleLeft);
  text.GetObject().Add<plovik::IntText>().key = "gift_text";
  KeyedButton(daily, "Collect", "gift_collect", {0.5f, 0.2f}).onClick.AddListener([ref] {
    if (ref) ref->Close();
  });

  eng::Object& rate = BubbleContent(bubble, "Rate", "rate_question");
  panel.rate = &rate;
  // Either answer counts as rating the game.
  KeyedButton(rate, "Yes", "rate_yes", {0.2f, 0.4f}).onClick.AddListener([ref] {
    if (ref) ref->Rate(true);
    if (plovik::Achievements::a) plovik::Achievements::a->Rate();
  });
  KeyedButton(rate, "No", "rate_no", {0.5f, 0.4f}).onClick.AddListener([ref] {
    if (ref) ref->Rate(false);
    if (plovik::Achievements::a) plovik::Achievements::a->Rate();
  });
  // Putting the question off only calls Cancel; unlike Yes and No, it does not reach the
  // achievements.
  KeyedButton(rate, "Later", "cancel", {0.8f, 0.4f}).onClick.AddListener([ref] {
    if (ref) ref->Cancel();
  });

  // Comes last since it needs both the root and the finished bubble.
  panel.gent = &AddGentFigure(root, bubble);
}

}  // namespace

void BuildMainMenuScene(eng::World& world) {
  AddApplicationObject(world);
  AddSoundService(world);

  eng::Object& camObj = world.Create("MenuCamera");
  // The rotation must be set before the position, which is derived from Forward(). Three degrees
  // narrow the board hardly at all: a row centre at 330 appears at 330 * cos 3 = 329.5, so the
  // flat tap targets still fit.
  camObj.GetTransform().SetEulerAngles({0, kCameraYaw, 0});
  // Looking at the board's centre from a distance, turned by the yaw.
  camObj.GetTransform().SetPosition(-camObj.GetTransform().Forward() * kCameraDistance);
  auto& cam = camObj.Add<eng::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = kViewHalfHeight;
  cam.farClip = 3000;
  cam.clearColor = kBoardDark;
  camObj.Add<plovik::TweenRotGO>();
  camObj.Add<plovik::MMCam>();

  eng::Object& board = world.Create("Board");
  auto& flapSound = board.Add<eng::AudioSource>();
  // Only loaded and set to loop; nothing in this function starts it.
  flapSound.SetClip(eng::AudioClip::Load(eng::AssetPath("sound/flap_loop.ogg").string()));
  flapSound.SetLoop(true);
  // Loaded once and shared by all eighty letters.
  const auto font = eng::Font::Load(eng::AssetPath("fonts/BebasNeue-Regular.otf").string(), 64);
  for (const RowSpec& r : kRows) BuildRow(world, board, r, font);
  // Blinks by the games row while the maker has games to show.
  eng::Object& marker = world.Create("GamesMarker", &board.GetTransform());
  const glm::vec2 games = RowCentre(kRows[6]);
  // Puts the star at the upper right corner of the row: x = 330 + 260 - 10 = 580, y = -65 + 36 +
  // 14 = -15. At -2 it lies in front of the letters, which are at -1.
  marker.GetTransform().SetLocalPosition({games.x + kLetters * kPitch * 0.5f - 10, games.y + kFlap.y * 0.5f + 14, -2});
  menu_art::Quad(marker, "icons/star_full", {34, 34});
  marker.Add<plovik::GOBlink>();

  eng::Canvas& canvas = w::Canvas(world, "MenuUI", 10);
  eng::Object& root = canvas.GetObject();
  for (const RowSpec& r : kRows) {
    // Somewhat larger than the row, 540 by 110, and centred by the same function as the flaps.
    eng::Object& hit =
        w::Node(root, std::string(r.name) + "Tap", {0.5f, 0.5f}, {kLetters * kPitch + 20, 110}, RowCentre(r));
    auto& img = hit.Add<eng::Image>();
    img.color = glm::vec4(0.0f);  // an invisible target over the row
    auto& b = hit.Add<eng::Button>();
    b.targetGraphic = &img;
    b.normalColor = b.pressedColor = glm::vec4(1.0f);
    const auto handler = r.handler;
    // The instance is looked up at the click, as the MMUIEvents component is only added after this
    // loop. The handler is a member pointer, so one listener serves all rows.
    b.onClick.AddListener([handler] {
      if (MMUIEvents::mm) (MMUIEvents::mm.Get()->*handler)();
    });
  }
  auto& events = board.Add<MMUIEvents>();
  // Both sliders are stored before their listeners are attached, so a change never meets an unset
  // field.
  events.effectSlider = &VolumeSlider(root, "EffectSlider", RowCentre(kRows[1]));
  events.musicSlider = &VolumeSlider(root, "MusicSlider", RowCentre(kRows[3]));
  // The new value is not passed on; the call only tells MMUIEvents that its slider has moved.
  events.effectSlider->onValueChanged.AddListener([](float) {
    if (MMUIEvents::mm) MMUIEvents::mm->EffectVolumeChanged();
  });
  events.musicSlider->onValueChanged.AddListener([](float) {
    if (MMUIEvents::mm) MMUIEvents::mm->MusicVolumeChanged();
  });
  // Added once all rows and their letters are in place under the board.
  board.Add<plovik::FlipScreen>();
  BuildCredits(root);
  BuildStatistics(root);
  AddMoreGamesPanel(root);
  BuildHostPanel(root);
}

}  // namespace scenes
