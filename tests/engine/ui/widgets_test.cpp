/*
 * Plays mouse and keyboard events against a slider, a text field and a masked scrolling list, then
 * checks their values, what their listeners heard and how the list is clipped. The scroll tests
 * share a list of ten buttons built in SetUp, whose log tells which row got a press, release or
 * click.
 */
#include "ui_fixture.h"

#include <cstring>

namespace {

using eng::InputEventType;
using uitest::UiFixture;

class WidgetsTest : public UiFixture {
 protected:
  eng::InputEvent Typed(const char* utf8) {
    eng::InputEvent e;
    e.type = InputEventType::Text;
    std::strncpy(e.text, utf8, sizeof e.text - 1);
    return e;
  }
  eng::InputEvent Pressed(eng::Key key) {
    eng::InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = key;
    return e;
  }
};

TEST_F(WidgetsTest, SliderDragSnapsToWholeNumbers) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& rt = Element(canvas.GetObject(), "slider", {0, 0}, {400, 64}, {300, 100});  // x 100..500
  rt.GetObject().Add<eng::Image>();
  eng::RectTransform& fill = Element(rt.GetObject(), "fill", {0, 0}, {0, 0});
  auto& slider = rt.GetObject().Add<eng::Slider>();
  slider.maxValue = 8;
  slider.wholeNumbers = true;
  slider.fillRect = &fill;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider.SetValue(5);  // from code, the handler hears it too
  // The track is 400 pixels for 8 units, so 50 pixels make one unit. Pressing at its left end
  // takes the value from 5 to 0, which is the second entry in seen.
  Frame({Mouse(InputEventType::MouseDown, {100, 100})});
  Drag({100, 100}, {270, 100}, 4);  // 3.4 of 8
  EXPECT_EQ(slider.Value(), 3);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 3.0f / 8);
  // The steps reach x 427.5, 585, 742.5 and 900. The last three lie past the right end at 500, so
  // the value stays at 8 and must be reported just once.
  Drag({270, 100}, {900, 100}, 4);  // past the end
  Frame({Mouse(InputEventType::MouseUp, {900, 100})});
  EXPECT_EQ(slider.Value(), 8);
  EXPECT_EQ(seen.front(), 5);
  EXPECT_EQ(seen[1], 0);
  for (float v : seen) EXPECT_EQ(v, std::round(v));
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
  // 2.4 still snaps to 2, but the handler must not hear of it, so the last value seen remains 8.
  slider.SetValueWithoutNotify(2.4f);
  EXPECT_EQ(slider.Value(), 2);
  EXPECT_EQ(seen.back(), 8);
}

TEST_F(WidgetsTest, InputFieldEditsByCodePoint) {
  eng::Canvas& canvas = MakeCanvas();
  eng::RectTransform& rt = Element(canvas.GetObject(), "field", {0.5f, 0.5f}, {400, 64});
  rt.GetObject().Add<eng::Image>();
  auto& text = Element(rt.GetObject(), "text", {0.5f, 0.5f}, {380, 60}).GetObject().Add<eng::Text>();
  auto& hint = Element(rt.GetObject(), "hint", {0.5f, 0.5f}, {380, 60}).GetObject().Add<eng::Text>();
  auto& field = rt.GetObject().Add<eng::InputField>();
  field.textComponent = &text;
  field.placeholder = &hint;
  field.characterLimit = 5;
  std::vector<std::string> submitted, ended;
  field.onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
  field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  Frame({Typed("ignored")});  // nothing selected yet
  EXPECT_EQ(field.GetText(), "");
  Click({640, 400});
  ASSERT_TRUE(field.IsSelected());
  Frame({Typed("Zü"), Typed("日\x01\xff"), Typed("本")});  // a control and a stray byte are dropped
  EXPECT_EQ(field.GetText(), "Zü日本");
  EXPECT_FALSE(hint.Enabled());
  // The first Backspace takes 本, Left puts the caret between ü and 日, and the second Backspace
  // takes both bytes of ü as one character.
  Frame({Pressed(eng::Key::Backspace), Pressed(eng::Key::Left), Pressed(eng::Key::Backspace)});
  EXPECT_EQ(field.GetText(), "Z日");
  EXPECT_EQ(text.text, "Z日");
  // Two code points are present, so three of the six typed fit. Counted in bytes, Z日 alone would
  // already use four.
  Frame({Pressed(eng::Key::End), Typed("abcdef")});  // limit of five code points
  EXPECT_EQ(field.GetText(), "Z日abc");
  Frame({Pressed(eng::Key::Home), Pressed(eng::Key::Delete), Pressed(eng::Key::Enter)});
  EXPECT_EQ(submitted, (std::vector<std::string>{"日abc"}));
  EXPECT_FALSE(field.IsSelected());
  Click({640, 400});
  Click({100, 100});  // elsewhere: deselects
  EXPECT_FALSE(field.IsSelected());
  // One entry comes from Enter, the other from the click outside the field, whose rect spans x 440
  // to 840.
  EXPECT_EQ(ended, (std::vector<std::string>{"日abc", "日abc"}));
  field.SetText("");
  EXPECT_TRUE(hint.Enabled());
}

class ScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    eng::Canvas& canvas = MakeCanvas();
    view = &Element(canvas.GetObject(), "view", {0, 0}, {300, 300}, {150, 450});  // y 300..600
    view->GetObject().Add<eng::Image>();
    view->GetObject().Add<eng::RectMask>();
    content = &Element(view->GetObject(), "content", {0, 1}, {300, 1000});
    // The content hangs from the view's top edge: its y is 0 with row 0 at the top and grows as
    // the list scrolls, up to 1000 - 300 = 700.
    content->anchorMax = {1, 1};
    content->sizeDelta.x = 0;
    content->pivot = {0.5f, 1};
    auto& list = content->GetObject().Add<eng::VerticalLayoutGroup>();
    list.controlChildWidth = true;
    for (int i = 0; i < 10; ++i) MakeButton(content->GetObject(), "row" + std::to_string(i), {0, 0}, {0, 100}, &log);
    scroll = &view->GetObject().Add<eng::ScrollRect>();
    scroll->content = content;
    Frame();
  }
  eng::RectTransform* view = nullptr;
  eng::RectTransform* content = nullptr;
  eng::ScrollRect* scroll = nullptr;
  std::vector<std::string> log;
};

TEST_F(ScrollTest, DragScrollsWithinTheEnds) {
  Frame({Mouse(InputEventType::MouseDown, {150, 450})});
  Drag({150, 450}, {150, 1450}, 50);  // far past the bottom of the list
  Frame({Mouse(InputEventType::MouseUp, {150, 1450})});
  // Two simulated seconds let the list come to rest at its end after the long drag.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 700);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  Frame({Mouse(InputEventType::MouseDown, {150, 450})});
  Drag({150, 450}, {150, -1500}, 50);
  Frame({Mouse(InputEventType::MouseUp, {150, -1500})});
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  // Unscrolled, y 450 lies 150 below the view's top, on row 1; scrolled by 700, it lies on row 8.
  // Each drag logs a press and a release, making four entries.
  EXPECT_TRUE(log.size() == 4u && log[1] == "row1.release") << "the drags cancel the presses, no clicks";
}

TEST_F(ScrollTest, FlickGlidesAndStops) {
  Frame({Mouse(InputEventType::MouseDown, {150, 400})});
  Drag({150, 400}, {150, 500}, 5);
  Frame({Mouse(InputEventType::MouseUp, {150, 500})});
  float released = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 0);
  // Ten simulated seconds: the speed must reach exactly zero, not just become small.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_GT(content->AnchoredPosition().y, released);
  EXPECT_LE(content->AnchoredPosition().y, 700);
  EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollTest, RowsOutsideTheViewportNeitherDrawNorTakeTaps) {
  // Row 3 lies below the viewport, on screen; a tap at its place goes to nothing.
  Click({150, 250});
  EXPECT_TRUE(log.empty());
  Click({150, 550});
  EXPECT_EQ(log.back(), "row0.click");
  eng::DrawList2D list;
  ui.BuildDrawList(list, {1280, 800});
  // 600 is the top edge of the view, whose mask sets the clip.
  for (const auto& cmd : list.commands) EXPECT_EQ(cmd.clip.max.y, 600);
}

}  // namespace
