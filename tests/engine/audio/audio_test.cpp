/*
 * Checks audio clips, sources and the mixer without a sound card: a loopback device renders into
 * memory, and the tests measure the level of what comes back. Playback advances only when Render
 * is called, so a time in seconds is written as a share of kRate frames. The fixture opens the
 * device before a source exists and closes it after each test. The last tests manage the device
 * themselves, to cover a missing device, a reopened one and clips whose samples have been
 * released.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = eng::AudioSystem::kLoopbackRate;
constexpr int kSettleFrames = 2048;  // lets the mixer's gain ramps finish
constexpr int kMeasureFrames = 8820;

std::shared_ptr<eng::AudioClip> Sine(float seconds, float amplitude = 0.5f, float hz = 441) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate));
  return eng::AudioClip::FromSamples(std::move(samples), 1, kRate, "sine");
}

struct Levels {
  double left = 0;
  double right = 0;
  // Averages the power of the two channels, so equal channels give their common level: 0.3 and 0.3
  // give 0.3.
  double Both() const { return std::sqrt((left * left + right * right) / 2); }
};

// Expects interleaved samples, left then right, and at least one frame, since an empty buffer
// would divide 0 by 0.
Levels Rms(const std::vector<float>& stereo) {
  double l = 0, r = 0;
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    l += stereo[i] * stereo[i];
    r += stereo[i + 1] * stereo[i + 1];
  }
  double n = static_cast<double>(stereo.size() / 2);
  return {std::sqrt(l / n), std::sqrt(r / n)};
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(audio_.OpenLoopback());
    // The audio system is shared by all tests and outlives them, so the volume is set back to full
    // here.
    audio_.SetMasterVolume(1);
    listener_ = &world_.Create("camera").Add<eng::AudioListener>();
    object_ = &world_.Create("train");
    source_ = &object_->Add<eng::AudioSource>();
  }
  // Runs before the fixture's members are destroyed, so the source is still alive when its device
  // closes and is destroyed afterwards.
  void TearDown() override { audio_.Close(); }
  // The first render is thrown away, so a volume or position set just before does not blur the
  // result. Each call moves playback on by 2048 + 8820 = 10868 frames, so a clip must outlast the
  // calls a test makes or be looped.
  Levels Measure() {
    audio_.Render(kSettleFrames);
    return Rms(audio_.Render(kMeasureFrames));
  }

  eng::AudioSystem& audio_ = eng::AudioSystem::Get();
  eng::World world_;
  eng::AudioListener* listener_ = nullptr;
  eng::Object* object_ = nullptr;
  eng::AudioSource* source_ = nullptr;
};

TEST_F(AudioTest, VolumeScalesTheOutput) {
  source_->SetClip(Sine(2));
  source_->Play();
  double full = Measure().Both();
  ASSERT_GT(full, 0.1);
  source_->SetVolume(0.5f);
  EXPECT_NEAR(Measure().Both() / full, 0.5, 0.02);
  // The source goes back to full first, so the next ratio shows the listener's volume alone and
  // not the product of the two.
  source_->SetVolume(1);
  eng::AudioListener::SetVolume(0.25f);
  EXPECT_NEAR(Measure().Both() / full, 0.25, 0.02);
}

TEST_F(AudioTest, LoopKeepsPlayingAndPlainClipEnds) {
  source_->SetClip(Sine(0.1f));
  source_->SetLoop(true);
  source_->Play();
  // Half a second is five times the length of the clip, so it is still playing only because it
  // loops.
  audio_.Render(kRate / 2);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_GT(Measure().Both(), 0.1);
  // Turning the loop off lets the current pass finish. The 0.2 s rendered next is longer than the
  // 0.1 s clip, so the end is certainly reached.
  source_->SetLoop(false);
  audio_.Render(kRate / 5);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_LT(Measure().Both(), 1e-4);
}

TEST_F(AudioTest, StopAndPauseSilenceIt) {
  source_->SetClip(Sine(2));
  source_->Play();
  audio_.Render(kRate / 10);
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_LT(Measure().Both(), 1e-4);

  source_->Play();
  audio_.Render(kRate / 2);
  source_->Pause();
  float pausedAt = source_->Time();
  // Stop has rewound the source: the 0.1 s played before it does not count, and half a second
  // after the second Play the time is 0.5.
  EXPECT_NEAR(pausedAt, 0.5f, 0.05f);
  EXPECT_LT(Measure().Both(), 1e-4);
  EXPECT_FLOAT_EQ(source_->Time(), pausedAt);
  EXPECT_TRUE(source_->IsPaused());
  source_->UnPause();
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_GT(Measure().Both(), 0.1);
}

TEST_F(AudioTest, PitchSpeedsUpPlayback) {
  source_->SetClip(Sine(2));
  source_->SetPitch(2);
  source_->Play();
  // A quarter of a second of output at double pitch uses up half a second of the clip.
  audio_.Render(kRate / 4);
  EXPECT_NEAR(source_->Time(), 0.5f, 0.05f);
}

// A fully positioned sound to the listener's right is louder on the right;
// with blend 0 it stays centred wherever the object is.
TEST_F(AudioTest, PositionFollowsTheObjectBySpatialBlend) {
  source_->SetClip(Sine(3));
  object_->GetTransform().SetPosition({5, 0, 0});
  source_->SetSpatialBlend(1);
  source_->Play();
  // A move is followed by a frame before measuring, so that the new position reaches the source.
  // The change of blend further down is heard without one.
  world_.RunFrame();
  Levels right = Measure();
  EXPECT_GT(right.right, right.left * 2);
  object_->GetTransform().SetPosition({-5, 0, 0});
  world_.RunFrame();
  Levels left = Measure();
  EXPECT_GT(left.left, left.right * 2);
  source_->SetSpatialBlend(0);
  Levels centre = Measure();
  EXPECT_NEAR(centre.left, centre.right, centre.left * 0.05);
}

TEST_F(AudioTest, OggFileLoadsOnceAndPlays) {
  auto path = (fs::path(__FILE__).parent_path() / "data" / "tone.ogg").string();
  auto clip = eng::AudioClip::Load(path);
  // A second load of the same path returns the same clip object, not another copy.
  EXPECT_EQ(eng::AudioClip::Load(path), clip);
  EXPECT_FALSE(clip->Silent());
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
  source_->SetClip(clip);
  source_->SetLoop(true);
  source_->Play();
  EXPECT_GT(Measure().Both(), 0.1);
}

// A streamed clip is read from its file while it plays: it holds no samples,
// and looped it sounds the same as the whole clip looped, seams included (the
// stream's buffers are longer than the clip and not a whole number of it).
TEST_F(AudioTest, StreamedClipSoundsLikeTheWholeClip) {
  auto path = (fs::path(__FILE__).parent_path() / "data" / "tone.ogg").string();
  auto whole = eng::AudioClip::Load(path);
  // The path was already loaded whole, yet this gives a separate streamed clip, so the two kinds
  // do not replace each other.
  auto streamed = eng::AudioClip::LoadStreamed(path);
  EXPECT_FALSE(whole->Streamed());
  ASSERT_TRUE(streamed->Streamed());
  EXPECT_FALSE(streamed->Silent());
  EXPECT_TRUE(streamed->Samples().empty());
  EXPECT_EQ(streamed->Frames(), whole->Frames());
  EXPECT_EQ(streamed->SampleRate(), whole->SampleRate());
  EXPECT_EQ(eng::AudioClip::LoadStreamed(path), streamed);

  // Plays two seconds in a loop and returns the output. The final render lets the stopped sound
  // die away, so that the next clip starts from the same silence and the two outputs can be
  // compared sample by sample.
  const auto looped = [&](const std::shared_ptr<eng::AudioClip>& clip) {
    source_->SetClip(clip);
    source_->SetLoop(true);
    source_->Play();
    std::vector<float> out = audio_.Render(kRate * 2);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), std::fmod(2.0f, whole->Length()), 0.01f);
    source_->Stop();
    audio_.Render(kSettleFrames);
    return out;
  };
  const std::vector<float> reference = looped(whole);
  const std::vector<float> heard = looped(streamed);
  ASSERT_EQ(heard.size(), reference.size());
  EXPECT_GT(Rms(heard).Both(), 0.1);
  // Takes the largest single difference, because a click at a seam may last only a few samples and
  // would vanish in an average level.
  double worst = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) worst = std::max(worst, double(std::abs(heard[i] - reference[i])));
  EXPECT_LT(worst, 1e-3);
}

TEST_F(AudioTest, StreamedClipEndsPausesAndSeeks) {
  auto path = (fs::path(__FILE__).parent_path() / "data" / "tone.ogg").string();
  auto clip = eng::AudioClip::LoadStreamed(path);
  source_->SetClip(clip);
  source_->Play();
  audio_.Render(kRate / 10);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_NEAR(source_->Time(), 0.1f, 0.01f);
  source_->Pause();
  EXPECT_TRUE(source_->IsPaused());
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_LT(Measure().Both(), 1e-4);
  source_->UnPause();
  // Only about 0.05 s of the 0.25 s clip is left after this seek, so the 0.2 s rendered below runs
  // past its end.
  source_->SetTime(0.2f);
  EXPECT_NEAR(source_->Time(), 0.2f, 0.01f);
  audio_.Render(kRate / 5);
  EXPECT_FALSE(source_->IsPlaying()) << "without looping it plays out at its end";
  EXPECT_LT(Measure().Both(), 1e-4);
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  // Renders 0.05 s directly, because Measure would first discard part of this short clip.
  EXPECT_GT(Rms(audio_.Render(kRate / 20)).Both(), 0.1) << "and plays again from its start";
}

// Music is long: Load streams it rather than holding it decoded.
TEST(AudioClipLoad, LongFilesAreStreamed) {
  const fs::path sounds = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets" / "sound";
  const fs::path music = sounds / "music_play.ogg";
  const fs::path effect = sounds / "whistle.ogg";
  auto long_ = eng::AudioClip::Load(music.string());
  auto short_ = eng::AudioClip::Load(effect.string());
  EXPECT_TRUE(long_->Streamed());
  EXPECT_GT(long_->Length(), eng::AudioClip::kStreamAboveSeconds);
  EXPECT_FALSE(short_->Streamed());
  EXPECT_FALSE(short_->Samples().empty());
}

TEST_F(AudioTest, MissingOrDamagedFileGivesOneLineAndSilence) {
  std::vector<std::string> lines;
  eng::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  // The process id keeps test runs going on at the same time from writing to each other's file.
  auto damaged = fs::temp_directory_path() / ("plovik_damaged_" + std::to_string(::getpid()) + ".ogg");
  std::ofstream(damaged) << "OggS but then nothing useful at all";
  for (const auto& path : {damaged.string(), std::string("/nonexistent/sound.ogg")}) {
    auto clip = eng::AudioClip::Load(path);
    // The second load must not log again. Two paths loaded twice each leave two lines, not four.
    eng::AudioClip::Load(path);
    EXPECT_TRUE(clip->Silent());
    source_->SetClip(clip);
    source_->Play();
    EXPECT_FALSE(source_->IsPlaying());
  }
  // The sink writes into a local vector, so it is replaced before that vector goes away, and
  // before the ASSERT below can leave the test early.
  eng::SetLogSink({});
  fs::remove(damaged);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("plovik_damaged_"), std::string::npos);
  EXPECT_NE(lines[1].find("/nonexistent/sound.ogg"), std::string::npos);
}

TEST(AudioWithoutDevice, EverythingIsSilentAndSafe) {
  eng::SetLogSink([](std::string_view) {});
  auto& audio = eng::AudioSystem::Get();
  // Opening a device that does not exist leaves the system without one. The sink around it only
  // hides the expected message.
  EXPECT_FALSE(audio.Open("no such sound device"));
  eng::SetLogSink({});
  EXPECT_FALSE(audio.Available());
  eng::World world;
  auto& source = world.Create("s").Add<eng::AudioSource>();
  source.SetClip(Sine(1));
  source.SetLoop(true);
  source.Play();
  world.RunFrame();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0);
  source.Pause();
  source.Stop();
  eng::AudioListener::SetVolume(0.5f);
  // 16 stereo frames are 32 samples, all zero: Render still returns the full length without a
  // device.
  EXPECT_EQ(audio.Render(16), std::vector<float>(32, 0.0f));
}

// A clip from a file lets its samples go once the device has them, or at once
// without a device, and sounds the same when they are decoded again: after the
// device reopens, and when a device opens after the clip was loaded. A file
// damaged in the meantime gives one line and silence.
TEST(AudioClipSamples, LetGoOnceTheDeviceHoldsThemAndDecodedAgainWhenNeeded) {
  const fs::path tone = fs::path(__FILE__).parent_path() / "data" / "tone.ogg";
  const fs::path dir = fs::temp_directory_path() / ("plovik_samples_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Each clip gets a file of its own, so damaging one later affects neither the others nor the
  // shared tone.
  const auto copy = [&](const std::string& name) {
    fs::copy_file(tone, dir / name, fs::copy_options::overwrite_existing);
    return (dir / name).string();
  };
  auto& audio = eng::AudioSystem::Get();
  // Plays the clip from its start on a new source in its own world. Nothing is discarded before
  // the render, so two calls can be compared exactly.
  const auto hear = [&](const std::shared_ptr<eng::AudioClip>& clip) {
    eng::World world;
    auto& source = world.Create("s").Add<eng::AudioSource>();
    source.SetClip(clip);
    source.Play();
    std::vector<float> out = audio.Render(kRate / 5);
    world.Clear();
    return out;
  };

  ASSERT_TRUE(audio.OpenLoopback());
  const auto clip = eng::AudioClip::Load(copy("held.ogg"));
  ASSERT_TRUE(clip->HoldsSamples());
  // Copied before the first playback, because the clip lets its own samples go once the device has
  // them.
  const std::vector<std::int16_t> samples = clip->Samples();
  const std::vector<float> first = hear(clip);
  EXPECT_GT(Rms(first).Both(), 0.05);
  EXPECT_FALSE(clip->HoldsSamples()) << "the device has them";
  audio.Close();
  ASSERT_TRUE(audio.OpenLoopback());
  EXPECT_EQ(hear(clip), first) << "decoded again for the new device";
  EXPECT_FALSE(clip->HoldsSamples());
  // Samples() still returns the same data although the clip holds none at this point.
  EXPECT_EQ(clip->Samples(), samples);
  audio.Close();

  eng::SetLogSink([](std::string_view) {});
  EXPECT_FALSE(audio.Open("no such sound device"));
  eng::SetLogSink({});
  const auto early = eng::AudioClip::Load(copy("early.ogg"));
  const auto damaged = eng::AudioClip::Load(copy("damaged.ogg"));
  EXPECT_FALSE(early->HoldsSamples()) << "nothing can play it";
  // Length and silence are known from the load, so they stay valid after the samples are gone.
  EXPECT_FALSE(early->Silent());
  EXPECT_EQ(early->Frames(), clip->Frames());
  // The clip loaded properly, so the damage shows only when playback needs the samples again. It
  // is played twice below to show that the failure is logged once.
  std::ofstream(dir / "damaged.ogg", std::ios::trunc) << "OggS but then nothing useful at all";
  ASSERT_TRUE(audio.OpenLoopback());
  EXPECT_EQ(hear(early), first);
  std::vector<std::string> lines;
  eng::SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_LT(Rms(hear(damaged)).Both(), 1e-4);
  EXPECT_LT(Rms(hear(damaged)).Both(), 1e-4);
  eng::SetLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("damaged.ogg"), std::string::npos);
  audio.Close();
  fs::remove_all(dir);
}

// A source made under a device that has since closed must not touch the new one.
TEST(AudioDeviceChange, SourcesSurviveAReopen) {
  auto& audio = eng::AudioSystem::Get();
  ASSERT_TRUE(audio.OpenLoopback());
  eng::World world;
  auto& source = world.Create("s").Add<eng::AudioSource>();
  source.SetClip(Sine(1));
  source.Play();
  audio.Close();
  ASSERT_TRUE(audio.OpenLoopback());
  // The playing state ended with the old device and is not carried over. Another Play is needed,
  // and it works on the same source.
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  world.Clear();
  audio.Close();
}

}  // namespace
