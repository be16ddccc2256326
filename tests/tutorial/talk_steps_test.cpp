// Steps led by the host's talk, on the real talk overlay and typewriter: a
// talk step ends with its last text, a series of texts runs in turn, and the
// next step takes the callback over.

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/localization.h"
#include "toolkit/cg_menu.h"
#include "tutorial/text_writer.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/twc_ambient_text.h"
#include "tutorial/twc_money.h"
#include "tutorial/twc_rp_menu.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

using namespace plovik;

class TalkSteps : public TutorialLevel {
 protected:
  void SetUp() override {
    TutorialLevel::SetUp();
    eng::Object& app = W().Create("App");
    auto& loc = app.Add<Localization>();
    for (const char* key : {"a", "b", "c", "m0", "m1", "m2"}) {
      Localization::Phrase& p = loc.AddPhrase(key);
      p.translations[p.AddTranslation("English")].text = std::string("Text ") + key + ".";
    }
    loc.SetCurrentLanguage("English");
    app.Add<MajorTom>();
    eng::Object& g = W().Create("Gent");
    g.Add<TheGent>().bubble = &W().Create("GentBubble", &g.GetTransform()).Add<eng::CanvasGroup>();
    eng::Object& overlay = W().Create("Talk");
    overlay.Add<eng::CanvasGroup>().SetAlpha(0);
    auto& global = overlay.Add<CGMenu>();
    eng::Object& bubble = W().Create("Bubble", &overlay.GetTransform());
    bubble.Add<eng::CanvasGroup>().SetAlpha(0);
    auto& bubbleMenu = bubble.Add<CGMenu>();
    eng::Object& text = W().Create("Text", &bubble.GetTransform());
    text.Add<eng::Text>();
    writer = &text.Add<TextWriter>();
    text.SetActive(false);
    auto& tg = overlay.Add<TutorialGent>();
    tg.global = &global;
    tg.bubble = &bubbleMenu;
  }
  /// Waits past the ignored first half second, then completes and closes the
  /// running message.
  void CloseMessage() {
    Frames(40);
    TextWriter::tw->Continue();
    TextWriter::tw->Continue();
    Frames(1);
  }
  eng::Ref<TextWriter> writer;
};

TEST_F(TalkSteps, ATalkStepEndsWithItsLastTextAndATextSeriesRunsInTurn) {
  auto& tm = Driver({[](eng::Object& s) {
                       s.Add<TWC_AmbientText>().textId = {"a", "b", "c"};
                     },
                     [](eng::Object& s) {
                       s.Add<TWC_RPMenu>().textIDs = {"m0", "m1", "m2"};
                     },
                     [](eng::Object& s) { s.Add<TWC_Money>(); }});
  ASSERT_GT(FramesUntil([&] { return tm.debugTrigger; }), 0);
  ASSERT_TRUE(TutorialGent::tg->visible);
  for (int i = 0; i < 2; ++i) {
    CloseMessage();
    EXPECT_EQ(tm.currentStepID, 0) << "after text " << i;
  }
  CloseMessage();
  Frames(1);
  EXPECT_EQ(tm.currentStepID, 1);

  // The series: each closed text brings the next one, until the last.
  for (int i = 0; i < 2; ++i) {
    CloseMessage();
    EXPECT_EQ(tm.currentStepID, 1) << "after series text " << i;
    EXPECT_TRUE(TutorialGent::tg->visible);
  }
  CloseMessage();
  Frames(1);
  EXPECT_EQ(tm.currentStepID, 2);
  EXPECT_FALSE(TutorialGent::tg->tc) << "the series empties its callback when left";
}

}  // namespace
}  // namespace tutorialtest
