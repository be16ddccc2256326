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
  (void)input;
  (void)managers;
  (void)normal;
  (void)followers;
}

}  // namespace scenes
