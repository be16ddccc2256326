/*
 * Plays short effects on a small pool of emitters and fades between build and play music.
 * Immediate Play calls end in the overload with the loop flag, which checks the limit, picks a
 * clip and takes an emitter; delayed ones wait in soundTasks until Tick passes them to that same
 * overload. Tick does nothing until MajorTom exists, then applies the music setting before moving
 * the music, because the fades aim at the prevVolume set there.
 */
#include "toolkit/boom_box.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "toolkit/sound_emitter.h"
#include "trains/loco_shed.h"

#include <algorithm>

namespace plovik {

eng::Ref<BoomBox> BoomBox::bb;

namespace {
/// Music setting used before the application controller exists.
constexpr float kDefaultMusicSetting = 0.75f;
/// Scenes below this (start-up and logo) have no music.
constexpr int kFirstMusicScene = 2;
/// Queued trips at which a shed's collapse countdown ticks.
constexpr std::size_t kCollapseTrips = 3;

bool Holds(const BoomBox::Clips& clips, const std::shared_ptr<eng::AudioClip>& clip) {
  return clip && std::find(clips.begin(), clips.end(), clip) != clips.end();
}
}  // namespace

void BoomBox::OnCreate() {
  // The first instance stays; a later one destroys its own object, and the check in Tick keeps it
  // idle until it is gone.
  if (bb && bb.Get() != this) {
    eng::Destroy(GetObject());
    return;
  }
  if (!GetTransform().Parent()) GetObject().KeepAcrossLoads();
  bb = this;
  emitter.clear();
  if (music) music->SetVolume(MajorTom::mt ? MajorTom::mt->musicVolume : kDefaultMusicSetting);
}

void BoomBox::Play(SoundCategory cat) {
  eng::Camera* cam = eng::Camera::Main();
  Play(cat, cam ? cam->GetTransform().Position() : glm::vec3(0.0f), false, 1.0f);
}

void BoomBox::Play(SoundCategory cat, glm::vec3 pos) { Play(cat, pos, false, 1.0f); }

void BoomBox::Play(SoundCategory cat, glm::vec3 pos, float volumeFactor) { Play(cat, pos, false, volumeFactor); }

void BoomBox::Play(SoundCategory cat, glm::vec3 pos, bool loop, float volumeFactor) {
  if (ActiveEmitterCount() >= kMaxEmitters) return;
  // A category without clips plays nothing.
  std::shared_ptr<eng::AudioClip> clip = GetAudioClip(cat);
  if (!clip) return;
  // Fetched only once a clip is certain, because GetSoundEmitter activates the emitter and an
  // active one takes a place in the limit.
  SoundEmitter* e = GetSoundEmitter();
  if (!e) return;
  e->Play(pos, clip, loop, volumeFactor, GetRandomPitch(cat));
}

// The type of the third argument chooses the overload: a bool plays at once, a float with a fourth
// argument queues, with volume before delay.
void BoomBox::Play(SoundCategory cat, glm::vec3 pos, float volumeFactor, float delay) {
  soundTasks.push_back({delay, volumeFactor, pos, cat});
}

// Emitters are matched by clip, not category, so Station and starLoose, which share a list, stop
// together.
void BoomBox::Stop(SoundCategory cat) {
  const Clips& clips = GetAudioClips(cat);
  for (auto& e : emitter)
    if (e && e->IsPlaying() && Holds(clips, e->CurrentClip())) e->Stop(kStopFade);
}

bool BoomBox::IsPlaying(SoundCategory cat) const {
  const Clips& clips = GetAudioClips(cat);
  for (const auto& e : emitter)
    if (e && e->IsPlaying() && Holds(clips, e->CurrentClip())) return true;
  return false;
}

bool BoomBox::IsPlaying() const {
  for (const auto& e : emitter)
    if (e && e->IsPlaying()) return true;
  return false;
}

int BoomBox::ActiveEmitterCount() const {
  int n = 0;
  for (const auto& e : emitter)
    if (e && e->GetObject().ActiveSelf()) ++n;
  return n;
}

// Reuses the first inactive emitter and makes a new one only when there is none. The limit is not
// tested here; Play has to check it before calling.
SoundEmitter* BoomBox::GetSoundEmitter() {
  for (auto& e : emitter) {
    if (!e || e->GetObject().ActiveSelf()) continue;
    e->GetObject().SetActive(true);
    return e.Get();
  }
  if (!baseEmitter) return nullptr;
  eng::Object& o = GetWorld().Instantiate(baseEmitter, &GetTransform());
  auto* e = o.Get<SoundEmitter>();
  if (e) emitter.emplace_back(e);
  return e;
}

const BoomBox::Clips& BoomBox::GetAudioClips(SoundCategory cat) const {
  return const_cast<BoomBox*>(this)->GetAudioClips(cat);
}

// A category without a case here falls to starLoose, so a new one needs its own line.
BoomBox::Clips& BoomBox::GetAudioClips(SoundCategory cat) {
  using C = SoundCategory;
  switch (cat) {
    case C::ChooChoo:
      return chooChoo;
    case C::Crash:
      return crash;
    case C::Drive:
      return drive;
    case C::Paper:
      return paper;
    case C::Whistle:
      return whistle;
    case C::Scribble:
      return scribble;
    case C::Clicks:
      return clicks;
    case C::gentLaugh:
      return gentLaugh;
    case C::gentLoose:
      return gentLoose;
    case C::gentMoney:
      return gentMoney;
    case C::gentWin:
      return gentWin;
    case C::moneyChing:
      return moneyChing;
    case C::time:
      return time;
    case C::stop:
      return stop;
    case C::gentHat:
      return gentHat;
    case C::gentAppear:
      return gentAppear;
    case C::gentDisappear:
      return gentDisappear;
    case C::starGain:
      return starGain;
    default:
      return starLoose;  // Station and starLoose share a list
  }
}

std::shared_ptr<eng::AudioClip> BoomBox::GetAudioClip(SoundCategory cat) {
  const Clips& clips = GetAudioClips(cat);
  if (clips.empty()) return nullptr;
  return clips[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
}

bool BoomBox::GetRandomPitch(SoundCategory cat) {
  using C = SoundCategory;
  switch (cat) {
    case C::ChooChoo:
    case C::Crash:
    case C::Drive:
    case C::Paper:
    case C::Whistle:
    case C::Scribble:
    case C::Clicks:
    case C::moneyChing:
      return true;
    default:
      return false;
  }
}

void BoomBox::ApplyMusicSetting() {
  float setting = MajorTom::mt ? MajorTom::mt->musicVolume : prevVolume;
  if (setting <= 0 && music->IsPlaying()) music->Stop();
  if (setting > 0 && !music->IsPlaying()) music->Play();
  // Set only on a change, since setting it each frame would undo the fades; a setting of 0.75
  // becomes a volume of 0.375.
  if (prevVolume != setting) {
    music->SetVolume(setting * kMusicShare);
    prevVolume = setting;
  }
}

// Newest first; a due sound that meets three active emitters is lost.
void BoomBox::PlayDueSounds() {
  float dt = eng::Clock::Get().UnscaledDeltaTime();
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (std::size_t i = soundTasks.size(); i-- > 0;) {
    DelayedSound& s = soundTasks[i];
    s.time -= dt;
    if (s.time > 0) continue;
    // Copied first, because after the erase the reference s no longer refers to this entry.
    DelayedSound due = s;
    soundTasks.erase(soundTasks.begin() + static_cast<std::ptrdiff_t>(i));
    Play(due.category, due.position, false, due.volume);
  }
}

void BoomBox::FadeTo(const std::shared_ptr<eng::AudioClip>& clip, bool startAtSetting) {
  float v = music->Volume() - eng::Clock::Get().DeltaTime() * kMusicFadeOut;
  music->SetVolume(std::max(v, 0.0f));
  if (v > 0) return;
  music->SetClip(clip);
  if (startAtSetting) music->SetVolume(prevVolume * kMusicShare);
  music->Play();
}

void BoomBox::MusicByMode() {
  bool inPlay = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  int scene = MajorTom::mt ? MajorTom::mt->currentSceneID : 0;
  if (inPlay) {
    // Play music starts from the silence FadeTo leaves and rises in the branch below, whereas
    // build music starts at its full level.
    if (music->Clip() != playMusic) {
      FadeTo(playMusic, false);
    } else if (music->Volume() < prevVolume * kMusicShare) {
      music->SetVolume(music->Volume() + eng::Clock::Get().DeltaTime() * kMusicFadeIn);
    }
    StopTimeUnlessCollapsing();
  } else if (scene >= kFirstMusicScene) {
    if (music->Clip() != buildMusic) FadeTo(buildMusic, true);
  } else {
    music->Stop();
  }
}

// Both callers have checked GameManager::gm, which is used here without a test. One shed with
// exactly three trips is enough to keep the sound going.
void BoomBox::StopTimeUnlessCollapsing() {
  if (!IsPlaying(SoundCategory::time)) return;
  for (const auto& shed : GameManager::gm->locoSheds)
    if (shed && shed->weavers.size() == kCollapseTrips) return;
  Stop(SoundCategory::time);
}

void BoomBox::CutLoopsWhenSlow() {
  if (eng::Clock::Get().TimeScale() >= 1) return;
  for (auto& e : emitter)
    if (e && e->IsPlaying() && e->IsLooped()) e->Stop();
}

void BoomBox::Tick() {
  if (bb.Get() != this) return;
  // Latched: once MajorTom has been seen, later frames run even without it and the last setting
  // stands in.
  if (!majorTomIsThere) {
    if (!MajorTom::mt) return;
    majorTomIsThere = true;
  }
  if (music) ApplyMusicSetting();
  PlayDueSounds();
  if (music)
    MusicByMode();
  else if (GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play)
    StopTimeUnlessCollapsing();
  CutLoopsWhenSlow();
}

}  // namespace plovik
