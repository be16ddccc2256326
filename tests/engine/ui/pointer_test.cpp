/*
 * Checks which element a pointer reaches and when a button reports a press, a release or a click.
 * Buttons append their events to a shared log as "name.event", and tests play a press and a
 * release through the fixture and compare the log. What lies on top is decided by the canvases'
 * sort order and by group flags, both of which the tests change between clicks. Other tests cover
 * disabled or flattened buttons, lost focus and what the input system reports for a finger.
 */
#include "ui_fixture.h"

#include <functional>

namespace {

using eng::InputEventType;
using uitest::UiFixture;
using Log = std::vector<std::string>;

class PointerTest : public UiFixture {};

TEST_F(PointerTest, ClickIsReleaseOverTheSameButton) {
  Log log;
  eng::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.GetObject(), "a", {0.25f, 0.5f}, {200, 100}, &log);
  MakeButton(canvas.GetObject(), "b", {0.75f, 0.5f}, {200, 100}, &log);
  Click({320, 400});
  EXPECT_EQ(log, (Log{"a.press", "a.release", "a.click"}));
  log.clear();
  Click({320, 400}, {960, 400});  // press a, release over b
  Click({640, 700}, {960, 400});  // press nothing, release over b
  // The release goes to the button that was pressed, wherever the pointer is by then; b was never
  // pressed, so it logs nothing from either gesture.
  EXPECT_EQ(log, (Log{"a.press", "a.release"}));
}

TEST_F(PointerTest, GroupWithoutRaycastsLetsTheClickThrough) {
  Log log;
  eng::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.GetObject(), "under", {0.5f, 0.5f}, {200, 100}, &log);
  eng::RectTransform& cover = Element(canvas.GetObject(), "cover", {0.5f, 0.5f}, {600, 600});
  auto& group = cover.GetObject().Add<eng::CanvasGroup>();
  // The flag covers the whole subtree, so the button inside the cover is passed over as well and
  // the click lands on the one beneath.
  group.blocksRaycasts = false;
  MakeButton(cover.GetObject(), "over", {0.5f, 0.5f}, {100, 100}, &log);
  Click({640, 400});
  EXPECT_EQ(log, (Log{"under.press", "under.release", "under.click"}));
  EXPECT_FALSE(ui.IsPointerOverUi({640, 100}));
  log.clear();
  group.blocksRaycasts = true;
  group.interactable = false;  // blocks, but its button does not act
  Click({640, 400});
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ui.IsPointerOverUi({640, 400}));
}

TEST_F(PointerTest, PanelOfAHigherCanvasBlocksTheButtonBeneath) {
  Log log;
  eng::Canvas& low = MakeCanvas(0);
  MakeButton(low.GetObject(), "button", {0.5f, 0.5f}, {200, 100}, &log);
  eng::Canvas& high = MakeCanvas(5);
  // A plain image with no button is enough to stop the click.
  Element(high.GetObject(), "panel", {0.5f, 0.5f}, {400, 400}).GetObject().Add<eng::Image>();
  Click({640, 400});
  EXPECT_TRUE(log.empty());
  // The new order has to count at the next click, with nothing rebuilt by hand.
  high.sortOrder = -1;
  Click({640, 400});
  EXPECT_EQ(log, (Log{"button.press", "button.release", "button.click"}));
}

TEST_F(PointerTest, CanvasesThatComeAndGoBetweenFramesAreSeenAtOnce) {
  Log log;
  eng::Canvas& low = MakeCanvas(0);
  MakeButton(low.GetObject(), "button", {0.5f, 0.5f}, {200, 100}, &log);
  Click({640, 400});
  ASSERT_EQ(log.size(), 3u);
  // A higher canvas made after the interface has been laid out, under a holder.
  eng::Object& holder = world.Create("holder");
  // The canvas hangs below the holder, so switching the holder off must take it out too, though
  // its own flags do not change.
  eng::Object& highObject = world.Create("high", &holder.GetTransform());
  auto& high = highObject.Add<eng::Canvas>();
  high.sortOrder = 5;
  Element(highObject, "panel", {0.5f, 0.5f}, {400, 400}).GetObject().Add<eng::Image>();
  // The panel spans y 200 to 600 and the button only 350 to 450, so this point is over the
  // interface only while the panel is there.
  const glm::vec2 panelOnly{640, 560};
  struct Step {
    const char* what;
    std::function<void()> change;
    bool blocked;
  };
  // The steps run in order on the same objects, each starting from the state the one before left.
  // Destruction comes last because the canvas cannot be used after it.
  const std::vector<Step> steps = {
      {"made", [] {}, true},
      {"holder off", [&] { holder.SetActive(false); }, false},
      {"holder on", [&] { holder.SetActive(true); }, true},
      {"canvas disabled", [&] { high.SetEnabled(false); }, false},
      {"canvas enabled", [&] { high.SetEnabled(true); }, true},
      {"destroyed, not yet freed", [&] { world.Destroy(highObject); }, false},
  };
  for (const Step& step : steps) {
    step.change();
    log.clear();
    Click({640, 400});
    // An empty log means that the panel took the click; otherwise the button beneath logged its
    // three events.
    EXPECT_EQ(log.empty(), step.blocked) << step.what;
    EXPECT_EQ(ui.IsPointerOverUi(panelOnly), step.blocked) << step.what;
  }
}

TEST_F(PointerTest, InputSeesTheInterfaceUnderAFinger) {
  eng::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.GetObject(), "b", {0, 0}, {200, 200});
  Frame();
  std::vector<bool> overUi;
  eng::Tracked owner;
  // Records for each new finger whether it began on the interface; the mouse button counts as a
  // finger here.
  input.OnFingerDown(owner, [&](const eng::Finger& f) { overUi.push_back(f.startedOverUi); });
  Frame({Mouse(InputEventType::MouseDown, {50, 50})});
  Frame({Mouse(InputEventType::MouseUp, {50, 50})});
  Frame({Mouse(InputEventType::MouseDown, {640, 400})});
  // The first press is on the button and the second on empty canvas, which alone does not count as
  // interface.
  EXPECT_EQ(overUi, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, DisabledAndFlattenedButtonsDoNotClick) {
  Log log;
  eng::Canvas& canvas = MakeCanvas();
  eng::Button& b = MakeButton(canvas.GetObject(), "b", {0.5f, 0.5f}, {200, 100}, &log);
  b.interactable = false;
  Click({640, 400});
  EXPECT_TRUE(log.empty());
  // Being disabled also shows: the graphic carries the disabled tint after the frames of the
  // click.
  EXPECT_EQ(b.targetGraphic->stateTint, b.disabledColor);
  b.interactable = true;
  b.GetTransform().SetLocalScale({1, 1, 0});  // a pop tween's z scale of 0
  Click({640, 400});
  // Depth plays no part in hit testing, so the flat z scale still gives press, release and click.
  EXPECT_EQ(log.size(), 3u);
  b.GetTransform().SetLocalScale({0, 1, 1});
  Click({640, 400});
  // With an x scale of 0 the button covers no area, and the count stays at 3.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(PointerTest, FocusLossDuringAPressDoesNotClick) {
  Log log;
  eng::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.GetObject(), "b", {0.5f, 0.5f}, {200, 100}, &log);
  Frame({Mouse(InputEventType::MouseDown, {640, 400})});
  eng::InputEvent lost;
  lost.type = InputEventType::FocusLost;
  Frame({lost});
  // Losing focus ends the press with a release, so the button does not stay held, but it is not
  // taken for a click although the pointer never left.
  EXPECT_EQ(log, (Log{"b.press", "b.release"}));
}

}  // namespace
