/*
 * Loads the game's sounds into the sound service and creates the objects that carry it.
 * AddSoundService makes the service, its emitter recipe and a looping music source under it, then
 * calls FillSoundBank, which gives each category it fills a list of one clip.
 */
#include "scenes/sound_bank.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "toolkit/boom_box.h"
#include "toolkit/sound_emitter.h"

#include <string>

namespace scenes {

namespace {

std::shared_ptr<eng::AudioClip> Clip(const char* name) {
  return eng::AudioClip::Load(eng::AssetPath(std::string("sound/") + name + ".ogg").string());
}

}  // namespace

// One file a category. Station has no list of its own (it plays the star-loss
// clips), so station.ogg stays unused here.
void FillSoundBank(plovik::BoomBox& bb) {
  bb.chooChoo = {Clip("choo_choo")};
  bb.crash = {Clip("crash")};
  bb.drive = {Clip("drive_loop")};  // trains loop their engine sound
  bb.paper = {Clip("paper")};
  bb.whistle = {Clip("whistle")};
  bb.scribble = {Clip("scribble")};
  bb.clicks = {Clip("clicks")};
  bb.gentLaugh = {Clip("gent_laugh")};
  bb.gentLoose = {Clip("gent_loose")};
  bb.gentMoney = {Clip("gent_money")};
  bb.gentWin = {Clip("gent_win")};
  bb.moneyChing = {Clip("money_ching")};
  bb.time = {Clip("time")};
  bb.stop = {Clip("stop")};
  bb.gentHat = {Clip("gent_hat")};
  bb.gentAppear = {Clip("gent_appear")};
  bb.gentDisappear = {Clip("gent_disappear")};
  bb.starGain = {Clip("star_gain")};
  bb.starLoose = {Clip("star_loose")};
  // Each piece of music is a single clip, not a list like the categories above.
  bb.buildMusic = Clip("music_build");
  bb.playMusic = Clip("music_play");
}

void AddSoundService(eng::World& world) {
  eng::Object& root = world.Create("BoomBox");
  auto& bb = root.Add<plovik::BoomBox>();
  // A recipe, not an emitter: the function fits out whatever object it is handed with an audio
  // source and a SoundEmitter.
  bb.baseEmitter = {"Emitter", [](eng::Object& o) {
                      o.Add<eng::AudioSource>();
                      o.Add<plovik::SoundEmitter>();
                    }};
  auto& music = world.Create("Music", &root.GetTransform()).Add<eng::AudioSource>();
  music.SetLoop(true);
  bb.music = &music;
  FillSoundBank(bb);
}

}  // namespace scenes
