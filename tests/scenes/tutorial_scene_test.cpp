// The two tutorial scenes as assembled: their steps in the order the rules
// rely on, the map both share, the buttons that start shut, the win button's
// way back to the board, and a translation for every text the host speaks.

#include "scenes/tutorial_scene.h"
#include "app_fixture.h"
#include "engine/platform/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/widgets.h"
#include "shell/major_tom.h"
#include "toolkit/int_text.h"
#include "track/rail_point.h"
#include "trains/loco_shed.h"
#include "tutorial/host_stand.h"
#include "tutorial/t_step.h"
#include "tutorial/tutorial_gent.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/twc_ambient_text.h"
#include "tutorial/twc_ato_b.h"
#include "tutorial/twc_back_to_menu.h"
#include "tutorial/twc_build_signal.h"
#include "tutorial/twc_dispatch.h"
#include "tutorial/twc_rot.h"
#include "tutorial/twc_rp_menu.h"
#include "tutorial/twc_select_rp.h"
#include "tutorial/twc_signal_toggle.h"
#include "tutorial/twc_switch.h"
#include "tutorial/twc_train1.h"
#include "tutorial/twc_train2.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using plovik::TutorialManager;

// Fixture that registers the train tutorial as scene 4 and the building tutorial as scene 5. A
// test picks one with Open and then looks into the built world through the helpers, which read the
// step list of TutorialManager::tm or walk World().Objects(). Open has to come first, because
// StepCondition goes through tm without checking it, and the helpers answer for the scene opened
// last.
class TutorialScenes : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    // The builder runs when LoadScene asks for the number, after this loop has ended, so it
    // captures which by value.
    for (auto [n, which] : {std::pair{4, scenes::Tutorial::trains}, {5, scenes::Tutorial::building}})
      World().RegisterScene(n, {"Tutorial" + std::to_string(n), [which](eng::World& w) {
                                  scenes::AddApplicationObject(w);
                                  scenes::BuildTutorialScene(w, which);
                                }});
  }
  void Open(int scene) {
    World().LoadScene(scene);
    Frames(2);
    ASSERT_TRUE(TutorialManager::tm);
  }
  // Component T on the object that carries step i, or null when i is out of range, the step is
  // empty or its object has no T. Tests can therefore use it both to check the kind of a step and
  // to search through the steps.
  template <class T>
  T* StepCondition(int i) {
    const auto& steps = TutorialManager::tm->steps;
    if (i < 0 || i >= static_cast<int>(steps.size()) || !steps[static_cast<std::size_t>(i)]) return nullptr;
    return steps[static_cast<std::size_t>(i)]->GetObject().Get<T>();
  }
  // Several objects may share a name, so one without a Button is passed over and the search goes
  // on. Null means that no object of that name has one.
  eng::Button* ButtonNamed(const std::string& name) {
    for (const auto& o : World().Objects())
      if (o->Name() == name)
        if (auto* b = o->Get<eng::Button>()) return b;
    return nullptr;
  }
  /// Every text key the scene's steps and notes may show.
  std::set<std::string> TextKeys() {
    // These two keys are put in by hand; the rest are gathered from the components below. The set
    // merges a key used by several steps.
    std::set<std::string> keys = {"tut_idle1", "tut_idle3"};
    const auto add = [&](const std::vector<std::string>& list) { keys.insert(list.begin(), list.end()); };
    for (const auto& o : World().Objects()) {
      if (auto* c = o->Get<plovik::TWC_AmbientText>()) add(c->textId);
      if (auto* c = o->Get<plovik::TWC_AtoB>()) add(c->textIDs);
      if (auto* c = o->Get<plovik::TWC_BackToMenu>()) add(c->textIDs);
      if (auto* c = o->Get<plovik::TWC_BuildSignal>()) add(c->textIDs);
      if (auto* c = o->Get<plovik::TWC_Dispatch>()) add(c->textId);
      if (auto* c = o->Get<plovik::TWC_RPMenu>()) add(c->textIDs);
      if (auto* c = o->Get<plovik::TWC_SelectRP>()) add(c->textIDs);
      if (auto* c = o->Get<plovik::TWC_SignalToggle>()) add(c->textId);
      if (auto* c = o->Get<plovik::TWC_Switch>()) add(c->textId);
      if (auto* c = o->Get<plovik::TWC_Train1>()) add(c->textId);
      if (auto* c = o->Get<plovik::TWC_Train2>()) add(c->textId);
      // Labels count only if their key starts with "tut_"; rfind with position 0 matches at the
      // very start and nowhere else.
      if (auto* t = o->Get<plovik::IntText>(); t && t->key.rfind("tut_", 0) == 0) keys.insert(t->key);
    }
    return keys;
  }
  /// The fixed ends of the platform's and sheds' own track.
  std::set<std::pair<int, int>> FixedPoints() {
    std::set<std::pair<int, int>> out;
    for (const auto& o : World().Objects())
      if (auto* rp = o->Get<plovik::RailPoint>(); rp && rp->staticRP) {
        const glm::vec3 p = o->GetTransform().Position();
        // Rounding to whole units keeps float noise out of the comparison: -94.998 and -95.001
        // both become -95. As a set of x and z pairs, the result does not depend on the order in
        // which a scene creates its points.
        out.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
      }
    return out;
  }
};

TEST_F(TutorialScenes, TheBuildStepsSitWhereTheRulesCountThem) {
  Open(5);
  ASSERT_EQ(TutorialManager::tm->steps.size(), 14u);
  // Drawing zooms in at its second step; the turn lies in the steps that
  // widen the track's angle limits.
  EXPECT_TRUE(StepCondition<plovik::TWC_AtoB>(1));
  EXPECT_TRUE(StepCondition<plovik::TWC_AtoB>(plovik::TWC_AtoB::kZoomStep));
  // Stays -1 if no step turns the track, which the first check below catches. The loop keeps the
  // last match, so the upper bound of 7 holds for every turning step.
  int turn = -1;
  for (int i = 0; i < 14; ++i)
    if (StepCondition<plovik::TWC_Rot>(i)) turn = i;
  EXPECT_GE(turn, 0);
  EXPECT_LT(turn, 7);
  EXPECT_TRUE(StepCondition<plovik::TWC_BackToMenu>(13));
  for (const char* name : {"rp_restart", "rp_arrow", "rp_lock", "rp_close", "clear", "signals", "offset", "layouts",
                           "load", "buildPlay"}) {
    eng::Button* b = ButtonNamed(name);
    ASSERT_TRUE(b) << name;
    EXPECT_FALSE(b->interactable) << name << " starts shut";
  }
}

// Looks through all 18 steps for those that dispatch a train. Each must have its own train and its
// own button, and that button must start shut.
TEST_F(TutorialScenes, TheTrainStepsSendEachTrainOnceAndNeverTheThroughTrain) {
  Open(4);
  ASSERT_EQ(TutorialManager::tm->steps.size(), 18u);
  std::set<int> trains;
  std::set<eng::Button*> buttons;
  for (int i = 0; i < 18; ++i) {
    auto* d = StepCondition<plovik::TWC_Dispatch>(i);
    if (!d) continue;
    EXPECT_NE(d->trainID, 2) << "step " << i << ": the through train has no stop";
    // insert reports false in second when the value was already there, so a train sent by two
    // steps fails here.
    EXPECT_TRUE(trains.insert(d->trainID).second) << "step " << i;
    ASSERT_TRUE(d->trainButton) << "step " << i;
    EXPECT_FALSE(d->trainButton->interactable);
    EXPECT_TRUE(buttons.insert(d->trainButton.Get()).second) << "step " << i << " shares its button";
  }
  // Together with the duplicate check above, this means exactly two dispatch steps, one for train
  // 1 and one for train 3.
  EXPECT_EQ(trains, (std::set<int>{1, 3}));
  eng::Button* sw = ButtonNamed("buildPlay");
  ASSERT_TRUE(sw);
  EXPECT_FALSE(sw->interactable) << "the train tutorial never builds";
  int sheds = 0, tut = 0;
  for (const auto& o : World().Objects())
    if (o->Get<plovik::LocoShed>()) {
      ++sheds;
      tut += o->Name().find("TUT") != std::string::npos ? 1 : 0;
    }
  EXPECT_EQ(sheds, 2);
  EXPECT_EQ(tut, 1);
}

TEST_F(TutorialScenes, BothTutorialsShareTheirFixedTrack) {
  Open(4);
  const auto trains = FixedPoints();
  Open(5);
  EXPECT_EQ(FixedPoints(), trains);
  // Two empty sets would be equal as well, so two known points are looked up to show that the scan
  // found the track.
  EXPECT_TRUE(trains.count({-95, 115}) && trains.count({-95, 95})) << "the platform's west ends";
}

TEST_F(TutorialScenes, TheWinButtonLeadsBackToTheBoard) {
  Open(4);
  eng::Button* next = ButtonNamed("NextLevel");
  ASSERT_TRUE(next);
  next->onClick.Invoke();
  ASSERT_TRUE(plovik::MajorTom::mt);
  // No frame runs after the click, so this checks the scene number that was requested, not a
  // loaded scene; SetUp here registers just 4 and 5.
  EXPECT_EQ(plovik::MajorTom::mt->levelLoadID, 3);
}

TEST_F(TutorialScenes, EveryTextTheHostSpeaksHasAllFiveLanguages) {
  // Opened as binary so that the carriage returns reach the line check below on every platform.
  std::ifstream in(eng::AssetPath("text/translations.csv"), std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream whole;
  whole << in.rdbuf();
  std::map<std::string, std::vector<std::string>> table;
  std::string line;
  std::istringstream lines(whole.str());
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    // getline removes only the line feed, so the carriage return must still be last. It is popped
    // before splitting, or it would stick to the last language and make an empty text look filled.
    ASSERT_EQ(line.back(), '\r') << "line without CR LF: " << line;
    line.pop_back();
    std::vector<std::string> fields;
    std::istringstream f(line);
    // getline yields no field after a final separator: "key;a;b;c;d;" gives five fields, not six.
    // A missing last language therefore shows up in the size check further down, not in the check
    // for empty columns.
    for (std::string field; std::getline(f, field, ';');) fields.push_back(field);
    table[fields.empty() ? std::string() : fields[0]] = fields;
  }
  for (int scene : {4, 5}) {
    Open(scene);
    for (const std::string& key : TextKeys()) {
      auto it = table.find(key);
      ASSERT_NE(it, table.end()) << key << " (scene " << scene << ")";
      // Six fields are the key and five languages. The check is fatal because the loop after it
      // indexes columns 1 to 5.
      ASSERT_EQ(it->second.size(), 6u) << key;
      for (std::size_t c = 1; c < 6; ++c) EXPECT_FALSE(it->second[c].empty()) << key << " column " << c;
    }
  }
}

/// Screen box of a rectangle: lower-left and upper-right corners.
std::pair<glm::vec2, glm::vec2> ScreenBox(const eng::RectTransform& rt) {
  glm::vec2 c[4];
  rt.ScreenCorners(c);
  // Starting from a real corner instead of zero keeps the origin out of the box. Taking the
  // minimum and maximum per axis makes the order of the corners irrelevant.
  glm::vec2 lo = c[0], hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

TEST_F(TutorialScenes, TheHostStandsRightOfHisBubbleUnlessHeWouldCoverMoreThereThanOnTheLeft) {
  Open(5);
  auto* stand = World().FindComponent<plovik::HostStand>(true);
  ASSERT_TRUE(stand && stand->frame && stand->figure);
  // The welcome talk brings him in; he stands right of his bubble.
  Frames(60 * 8);
  ASSERT_TRUE(plovik::TutorialGent::tg && plovik::TutorialGent::tg->visible);
  EXPECT_FALSE(stand->OnTheLeft());
  const auto [lo, hi] = ScreenBox(*stand->figure);
  const auto [bubbleLo, bubbleHi] = ScreenBox(*stand->bubble);
  ASSERT_GT(lo.x, bubbleHi.x) << "right of the bubble";
  // The bubble's art has its tail on the left: drawn mirrored, it points at him.
  const auto* bubbleArt = stand->bubble->GetObject().Get<eng::Image>();
  ASSERT_TRUE(bubbleArt);
  // A left texture edge greater than the right one means the sprite is drawn flipped.
  EXPECT_GT(bubbleArt->sprite.uvMin.x, bubbleArt->sprite.uvMax.x) << "tail on the right";

  // A button shows where he stands (canvas units are pixels at 1280x800).
  eng::Canvas& canvas = scenes::widgets::Canvas(World(), "Probe", 10);
  // Measured while he stands on the right, and kept as that spot after he has moved.
  const glm::vec2 middle = (lo + hi) * 0.5f;
  eng::Button& right = scenes::widgets::TextButton(canvas.GetObject(), "probeRight", "", {0, 0}, {80, 80}, middle);
  Frames(2);
  EXPECT_TRUE(stand->OnTheLeft());
  EXPECT_EQ(stand->frame->AnchoredPosition(), stand->Left());
  Frames(2);
  const auto [leftLo, leftHi] = ScreenBox(*stand->figure);
  EXPECT_LT(leftHi.x, bubbleLo.x) << "left of the bubble";
  // Mirroring x about the middle of the bubble gives lo + hi - x: with a bubble from 400 to 800, a
  // figure centred at 900 lands at 300.
  EXPECT_NEAR((leftLo.x + leftHi.x) * 0.5f, bubbleLo.x + bubbleHi.x - middle.x, 1) << "mirrored about it";
  EXPECT_LT(bubbleArt->sprite.uvMin.x, bubbleArt->sprite.uvMax.x) << "tail on the left";

  // Covered on both sides, he stands where he covers less: here as much, so
  // on the right.
  eng::Button& left =
      scenes::widgets::TextButton(canvas.GetObject(), "probeLeft", "", {0, 0}, {80, 80}, (leftLo + leftHi) * 0.5f);
  Frames(2);
  EXPECT_FALSE(stand->OnTheLeft());
  EXPECT_EQ(stand->frame->AnchoredPosition(), stand->right);
  // The right free again, he stays there; only the left free, he goes left.
  right.GetObject().SetActive(false);
  Frames(2);
  EXPECT_FALSE(stand->OnTheLeft());
  right.GetObject().SetActive(true);
  // Both buttons change before any frame runs, so he sees only the final state: right covered,
  // left free.
  left.GetObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(stand->OnTheLeft());
  // Once the right is free he goes back to it.
  right.GetObject().SetActive(false);
  Frames(2);
  EXPECT_FALSE(stand->OnTheLeft());
}

// Once the frame has been moved elsewhere from outside, a button over the figure must no longer
// shift it, though in the test above the same kind of button sends him to the other side.
TEST_F(TutorialScenes, TheHostStaysWhereTheWinScreenPutsHim) {
  Open(5);
  auto* stand = World().FindComponent<plovik::HostStand>(true);
  ASSERT_TRUE(stand && stand->frame && stand->figure);
  Frames(60 * 8);
  const glm::vec2 win{1280, 400};
  stand->frame->SetAnchoredPosition(win);
  Frames(2);
  // Taken after the move, so that the button below really covers him at his new place.
  const auto [lo, hi] = ScreenBox(*stand->figure);
  eng::Canvas& canvas = scenes::widgets::Canvas(World(), "Probe", 10);
  scenes::widgets::TextButton(canvas.GetObject(), "probe", "", {0, 0}, {80, 80}, (lo + hi) * 0.5f);
  Frames(3);
  EXPECT_EQ(stand->frame->AnchoredPosition(), win);
}

}  // namespace
