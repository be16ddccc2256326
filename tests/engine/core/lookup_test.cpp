#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class Shape : public eng::Component {};
class Square : public Shape {};
class Circle : public Shape {};
class Plain : public eng::Component {};

/// Something a component can be besides a component.
class Labelled {
 public:
  virtual ~Labelled() = default;
  int label = 7;
};

/// The component part does not come first, so its address differs from the object's.
class Badge : public Labelled, public Shape {
 public:
  int size = 3;
};

TEST(ComponentLookup, FindsByClassBaseAndSideInterfaceOnEveryObject) {
  eng::World world;
  // Several objects of the same classes, so every answer is asked again after it is known.
  std::vector<eng::Object*> objects;
  for (int i = 0; i < 3; ++i) {
    eng::Object& o = world.Create("o");
    o.Add<Plain>();
    o.Add<Square>();
    o.Add<Circle>();
    o.Add<Badge>().size = i;
    objects.push_back(&o);
  }
  for (int i = 0; i < 3; ++i) {
    eng::Object& o = *objects[static_cast<std::size_t>(i)];
    EXPECT_EQ(o.Get<Square>(), dynamic_cast<Square*>(o.Components()[1].get()));
    EXPECT_EQ(o.Get<Shape>(), static_cast<Shape*>(o.Get<Square>()));
    std::vector<Shape*> shapes;
    o.GetAll(shapes);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_NE(dynamic_cast<Circle*>(shapes[1]), nullptr);
    Badge* badge = o.Get<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->size, i);
    EXPECT_EQ(static_cast<Shape*>(badge), shapes[2]);
    Labelled* labelled = o.Get<Labelled>();
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(labelled, static_cast<Labelled*>(badge));
    EXPECT_EQ(labelled->label, 7);
  }
  eng::Object& bare = world.Create("bare");
  bare.Add<Plain>();
  EXPECT_EQ(bare.Get<Shape>(), nullptr);
  EXPECT_EQ(bare.Get<Labelled>(), nullptr);
  EXPECT_NE(bare.Get<Plain>(), nullptr);
  EXPECT_EQ(world.FindComponents<Badge>().size(), 3u);
  EXPECT_EQ(world.FindComponents<Shape>().size(), 9u);
}

// The interface caches its canvases until the live version moves: every way
// of going away must move it, or a freed canvas would still be drawn.
TEST(ComponentLookup, LiveVersionMovesWhenAnythingStopsBeingLive) {
  eng::World world;
  eng::Object& a = world.Create("a");
  eng::Object& hidden = world.Create("hidden");
  hidden.SetActive(false);
  hidden.Add<Plain>();
  Plain& p = a.Add<Plain>();
  std::uint64_t seen = world.LiveVersion();
  auto moved = [&] {
    const bool m = world.LiveVersion() != seen;
    seen = world.LiveVersion();
    return m;
  };
  world.Destroy(p);
  EXPECT_TRUE(moved()) << "marked for destruction";
  world.RunEndOfFrame();
  EXPECT_TRUE(moved()) << "freed at the end of the frame";
  EXPECT_TRUE(a.Components().empty());
  // An inactive object's component never went live: freeing it at once still
  // changes what a search finds.
  world.DestroyImmediate(*hidden.Get<Plain>());
  EXPECT_TRUE(moved()) << "inactive component destroyed at once";
  eng::Object& b = world.Create("b");
  b.SetActive(false);
  eng::Ref<eng::Object> child(world.Create("child", &b.GetTransform()));
  moved();
  world.DestroyImmediate(b);
  EXPECT_TRUE(moved()) << "inactive subtree destroyed at once";
  EXPECT_FALSE(child) << "the child went with its parent";
  world.RunEndOfFrame();
  moved();
  world.RunEndOfFrame();
  EXPECT_FALSE(moved()) << "a frame with nothing going leaves it";
}

}  // namespace
