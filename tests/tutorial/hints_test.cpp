// The finger hint: a tap hint's markers and press, an interruption that hides
// it and starts it over, and the finger coming from another side near the
// edges.

#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/tween_pos.h"
#include "tutorial/t_move_ui.h"
#include "tutorial_fixture.h"

namespace tutorialtest {
namespace {

using plovik::GameManager;
using plovik::T_Move_UI;

// Builds the hint's four images on a 1000 by 500 screen. Finger and tap images hang under one
// parent, so moving, turning or mirroring that parent carries both along.
class FingerHint : public TutorialLevel {
 protected:
  void SetUp() override {
    TutorialLevel::SetUp();
    screen_ = eng::Camera::ScreenSize();
    eng::Camera::SetScreenSize({1000, 500});
    // Lets the hint come to life with its image references already set.
    eng::World::Assembly assembly(W());
    eng::Object& root = W().Create("Hints");
    hint = &root.Add<T_Move_UI>();
    hint->start = &Img("start", root);
    hint->end = &Img("end", root);
    eng::Object& parent = W().Create("fingerParent", &root.GetTransform());
    parent.Add<eng::RectTransform>();
    parent.Add<plovik::TweenPos>();
    fingerParent = parent;
    hint->finger = &Img("finger", parent);
    hint->tap = &Img("tap", parent);
  }
  void TearDown() override {
    TutorialLevel::TearDown();
    // The screen size is shared by the whole program, so the saved value is put back for the tests
    // that follow.
    eng::Camera::SetScreenSize(screen_);
  }
  eng::Image& Img(const char* name, eng::Object& parent) {
    eng::Object& o = W().Create(name, &parent.GetTransform());
    o.Add<eng::RectTransform>();
    auto& img = o.Add<eng::Image>();
    // The markers show progress through their fill amount, which needs the filled image type.
    img.type = eng::ImageType::Filled;
    return img;
  }
  eng::Object& Button(glm::vec2 at) {
    eng::Object& b = W().Create("button");
    b.Add<eng::RectTransform>();
    b.GetTransform().SetPosition({at, 0});
    return b;
  }
  bool On(const eng::Ref<eng::Image>& i) { return i->GetObject().ActiveSelf(); }
  eng::Ref<T_Move_UI> hint;
  eng::Ref<eng::Object> fingerParent;
  glm::ivec2 screen_{0};
};

TEST_F(FingerHint, ATapHintFillsTheStartMarkerThenPressesBriefly) {
  eng::Object& b = Button({300, 200});
  // The same button as start and end makes this a tap instead of a drag.
  hint->SetUpMove(&b, &b);
  Frames(15);
  EXPECT_TRUE(On(hint->start));
  // 15 frames are 0.25 s; a fill of 0.47 by then means a full marker after about 0.53 s, which
  // agrees with the finger's arrival near 0.55 s.
  EXPECT_NEAR(hint->start->FillAmount(), 0.47f, 0.05f);
  EXPECT_FALSE(On(hint->end));
  const int toFinger = FramesUntil([&] { return On(hint->finger); });
  EXPECT_NEAR((15 + toFinger) / 60.0, 0.55, 0.05);
  EXPECT_TRUE(On(hint->end));
  EXPECT_EQ(hint->end->FillAmount(), 0.0f) << "a tap shows the goal marker unfilled";
  const int toPress = FramesUntil([&] { return On(hint->tap); });
  EXPECT_NEAR(toPress / 60.0, 1.0, 0.1);
  const int pressed = FramesUntil([&] { return !On(hint->tap); });
  EXPECT_LT(pressed / 60.0, 0.25) << "a tap presses for 0.1 s";
  EXPECT_NEAR(glm::distance(glm::vec2(fingerParent->GetTransform().Position()), glm::vec2(300, 200)), 0, 1);
}

TEST_F(FingerHint, APauseHidesItAndItStartsOverAfterwards) {
  eng::Object& a = Button({300, 200});
  eng::Object& b = Button({500, 200});
  hint->SetUpMove(&a, &b);
  // 50 frames are about 0.83 s, past the filling of the start marker, so the hint has reached step
  // 1.
  Frames(50);
  ASSERT_EQ(hint->currentStep, 1);
  gm->gameMode = GameManager::GameMode::pause;
  Frames(1);
  EXPECT_FALSE(On(hint->start));
  EXPECT_FALSE(On(hint->end));
  // The hint is hidden but not stopped, which is why it can resume by itself after the pause.
  EXPECT_TRUE(hint->playing);
  gm->gameMode = GameManager::GameMode::idle;
  Frames(2);
  EXPECT_EQ(hint->currentStep, 0);
  EXPECT_TRUE(On(hint->start));
  EXPECT_LT(hint->start->FillAmount(), 0.1f);
}

TEST_F(FingerHint, NearTheRightEdgeTheFingerComesMirrored) {
  struct Case {
    glm::vec2 at;
    float angle;
    float yScale;
  };
  // Upright at (300, 200); turned by -90 near the top, at y = 400 of 500; turned and also mirrored
  // near the right edge, at x = 800 of 1000. No frame runs in between, so SetUpMove must set the
  // pose at once.
  for (Case c : {Case{{300, 200}, 0, 1}, Case{{300, 400}, -90, 1}, Case{{800, 200}, -90, -1}}) {
    eng::Object& b = Button(c.at);
    hint->SetUpMove(&b, &b);
    const eng::Transform& t = fingerParent->GetTransform();
    float z = t.LocalEulerAngles().z;
    // Angles are read back from 0 to 360, so 270 becomes -90 for the comparison.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, c.angle, 0.01f) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(t.LocalScale().y, c.yScale) << c.at.x << "," << c.at.y;
  }
}

TEST_F(FingerHint, StopHidesEverything) {
  eng::Object& b = Button({300, 200});
  hint->SetUpMove(&b, &b);
  // After 1 s the finger is out but has not pressed yet, so Stop interrupts the hint midway.
  Frames(60);
  hint->Stop();
  EXPECT_FALSE(hint->playing);
  for (auto* i : {&hint->start, &hint->end, &hint->finger, &hint->tap}) EXPECT_FALSE(On(*i));
}

}  // namespace
}  // namespace tutorialtest
