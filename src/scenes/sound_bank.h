#pragma once
// The shipped sounds of the sound service.

namespace plovik {
class BoomBox;
}

namespace eng {
class World;
}

namespace scenes {

/// Fills every category of bb with its clip from assets/sound, and the two
/// pieces of music. A missing file loads as a silent clip.
void FillSoundBank(plovik::BoomBox& bb);
/// The sound service of the whole run, with its emitter pool and music source.
void AddSoundService(eng::World& world);

}  // namespace scenes
