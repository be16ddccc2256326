/*
 * Builds a small screen with the scenes::widgets helpers in a running app, lets frames pass, then
 * checks the laid-out sizes, the click callback and the tint that a button's state puts on its
 * images.
 */
#include "app_fixture.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "scenes/widgets.h"

namespace {

namespace w = scenes::widgets;

class WidgetsTest : public scenetest::AppFixture {};

TEST_F(WidgetsTest, ACardWithButtonsIsTappableAndNothingIsTooSmall) {
  auto& cam = World().Create("Camera").Add<eng::Camera>();
  cam.clearColor = scenes::theme::kPaper;
  eng::Canvas& canvas = w::Canvas(World(), "Canvas");
  eng::Image& card = w::Card(canvas.GetObject(), "Card", {0.5f, 0.5f}, {560, 360});
  w::Label(card.GetObject(), "Title", "Level 1: Country halt", 40, {0.5f, 0.82f}, {500, 60});
  int plays = 0;
  // Asks for a height of only 40; the size check below reads the laid-out rect, so it tests what
  // the helper made of that number against kMinTap.
  eng::Button& play = w::TextButton(card.GetObject(), "Play", "Play", {0.5f, 0.45f}, {260, 40});
  play.onClick.AddListener([&plays] { ++plays; });
  eng::Button& back = w::IconButton(card.GetObject(), "Back", "back", {0.15f, 0.15f}, 48);
  Frames(2);
  EXPECT_GE(play.GetObject().Get<eng::RectTransform>()->Size().y, scenes::theme::kMinTap);
  EXPECT_GE(back.GetObject().Get<eng::RectTransform>()->Size().x, scenes::theme::kMinTap);
  Tap(WindowCentre(play.GetObject()));
  EXPECT_EQ(plays, 1);
  Shot("widgets_card");
}

// A disabled round button greys its icon with its card; a pressed one darkens both.
TEST_F(WidgetsTest, AnIconButtonTintsItsIconWithItsCard) {
  World().Create("Camera").Add<eng::Camera>();
  eng::Canvas& canvas = w::Canvas(World(), "Canvas");
  eng::Button& b = w::IconButton(canvas.GetObject(), "Turn", "restart", {0.5f, 0.5f}, 68);
  auto* card = b.GetObject().Get<eng::Image>();
  auto* icon = b.GetObject().Find("Icon")->Get<eng::Image>();
  b.interactable = false;
  // The tints are read after a frame has run, not straight after interactable changes.
  Frames(1);
  EXPECT_EQ(card->stateTint, b.disabledColor);
  EXPECT_EQ(icon->stateTint, b.disabledColor);
  b.interactable = true;
  Frames(1);
  EXPECT_EQ(icon->stateTint, b.normalColor);
  eng::InputEvent down;
  down.type = eng::InputEventType::FingerDown;
  down.position = WindowCentre(b.GetObject());
  // No finger-up follows, so the button is still held when the pressed tint is read.
  app->Feed(down);
  Frames(2);
  EXPECT_EQ(icon->stateTint, b.pressedColor);
}

}  // namespace
