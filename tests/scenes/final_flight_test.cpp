// The scene after the last level: its signs read the player's figures and the
// flight ends in the main menu.

#include "app_fixture.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/settings_store.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/final_scene.h"
#include "shell/final_scene.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/statistics.h"

namespace {

// The test starts in the menu scene, plants known figures there, flies the final scene and
// compares each sign's text with what was planted. It then steps frame by frame until the menu is
// the active scene again. The menu has to load first, because the figures are written through
// singletons that exist once it is running.
class FinalFlight : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(2, {"MainMenu", scenes::AddApplicationObject});
    World().RegisterScene(31, {"Final", scenes::BuildFinalScene});
  }
  std::string Figure(const std::string& sign) {
    eng::Object* o = World().FindObject("Sign_" + sign);
    eng::Object* f = o ? o->Find("Figure") : nullptr;
    // A missing sign or figure gives a text that matches no expected value, so the comparison
    // fails instead of dereferencing null.
    return f ? f->Get<eng::TextMesh>()->text : "<none>";
  }
};

TEST_F(FinalFlight, TheSignsShowTheFiguresAndTheFlightEndsInTheMenu) {
  World().LoadScene(2);
  Frames(1);
  ASSERT_TRUE(plovik::MajorTom::mt);
  plovik::MajorTom::mt->SetLanguage(1, false);
  plovik::Statistics::s->spawnedTrains = 321;
  plovik::Statistics::s->crashes = 12;
  // Ratings of 3 and 2 give the 2.50 expected below, (3 + 2) / 2 with two decimals; levels without
  // a rating do not lower it.
  plovik::Prefs::Store().SetInt("lr_1", 3);
  plovik::Prefs::Store().SetInt("lr_2", 2);
  plovik::MajorTom::mt->LoadNewLevel(31);
  // The scene does not change within the call, so up to 600 frames (10 s) are allowed for it.
  for (int i = 0; i < 600 && World().ActiveSceneIndex() != 31; ++i) Frames(1);
  ASSERT_EQ(World().ActiveSceneIndex(), 31);
  EXPECT_EQ(Figure("final_thanks"), "Plovik");
  EXPECT_EQ(Figure("trains"), "321");
  EXPECT_EQ(Figure("crashes"), "12");
  EXPECT_EQ(Figure("final_rating"), "2.50");
  Frames(60 * 3);
  Shot("final_start");
  Frames(60 * 14);
  Shot("final_sign");
  int frames = 0;
  // Counting starts 17 s into the flight, after the 3 s and 14 s above, so more than 30 s here
  // means over 47 s in all. The 90 s cap ends the loop if the flight never does.
  while (World().ActiveSceneIndex() == 31 && frames < 60 * 90) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(World().ActiveSceneIndex(), 2);
  // Eight signs: 6 s to the first, then 6 s a sign, and the cover.
  EXPECT_GT(frames, 60 * 30);
}

}  // namespace
