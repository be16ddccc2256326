/*
 * Checks the boom box's clips in two ways, by looking at what the filled bank hands out for each
 * category and by listening to one crash played through a loopback device. Both tests build a
 * small world of their own and fill the bank afresh.
 */
#include "scenes/sound_bank.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "shell/major_tom.h"
#include "toolkit/boom_box.h"
#include "toolkit/sound_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using Cat = plovik::BoomBox::SoundCategory;

TEST(SoundBank, EveryPlayedCategoryHasItsOwnShippedClip) {
  eng::World world;
  auto& bb = world.Create("boombox").Add<plovik::BoomBox>();
  scenes::FillSoundBank(bb);
  std::set<const eng::AudioClip*> seen;
  // Runs from 0 up to and including starLoose, so a category numbered above it would go unchecked
  // here.
  for (int c = 0; c <= static_cast<int>(Cat::starLoose); ++c) {
    auto cat = static_cast<Cat>(c);
    if (cat == Cat::Station) continue;  // shares the star-loss clips
    const auto& clips = bb.GetAudioClips(cat);
    ASSERT_EQ(clips.size(), 1u) << c;
    EXPECT_FALSE(clips[0]->Silent()) << c;
    // Compares pointers: insert reports false once an earlier category has handed out the same
    // clip object.
    EXPECT_TRUE(seen.insert(clips[0].get()).second) << "clip shared by category " << c;
  }
  ASSERT_TRUE(bb.buildMusic && bb.playMusic);
  EXPECT_GT(bb.buildMusic->Length(), 60);
  EXPECT_NE(bb.buildMusic, bb.playMusic);
}

TEST(SoundBank, AShippedCrashIsHeard) {
  auto& audio = eng::AudioSystem::Get();
  ASSERT_TRUE(audio.OpenLoopback());
  audio.SetMasterVolume(1);
  {
    // The world has its own block so that it is gone before the audio system closes.
    eng::World world;
    eng::Clock::Get().Reset();
    world.Create("camera").Add<eng::AudioListener>();
    world.Create("app").Add<plovik::MajorTom>().SetEnabled(false);
    eng::Object& box = world.Create("boombox");
    auto& bb = box.Add<plovik::BoomBox>();
    bb.baseEmitter = {"emitter", [](eng::Object& o) {
                        o.Add<eng::AudioSource>();
                        o.Add<plovik::SoundEmitter>();
                      }};
    scenes::FillSoundBank(bb);
    bb.Play(Cat::Crash, glm::vec3(0.0f));
    std::vector<float> heard = audio.Render(eng::AudioSystem::kLoopbackRate / 2);
    double sum = 0;
    for (float v : heard) sum += double(v) * v;
    // Root mean square over the rendered samples: silence gives 0.
    EXPECT_GT(std::sqrt(sum / double(heard.size())), 0.01);
    world.Clear();
  }
  audio.Close();
}

}  // namespace
