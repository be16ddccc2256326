// The driver's look at the texts on screen: each kind of fault on a small
// screen is named, and sound texts pass.

#include "drive/text_check.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "menus/fs_letter.h"
#include "menus/text_element.h"
#include "scenes/app_fixture.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/widgets.h"
#include "shell/major_tom.h"

#include <algorithm>

namespace {

namespace w = scenes::widgets;

class ScreenCheck : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
  }
  // The builder is a plain function pointer, so it cannot capture anything: a screen has to create
  // all it needs in the world it is given. It is registered under number 2 before that number is
  // loaded.
  void Show(void (*build)(eng::World&)) {
    World().RegisterScene(2, {"Screen", build});
    World().LoadScene(2);
    Frames(2);
  }
  std::vector<std::string> Problems() { return drive::CheckTexts(*app); }
  static bool Mentions(const std::vector<std::string>& problems, std::string_view what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
  }
};

void SoundScreen(eng::World& world) {
  scenes::AddApplicationObject(world);
  eng::Object& root = w::Canvas(world, "UI").GetObject();
  w::Label(root, "Roomy", "Plenty of room", 24, {0.5f, 0.5f}, {400, 60});
  w::Keyed(w::TextButton(root, "Play", "Play", {0.5f, 0.2f}, {220, 80}), "play");
}

// Five elements give six faults, since the board row has two. EachFaultIsNamed also compares the
// total, so a new fault here needs its line in that list.
void FaultyScreen(eng::World& world) {
  scenes::AddApplicationObject(world);
  eng::Object& root = w::Canvas(world, "UI").GetObject();
  w::Label(root, "Cramped", "Far too many words for so small a box", 30, {0.5f, 0.5f}, {80, 30});
  // The UTF-8 bytes of U+4E2D, the code point the report is expected to name.
  w::Label(root, "Foreign", "\xE4\xB8\xAD", 30, {0.5f, 0.7f}, {200, 60});
  eng::Object& hidden = w::Node(root, "Hidden", {0.5f, 0.3f}, {200, 60});
  w::Keyed(w::Label(hidden, "Text", "", 30, {0.5f, 0.5f}, {200, 60}), "noSuchKey");
  // Switched off on purpose: the unknown key must be reported although its object is not active.
  hidden.SetActive(false);
  eng::Text& squeezed = w::Label(root, "Squeezed", "Squeezed into a tiny button", 30, {0.2f, 0.2f}, {120, 40});
  // With bestFit the size may fall from 30 to 4, so this text is reported for shrinking and not,
  // like Cramped, for overflowing.
  squeezed.bestFit = true;
  squeezed.maxSize = 30;
  squeezed.minSize = 4;
  auto& row = world.Create("Row").Add<plovik::TextElement>();
  // The report names a board row by this, not by an object path as for the labels.
  row.elementName = "mainTop";
  for (int i = 0; i < 3; ++i)
    row.letters.emplace_back(
        &world.Create("Flap" + std::to_string(i), &row.GetObject().GetTransform()).Add<plovik::FSLetter>());
}

TEST_F(ScreenCheck, SoundTextsPass) {
  Show(SoundScreen);
  ASSERT_TRUE(plovik::MajorTom::mt);
  plovik::MajorTom::mt->SetLanguage(2, false);
  Frames(2);
  const std::vector<std::string> problems = Problems();
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ScreenCheck, EachFaultIsNamed) {
  Show(FaultyScreen);
  ASSERT_TRUE(plovik::MajorTom::mt);
  plovik::MajorTom::mt->SetLanguage(1, false);
  auto* row = World().FindComponent<plovik::TextElement>();
  ASSERT_TRUE(row);
  // Four letters on three flaps, and the first has no flap: the content is reported in capitals,
  // so the letter named is U+00DC and not the small one.
  row->SetContent("Über", true);
  const std::vector<std::string> problems = Problems();
  const char* faults[] = {
      "UI/Cramped (English): \"Far too many words for so small a box\" overflows its box",
      "UI/Foreign (English): \"\xE4\xB8\xAD\" has letters without a glyph: U+4E2D",
      "UI/Hidden/Text (English): key \"noSuchKey\" has no text",
      "\"Squeezed into a tiny button\" must shrink to",
      "board row mainTop (English): \"ÜBER\" is longer than its 3 flaps",
      "board row mainTop (English): \"ÜBER\" has letters the flaps cannot show: U+00DC",
  };
  // Each entry only has to occur within a report, which lets the shrinking text be matched without
  // its computed size.
  for (const char* fault : faults) EXPECT_TRUE(Mentions(problems, fault)) << fault;
  // Together with the loop above, this catches reports beyond the expected ones.
  EXPECT_EQ(problems.size(), std::size(faults));
}

}  // namespace
