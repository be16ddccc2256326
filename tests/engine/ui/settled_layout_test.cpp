// A layout that moved nothing is not run again before ProcessInput: the
// interface played with that saving must stay, frame for frame and bit for
// bit, the one that lays out for every question.

#include "ui_fixture.h"

#include "engine/ui/text.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using eng::InputEventType;

/// One box per character, counting the layouts asked of it.
class CountingShaper : public eng::TextShaper {
 public:
  eng::ShapedText Layout(const eng::TextLayoutRequest& r) override {
    ++calls;
    eng::ShapedText out;
    out.extent = {r.size * static_cast<float>(r.text.size()), r.size};
    return out;
  }
  int calls = 0;
};

/// The same interface, built in a world of its own.
struct Side {
  eng::World world;
  eng::Input input;
  eng::UiSystem ui{world};
  eng::Canvas* canvas = nullptr;
  eng::RectTransform* bar = nullptr;
  eng::Text* label = nullptr;
  eng::RectTransform* icon = nullptr;
  eng::Object* extra = nullptr;
  eng::RectTransform* mover = nullptr;
  eng::GridLayoutGroup* grid = nullptr;

  eng::RectTransform& Element(eng::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 pos = glm::vec2(0.0f), bool image = true) {
    eng::Object& o = world.Create(name, &parent.GetTransform());
    auto& rt = o.Add<eng::RectTransform>();
    rt.Place(anchor, size, pos);
    if (image) o.Add<eng::Image>();
    return rt;
  }

  void Build() {
    input.SetScreenSize({1280, 800});
    canvas = &world.Create("canvas").Add<eng::Canvas>();
    eng::Object& root = canvas->GetObject();
    // A row that fits its children, one of them a text that fits itself.
    bar = &Element(root, "bar", {0, 0}, {10, 10}, {20, 20});
    bar->pivot = {0, 0};
    auto& row = bar->GetObject().Add<eng::HorizontalLayoutGroup>();
    row.spacing = 4;
    row.padding = {6, 6, 6, 6};
    auto& barFit = bar->GetObject().Add<eng::ContentSizeFitter>();
    barFit.fitWidth = true;
    eng::RectTransform& text = Element(bar->GetObject(), "label", {0, 0}, {10, 10}, {}, false);
    label = &text.GetObject().Add<eng::Text>();
    label->text = "ab";
    label->fontSize = 20;
    text.GetObject().Add<eng::ContentSizeFitter>().fitWidth = true;
    icon = &Element(bar->GetObject(), "icon", {0, 0}, {40, 40});
    extra = &Element(bar->GetObject(), "extra", {0, 0}, {60, 40}).GetObject();
    extra->SetActive(false);
    mover = &Element(root, "mover", {0.5f, 0.5f}, {80, 80});
    eng::RectTransform& cells = Element(root, "grid", {1, 1}, {230, 230}, {-120, -120});
    grid = &cells.GetObject().Add<eng::GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    for (int i = 0; i < 4; ++i) Element(cells.GetObject(), "cell" + std::to_string(i), {0, 0}, {1, 1});
  }

  void Frame(bool gathering, const std::vector<eng::InputEvent>& events) {
    if (gathering) ui.BeginInputGathering();
    for (const auto& e : events) input.Feed(e);
    input.Update(1.0f / 60.0f);
    ui.ProcessInput(input);
    input.DispatchEvents();
    world.RunFrame();
  }
};

/// Every rectangle's laid-out state and what lies under a grid of points.
std::string Describe(Side& s) {
  std::string out;
  auto bits = [&out](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) out += std::to_string(b[i]) + ',';
  };
  for (eng::RectTransform* rt : s.world.FindComponents<eng::RectTransform>(true)) {
    out += rt->GetObject().Name() + ':';
    glm::vec2 c[4];
    rt->ScreenCorners(c);
    bits(c, sizeof(c));
    const eng::UiRect r = rt->Rect();
    bits(&r, sizeof(r));
    bits(&rt->sizeDelta, sizeof(rt->sizeDelta));
    const glm::vec2 a = rt->StoredAnchoredPosition();
    bits(&a, sizeof(a));
    out += '\n';
  }
  for (float x = 10; x < 1280; x += 45)
    for (float y = 10; y < 800; y += 45) {
      eng::Graphic* g = s.ui.Raycast({x, y});
      out += g ? g->GetObject().Name() : std::string("-");
      out += ' ';
    }
  return out;
}

class SettledLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Clock::Get().Reset();
    eng::TextShaper::SetCurrent(&shaper);
  }
  void TearDown() override { eng::TextShaper::SetCurrent(nullptr); }

  static eng::InputEvent Event(InputEventType type, glm::vec2 window, std::int64_t finger = 0) {
    eng::InputEvent e;
    e.type = type;
    e.position = window;
    e.finger = finger;
    return e;
  }

  CountingShaper shaper;
};

struct ChangeCase {
  const char* name;
  /// Called on both sides before frame f is played.
  std::function<void(Side&, int f)> change;
};

TEST_F(SettledLayoutTest, PlaysFrameForFrameAsALayoutForEveryQuestion) {
  const ChangeCase cases[] = {
      {"nothing changes", [](Side&, int) {}},
      {"an animation moves a rect and its transform",
       [](Side& s, int f) {
         if (f >= 3) s.mover->SetAnchoredPosition({7.0f * f, -3.0f * f});
         if (f >= 3 && f % 2 == 0) s.mover->GetTransform().SetLocalPosition({640 + f, 400, 0});
       }},
      {"a text grows its fitter and the row's",
       [](Side& s, int f) {
         if (f == 4) s.label->text = "a much longer label";
         if (f == 8) s.label->fontSize = 32;
       }},
      {"a child is activated in a row, another deactivated",
       [](Side& s, int f) {
         if (f == 4) s.extra->SetActive(true);
         if (f == 8) s.icon->GetObject().SetActive(false);
       }},
      {"rect and group fields are written",
       [](Side& s, int f) {
         if (f == 4) s.icon->sizeDelta = {90, 55};
         if (f == 5) s.bar->pivot = {0.5f, 0.5f};
         if (f == 6) s.grid->cellSize = {60, 140};
         if (f == 7) s.mover->anchorMin = {0.1f, 0.2f};
       }},
      {"the screen is resized",
       [](Side& s, int f) {
         if (f == 4) s.input.SetScreenSize({800, 480});
         if (f == 8) s.input.SetScreenSize({2560, 1440});
       }},
      {"a canvas comes and the first goes",
       [](Side& s, int f) {
         if (f == 4) {
           auto& c = s.world.Create("second").Add<eng::Canvas>();
           c.sortOrder = 1;
           s.Element(c.GetObject(), "cover", {0.5f, 0.5f}, {300, 300});
         }
         if (f == 7) s.canvas->SetEnabled(false);
         if (f == 9) s.canvas->SetEnabled(true);
       }},
  };
  // The engine keeps one world at a time, so the two sides are played one
  // after the other from the same clock, and compared frame by frame.
  const auto play = [this](const ChangeCase& c, bool saving) {
    std::vector<std::string> frames;
    eng::Clock::Get().Reset();
    Side s;
    s.Build();
    for (int f = 0; f < 12; ++f) {
      c.change(s, f);
      // A finger held from frame 1 and dragged, a second one held from
      // frame 2: two "is it over the interface" questions a frame.
      std::vector<eng::InputEvent> events;
      const glm::vec2 at(600.0f + 9.0f * f, 380.0f - 5.0f * f);
      if (f == 1) events.push_back(Event(InputEventType::FingerDown, at, 1));
      if (f > 1) events.push_back(Event(InputEventType::FingerMove, at, 1));
      if (f == 2) events.push_back(Event(InputEventType::FingerDown, {40, 760}, 3));
      if (f == 11) events.push_back(Event(InputEventType::FingerUp, at, 1));
      eng::Clock::Get().BeginFrame(1.0f / 60.0f);
      s.Frame(saving, events);
      frames.push_back(Describe(s));
    }
    return frames;
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> plain = play(c, false), saving = play(c, true);
    for (std::size_t f = 0; f < plain.size(); ++f) {
      SCOPED_TRACE(f);
      ASSERT_EQ(saving[f], plain[f]);
    }
  }
}

TEST_F(SettledLayoutTest, QuestionsOfAFrameWithNothingMovedNeedOneLayout) {
  Side s;
  s.Build();
  eng::Clock::Get().BeginFrame(1.0f / 60.0f);
  s.Frame(true, {Event(InputEventType::FingerDown, {600, 400}, 1), Event(InputEventType::FingerDown, {40, 760}, 3)});
  // The fitters settle within a few layouts; then each one asks the text once.
  for (int f = 0; f < 3; ++f) s.Frame(true, {});
  shaper.calls = 0;
  s.Frame(true, {Event(InputEventType::FingerMove, {620, 410}, 1)});
  EXPECT_EQ(shaper.calls, 1);  // two fingers asked, ProcessInput kept their layout
  shaper.calls = 0;
  s.Frame(false, {});
  EXPECT_EQ(shaper.calls, 3);  // not gathering: a layout for each
  // A text grown since: the first question's layout moves the label's fitter,
  // the second's the row's (it read the label's old width), so ProcessInput
  // lays out too.
  s.label->text = "longer";
  shaper.calls = 0;
  s.Frame(true, {});
  EXPECT_EQ(shaper.calls, 3);
  shaper.calls = 0;
  s.Frame(true, {});
  EXPECT_EQ(shaper.calls, 1);
  // Asked outside the gathering (by a tool, after a frame): always laid out.
  shaper.calls = 0;
  EXPECT_TRUE(s.ui.IsPointerOverUi({630, 400}));
  EXPECT_TRUE(s.ui.IsPointerOverUi({630, 400}));
  EXPECT_EQ(shaper.calls, 2);
}

TEST_F(SettledLayoutTest, ACanvasLeavesTheLayoutAsSoonAsItIsOff) {
  Side s;
  s.Build();
  auto hit = [&s](glm::vec2 p) {
    eng::Graphic* g = s.ui.IsPointerOverUi(p) ? s.ui.Raycast(p) : nullptr;
    return g ? g->GetObject().Name() : std::string("-");
  };
  EXPECT_EQ(hit({640, 400}), "mover");
  auto& second = s.world.Create("second").Add<eng::Canvas>();
  second.sortOrder = 1;
  s.Element(second.GetObject(), "cover", {0.5f, 0.5f}, {300, 300});
  EXPECT_EQ(hit({640, 400}), "cover");
  second.SetEnabled(false);
  EXPECT_EQ(hit({640, 400}), "mover");
  second.SetEnabled(true);
  EXPECT_EQ(hit({640, 400}), "cover");
  second.GetObject().SetActive(false);
  EXPECT_EQ(hit({640, 400}), "mover");
  second.GetObject().SetActive(true);
  EXPECT_EQ(hit({640, 400}), "cover");
  // Marked for destruction: gone at once, though freed only at the frame's end.
  s.world.Destroy(second);
  EXPECT_EQ(hit({640, 400}), "mover");
  s.world.Destroy(s.canvas->GetObject());
  EXPECT_EQ(hit({640, 400}), "-");
  s.world.RunFrame();
  EXPECT_EQ(hit({640, 400}), "-");
}

}  // namespace
