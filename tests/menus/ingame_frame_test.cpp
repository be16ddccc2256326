// The in-game frame: mode groups, the play menu's fast forward, the return
// question and the level information bubble.

#include "engine/ui/text.h"
#include "menus/ig_level_info.h"
#include "menus/in_game_menu.h"
#include "menus/return_panel.h"
#include "menus/ui_vis_mgr.h"
#include "menus_fixture.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "tutorial/gentleman_announcer.h"

namespace menustest {
namespace {

using plovik::GameManager;
using plovik::InGameMenu;
using GM = GameManager::GameMode;

// Drives the in-game frame inside a real level world and checks what the player would see. Each
// level test hands Enter a callback that builds only the objects it needs, then changes the
// GameManager's state directly and steps frames so the components can react. The components are
// reached through static members such as gm, igm and rp, so those are usable only after Enter has
// built the level. Update order matters too, and SetUp fixes it before any world is entered.
class Frame : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The level state first: the menu's ramp runs after its time-scale rule.
    eng::World::SetOrder<GameManager>(-500);
    eng::World::SetOrder<InGameMenu>(1);
  }
  // The orders are set per type, not per world, so they would outlast this test; they go back to 0
  // before the base class tears down.
  void TearDown() override {
    eng::World::SetOrder<GameManager>(0);
    eng::World::SetOrder<InGameMenu>(0);
    MenuTest::TearDown();
  }

  // The words are added only after the level is entered, because AddMenuWords appends to the
  // application object's table and has it read again. The extras must not rely on translated text
  // while they build.
  void Enter(std::function<void(eng::World&)> extras) {
    EnterLevel(1, 1, [extras](eng::World& w, int) { extras(w); });
    AddMenuWords();
  }
  GameManager& Gm() { return *GameManager::gm; }
  float Scale() { return eng::Clock::Get().TimeScale(); }
};

TEST_F(Frame, ModeGroupsAreSwitchedOnButNeverOff) {
  eng::Ref<eng::Object> play, build, pause, idle;
  Enter([&](eng::World& w) {
    auto& mgr = w.Create("Frame").Add<plovik::UIVisMgr>();
    // The groups start switched off, so one found active later was switched on by the manager.
    for (auto* slot : {&play, &build, &pause, &idle}) {
      eng::Object& g = w.Create("Group");
      g.SetActive(false);
      *slot = &g;
    }
    mgr.play = play;
    mgr.build = build;
    mgr.pause = pause;
    mgr.idle = idle;
  });
  Frames(1);
  EXPECT_TRUE(idle->ActiveSelf());
  EXPECT_FALSE(play->ActiveSelf());
  Gm().gameMode = GM::play;
  Frames(1);
  EXPECT_TRUE(play->ActiveSelf());
  EXPECT_TRUE(idle->ActiveSelf());  // groups switch themselves off
  // Switched off by hand while the mode is still play: without the won flag the next frame would
  // switch the group on again.
  play->SetActive(false);
  Gm().won = true;
  Frames(1);
  EXPECT_FALSE(play->ActiveSelf());  // a won level keeps what it has
  Gm().won = false;
  Gm().gameMode = GM::build;
  Frames(1);
  EXPECT_TRUE(build->ActiveSelf());
  Gm().gameMode = GM::pause;
  Frames(1);
  EXPECT_TRUE(pause->ActiveSelf());
}

class FastForward : public Frame {
 protected:
  // Leaves the level in play mode with one frame already run, so a test can call FastForward
  // straight away.
  void Build(bool withDynamicMenu) {
    Enter([withDynamicMenu](eng::World& w) {
      eng::Object& m = w.Create("Menu");
      m.Add<eng::CanvasGroup>();
      m.Add<InGameMenu>();
      if (withDynamicMenu) {
        eng::Object& d = w.Create("DynMenu");
        d.Add<eng::CanvasGroup>();
        d.Add<InGameMenu>().dyn = true;
      }
    });
    Gm().gameMode = GM::play;
    Frames(1);
  }
};

TEST_F(FastForward, ReachesTwoAndAHalfDespiteTheLevelStateRule) {
  Build(false);
  InGameMenu::igm->FastForward();
  Frames(240);
  // The ramp may step slightly past 2.5, so the upper bound leaves it less than 0.1 of overshoot.
  // The way back has to land on 1.
  EXPECT_GE(Scale(), 2.5f);
  EXPECT_LT(Scale(), 2.6f);
  InGameMenu::igm->BackToNormal();
  Frames(240);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// The 120 frames are long enough to tell: without the second menu the scale is above 1.5 by then,
// as the next test asserts.
TEST_F(FastForward, DoesNothingWithADynamicMenu) {
  Build(true);
  InGameMenu::igm->FastForward();
  Frames(120);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(FastForward, EndsWhenPlayEnds) {
  Build(false);
  InGameMenu::igm->FastForward();
  Frames(120);
  // Makes sure the ramp is well under way, or the drop to 0 would say nothing about ending it.
  ASSERT_GT(Scale(), 1.5f);
  Gm().TogglePause();
  Frames(5);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  // Pausing clears the request itself, so resuming returns to normal speed instead of picking up
  // the ramp.
  EXPECT_FALSE(InGameMenu::igm->fastForward);
  Gm().TogglePause();
  Frames(120);
  EXPECT_NEAR(Scale(), 1.0f, 1e-5);
}

TEST_F(Frame, TheMenuFadesOutOfPlayAndSwitchesItselfOff) {
  Enter([](eng::World& w) {
    eng::Object& m = w.Create("Menu");
    m.Add<eng::CanvasGroup>();
    m.Add<InGameMenu>();
  });
  InGameMenu* menu = InGameMenu::igm.Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_FLOAT_EQ(menu->cg->Alpha(), 0.0f);  // reached through the overlay
  Gm().gameMode = GM::play;
  Frames(40);
  EXPECT_FLOAT_EQ(menu->cg->Alpha(), 1.0f);
  EXPECT_TRUE(menu->cg->interactable);
  Gm().gameMode = GM::build;
  Frames(40);
  EXPECT_FALSE(menu->GetObject().ActiveSelf());
}

// The two directions differ: Show fades the panel in over frames, while KeepPlaying has it at zero
// alpha after a single frame.
TEST_F(Frame, KeepPlayingHidesTheQuestionAtOnce) {
  Enter([](eng::World& w) {
    eng::Object& q = w.Create("Question");
    q.Add<eng::CanvasGroup>().SetAlpha(0);
    q.Add<plovik::ReturnPanel>();
  });
  auto& rp = *plovik::ReturnPanel::rp;
  Gm().gameMode = GM::play;
  rp.Show();
  // Input is accepted from the call itself, before any frame has raised the alpha.
  EXPECT_TRUE(rp.cg->interactable);
  Frames(60);
  EXPECT_FLOAT_EQ(rp.cg->Alpha(), 1.0f);
  rp.KeepPlaying();
  Frames(1);
  EXPECT_FLOAT_EQ(rp.cg->Alpha(), 0.0f);
  EXPECT_FALSE(rp.cg->interactable);
  EXPECT_EQ(Gm().gameMode, GM::play);
  rp.Show();
  rp.ReturnToBuild();
  // The mode changes inside the call and becomes idle, not build; the panel stops catching clicks
  // a frame later.
  EXPECT_EQ(Gm().gameMode, GM::idle);
  Frames(1);
  EXPECT_FALSE(rp.cg->blocksRaycasts);
}

// A dot goes before the last three digits, so 1500 gives 1.500$. Three digits or fewer stay plain,
// and so does the seven-digit 1000000.
TEST(LevelInfoMoney, GroupsOnlyFourToSixDigits) {
  using plovik::IGLevelInfo;
  EXPECT_EQ(IGLevelInfo::FormatMoney(0), "0$");
  EXPECT_EQ(IGLevelInfo::FormatMoney(999), "999$");
  EXPECT_EQ(IGLevelInfo::FormatMoney(1500), "1.500$");
  EXPECT_EQ(IGLevelInfo::FormatMoney(12345), "12.345$");
  EXPECT_EQ(IGLevelInfo::FormatMoney(200000), "200.000$");
  EXPECT_EQ(IGLevelInfo::FormatMoney(1000000), "1000000$");
}

class LevelInfo : public Frame {
 protected:
  // The bubble starts invisible, which holds the count back until a test raises its alpha. The
  // announcer is needed because the info hands over to it at the end.
  void Build() {
    Enter([this](eng::World& w) {
      eng::Object& host = w.Create("Host");
      host.Add<eng::CanvasGroup>();
      host.Add<plovik::GentlemanAnnouncer>();
      eng::Object& bubble = w.Create("Bubble");
      auto& g = bubble.Add<eng::CanvasGroup>();
      g.SetAlpha(0);
      eng::Object& info = w.Create("Info");
      auto& li = info.Add<plovik::IGLevelInfo>();
      li.bubble = &g;
      li.sm = &info.Add<eng::Text>();
      bubble_ = &g;
      info_ = &li;
      text_ = li.sm;
    });
  }
  eng::Ref<eng::CanvasGroup> bubble_;
  eng::Ref<plovik::IGLevelInfo> info_;
  eng::Ref<eng::Text> text_;
};

TEST_F(LevelInfo, CountsToTheGoalThenHandsOver) {
  Build();
  Gm().goalMoney = 200000;
  Frames(1);
  // The table entry "Earn NEWLINE$$$" supplies this text: NEWLINE becomes the line break and $$$
  // the amount, here still the placeholder.
  EXPECT_EQ(text_->text, "Earn \n000,00$");
  Frames(60);
  EXPECT_EQ(text_->text, "Earn \n000,00$");  // waits for the bubble
  bubble_->SetAlpha(1);
  Frames(60);  // the bubble's first second
  EXPECT_EQ(info_->current, 0);
  ASSERT_GT(FramesUntil([&] { return text_->text == "Earn \n200.000$"; }, 200), 0);
  EXPECT_GT(text_->color.y, text_->color.x);  // green
  EXPECT_FALSE(plovik::GentlemanAnnouncer::ge->startDone);
  // About 1.6 s: the finished amount stays readable for a while before the info goes and the
  // announcer may start.
  Frames(95);
  EXPECT_FALSE(info_);  // removed itself
  EXPECT_TRUE(plovik::GentlemanAnnouncer::ge->startDone);
}

TEST_F(LevelInfo, ABestMoneyIsTheTarget) {
  // Stored before the level is built, so the info finds a best result for level 1 and uses the
  // "Beat" wording with that amount instead of the goal.
  Store().SetInt("L1", 123456);
  Build();
  bubble_->SetAlpha(1);
  ASSERT_GT(FramesUntil([&] { return text_->text == "Beat \n123.456$"; }, 400), 0);
}

}  // namespace
}  // namespace menustest

namespace menustest {
namespace {

TEST_F(Frame, NextTrainStartsAtTheSecondAndWrapsAsTrainsLeave) {
  std::vector<eng::Ref<plovik::Loco>> locos;
  Enter([&](eng::World& w) {
    w.Create("Trains").Add<plovik::TrainManager>();
    eng::Object& m = w.Create("Menu");
    m.Add<eng::CanvasGroup>();
    m.Add<InGameMenu>();
  });
  for (int i = 0; i < 3; ++i) locos.emplace_back(&World().Create("Train").Add<plovik::Loco>());
  plovik::TrainManager::tm->locos = locos;
  InGameMenu& menu = *InGameMenu::igm;
  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    menu.JumpToNextTrain();
    // Turns the current train back into its list position. The index moves on before it is used,
    // so from 0 the jumps give 1, 2, 0 and 1.
    for (int j = 0; j < 3; ++j)
      if (plovik::TrainManager::tm->currentLoco == locos[static_cast<std::size_t>(j)]) visited.push_back(j);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_TRUE(locos[1]->selected);  // already selected: brought into view, not let go
  menu.JumpToNextTrain();           // index 2
  // Only the manager's list is meant to shrink; the local vector keeps its three slots, so
  // locos[0] still names the first train.
  World().DestroyImmediate(locos[2]->GetObject());
  World().DestroyImmediate(locos[1]->GetObject());
  menu.JumpToNextTrain();  // the index lies past the end now
  EXPECT_EQ(plovik::TrainManager::tm->currentLoco, locos[0]);
}

}  // namespace
}  // namespace menustest
