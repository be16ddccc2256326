#include "scenes/execution_order.h"

#include "engine/core/world.h"
#include "shell/accounting.h"
#include "shell/android_starter.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "shell/language_selector.h"
#include "shell/loading_screen.h"
#include "shell/localization.h"
#include "shell/major_tom.h"
#include "shell/major_tom_trigger.h"
#include "shell/money_button.h"
#include "shell/money_panel.h"
#include "shell/statistics.h"
#include "trains/approach_indicator.h"
#include "trains/approach_positioner.h"
#include "trains/coach.h"
#include "trains/colider_scaler.h"
#include "trains/current_segment_indic.h"
#include "trains/loco.h"
#include "trains/loco_bar.h"
#include "trains/loco_shed.h"
#include "trains/passenger.h"
#include "trains/pgr_manager.h"
#include "trains/platform.h"
#include "trains/platform_track.h"
#include "trains/scheduler.h"
#include "trains/steamer.h"
#include "trains/stop_steamer.h"
#include "trains/train_container.h"
#include "trains/train_explosion.h"
#include "trains/train_loss.h"
#include "trains/train_manager.h"
#include "trains/train_shadow.h"
#include "trains/train_weaver.h"
#include "trains/wheel.h"
#include "trains/wheel_group.h"

namespace scenes {
namespace {

// Bands of the order; within a band, the order of the lines below.
constexpr int kInput = -1000;
constexpr int kManagers = -500;
constexpr int kDefault = 0;
constexpr int kFollowers = 1000;

template <class T>
void Order(int& slot) {
  eng::World::SetOrder<T>(slot++);
}

}  // namespace

void SetExecutionOrder() {
  int input = kInput;
  int managers = kManagers;
  int normal = kDefault + 1;
  int followers = kFollowers;

  // shell
  // The overlay first: others read its loading flag in the same frame.
  Order<plovik::LoadingScreen>(managers);
  Order<plovik::AndroidStarter>(managers);
  Order<plovik::MajorTom_Trigger>(managers);
  Order<plovik::MajorTom>(managers);
  Order<plovik::Localization>(managers);
  Order<plovik::Statistics>(managers);
  // The level state reduces the goal of an existing account; the display reads both.
  Order<plovik::Accounting>(managers);
  Order<plovik::GameManager>(managers);
  Order<plovik::MoneyPanel>(managers);
  Order<plovik::MoneyButton>(managers);
  Order<plovik::IdleManager>(managers);
  Order<plovik::LanguageSelector>(managers);
  // trains
  // Sheds, platforms and weavers read these registries when they start.
  Order<plovik::Scheduler>(managers);
  Order<plovik::TrainManager>(managers);
  Order<plovik::TrainContainer>(managers);
  Order<plovik::PgrManager>(managers);
  Order<plovik::TrainLoss>(managers);
  Order<plovik::LocoShed>(normal);
  Order<plovik::Platform>(normal);
  Order<plovik::PlatformTrack>(normal);
  Order<plovik::TrainWeaver>(normal);
  // The locomotive moves the whole train; the cars then place new cars and wrecks.
  Order<plovik::Loco>(normal);
  Order<plovik::Coach>(normal);
  Order<plovik::TrainExplosion>(normal);
  Order<plovik::Passenger>(normal);
  Order<plovik::ColiderScaler>(normal);
  Order<plovik::ApproachPositioner>(followers);
  Order<plovik::ApproachIndicator>(followers);
  Order<plovik::Steamer>(followers);
  Order<plovik::StopSteamer>(followers);
  Order<plovik::TrainShadow>(followers);
  Order<plovik::LocoBar>(followers);
  Order<plovik::WheelGroup>(followers);
  Order<plovik::Wheel>(followers);
  Order<plovik::currentSegmentIndic>(followers);
  (void)input;
  (void)managers;
  (void)normal;
  (void)followers;
}

}  // namespace scenes
