/*
 * Plays effects and music through the sound service and checks what is active, which clip is on
 * and how loud the output is. SetUp builds a listener, a disabled MajorTom that supplies the
 * volumes, and a BoomBox with generated sine clips of known length. Each Step runs a game frame
 * and then, through AfterFrame, renders 1/60 s of audio, so clip lengths convert directly into
 * frames. Tests that need a game mode add a disabled GameManager with Level and change its
 * gameMode between runs.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "toolkit/boom_box.h"
#include "toolkit/sound_emitter.h"
#include "toolkit_fixture.h"

#include <cmath>
#include <numbers>

namespace {

using plovik::BoomBox;
using Cat = BoomBox::SoundCategory;

// Clips are generated at the rate the mixer renders, so a clip of n samples lasts n rendered
// samples.
constexpr int kRate = eng::AudioSystem::kLoopbackRate;

// Peaks at half of full scale, which gives an RMS of about 0.35 before any volume is applied. The
// sample count is cut to a whole number.
std::shared_ptr<eng::AudioClip> Sine(float seconds, float hz, const char* name) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(0.5 * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate));
  return eng::AudioClip::FromSamples(std::move(samples), 1, kRate, name);
}

// Needs at least one sample: an empty buffer would divide zero by zero.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return std::sqrt(sum / double(s.size()));
}

// The sound service on the loopback device: the mixer runs one frame of
// samples per game frame, so sounds end when they would be heard to end.
class SoundTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(audio_.OpenLoopback());
    audio_.SetMasterVolume(1);
    world_.Create("camera").Add<eng::AudioListener>();
    eng::Object& app = world_.Create("app");
    mt_ = &app.Add<plovik::MajorTom>();
    mt_->SetEnabled(false);  // only its volumes and scene number are read
    mt_->musicVolume = 0.5f;
    mt_->effectVolume = 1;
    mt_->currentSceneID = 2;
    eng::Object& box = world_.Create("boombox");
    // Lives until SetUp returns, which holds creation back, so the clips, the music source and the
    // emitter recipe below are all in place when BoomBox is created.
    eng::World::Assembly assembly(world_);
    music_ = &box.Add<eng::AudioSource>();
    bb_ = &box.Add<BoomBox>();
    bb_->music = music_;
    bb_->baseEmitter = {"emitter", [](eng::Object& o) {
                          o.Add<eng::AudioSource>();
                          o.Add<plovik::SoundEmitter>();
                        }};
    // Every category gets a clip of its own because the service matches sounds by clip. The
    // lengths matter to the tests: 0.5 s is 30 frames and 1 s is 60.
    bb_->crash = {Sine(0.5f, 300, "crash")};
    bb_->whistle = {Sine(0.5f, 500, "whistle")};
    bb_->clicks = {Sine(0.5f, 700, "clicks")};
    bb_->gentLaugh = {Sine(1, 441, "laugh")};
    bb_->starGain = {Sine(0.5f, 900, "star")};
    bb_->starLoose = {Sine(0.5f, 200, "loose")};
    bb_->time = {Sine(1, 1000, "tick")};
    // Twenty seconds outlasts every test here, so music that stops was stopped and did not run
    // out.
    bb_->buildMusic = Sine(20, 220, "build");
    bb_->playMusic = Sine(20, 330, "play");
  }
  // The objects holding audio sources go first, while the device is still open.
  void TearDown() override {
    world_.Clear();
    audio_.Close();
  }
  // Renders 1/60 s whatever length the step had, so sound and game time agree only at the default
  // step.
  void AfterFrame() override { audio_.Render(kRate / 60); }
  // Rounds, so that a product just under a whole number does not lose a frame.
  void RunSeconds(float s) { Run(static_cast<int>(std::lround(s * 60))); }
  plovik::GameManager& Level(plovik::GameManager::GameMode mode) {
    auto& gm = world_.Create("level").Add<plovik::GameManager>();
    gm.SetEnabled(false);
    gm.gameMode = mode;
    return gm;
  }

  eng::AudioSystem& audio_ = eng::AudioSystem::Get();
  plovik::MajorTom* mt_ = nullptr;
  eng::AudioSource* music_ = nullptr;
  BoomBox* bb_ = nullptr;
};

TEST_F(SoundTest, AtMostThreeEffectsAndTheFourthIsDropped) {
  Step();
  bb_->Play(Cat::Crash, glm::vec3(0.0f));
  bb_->Play(Cat::Whistle, glm::vec3(0.0f));
  bb_->Play(Cat::Clicks, glm::vec3(0.0f));
  bb_->Play(Cat::gentLaugh, glm::vec3(0.0f));
  Step();
  EXPECT_EQ(bb_->ActiveEmitterCount(), 3);
  EXPECT_EQ(bb_->emitter.size(), 3u);
  EXPECT_TRUE(bb_->IsPlaying(Cat::Crash));
  EXPECT_TRUE(bb_->IsPlaying(Cat::Clicks));
  EXPECT_FALSE(bb_->IsPlaying(Cat::gentLaugh));
  // 42 frames, enough for the 30 frame clips to end and their emitters to fall idle.
  RunSeconds(0.7f);
  EXPECT_EQ(bb_->ActiveEmitterCount(), 0);
  EXPECT_FALSE(bb_->IsPlaying());
  bb_->Play(Cat::gentLaugh, glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(bb_->IsPlaying(Cat::gentLaugh));
  EXPECT_EQ(bb_->emitter.size(), 3u);  // reused, not made anew
}

TEST_F(SoundTest, StopAndIsPlayingMatchByClip) {
  Step();
  bb_->Play(Cat::Crash, glm::vec3(0.0f));
  bb_->Play(Cat::Whistle, glm::vec3(0.0f));
  Step();
  bb_->Stop(Cat::Crash);
  EXPECT_FALSE(bb_->IsPlaying(Cat::Crash));  // false from the start of the fade
  EXPECT_TRUE(bb_->IsPlaying(Cat::Whistle));
  EXPECT_EQ(bb_->ActiveEmitterCount(), 2);  // fading still counts as active
  // 18 frames end the fade of the crash but leave the 30 frame whistle playing.
  RunSeconds(0.3f);
  EXPECT_EQ(bb_->ActiveEmitterCount(), 1);
  EXPECT_TRUE(bb_->IsPlaying(Cat::Whistle));
  // Station has no clips of its own: it answers like starLoose.
  bb_->Play(Cat::starLoose, glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(bb_->IsPlaying(Cat::Station));
}

TEST_F(SoundTest, EmptyCategoryPlaysNothing) {
  Step();
  // SetUp gives Paper no clips.
  bb_->Play(Cat::Paper, glm::vec3(0.0f));
  Step();
  EXPECT_EQ(bb_->ActiveEmitterCount(), 0);
}

TEST_F(SoundTest, DelayedSoundStartsAfterItsUnscaledDelay) {
  Step();
  bb_->Play(Cat::starGain, glm::vec3(0.0f), 1.0f, 0.3f);
  eng::Clock::Get().SetTimeScale(0);  // the delay runs on unscaled time
  // 15 frames fall short of the 18 that 0.3 s needs; the 6 frames run further down pass it.
  RunSeconds(0.25f);
  EXPECT_FALSE(bb_->IsPlaying(Cat::starGain));
  RunSeconds(0.1f);
  EXPECT_TRUE(bb_->IsPlaying(Cat::starGain));
  EXPECT_TRUE(bb_->soundTasks.empty());
  eng::Clock::Get().SetTimeScale(1);
}

TEST_F(SoundTest, LoopsAreCutWhenTimeSlowsAndTimeStopsWithoutACollapse) {
  Step();
  bb_->Play(Cat::time, glm::vec3(0.0f), true, 0.75f);
  // The clip is 1 s long, so only a loop is still heard after 1.5 s.
  RunSeconds(1.5f);
  EXPECT_TRUE(bb_->IsPlaying(Cat::time));  // looped past its length
  eng::Clock::Get().SetTimeScale(0.5f);
  Step();
  EXPECT_FALSE(bb_->IsPlaying(Cat::time));
  eng::Clock::Get().SetTimeScale(1);
  RunSeconds(0.5f);
  EXPECT_FALSE(bb_->IsPlaying(Cat::time));  // not resumed

  // From here a level in play mode exists with no collapse under way, which by itself must end the
  // loop.
  Level(plovik::GameManager::GameMode::play);
  bb_->Play(Cat::time, glm::vec3(0.0f), true, 0.75f);
  Step();
  RunSeconds(0.25f);
  EXPECT_FALSE(bb_->IsPlaying(Cat::time));
  EXPECT_EQ(bb_->ActiveEmitterCount(), 0);
}

TEST_F(SoundTest, MusicFollowsTheModeAndTheSetting) {
  auto& gm = Level(plovik::GameManager::GameMode::build);
  RunSeconds(2);
  EXPECT_EQ(music_->Clip(), bb_->buildMusic);
  EXPECT_TRUE(music_->IsPlaying());
  EXPECT_FLOAT_EQ(music_->Volume(), 0.25f);  // half the setting

  gm.gameMode = plovik::GameManager::GameMode::play;
  RunSeconds(1);
  EXPECT_EQ(music_->Clip(), bb_->buildMusic);
  // The old music fades by 1/7 a second, so 0.25 is down to about 0.107 after one second and
  // reaches zero at 1.75 s. The clip has therefore changed by the 2 s check.
  EXPECT_NEAR(music_->Volume(), 0.25f - 1.0f / 7, 0.01f);
  RunSeconds(1);
  EXPECT_EQ(music_->Clip(), bb_->playMusic);
  RunSeconds(1.5f);
  EXPECT_NEAR(music_->Volume(), 0.25f, 0.01f);

  gm.gameMode = plovik::GameManager::GameMode::build;
  RunSeconds(2);
  EXPECT_EQ(music_->Clip(), bb_->buildMusic);
  EXPECT_FLOAT_EQ(music_->Volume(), 0.25f);  // build music starts at once at half

  // A setting of zero stops the music within one frame, and raising it again starts it at half the
  // new value.
  mt_->musicVolume = 0;
  Step();
  EXPECT_FALSE(music_->IsPlaying());
  mt_->musicVolume = 0.8f;
  Step();
  EXPECT_TRUE(music_->IsPlaying());
  EXPECT_FLOAT_EQ(music_->Volume(), 0.4f);
}

TEST_F(SoundTest, EffectVolumeChangesWhatIsHeard) {
  mt_->musicVolume = 0;  // effects alone
  Step();
  // Renders directly instead of stepping, so the measured samples come from the middle of the
  // laugh. The run at the end outlasts the 1 s clip, so one measurement does not leak into the
  // next.
  auto hear = [&] {
    bb_->Play(Cat::gentLaugh, glm::vec3(0.0f));
    audio_.Render(2048);  // let the gain ramp settle
    double level = Rms(audio_.Render(8820));
    RunSeconds(1.2f);  // let it end
    return level;
  };
  double full = hear();
  mt_->effectVolume = 0.25f;
  double quarter = hear();
  // Makes sure something was audible before the ratio is trusted.
  EXPECT_GT(full, 0.1);
  EXPECT_NEAR(quarter / full, 0.25, 0.03);
  RunSeconds(0.2f);
  EXPECT_LT(Rms(audio_.Render(4410)), 1e-4);  // silent once over
}

TEST_F(SoundTest, ASecondServiceRemovesItself) {
  Step();
  eng::Object& other = world_.Create("boombox2");
  other.Add<BoomBox>();
  Step();
  EXPECT_EQ(BoomBox::bb.Get(), bb_);
  // The whole object goes, not just the component, so other must not be used after the step above.
  EXPECT_EQ(world_.FindObject("boombox2"), nullptr);
}

}  // namespace
