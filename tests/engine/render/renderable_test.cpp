#include "engine/render/renderable.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Marker : public eng::Renderable {
 public:
  void Collect(const eng::Camera& /*camera*/, std::vector<eng::DrawItem>& /*out*/) override {}
};

std::vector<std::string> LiveNames() {
  std::vector<std::string> names;
  for (eng::Renderable* r : eng::Renderable::AllLive()) names.push_back(r->GetObject().Name());
  return names;
}

TEST(RenderableList, KeepsTheOrderOfEnablingThroughManyToggles) {
  eng::World world;
  std::vector<eng::Object*> objects;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    eng::Object& o = world.Create(name);
    o.Add<Marker>();
    objects.push_back(&o);
  }
  EXPECT_EQ(LiveNames(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // Off and on again goes to the back; off stays out, also through the object.
  objects[1]->SetActive(false);
  objects[1]->SetActive(true);
  objects[3]->Get<Marker>()->SetEnabled(false);
  EXPECT_EQ(LiveNames(), (std::vector<std::string>{"a", "c", "e", "b"}));
  // Many toggles without anyone asking for the list, as while nothing draws.
  for (int i = 0; i < 100; ++i) {
    objects[0]->SetActive(false);
    objects[0]->SetActive(true);
    objects[2]->SetActive(false);
  }
  objects[3]->Get<Marker>()->SetEnabled(true);
  EXPECT_EQ(LiveNames(), (std::vector<std::string>{"e", "b", "a", "d"}));
  world.DestroyImmediate(*objects[4]);
  world.Destroy(*objects[1]);
  world.RunEndOfFrame();
  EXPECT_EQ(LiveNames(), (std::vector<std::string>{"a", "d"}));
}

}  // namespace
