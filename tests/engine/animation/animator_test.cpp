/*
 * Checks the animator by running a small panel controller through its states and reading what the
 * clips write to a canvas group, a scale and a child's active flag. The fixture puts the animator
 * on a root object, and the tracks reach the panel and its badge by path from there. Tests set
 * parameters, then call Run, which advances the shared clock and the world in steps of 0.05 s.
 * Transitions take place during those steps, so a parameter has no visible effect until the next
 * Run.
 */
#include "engine/animation/animator.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::AnimProperty;
using eng::CondMode;

std::shared_ptr<eng::AnimClip> Clip(std::string name, float length, std::vector<eng::AnimTrack> tracks,
                                    bool loop = false) {
  auto c = std::make_shared<eng::AnimClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->tracks = std::move(tracks);
  return c;
}

// Two keys give a straight fade over the clip. The value is copied into all four components of the
// vector.
eng::AnimTrack Alpha(float from, float to, float length) {
  return {"panel", AnimProperty::GroupAlpha, {{0, glm::vec4(from)}, {length, glm::vec4(to)}}};
}

// A single key holds its value for the whole clip, so input switches as soon as the state is
// entered and does not wait for the fade.
eng::AnimTrack Input(bool on) { return {"panel", AnimProperty::GroupInput, {{0, glm::vec4(on ? 1.0f : 0.0f)}}}; }

// A panel that fades in on "show", out on "hide", pops when "count" passes 2,
// and settles from "Pop" back to "Shown" by exit time. "locked" keeps it hidden.
std::shared_ptr<eng::AnimatorController> PanelController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->parameters = {{"show", eng::ParamType::Trigger},
                   {"hide", eng::ParamType::Trigger},
                   {"locked", eng::ParamType::Bool},
                   {"count", eng::ParamType::Int}};
  eng::AnimLayer layer;
  layer.states = {{"Hidden", Clip("hidden", 0.1f, {Alpha(0, 0, 0.1f), Input(false)})},
                  {"Shown", Clip("fadeIn", 0.5f, {Alpha(0, 1, 0.5f), Input(true)})},
                  {"Out", Clip("fadeOut", 0.5f, {Alpha(1, 0, 0.5f)})},
                  {"Pop", Clip("pop", 0.2f,
                               {{"panel", AnimProperty::LocalScale, {{0, glm::vec4(1)}, {0.2f, glm::vec4(2)}}},
                                {"panel/badge", AnimProperty::Active, {{0, glm::vec4(1)}, {0.1f, glm::vec4(0)}}}})}};
  // An empty source name means the transition can start from any state. The last entry has no
  // conditions and leaves on exit time 1, the full length of the clip.
  layer.transitions = {
      {"Hidden", "Shown", {{"show", CondMode::If}, {"locked", CondMode::IfNot}}},
      {"", "Out", {{"hide", CondMode::If}}},
      {"Shown", "Pop", {{"count", CondMode::Greater, 2}}},
      {"Pop", "Shown", {}, true, 1.0f},
  };
  c->layers = {layer};
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is one object shared by the whole program, so time left over from an earlier test
    // is cleared first.
    eng::Clock::Get().Reset();
    eng::Object& panel = world.Create("panel", &root.GetTransform());
    group = &panel.Add<eng::CanvasGroup>();
    badge = &world.Create("badge", &panel.GetTransform());
    animator = &root.Add<eng::Animator>();
    animator->controller = PanelController();
    // Added before the first frame, so entering the initial state Hidden is recorded too.
    animator->onStateEntered.AddListener([this](int, const std::string& s) { entered.push_back(s); });
  }
  void Run(float seconds) {
    // The small margin absorbs rounding in the summed steps. Run(0.1f) makes exactly two frames,
    // at t = 0 and t = 0.05, and not a third.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
      eng::Clock::Get().BeginFrame(0.05);
      world.RunFrame();
    }
  }
  // world must stay declared above root, because members are initialised in order of declaration
  // and root is created from world.
  eng::World world;
  eng::Object& root = world.Create("root");
  eng::CanvasGroup* group = nullptr;
  eng::Object* badge = nullptr;
  eng::Animator* animator = nullptr;
  std::vector<std::string> entered;
};

TEST_F(AnimatorTest, TriggerStartsTheFadeAndIsConsumed) {
  Run(0.2f);
  EXPECT_EQ(animator->CurrentClipName(), "hidden");
  animator->SetTrigger("show");
  Run(0.25f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
  EXPECT_EQ(animator->CurrentClipName(), "fadeIn");
  // Of the five frames run, the first takes the transition and the other four play 0.2 s of the
  // 0.5 s fade, hence 0.4.
  EXPECT_NEAR(group->Alpha(), 0.4f, 1e-4f);  // 0.2 s of 0.5
  Run(1);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  animator->SetTrigger("hide");
  Run(0.05f);
  EXPECT_EQ(animator->CurrentStateName(), "Out");
  Run(1);  // "hide" was consumed: no re-entry from any state
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  // The exact list matters: a "hide" left set would start the any-state transition again and add a
  // second "Out".
  EXPECT_EQ(entered, (std::vector<std::string>{"Hidden", "Shown", "Out"}));
}

TEST_F(AnimatorTest, BoolAndIntegerConditions) {
  animator->SetBool("locked", true);
  animator->SetTrigger("show");
  Run(0.5f);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");  // the trigger waits
  animator->SetBool("locked", false);
  EXPECT_FALSE(animator->GetBool("locked"));
  Run(0.05f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
  // Greater is strict, so 2 does not pass the threshold of 2, while 3 does.
  animator->SetInteger("count", 2);
  Run(0.2f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
  animator->SetInteger("count", 3);
  EXPECT_EQ(animator->GetInteger("count"), 3);
  Run(0.05f);
  EXPECT_EQ(animator->CurrentClipName(), "pop");
  EXPECT_EQ(animator->GetInteger("nothing"), 0);
  animator->SetBool("count", true);  // wrong type: ignored
  EXPECT_EQ(animator->GetInteger("count"), 3);
}

TEST_F(AnimatorTest, ExitTimeReturnsAfterTheClipAndActiveFlagsStep) {
  animator->SetTrigger("show");
  animator->SetInteger("count", 5);
  // One transition is taken per frame, so these two frames end at the very start of Pop, where the
  // badge is still active.
  Run(0.1f);  // Hidden -> Shown, then Shown -> Pop
  ASSERT_EQ(animator->CurrentStateName(), "Pop");
  EXPECT_TRUE(badge->ActiveSelf());
  // This reaches 0.1 s of Pop. The badge's second key takes effect, and the scale is halfway from
  // 1 to 2, about 1.5.
  Run(0.1f);
  EXPECT_FALSE(badge->ActiveSelf());
  EXPECT_GT(root.Find("panel")->GetTransform().LocalScale().x, 1.4f);
  // With count still at 5, Shown would go straight back to Pop after the exit.
  animator->SetInteger("count", 0);
  Run(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhilePaused) {
  eng::Clock::Get().SetTimeScale(0);
  animator->SetTrigger("show");
  Run(1);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  animator->unscaledTime = true;
  Run(1);
  EXPECT_FLOAT_EQ(group->Alpha(), 1);
  // Restores the scale on the shared clock so that later tests do not run paused.
  eng::Clock::Get().SetTimeScale(1);
}

TEST(AnimTrackTest, SamplesLinearlyAndHoldsTheEnds) {
  eng::AnimTrack t{"", AnimProperty::LocalPosition, {{1, glm::vec4(0)}, {3, glm::vec4(10)}}};
  EXPECT_EQ(t.Sample(0).x, 0);
  EXPECT_EQ(t.Sample(2).x, 5);
  EXPECT_EQ(t.Sample(9).x, 10);
}

// The panel has barely started to fade in after the second Run, yet it already takes input,
// because the input track does not follow the alpha.
TEST_F(AnimatorTest, AHiddenPanelTakesNoTouchesAndAShownOneDoes) {
  Run(0.1f);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(group->interactable);
  animator->SetTrigger("show");
  Run(0.1f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_TRUE(group->interactable);
}

}  // namespace
