// The level board's sheets, the rate prompts and the pause screen.

#include "engine/ui/widgets.h"
#include "menus/major_rater.h"
#include "menus/paper_flick.h"
#include "menus/pause_menu.h"
#include "menus/rate_anim.h"
#include "menus/rate_bugger.h"
#include "menus_fixture.h"
#include "shell/lvl_board.h"
#include "toolkit/cg_menu.h"
#include "toolkit/tween_pos.h"

namespace menustest {
namespace {

using plovik::PaperFlick;

// Checks the level board's sheets, the two rate prompts with their star animation, and the pause
// screen. The tests build small object trees by hand, wire the components' fields to them, and
// then step frames to watch pieces, sizes and alpha change over time. Board tests go through Build
// and Select, while the win strip, the rate button and the pause screen need a level entered
// first. The star animation runs in a bare world of its own and steps the global clock itself.
class Sheets : public MenuTest {
 protected:
  /// A board of five sheets of six pieces each, and the flick on it.
  void Build(int unlocked) {
    Start();
    Tom().unlockedLevels = unlocked;
    eng::World& w = World();
    eng::Object& boardObj = w.Create("Board");
    eng::Object& flickObj = w.Create("Flick");
    eng::Object& lock = w.Create("Lock");
    auto& play = w.Create("Play").Add<eng::Button>();
    auto& flick = flickObj.Add<PaperFlick>();
    flick.locked = &lock;
    flick.playButton = &play;
    auto& board = boardObj.Add<plovik::LVLBoard>();
    for (int s = 0; s < 5; ++s) {
      eng::Object& sheet = w.Create("Sheet" + std::to_string(s + 1));
      for (int p = 0; p < 6; ++p) w.Create("Piece", &sheet.GetTransform());
      board.levelObj.emplace_back(&sheet);
    }
    flick.b = &board;
    flick_ = &flick;
    board_ = &board;
    lock_ = &lock;
    play_ = &play;
  }
  // Levels count from 1 and the list from 0, so level 4 reads slot 3; a level outside 1 to 5 has
  // no sheet here. Only each piece's own switch is counted, not whether the sheet is active.
  int Shown(int level) {
    eng::Object& sheet = *board_->levelObj[static_cast<std::size_t>(level - 1)];
    int n = 0;
    for (std::size_t i = 0; i < sheet.ChildCount(); ++i) n += sheet.Child(i).ActiveSelf() ? 1 : 0;
    return n;
  }
  // The level has to be set before Play, which starts the sheet for the current level.
  void Select(int level) {
    board_->currentLevelID = level;
    flick_->Play();
  }
  eng::Ref<PaperFlick> flick_;
  eng::Ref<plovik::LVLBoard> board_;
  eng::Ref<eng::Object> lock_;
  eng::Ref<eng::Button> play_;
};

TEST_F(Sheets, PiecesAppearOneByOneAndTheLockFollowsProgress) {
  Build(2);
  Select(4);
  // Play hides the pieces within the call, before any frame has run.
  EXPECT_EQ(Shown(4), 0);
  std::vector<int> frames;
  int last = 0;
  // Stops once all six are out, or after 60 frames, so a stalled sheet fails the assertion below
  // instead of looping on.
  for (int f = 1; f <= 60 && Shown(4) < 6; ++f) {
    Frames(1);
    const int now = Shown(4);
    EXPECT_LE(now - last, 1) << "two pieces in one frame";
    if (now > last) frames.push_back(f);
    last = now;
  }
  ASSERT_EQ(Shown(4), 6);
  // Compares neighbouring appearances only; the wait before the first piece is not bounded. At 60
  // frames a second 0.025 s is 1.5 frames and 0.075 s is 4.5, hence gaps of 1 to 5.
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], 1);
    EXPECT_LE(frames[i] - frames[i - 1], 5);  // 0.025 to 0.075 s at 60 frames a second
  }
  EXPECT_TRUE(lock_->ActiveSelf());
  EXPECT_FALSE(play_->interactable);
  // An open level chosen after a locked one must clear both the lock and the disabled button.
  Select(2);
  Frames(30);
  EXPECT_FALSE(lock_->ActiveSelf());
  EXPECT_TRUE(play_->interactable);
}

// Only one level is unlocked here, yet the second is playable as well.
TEST_F(Sheets, TheFirstTwoLevelsAreOpenWhileTheyAppear) {
  Build(1);
  Select(2);
  Frames(30);
  EXPECT_EQ(Shown(2), 6);
  EXPECT_FALSE(lock_->ActiveSelf());
  EXPECT_TRUE(play_->interactable);
}

TEST_F(Sheets, NothingAppearsWhileTheSceneChanges) {
  Build(1);
  Select(1);
  Tom().LoadNewLevel(3);  // the overlay starts to cover the board
  Frames(1);
  ASSERT_TRUE(plovik::LoadingScreen::ls->loading);
  Frames(20);
  // Loading is asserted before and after the wait, so the zero count belongs to a change still in
  // progress.
  ASSERT_TRUE(plovik::LoadingScreen::ls->loading);
  EXPECT_EQ(Shown(1), 0);
}

class Prompts : public MenuTest {};

class WinStrip : public MenuTest {
 protected:
  void Enter(int level) {
    EnterLevel(level, 1, [this](eng::World& w, int) {
      eng::Object& o = w.Create("Strip");
      o.Add<eng::RectTransform>();
      o.Add<eng::CanvasGroup>();
      o.Add<plovik::CGMenu>();
      rb_ = &o.Add<plovik::RateBugger>();
    });
    // A failed assertion here leaves only Enter, and the test body would still go on.
    ASSERT_TRUE(rb_);
    Store().SetInt("rated", 1);  // asked anyway
    // The win is set directly, and the single frame after it is when the strip decides whether to
    // show.
    plovik::GameManager::gm->won = true;
    Frames(1);
  }
  eng::Ref<plovik::RateBugger> rb_;
};

TEST_F(WinStrip, UnrollsOncePerSceneAfterAFirstWin) {
  Enter(1);
  EXPECT_TRUE(rb_->doShow);
  ASSERT_TRUE(rb_->rt);
  EXPECT_FLOAT_EQ(rb_->rt->sizeDelta.y, 0.0f);
  Frames(150);  // 2.5 s
  // Half of the full height of 75. The growth is not steady from the start: at that pace another
  // 60 frames would bring it only to about 52, not 75.
  EXPECT_NEAR(rb_->rt->sizeDelta.y, 37.5f, 2.0f);
  Frames(60);
  EXPECT_TRUE(rb_->shown);
  EXPECT_NEAR(rb_->rt->sizeDelta.y, 75.0f, 2.0f);
  // Clears the flag and repeats the win, so a second decision would show up as doShow turning true
  // again.
  rb_->doShow = false;
  plovik::GameManager::gm->won = false;
  Frames(1);
  plovik::GameManager::gm->won = true;
  Frames(5);
  EXPECT_FALSE(rb_->doShow);  // the decision is taken once
}

TEST_F(WinStrip, TheTutorialsNeverAsk) {
  Enter(0);
  EXPECT_FALSE(rb_->doShow);
}

TEST_F(Prompts, TheIdleRateButtonAsksOnChosenLevelsUntilRated) {
  struct Case {
    int level, rated;
    bool shows;
  };
  eng::Ref<plovik::CGMenu> menu;
  eng::Ref<plovik::MajorRater> rater;
  EnterLevel(1, 1, [&](eng::World& w, int) {
    eng::Object& o = w.Create("Rater");
    o.Add<eng::CanvasGroup>().SetAlpha(0);
    menu = &o.Add<plovik::CGMenu>();
    rater = &o.Add<plovik::MajorRater>();
  });
  for (const Case c : {Case{4, 0, false}, Case{6, 0, true}, Case{6, 1, false}, Case{20, 0, true}, Case{21, 0, false}}) {
    Store().SetInt("rated", c.rated);
    // Only the level number is changed, without loading another scene, so one rater serves all the
    // cases.
    Tom().currentLevelID = c.level;
    // Cleared for each case, or a prompt opened by the one before would pass for this one.
    menu->show = false;
    rater->Show();
    EXPECT_EQ(menu->show, c.shows) << "level " << c.level << " rated " << c.rated;
  }
}

TEST(RateAnimTest, LightsInTurnHoldsThenGoesDark) {
  // The clock is shared by the whole process, so it is reset here and again at the end to keep
  // other tests' time out of this one and this one's out of theirs.
  eng::Clock::Get().Reset();
  eng::World w;
  std::vector<eng::Ref<eng::Object>> stars;
  auto& anim = w.Create("Stars").Add<plovik::RateAnim>();
  for (int i = 0; i < 3; ++i) stars.emplace_back(&w.Create("Star"));
  anim.animObjs = stars;
  const auto lit = [&] {
    int n = 0;
    for (auto& s : stars) n += s->ActiveSelf() ? 1 : 0;
    return n;
  };
  // Rounds to whole frames: 3.05 s is 183 frames and 0.15 s is 9. Adding 0.5 keeps a product just
  // under a whole number from losing a frame.
  const auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      eng::Clock::Get().BeginFrame(1.0 / 60);
      w.RunFrame();
    }
  };
  run(3.05);  // 3 s dark: everything switched off
  EXPECT_EQ(lit(), 0);
  run(0.15);
  EXPECT_EQ(lit(), 1);
  run(0.35);  // one more every 0.15 s (ten frames here)
  EXPECT_EQ(lit(), 3);
  // Now 8.3 s in, with all three still lit; the next 0.3 s must see them go dark together.
  run(4.75);
  EXPECT_EQ(lit(), 3);
  run(0.3);
  EXPECT_EQ(lit(), 0);
  eng::Clock::Get().Reset();
}

class Pause : public MenuTest {
 protected:
  void Build() {
    EnterLevel(1, 1, [this](eng::World& w, int) {
      eng::Object& root = w.Create("UI");
      root.Add<eng::Canvas>();
      eng::Object& pause = w.Create("Pause", &root.GetTransform());
      pause.Add<eng::RectTransform>();
      pause.Add<eng::CanvasGroup>();
      // The menu is added before its cards exist, so its lists are filled through this reference
      // afterwards.
      auto& pm = pause.Add<plovik::PauseMenu>();
      for (int i = 0; i < 4; ++i) {
        eng::Object& card = w.Create("Card", &pause.GetTransform());
        card.Add<eng::RectTransform>();
        pm.tweenPos.emplace_back(&card.Add<plovik::TweenPos>());
      }
      eng::Object& rail = w.Create("Rail", &pause.GetTransform());
      rail.Add<eng::RectTransform>().sizeDelta = {800, 120};
      rail.Add<plovik::TweenPos>();
      pm.menu = &rail;
      eng::Object& extra = w.Create("Extra");
      // Starts off, so finding it active later shows that the opening menu switched it on.
      extra.SetActive(false);
      pm.children.emplace_back(&extra);
      pause_ = &pause;
      pm_ = &pm;
      extra_ = &extra;
    });
  }
  eng::Ref<eng::Object> pause_, extra_;
  eng::Ref<plovik::PauseMenu> pm_;
};

TEST_F(Pause, OpensWithItsCardsAndFadesOutFromWhereItWas) {
  Build();
  ASSERT_TRUE(pm_);
  EXPECT_FALSE(pause_->ActiveSelf());  // hides itself at creation
  plovik::GameManager::gm->gameMode = plovik::GameManager::GameMode::play;
  plovik::GameManager::gm->TogglePause();
  pause_->SetActive(true);  // the frame's switch does this in a level
  Frames(10);
  EXPECT_TRUE(pm_->showing);
  EXPECT_TRUE(extra_->ActiveSelf());
  EXPECT_TRUE(pm_->tweenPos[1]->playing);
  EXPECT_TRUE(pm_->railTween->playing);
  const float alpha = pm_->cg->Alpha();
  // Ten frames at 2.5 alpha a second give about 0.42. The fade moves although the level is paused.
  EXPECT_NEAR(alpha, 10 * 2.5f / 60, 0.05f);
  EXPECT_TRUE(pm_->cg->interactable);
  plovik::GameManager::gm->TogglePause();
  Frames(1);
  EXPECT_FALSE(pm_->showing);
  // Closing carries on downwards from the alpha reached, without first jumping to full.
  EXPECT_LT(pm_->cg->Alpha(), alpha);
  Frames(20);
  // The object goes inactive only once the fade is over; the Ref stays valid because it is
  // switched off, not destroyed.
  EXPECT_FALSE(pause_->ActiveSelf());
  EXPECT_FALSE(extra_->ActiveSelf());
  EXPECT_FALSE(pm_->cg->interactable);
}

}  // namespace
}  // namespace menustest
