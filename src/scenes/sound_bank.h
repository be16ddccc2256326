#pragma once
// The shipped sounds of the sound service.

namespace plovik {
class BoomBox;
}

namespace scenes {

/// Fills every category of bb with its clip from assets/sound, and the two
/// pieces of music. A missing file loads as a silent clip.
void FillSoundBank(plovik::BoomBox& bb);

}  // namespace scenes
