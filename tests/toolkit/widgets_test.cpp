/*
 * Exercises small interface components: localized text, a row sorter, step animations, a screen
 * fade, a zoom-driven scaler and a drifting element. Each test builds its own objects and runs
 * enough frames for the effect to finish or come to rest. The screen fade is the exception, since
 * it advances by GUI passes instead of frames. Where a component takes its values from another
 * object, such as the camera or the localization, that object is set up in the same test.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/localization.h"
#include "shell/major_tom.h"
#include "toolkit/dynamic_sorter.h"
#include "toolkit/fade.h"
#include "toolkit/go_anim.h"
#include "toolkit/int_text.h"
#include "toolkit/object_scaler.h"
#include "toolkit/tween_float.h"
#include "toolkit_fixture.h"

namespace {

class WidgetTest : public ToolkitTest {};

TEST_F(WidgetTest, IntTextFillsLineFeedsAndRemovesItselfUnlessKept) {
  eng::Object& app = world_.Create("app");
  auto& mt = app.Add<plovik::MajorTom>();
  mt.SetEnabled(false);
  // Uses a Localization that is already on the object and adds one only if there is none, so there
  // are never two.
  auto* existing = app.Get<plovik::Localization>();
  auto& loc = existing ? *existing : app.Add<plovik::Localization>();
  auto& phrase = loc.AddPhrase("two");
  // AddTranslation returns the index of the new entry, which is why it is used as a subscript.
  phrase.translations[phrase.AddTranslation("en")].text = "first NEWLINE second NEWLINE third";
  loc.SetCurrentLanguage("en");

  eng::Object& once = world_.Create("once");
  auto& t1 = once.Add<eng::Text>();
  once.Add<plovik::IntText>().key = "two";
  eng::Object& kept = world_.Create("kept");
  auto& t2 = kept.Add<eng::Text>();
  auto& keep = kept.Add<plovik::IntText>();
  keep.key = "two";
  keep.keep = true;
  eng::Object& missing = world_.Create("missing");
  auto& t3 = missing.Add<eng::Text>();
  t3.text = "as authored";
  missing.Add<plovik::IntText>().key = "nope";
  Step();
  Step();
  EXPECT_EQ(t1.text, "first \n second \n third");
  EXPECT_EQ(once.Get<plovik::IntText>(), nullptr);
  EXPECT_NE(kept.Get<plovik::IntText>(), nullptr);
  EXPECT_EQ(t3.text, "as authored");
  EXPECT_NE(missing.Get<plovik::IntText>(), nullptr);  // tries again later
  // Only the stored phrase changes here. The kept component refills its text when SetTextExternal
  // is called, with no frame in between.
  phrase.translations[0].text = "changed";
  keep.SetTextExternal();
  EXPECT_EQ(t2.text, "changed");
}

TEST_F(WidgetTest, SorterLinesUpARowOfElements) {
  using S = plovik::DynamicSorter;
  struct Case {
    S::HorizontalDirection dir;
    float x[3];
  };
  // Each item has 5 units on either side: the first spans 5 to 105 with its centre at 55, the
  // second 110 to 160 with 135, the third 165 to 185 with 175. Center moves them all left by half
  // of 185: 55 - 92.5 = -37.5.
  const Case cases[] = {{S::HorizontalDirection::LeftToRight, {55, 135, 175}},
                        {S::HorizontalDirection::Center, {-37.5f, 42.5f, 82.5f}}};
  struct Row {
    S* sorter;
    std::vector<eng::RectTransform*> rects;
  };
  std::vector<Row> rows;
  for (const Case& c : cases) {
    eng::Object& row = world_.Create("row");
    row.Add<eng::RectTransform>();
    Row r;
    for (float w : {100.0f, 50.0f, 20.0f}) {
      // Children are created in the order they should stand, and before the sorter is added to the
      // row.
      auto& item = world_.Create("item", &row.GetTransform()).Add<eng::RectTransform>();
      item.sizeDelta = {w, 30};
      r.rects.push_back(&item);
    }
    r.sorter = &row.Add<S>();
    r.sorter->horizontalDir = c.dir;
    rows.push_back(r);
  }
  Run(400);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(rows[k].sorter->calcAnchoredPositions[i].x, cases[k].x[i]) << k << " " << i;
      // The eased move is rounded to 0.1 each frame, so at 60 frames a second
      // it comes to rest within 1.5 units of its target.
      EXPECT_NEAR(rows[k].rects[i]->AnchoredPosition().x, cases[k].x[i], 1.5f) << k << " " << i;
      EXPECT_EQ(rows[k].rects[i]->AnchoredPosition().y, 0);
    }
  }
}

TEST_F(WidgetTest, CyclingStepAnimationBuildsUpAgain) {
  eng::Object& anim = world_.Create("comic");
  eng::Object* steps[3];
  for (auto*& s : steps) s = &world_.Create("step", &anim.GetTransform());
  auto& g = anim.Add<plovik::GOAnim>();
  g.cycle = true;
  g.showTime = 0.5f;
  Step();
  Step();
  EXPECT_TRUE(steps[0]->ActiveSelf());
  EXPECT_FALSE(steps[1]->ActiveSelf());
  // A step lasts 30 frames, so 33 frames in the second is showing; the 62 frames run below carry
  // on past the end of the third at about 90.
  Run(31);
  EXPECT_TRUE(steps[1]->ActiveSelf());
  EXPECT_TRUE(steps[0]->ActiveSelf());  // old steps stay without hideOldsteps
  Run(62);
  // After the third step's time: back to the first, the others blank.
  EXPECT_TRUE(steps[0]->ActiveSelf());
  EXPECT_FALSE(steps[1]->ActiveSelf());
  EXPECT_FALSE(steps[2]->ActiveSelf());
}

TEST_F(WidgetTest, StepAnimationSwitchesItselfOffAfterTheEnd) {
  eng::Object& anim = world_.Create("comic");
  world_.Create("only", &anim.GetTransform());
  auto& g = anim.Add<plovik::GOAnim>();
  g.showTime = 0.5f;
  g.endShowTime = 1;
  // The only step ends after about 30 frames and sets done. The end time adds 60 more, so the
  // object is still active at 40 frames and off by 105.
  Run(40);
  EXPECT_TRUE(g.done);
  EXPECT_TRUE(anim.ActiveSelf());
  Run(65);
  EXPECT_FALSE(anim.ActiveSelf());
}

TEST_F(WidgetTest, ScreenFadeRevealsInAboutSixtySevenPasses) {
  auto& f = world_.Create("fade").Add<plovik::Fade>();
  Step();
  int passes = 0;
  while (!f.fadedIn && passes < 500) {
    // No Step runs in this loop, so the fade has to advance on GUI passes alone, by about 1/67
    // each.
    world_.RunGuiPass();
    ++passes;
  }
  EXPECT_NEAR(passes, 67, 1);
  EXPECT_EQ(f.fadeVal, 0);
  f.FadeOut();
  // More passes than the fade needs, which also shows that the value stops at exactly 1.
  for (int i = 0; i < 100; ++i) world_.RunGuiPass();
  EXPECT_TRUE(f.fadedOut);
  EXPECT_EQ(f.fadeVal, 1);
}

TEST_F(WidgetTest, ObjectScalerFollowsTheZoomWithinItsLimits) {
  // Held by pointer so that it can end before the loop while camObj, cam and scaler stay in scope.
  // Creation then runs with both the camera and the marker present.
  eng::World::Assembly* assembly = new eng::World::Assembly(world_);
  eng::Object& camObj = world_.Create("camera");
  auto& cam = camObj.Add<eng::Camera>();
  auto& scaler = world_.Create("marker").Add<plovik::ObjectScaler>();
  delete assembly;
  // The scale grows evenly from 1 at size 30 to 2 at size 150: at 90 it is 1 + 60/120 = 1.5.
  for (auto [size, scale] : {std::pair{30.0f, 1.0f}, {150.0f, 2.0f}, {90.0f, 1.5f}}) {
    cam.orthographicSize = size;
    Step();
    EXPECT_FLOAT_EQ(scaler.GetTransform().LocalScale().x, scale) << size;
  }
}

TEST_F(WidgetTest, ReactivatedFloatEasesIntoItsDrift) {
  eng::Object& holder = world_.Create("holder");
  holder.Add<eng::RectTransform>();
  auto& f = holder.Add<plovik::TweenFloat>();
  Run(10);
  EXPECT_EQ(f.enableDelay, 1);
  holder.SetActive(false);
  // Reactivation resets the delay at once. It then climbs by 1/360 a frame and is back at 1 after
  // six seconds.
  holder.SetActive(true);
  EXPECT_EQ(f.enableDelay, 0);
  Step();
  EXPECT_NEAR(f.enableDelay, 1.0f / 360, 1e-5);
  Run(360);
  EXPECT_EQ(f.enableDelay, 1);
  glm::vec2 p = holder.Get<eng::RectTransform>()->AnchoredPosition();
  EXPECT_LE(glm::length(p), f.maxOffsetDist * 1.5f);  // drifting about its place
}

}  // namespace
