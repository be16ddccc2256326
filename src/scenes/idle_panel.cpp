/*
 * Builds a level's start choice and connects it to an IdleManager, which receives handles to the
 * play menu, the play button and the skip panel. The menu and the skip panel have separate canvas
 * groups, so one can be shown without the other. Clicks go back to the manager through its static
 * im, looked up when the button is pressed.
 */
#include "scenes/idle_panel.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "menus/major_rater.h"
#include "scenes/widgets.h"
#include "shell/achievements.h"
#include "shell/idle_manager.h"
#include "toolkit/cg_menu.h"
#include "toolkit/int_text.h"

namespace scenes {
namespace {

namespace w = widgets;
using plovik::IdleManager;

constexpr glm::vec2 kRatePanel{560, 96};
// The play menu's centre is at 220, 150 units lower. Half heights of 75 and 48 leave 27 units free
// between the two panels.
constexpr float kRatePanelY = 370;

void Bind(eng::Button& b, void (IdleManager::*action)()) {
  b.onClick.AddListener([action] {
    // Applying a member pointer needs the raw pointer, hence Get(); a click does nothing while im
    // is empty.
    if (IdleManager::im) (IdleManager::im.Get()->*action)();
  });
}

/// A button whose caption is looked up by key.
eng::Button& KeyedButton(eng::Object& parent, const std::string& name, const char* key, glm::vec2 anchor,
                         glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
  eng::Button& b = w::TextButton(parent, name, "", anchor, size, offset);
  if (eng::Object* caption = b.GetObject().Find("Caption")) caption->Add<plovik::IntText>().key = key;
  return b;
}

}  // namespace

eng::Object& BuildIdlePanel(eng::Object& idleGroup) {
  eng::Object& panel = w::Fill(idleGroup, "IdlePanel");
  w::Group(panel, 1, true);
  auto& im = panel.Add<IdleManager>();

  // Authored hidden and not interactable: the panel shows it when the drawing is done.
  eng::Object& menu = w::Node(panel, "PlayBuildMenu", {0.5f, 0}, {560, 150}, {0, 220});
  w::Group(menu, 0, false);
  im.cgmPlay = &menu.Add<plovik::CGMenu>();
  w::Card(menu, "Card", {0.5f, 0.5f}, {560, 150});
  w::Picture(menu, "Tape", "ui/tape", {0.5f, 1}, {150, 40}, {0, 0});
  eng::Button& play = KeyedButton(menu, "Play", "play", {0.3f, 0.5f}, {220, 84});
  // A second lock besides the menu's group: making the group interactable is not enough, Play must
  // also be enabled through im.playButton. Build has no such lock of its own.
  play.interactable = false;
  im.playButton = &play;
  Bind(play, &IdleManager::Play);
  Bind(KeyedButton(menu, "Build", "build", {0.7f, 0.5f}, {220, 84}), &IdleManager::Build);
  w::IconButton(menu, "Achievements", "star_full", {1, 0.5f}, 84, {70, 0}).onClick.AddListener([] {
    if (plovik::Achievements::a) plovik::Achievements::a->ShowOverview();
  });

  // Some levels ask for a rating beside the play choice; authored hidden.
  eng::Object& rate = w::Node(panel, "RatePanel", {0.5f, 0}, kRatePanel, {0, kRatePanelY});
  w::Group(rate, 0, false);
  rate.Add<plovik::CGMenu>();
  auto& rater = rate.Add<plovik::MajorRater>();
  w::Card(rate, "Card", {0.5f, 0.5f}, kRatePanel);
  // Best fit lets a longer translation shrink into the 340 by 70 box beside the button.
  w::Keyed(w::Label(rate, "Question", "", 28, {0.34f, 0.5f}, {340, 70}), "rate_question").bestFit = true;
  eng::Ref<plovik::MajorRater> ref = &rater;
  KeyedButton(rate, "RateGame", "rate_yes", {0.82f, 0.5f}, {150, 64}).onClick.AddListener([ref] {
    if (ref) ref->Rate();
  });

  // Left of the build/play switch, which keeps the bottom-right corner.
  eng::Object& skip = w::Node(panel, "SkipPanel", {1, 0}, {200, 80}, {-270, 70});
  w::Group(skip, 0, false);
  im.cgmSkip = &skip.Add<plovik::CGMenu>();
  Bind(KeyedButton(skip, "Skip", "skip", {0.5f, 0.5f}, {200, 80}), &IdleManager::SkipAnim);
  return panel;
}

}  // namespace scenes
