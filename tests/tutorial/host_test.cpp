// The host: his drop-in and exit, the typewriter and the talk overlay, and
// comic strips.

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "toolkit/cg_menu.h"
#include "tutorial/cv_comic.h"
#include "tutorial/text_writer.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_gent.h"

#include <gtest/gtest.h>

#include <memory>

namespace tutorialtest {
namespace {

using plovik::CVComic;
using plovik::TextWriter;
using plovik::TheGent;
using plovik::TutorialGent;

class HostTest : public ::testing::Test {
 protected:
  // The clock is one shared object that outlives a test, so it is reset at both ends; a time scale
  // of 0 left by one test would otherwise reach the next.
  void SetUp() override {
    eng::Clock::Get().Reset();
    world_ = std::make_unique<eng::World>();
  }
  void TearDown() override {
    world_.reset();
    eng::Clock::Get().Reset();
  }
  // The clock moves on before the world runs, so components see the new time within the same
  // frame. At the default step 60 frames make one second.
  void Frames(int n, double step = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      eng::Clock::Get().BeginFrame(step);
      world_->RunFrame();
    }
  }
  // The frame runs before the check, so the result is at least 1 even if pred holds already, and
  // -1 when max frames pass without success. Tests that divide it by 60 still fail on -1, which
  // lies outside their ranges.
  template <class P>
  int FramesUntil(P pred, int max = 2000) {
    for (int i = 1; i <= max; ++i) {
      Frames(1);
      if (pred()) return i;
    }
    return -1;
  }
  eng::World& W() { return *world_; }
  std::unique_ptr<eng::World> world_;
};

// --- the host -------------------------------------------------------------

class Gent : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    eng::Object& o = W().Create("Gent");
    gent_ = &o.Add<TheGent>();
    eng::Object& b = W().Create("Bubble", &o.GetTransform());
    bubble_ = &b.Add<eng::CanvasGroup>();
    bubble_->SetAlpha(0);
    gent_->bubble = bubble_;
  }
  eng::Ref<TheGent> gent_;
  eng::Ref<eng::CanvasGroup> bubble_;
};

TEST_F(Gent, ComesInAfterTheDropAndTheBubbleFade) {
  gent_->Appear();
  EXPECT_TRUE(gent_->appearing);
  // The two parts make 2.63 s, or 158 frames; the tolerance of 0.05 s is three frames either way.
  const int frames = FramesUntil([&] { return gent_->visible; });
  // 2.3 s drop-in, then the bubble at 3 alpha a second.
  EXPECT_NEAR(frames / 60.0, 2.3 + 1.0 / 3, 0.05);
  EXPECT_FALSE(gent_->appearing);
  gent_->Disappear();
  EXPECT_TRUE(gent_->disappearing);
  ASSERT_GT(FramesUntil([&] { return !gent_->disappearing; }), 0);
  EXPECT_FALSE(gent_->visible);
  EXPECT_FLOAT_EQ(bubble_->Alpha(), 0.0f);
}

// He is sent away one second into the 2.3 s drop-in. The five seconds that follow are longer than
// the whole entrance, so one still running after Disappear would have made him visible by the
// check.
TEST_F(Gent, SentAwayDuringTheDropInHeStaysAway) {
  gent_->Appear();
  Frames(60);
  gent_->Disappear();
  EXPECT_FALSE(gent_->appearing);
  Frames(60 * 5);
  EXPECT_FALSE(gent_->visible);
  EXPECT_FALSE(bubble_->blocksRaycasts);
  EXPECT_FALSE(bubble_->interactable);
}

TEST_F(Gent, DisappearDoesNothingWhenHeIsAway) {
  gent_->Disappear();
  EXPECT_FALSE(gent_->disappearing);
}

// Game time stands still while the frames still carry real time: after 50 frames, 0.83 s, he
// laughs on, and after 65, 1.08 s, he has stopped.
TEST_F(Gent, LaughsForTheTimeAskedOnRealTime) {
  eng::Object& b = W().Create("Beard");
  auto& beard = b.Add<eng::Animator>();
  gent_->beard = &beard;
  eng::Clock::Get().SetTimeScale(0);
  gent_->Laugh(1.0f);
  EXPECT_TRUE(gent_->Laughing());
  Frames(50);
  EXPECT_TRUE(gent_->Laughing());
  Frames(15);
  EXPECT_FALSE(gent_->Laughing());
}

// --- typewriter and talk overlay -----------------------------------------

class Talk : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    eng::Object& g = W().Create("Gent");
    gent_ = &g.Add<TheGent>();
    eng::Object& gb = W().Create("GentBubble", &g.GetTransform());
    gent_->bubble = &gb.Add<eng::CanvasGroup>();

    eng::Object& overlay = W().Create("Talk");
    overlay.Add<eng::CanvasGroup>().SetAlpha(0);
    auto& global = overlay.Add<plovik::CGMenu>();
    eng::Object& bubble = W().Create("Bubble", &overlay.GetTransform());
    bubble.Add<eng::CanvasGroup>().SetAlpha(0);
    auto& bubbleMenu = bubble.Add<plovik::CGMenu>();
    eng::Object& text = W().Create("Text", &bubble.GetTransform());
    text_ = &text.Add<eng::Text>();
    writer_ = &text.Add<TextWriter>();
    text.SetActive(false);  // the writer starts switched off
    tg_ = &overlay.Add<TutorialGent>();
    tg_->global = &global;
    tg_->bubble = &bubbleMenu;
    // Counts finished talks. A test that puts its own function in tc no longer moves ended_.
    tg_->tc = [this] { ++ended_; };
  }
  eng::Ref<TheGent> gent_;
  eng::Ref<TutorialGent> tg_;
  eng::Ref<TextWriter> writer_;
  eng::Ref<eng::Text> text_;
  int ended_ = 0;
};

TEST_F(Talk, TypesTenLettersASecondAlsoWhileTimeStands) {
  eng::Clock::Get().SetTimeScale(0);
  tg_->ShowText("Twenty letters here.", false);
  EXPECT_TRUE(tg_->visible);
  EXPECT_TRUE(writer_->GetObject().ActiveSelf());
  // The text has 20 letters, so at one every 7th frame it is complete after about 140 frames, 2.33
  // s.
  const int frames = FramesUntil([&] { return text_->text == "Twenty letters here."; });
  EXPECT_GE(frames / 60.0, 2.0);
  EXPECT_LT(frames / 60.0, 2.4);  // a letter after more than 0.1 s: every 7th frame
}

// In UTF-8 ü and ß take two bytes each, so the word has 5 letters but 7 bytes, and typing by bytes
// would show broken letters. A text is recorded only when it differs from the last one, which
// leaves one entry per letter.
TEST_F(Talk, LettersNotBytes) {
  tg_->ShowText("Grüße", false);
  Frames(1);
  std::vector<std::string> seen;
  for (int i = 0; i < 60 && text_->text != "Grüße"; ++i) {
    Frames(1);
    if (!text_->text.empty() && (seen.empty() || seen.back() != text_->text)) seen.push_back(text_->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"G", "Gr", "Grü", "Grüß", "Grüße"}));
}

// At frame 10, 0.17 s, the tap comes too early. At frame 40, 0.67 s, the 29 letters are still
// being typed, so the first tap completes the text and the second closes it; the half second does
// not start again between them.
TEST_F(Talk, TapsCompleteThenCloseAndTheCallbackRunsOnce) {
  tg_->ShowText("A message long enough to tap.", false);
  Frames(10);
  writer_->Continue();  // within 0.5 s: ignored
  EXPECT_NE(text_->text, "A message long enough to tap.");
  Frames(30);
  writer_->Continue();
  EXPECT_EQ(text_->text, "A message long enough to tap.");
  writer_->Continue();
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(tg_->visible);
  Frames(60);
  writer_->Continue();
  EXPECT_EQ(ended_, 1);
}

TEST_F(Talk, QueuedMessagesFollowInTurnAndAReplacementCutsIn) {
  tg_->dontOverride = true;
  tg_->ShowText("one", false);
  tg_->ShowText("two", false);
  ASSERT_GT(FramesUntil([&] { return text_->text == "one"; }), 0);
  Frames(31);
  writer_->Continue();
  ASSERT_GT(FramesUntil([&] { return text_->text == "two"; }), 0);
  // The callback belongs to the talk and not to a single message: closing "one" while "two" is
  // queued must not run it.
  EXPECT_EQ(ended_, 0);
  tg_->dontOverride = false;
  tg_->ShowText("three", false);
  ASSERT_GT(FramesUntil([&] { return text_->text == "three"; }), 0);
  EXPECT_EQ(writer_->Queued(), 0u);
}

TEST_F(Talk, WithoutTapsAMessageStaysItsShowTime) {
  writer_->onlyOnTap = false;
  tg_->ShowText("hi", false);
  ASSERT_GT(FramesUntil([&] { return text_->text == "hi"; }), 0);
  // Counting starts once the last letter stands, so the show time excludes the typing. The
  // override further down holds for one talk.
  const int frames = FramesUntil([&] { return ended_ == 1; }, 400);
  EXPECT_NEAR(frames / 60.0, 3.0, 0.05);  // the original show time
  tg_->OverrideShowTime(1);
  tg_->ShowText("ho", false);
  ASSERT_GT(FramesUntil([&] { return text_->text == "ho"; }), 0);
  EXPECT_NEAR(FramesUntil([&] { return ended_ == 2; }, 400) / 60.0, 1.0, 0.05);
  EXPECT_FLOAT_EQ(writer_->showTime, 3.0f);  // back after the talk
}

TEST_F(Talk, ACallbackThatStartsANewTalkIsSafe) {
  int again = 0;
  tg_->tc = [&] {
    ++again;
    // This empties the stored function while its body is still running, and the next line needs
    // what it captured. TutorialGent therefore has to call it in a way that keeps it alive, such
    // as from a copy.
    tg_->tc = nullptr;
    tg_->ShowText("next", false);
  };
  tg_->ShowText("first", false);
  ASSERT_GT(FramesUntil([&] { return text_->text == "first"; }), 0);
  Frames(31);
  writer_->Continue();
  EXPECT_EQ(again, 1);
  // Closing the first talk must not hide the overlay its callback has just opened again.
  EXPECT_TRUE(tg_->visible);
  ASSERT_GT(FramesUntil([&] { return text_->text == "next"; }), 0);
}

// --- comics ---------------------------------------------------------------

class Comic : public HostTest {
 protected:
  // The object stays off while panels, button and tuning are put in place, so that the strip is
  // complete when SetActive switches it on and starts it.
  CVComic& Build(int panels, std::function<void(CVComic&)> tune = {}) {
    eng::Object& o = W().Create("Comic");
    o.SetActive(false);
    auto& c = o.Add<CVComic>();
    for (int i = 0; i < panels; ++i) {
      eng::Object& p = W().Create("Panel", &o.GetTransform());
      c.cgs.emplace_back(&p.Add<eng::CanvasGroup>());
    }
    eng::Object& r = W().Create("Replay", &o.GetTransform());
    c.replayButton = &r.Add<eng::Button>();
    if (tune) tune(c);
    o.SetActive(true);
    comic_ = &c;
    return c;
  }
  float Alpha(int i) { return comic_->cgs[static_cast<std::size_t>(i)]->Alpha(); }
  eng::Ref<CVComic> comic_;
};

TEST_F(Comic, HoldsItsLastPanelAndOffersAReplay) {
  CVComic& c = Build(3, [](CVComic& c) { c.stayWhenDone = true; });
  EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
  EXPECT_FALSE(c.replayButton->interactable);
  Frames(60 * 10);  // 3 x (1 s fade + 2 s shown)
  EXPECT_TRUE(c.done);
  EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
  EXPECT_TRUE(c.replayButton->interactable);
  EXPECT_TRUE(c.GetObject().ActiveSelf());
  c.Play(false);
  EXPECT_FALSE(c.replayButton->interactable);
  EXPECT_FLOAT_EQ(Alpha(2), 0.0f);
  // Half of the 1 s fade has passed, so the first panel stands near 0.5.
  Frames(30);
  EXPECT_GT(Alpha(0), 0.4f);
}

// One panel takes 3 s. At 3.17 s the strip is done yet still active; 305 frames later, another
// 5.08 s, it must be off.
TEST_F(Comic, AStripThatDoesNotStaySwitchesItselfOff) {
  CVComic& c = Build(1);
  Frames(60 * 3 + 10);
  EXPECT_TRUE(c.done);
  EXPECT_TRUE(c.GetObject().ActiveSelf());
  Frames(60 * 5 + 5);
  EXPECT_FALSE(c.GetObject().ActiveSelf());
}

// Ten frames into the second round a panel fading in from nothing would stand near 0.17, so an
// alpha of 1 shows that it was kept.
TEST_F(Comic, ACycleKeepsThePanelItStartsFrom) {
  Build(2, [](CVComic& c) { c.cycle = true; });
  Frames(60 * 6 + 10);  // both shown, started over
  EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(1), 0.0f);
}

// The 2 s at time scale 0 must not count. The 1.5 s after them cover the 1 s delay and half the
// fade, which leaves alpha near 0.5.
TEST_F(Comic, AStartDelayWaitsForGameTime) {
  Build(1, [](CVComic& c) { c.startDelay = 1; });
  eng::Clock::Get().SetTimeScale(0);
  Frames(120);
  EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
  eng::Clock::Get().SetTimeScale(1);
  Frames(90);
  EXPECT_GT(Alpha(0), 0.3f);
}

// The check comes at 250 frames, 4.17 s. The second panel began at 3 s and has finished its 1 s
// fade, so the first must be gone and no longer catch taps.
TEST_F(Comic, HideOldPanelsFadeAsTheNextComes) {
  Build(2, [](CVComic& c) { c.hideOldCGs = true; });
  Frames(60 * 3 + 70);
  EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
  EXPECT_FALSE(comic_->cgs[0]->blocksRaycasts);
  EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
}

}  // namespace
}  // namespace tutorialtest
