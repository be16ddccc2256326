// The flight after the last level and the figures on its signs.

#include "shell_fixture.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "shell/final_scene.h"
#include "toolkit/tween_fwdgo.h"
#include "toolkit/tween_pos_go.h"

namespace shelltest {
namespace {

using plovik::FinalTextElement;
using Field = FinalTextElement::StatisticsField;

class FinalScene : public ShellTest {
 protected:
  // Creates a sign that is inactive until its field is chosen. Activating it makes the element
  // write its text, so the tests read the text without running a frame. Pass text to get the mesh
  // the element writes to.
  FinalTextElement& Sign(Field field, eng::TextMesh** text = nullptr) {
    // Set up before its creation, as a scene is assembled.
    eng::Object& o = World().Create("Sign");
    o.SetActive(false);
    auto& tm = o.Add<eng::TextMesh>();
    if (text) *text = &tm;
    auto& e = o.Add<FinalTextElement>();
    e.statisticField = field;
    o.SetActive(true);
    return e;
  }
};

TEST_F(FinalScene, TheRatingSignAveragesUpToTheFirstUnratedLevel) {
  struct Case {
    std::vector<int> ratings;
    const char* shown;
    int lit;
  };
  // The average has two decimals: (3 + 2 + 2) / 3 is 2.33 and lights two stars. No rating at all
  // gives 0.00 rather than a division by zero, and an average of 5 still lights only the three
  // stars there are.
  const Case cases[] = {{{3, 2, 2}, "2.33", 2}, {{}, "0.00", 0}, {{3, 3, 3, 3}, "3.00", 3}, {{5}, "5.00", 3}};
  for (const Case& c : cases) {
    Start();
    // Clears what Start() and the previous case stored, so that the gap after the ratings is a
    // real one.
    Store().DeleteAll();
    for (std::size_t i = 0; i < c.ratings.size(); ++i) Store().SetInt("lr_" + std::to_string(i + 1), c.ratings[i]);
    // For three ratings this sets lr_5 and leaves lr_4 missing. If the count ran past the gap, the
    // first case would show 2.50.
    Store().SetInt("lr_" + std::to_string(c.ratings.size() + 2), 3);  // after the gap: not counted
    eng::Object& o = World().Create("RatingSign");
    o.SetActive(false);
    auto& tm = o.Add<eng::TextMesh>();
    auto& stars = o.Add<plovik::FinalStars>();
    // A material of its own, so a lit star can be told by comparing pointers.
    stars.starOn = std::make_shared<eng::Material>();
    for (int i = 0; i < 3; ++i) {
      eng::Object& s = World().Create("Star", &o.GetTransform());
      s.Add<eng::MeshRenderer>();
      stars.stars.emplace_back(&s);
    }
    o.Add<FinalTextElement>().statisticField = Field::rating;
    // Activated last, when the stars and the field are in place, because the text and the stars
    // are set at this moment.
    o.SetActive(true);
    EXPECT_EQ(tm.text, c.shown);
    int lit = 0;
    for (const auto& s : stars.stars)
      if (s->Get<eng::MeshRenderer>()->materials.size() == 1 &&
          s->Get<eng::MeshRenderer>()->materials[0] == stars.starOn)
        ++lit;
    EXPECT_EQ(lit, c.lit) << c.shown;
  }
}

TEST_F(FinalScene, FiguresUseTheDeviceCulture) {
  Start();
  auto& st = *plovik::Statistics::s;
  st.spawnedTrains = 12500;
  st.drivenDistanceKM = 1234.5f;
  st.buildRailLengthKM = 4321.25f;
  st.crashes = 3;
  // Changed after the start but before the signs exist; each sign formats its figure when it is
  // activated.
  device_->culture = eng::Culture::DeDe();
  eng::TextMesh* trains = nullptr;
  eng::TextMesh* distance = nullptr;
  eng::TextMesh* rails = nullptr;
  eng::TextMesh* crashes = nullptr;
  Sign(Field::trains, &trains);
  Sign(Field::distance, &distance);
  Sign(Field::rails, &rails);
  Sign(Field::crashes, &crashes);
  EXPECT_EQ(trains->text, "12.500");
  // The distance has a decimal comma but no thousands separator, unlike the rails, which read
  // 4.321,25km.
  EXPECT_EQ(distance->text, "1234,50km");
  EXPECT_EQ(rails->text, "4.321,25km");
  EXPECT_EQ(crashes->text, "3");
}

TEST_F(FinalScene, NothingCountedReadsAPlainZero) {
  Start();
  eng::TextMesh* trains = nullptr;
  eng::TextMesh* crashes = nullptr;
  eng::TextMesh* rails = nullptr;
  Sign(Field::trains, &trains);
  Sign(Field::crashes, &crashes);
  Sign(Field::rails, &rails);
  EXPECT_EQ(trains->text, "0");
  EXPECT_EQ(crashes->text, "0");
  EXPECT_EQ(rails->text, "0.00km");
}

TEST_F(FinalScene, TheClockStartsBelowFortyFiveAndCountsPastFiftyNine) {
  Start();
  plovik::Statistics::s->hours = 1;
  plovik::Statistics::s->minutes = 5;
  eng::TextMesh* text = nullptr;
  FinalTextElement& clock = Sign(Field::time, &text);
  // The seconds don't come from the statistics, which hold hours and minutes only, so the test
  // checks their range and builds the expected text from the actual value.
  ASSERT_GE(clock.seconds, 0);
  ASSERT_LT(clock.seconds, 45);
  // Minutes and seconds are not padded: five past one reads 1:5, not 1:05.
  EXPECT_EQ(text->text, "1:5:" + std::to_string(clock.seconds));
  const int start = clock.seconds;
  // 4230 frames are 70.5 s. A clock that starts at 10 ends near 80, as the seconds don't wrap at
  // 60; the bound of 68 leaves room for rounding.
  Frames(60 * 70 + 30);
  EXPECT_GE(clock.seconds, start + 68);
  EXPECT_GT(clock.seconds, 59);
  // The minute counted meanwhile shows too; the seconds run on by themselves.
  EXPECT_EQ(text->text, "1:" + std::to_string(plovik::Statistics::s->minutes) + ":" + std::to_string(clock.seconds));
}

TEST_F(FinalScene, FiveViewpointsVisitOneTwoAndFourThenTheMenu) {
  Start();
  Frames(1);
  eng::Object& cam = World().Create("Camera");
  cam.SetActive(false);
  cam.Add<plovik::TweenPosGO>();
  cam.Add<plovik::TweenFWDGO>();
  std::vector<eng::Ref<eng::Object>> targets;
  for (int i = 0; i < 3; ++i) {
    eng::Object& t = World().Create("Target");
    t.GetTransform().SetLocalPosition({100.0f * i, 0, 500});
    targets.emplace_back(&t);
  }
  cam.SetActive(false);
  auto& flight = cam.Add<plovik::FinalCamera>();
  // The x positions are ten times the index, so the x at which the camera stands tells which
  // viewpoint it has reached.
  flight.camPos = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
  flight.lookAt = targets;
  cam.SetActive(true);
  EXPECT_FLOAT_EQ(flight.moveTime, -8.0f);
  // Where the camera stands each time it moves on.
  std::vector<int> visited;
  std::vector<float> reached;
  int last = 0;
  // Stops when the menu starts to load, or after 40 s so that a stuck flight fails instead of
  // hanging.
  for (int f = 0; f < 60 * 40 && !Tom().loading; ++f) {
    // Taken before the frame, because the index and the position may both change during it.
    const float before = cam.GetTransform().LocalPosition().x;
    Frames(1);
    if (flight.currentCamPos == last) continue;
    last = flight.currentCamPos;
    visited.push_back(last);
    reached.push_back(before);
  }
  EXPECT_TRUE(Tom().loading);
  EXPECT_EQ(Tom().levelLoadID, Tom().mainMenu);
  // The index grows by two at each move, while the positions below show viewpoints 1, 2 and 4.
  EXPECT_EQ(visited, (std::vector<int>{2, 4, 6}));
  ASSERT_EQ(reached.size(), 3u);
  EXPECT_NEAR(reached[0], 10, 0.5f);
  EXPECT_NEAR(reached[1], 20, 0.5f);
  EXPECT_NEAR(reached[2], 40, 0.5f);
  // The look-at index goes up once per move, so after three moves it equals the number of targets.
  EXPECT_EQ(flight.currentLookAt, 3);
}

}  // namespace
}  // namespace shelltest
