/*
 * Checks saving, listing, loading and erasing track layouts with real files in a temporary folder.
 * A typical test opens the menu, draws a small network and saves it through SaveAs; Reopen then
 * replaces the level but keeps the folder, and LoadEntry starts the rebuild. That rebuild is
 * spread over frames, so RunUntilLoaded ticks until loadingUserData falls. Saved entries are
 * numbered from 1 in the order of elementNames, and 0 stands for a new layout with a typed name.
 */
#include "construction/layout_text.h"
#include "construction_fixture.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <tuple>

namespace constructiontest {
namespace {

/// What a player sees of the track, independent of creation order.
struct TrackPicture {
  std::vector<std::tuple<float, float>> points;
  std::vector<std::tuple<float, float, float, float>> segments;
  std::vector<std::tuple<float, float>> signals;
  int switches = 0;
  int bufferStops = 0;
  // Compares the lists element by element, so they must be sorted before two pictures are
  // compared.
  bool operator==(const TrackPicture&) const = default;
};

// Rounds to tenths, so small differences after a rebuild do not matter to the exact comparison:
// 99.96 and 100.04 both become 100.
float R(float v) { return std::round(v * 10) / 10; }

class LayoutTest : public ConstructionTest {
 protected:
  TempData data;
  eng::Ref<eng::CanvasGroup> question;

  void ExtraObjects() override {
    eng::Object& q = world.Create("Overwrite");
    question = &q.Add<eng::CanvasGroup>();
  }

  void Open() {
    // Set on every opening, since a rebuilt level has a new question panel and a new manager.
    lm->overwrite = question;
    // The manager switches itself off after a rebuild, so it is woken before the menu is shown.
    lm->GetObject().SetActive(true);
    lm->ShowMenu();
  }

  /// A small network: two branches from one point, a buffer stop, a signal.
  eng::Ref<RailPoint> lastEnd;  ///< the far end of BuildSomething's track

  void BuildSomething() {
    RailPoint& a = Point({0, 0, 0});
    Frames(1);
    Drag(a, {{30, 0, 0}, {70, 0, 0}, {100, 0, 0}, {100, 0, 0}});
    Drag(a, {{40, 0, 20}, {70, 0, 50}, {80, 0, 80}, {80, 0, 80}});
    // After the second drag the selection rests on the end of that branch, which gets the buffer
    // stop.
    RailPoint* end = bm->currentRP.Get();
    ASSERT_TRUE(end);
    lastEnd = end;
    end->BuildBuffer();
    bm->StartSignalBuild(glm::vec3(50, 0, 2));
    bm->IdleSignalBuild();
    Frames(2);
  }

  TrackPicture Picture() {
    TrackPicture p;
    for (const auto& r : gm->railPoints) {
      if (!r) continue;
      glm::vec3 v = r->GetTransform().Position();
      p.points.emplace_back(R(v.x), R(v.z));
      if (r->bufferStop) ++p.bufferStops;
    }
    for (const auto& s : gm->railSegments) {
      if (!s || !s->startCon || !s->goalCon) continue;
      glm::vec3 a = s->startCon->prp->GetTransform().Position();
      glm::vec3 b = s->goalCon->prp->GetTransform().Position();
      auto e = std::make_tuple(R(a.x), R(a.z), R(b.x), R(b.z));
      auto f = std::make_tuple(R(b.x), R(b.z), R(a.x), R(a.z));
      // Keeps the smaller of the two directions, so a segment rebuilt from its other end looks the
      // same: 100,0 to 0,0 is also noted as 0,0 to 100,0.
      p.segments.push_back(std::min(e, f));
    }
    for (const auto& s : gm->signals) {
      if (!s || !s->rs) continue;
      glm::vec3 v = s->GetTransform().Position();
      p.signals.emplace_back(R(v.x), R(v.z));
    }
    p.switches = Switches();
    std::sort(p.points.begin(), p.points.end());
    std::sort(p.segments.begin(), p.segments.end());
    std::sort(p.signals.begin(), p.signals.end());
    return p;
  }

  void SaveAs(std::string_view name) {
    // Entry 0 means a new layout, so the typed name is used and no saved entry is picked.
    lm->SelectElement(0);
    lm->SetSaveName(name);
    lm->RequestSave();
  }

  /// A fresh level on the same data folder.
  void Reopen() {
    world.Clear();
    BuildLevel();
    Open();
  }

  void LoadEntry(int id) {
    lm->currentID = id;
    lm->beautifulLoad = false;
    lm->Load();
  }

  void RunUntilLoaded() {
    // The limit of 2000 frames turns a load that never ends into a failed check instead of a
    // hanging test.
    for (int i = 0; i < 2000 && lm->loadingUserData; ++i) Frames(1);
  }

  // The marker keeps a missing file apart from an empty one.
  std::string FileText(const std::string& name) { return data.files->ReadText(name).value_or("<missing>"); }
};

TEST_F(LayoutTest, SavingAndLoadingGivesTheSameTrack) {
  Open();
  BuildSomething();
  TrackPicture before = Picture();
  ASSERT_EQ(before.points.size(), 3u);
  ASSERT_EQ(before.segments.size(), 2u);
  ASSERT_EQ(before.switches, 1);
  ASSERT_EQ(before.bufferStops, 1);
  ASSERT_EQ(before.signals.size(), 1u);

  // The name holds a dot and the -_- that separates the parts of a file name. The dot becomes an
  // underscore and the separator is dropped, which leaves my_layout1.
  SaveAs("my.layout-_-1");
  EXPECT_TRUE(lm->savingData);
  EXPECT_EQ(FileText("0.layouts"), "0-_-my_layout1.layout;");
  // rfind with position 0 tests only the start of the text, which must open with the money and
  // then the first point.
  EXPECT_EQ(FileText("0-_-my_layout1.layout").rfind("M_0|RP_", 0), 0u);
  EXPECT_EQ(lm->elementNames, std::vector<std::string>{"my_layout1"});

  Reopen();
  EXPECT_EQ(Points(), 0);
  ASSERT_EQ(lm->elementNames, std::vector<std::string>{"my_layout1"});
  LoadEntry(1);
  EXPECT_TRUE(lm->loadingUserData);
  // While a layout is rebuilt the capture distance is cut from 15 to 4; it must be back at the
  // end.
  EXPECT_FLOAT_EQ(bm->rpSnapDistance, 4);
  RunUntilLoaded();
  EXPECT_FALSE(lm->loadingUserData);
  EXPECT_EQ(Picture(), before);
  EXPECT_FLOAT_EQ(bm->rpSnapDistance, 15);
  EXPECT_FALSE(lm->GetObject().ActiveSelf()) << "the manager puts itself away after a rebuild";
}

TEST_F(LayoutTest, LargeMoneyReadsBack) {
  Open();
  BuildSomething();
  // Eight digits, more than the six a stream writes by default, so any rounding on the way to the
  // file would show.
  acc->currentMoney = 12345678;
  SaveAs("rich");
  Reopen();
  LoadEntry(1);
  for (int i = 0; i < 2000 && lm->loadStep < 5; ++i) Frames(1);
  EXPECT_FLOAT_EQ(acc->currentMoney, 12345678);
}

TEST_F(LayoutTest, DamagedLayoutIsRefusedBeforeTheTrackIsTouched) {
  Open();
  BuildSomething();
  ASSERT_TRUE(data.files->WriteText("0.layouts", "0-_-bad.layout;"));
  // The connection's second end has two numbers where a position needs three. The money and the
  // point before it are well formed, so applying the text piece by piece would already have set
  // the account to 5.
  ASSERT_TRUE(data.files->WriteText("0-_-bad.layout", "M_5|RP_1,0,2;0,0,0;False|CON_1,0,2;8,0|"));
  lm->GetAllEntries();
  ASSERT_EQ(lm->elementNames, std::vector<std::string>{"bad"});
  TrackPicture before = Picture();
  acc->currentMoney = 1234;
  LoadEntry(1);
  Frames(3);
  EXPECT_FALSE(lm->loadingUserData);
  EXPECT_FLOAT_EQ(acc->currentMoney, 1234) << "not even the account was reset";
  EXPECT_EQ(Picture(), before);
  EXPECT_FLOAT_EQ(bm->rpSnapDistance, 15);
}

TEST_F(LayoutTest, FailedSaveNeverSaysSuccessAndKeepsTheOlderFile) {
  Open();
  BuildSomething();
  SaveAs("kept");
  ASSERT_TRUE(lm->savingData);
  std::string older = FileText("0-_-kept.layout");
  // Cleared by hand, so that the flag seen later speaks for the second save alone.
  lm->savingData = false;

  ASSERT_TRUE(lastEnd);
  // The track is extended first, so the new text would differ from the old and an overwritten file
  // could not go unnoticed.
  Drag(*lastEnd, {{80, 0, 110}, {80, 0, 140}, {80, 0, 160}, {80, 0, 160}});
  // Makes every write fail. The hook outlasts the call, so it is taken out again before the
  // checks.
  eng::SetWriteHookForTests([](int, const void*, std::size_t) -> long { return -1; });
  lm->SelectElement(1);
  lm->RequestSave();
  EXPECT_EQ(question->Alpha(), 1) << "an existing layout is only replaced after the question";
  lm->Save();
  eng::SetWriteHookForTests({});
  EXPECT_FALSE(lm->savingData);
  EXPECT_EQ(FileText("0-_-kept.layout"), older);

  // A failed new save leaves the index as it was, too.
  eng::SetWriteHookForTests([](int, const void*, std::size_t) -> long { return -1; });
  SaveAs("other");
  eng::SetWriteHookForTests({});
  EXPECT_FALSE(lm->savingData);
  EXPECT_EQ(FileText("0.layouts"), "0-_-kept.layout;");
}

TEST_F(LayoutTest, NamesStayInsideTheDataFolder) {
  Open();
  BuildSomething();
  SaveAs("../../escape");
  SaveAs("semi;colon");
  SaveAs("--_-_-");  // nothing left after cleaning: not saved
  // Each of the six characters in ../../ becomes an underscore, so no path remains. The newest
  // layout comes first in the list.
  EXPECT_EQ(lm->elementNames, (std::vector<std::string>{"semi_colon", "______escape"}));
  EXPECT_TRUE(data.files->Exists("0-_-______escape.layout"));
  EXPECT_TRUE(data.files->Exists("0-_-semi_colon.layout"));
  // Lists only the folder above, without descending, so the file rightly kept inside the data
  // folder is not met here.
  for (const auto& e : std::filesystem::directory_iterator(data.dir.parent_path()))
    EXPECT_EQ(e.path().filename().string().find("escape"), std::string::npos) << e.path();
}

TEST_F(LayoutTest, ErasingKeepsTheSelectionInRange) {
  Open();
  BuildSomething();
  for (const char* n : {"a", "b", "c"}) {
    SaveAs(n);
    lm->savingData = false;
  }
  ASSERT_EQ(lm->elementNames, (std::vector<std::string>{"c", "b", "a"}));
  // Entry 2 is b. Once it is gone, 2 means a, and after a is erased too it points past the end of
  // the list.
  lm->SelectElement(2);
  lm->Erase();
  EXPECT_EQ(lm->elementNames, (std::vector<std::string>{"c", "a"}));
  EXPECT_FALSE(data.files->Exists("0-_-b.layout"));
  EXPECT_EQ(lm->currentID, 2) << "the selection slides to the next entry";
  lm->Erase();
  EXPECT_EQ(lm->elementNames, std::vector<std::string>{"c"});
  lm->Erase();  // entry 2 is gone: nothing happens
  EXPECT_EQ(lm->elementNames, std::vector<std::string>{"c"});
  lm->SelectElement(1);
  lm->Erase();
  EXPECT_TRUE(lm->elementNames.empty());
  // Erasing the last layout removes the index file as well, instead of leaving an empty one.
  EXPECT_FALSE(data.files->Exists("0.layouts"));
  EXPECT_FALSE(lm->LevelHasUserLayouts());
}

TEST_F(LayoutTest, SavingOverASavedLayoutAlwaysAsksFirst) {
  Open();
  BuildSomething();
  SaveAs("a_b");
  lm->savingData = false;
  std::string older = FileText("0-_-a_b.layout");
  ASSERT_TRUE(lastEnd);
  Drag(*lastEnd, {{80, 0, 110}, {80, 0, 140}, {80, 0, 160}, {80, 0, 160}});

  struct Case {
    int selected;
    const char* typed;
  };
  // The same name once cleaned; a new name typed with a saved entry selected;
  // the built-in layout's name.
  for (const Case& c : {Case{0, "a.b"}, Case{1, "zzz"}, Case{0, "MyOfficialLayout"}}) {
    // Closes the question from the round before, so an alpha of 1 below must come from this
    // request.
    lm->CancelOverwrite();
    lm->SelectElement(c.selected);
    lm->SetSaveName(c.typed);
    lm->RequestSave();
    EXPECT_EQ(question->Alpha(), 1) << c.typed;
    EXPECT_FALSE(lm->savingData) << c.typed;
    EXPECT_EQ(FileText("0-_-a_b.layout"), older) << c.typed;
  }
  // Confirms the last case, a new name, so a_b stays in the list and the new entry goes in front
  // of it.
  lm->Save();  // confirmed
  EXPECT_TRUE(lm->savingData);
  EXPECT_EQ(lm->elementNames, (std::vector<std::string>{"MyOfficialLayout", "a_b"}));
}

TEST_F(LayoutTest, EmptyNameIsRefusedAndMarked) {
  Open();
  eng::Object& bg = world.Create("InputBG");
  auto& img = bg.Add<eng::Image>();
  lm->inputBG = &img;
  lm->SelectElement(0);
  lm->SetSaveName("");
  lm->RequestSave();
  // The refused name tints the field pale red, and typing the next name turns it white again.
  EXPECT_EQ(img.color, glm::vec4(1, 0.8f, 0.8f, 1));
  EXPECT_FALSE(data.files->Exists("0.layouts"));
  lm->SetSaveName("x");
  EXPECT_EQ(img.color, glm::vec4(1));
}

TEST_F(LayoutTest, ClosingTheMenuDuringALoadLetsTheRebuildFinish) {
  Open();
  BuildSomething();
  TrackPicture before = Picture();
  SaveAs("x");
  Reopen();
  LoadEntry(1);
  // Hiding is put off: the manager stays active until the rebuild is done and only then puts
  // itself away.
  lm->HideMenu(true);  // the back key
  EXPECT_TRUE(lm->GetObject().ActiveSelf());
  Frames(2);
  // The capture distance is already cut to 4 at this point. Were that noted as the value to
  // restore, the load would end with 4 instead of 15.
  LoadEntry(1);  // a second load meanwhile
  RunUntilLoaded();
  EXPECT_FALSE(lm->loadingUserData);
  EXPECT_FALSE(lm->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(bm->rpSnapDistance, 15) << "the distance from before the first load";
  EXPECT_EQ(Picture().signals, before.signals);
}

TEST_F(LayoutTest, BuiltInLayoutIsDrawnOnTheGrid) {
  // The positions lie off the five-unit grid, and a space follows the first RP_, which the reader
  // must accept. The text has no money entry, and it is loaded through the entry number -99 rather
  // than a place in the list.
  LayoutManager::Blueprints()[-1] = "RP_ 12.4,0,3;0,0,0;False|RP_61,0,2;0,0,0;False|CON_12.4,0,3;61,0,2|";
  Open();
  LoadEntry(-99);
  RunUntilLoaded();
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(Segments(), 1);
  EXPECT_TRUE(LayoutManager::GetBlueprint(0).empty());
  EXPECT_TRUE(LayoutManager::GetBlueprint(26).empty());
  EXPECT_FALSE(LayoutManager::GetBlueprint(-1).empty());
  // The table is shared beyond this test, so the entry is removed for those that run later.
  LayoutManager::Blueprints().clear();
}

}  // namespace
}  // namespace constructiontest
