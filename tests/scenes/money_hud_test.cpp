// The money corner of a level as a player sees it: balance, rating bar,
// small and gold stars.

#include "scenes/money_hud.h"
#include "app_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "scenes/execution_order.h"
#include "scenes/widgets.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/money_panel.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"

namespace {

using plovik::GameManager;

// Builds just enough of a level for the money corner: a camera, the accounting, the game manager
// and a canvas to hold the display. The tests reach these parts through their static instances,
// which are in place once the scene has run two frames.
class MoneyHud : public scenetest::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    scenes::SetExecutionOrder();
    World().RegisterScene(6, {"L1", [](eng::World& w) {
                                w.Create("Paper").Add<eng::Camera>();
                                eng::Object& level = w.Create("Level");
                                level.Add<plovik::Accounting>();
                                level.Add<GameManager>();
                                eng::Canvas& canvas = scenes::widgets::Canvas(w, "Interface");
                                scenes::BuildMoneyHud(canvas.GetObject());
                              }});
    World().LoadScene(6);
    Frames(2);
  }
  plovik::SpeedRater& Bar() { return *plovik::SpeedRater::sr; }
  plovik::StarRating& Stars() { return *plovik::StarRating::sr; }
  std::string StarIconState(int i) { return Bar().starAnims[i]->CurrentStateName(); }
};

// Follows one star from the bar to its icon, the gold star and the balance, then checks that a
// retry clears the icon.
TEST_F(MoneyHud, AStarWonOnTheBarLightsItsIconAndAGoldStarAndShowsTheMoney) {
  ASSERT_TRUE(plovik::MoneyPanel::mp);
  EXPECT_EQ(plovik::MoneyPanel::mp->t->text, "0,00");
  GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
  Frames(2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StarIconState(i), "Empty");
  // A position of 100 is a full bar and wins one star.
  Bar().currentBonusPosition = 100;
  Frames(30);
  EXPECT_EQ(Stars().starRating, 1);
  EXPECT_EQ(StarIconState(0), "Show");
  EXPECT_EQ(StarIconState(1), "Empty");
  EXPECT_EQ(Bar().message->text, "10,000$");
  // The rating counts at once, but the gold star's fill and the balance are checked only after
  // this longer wait. The balance reads "10.000" where the bar's message reads "10,000$".
  Frames(150);
  EXPECT_FLOAT_EQ(Stars().goldStars[0]->FillAmount(), 1);
  EXPECT_EQ(plovik::MoneyPanel::mp->t->text, "10.000");
  Bar().currentBonusPosition = 60;
  Bar().ExternalVisUpdate();
  Frames(1);
  // A position of 60 out of 100 fills 0.6 of the positive side and leaves the negative side empty.
  EXPECT_FLOAT_EQ(Bar().posFill->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(Bar().negFill->FillAmount(), 0);
  Shot("money_hud_one_star");
  GameManager::gm->ImmediateRetry();
  Frames(2);
  EXPECT_EQ(StarIconState(0), "Empty");
}

}  // namespace
