#include "scenes/execution_order.h"

#include "engine/core/world.h"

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
  (void)input;
  (void)managers;
  (void)normal;
  (void)followers;
}

}  // namespace scenes
