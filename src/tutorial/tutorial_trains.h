#pragma once
// Helpers shared by the train-sending tutorial conditions.

#include "engine/core/object.h"

namespace plovik {

class Loco;
class TrainAnnouncer2;
class TrainWeaver;

namespace tutorial {

/// The tutorial train by number: 1 t1, 2 t2, anything else t3.
eng::Ref<Loco> TrainById(int id);
/// Tap hint on o.
void TapHint(eng::Object* o);
void StopMoveHint();
bool MoveHintPlaying();
/// The highlight, the route display and the move hint stopped.
void StopAllHints();
/// The running message completed and ended (twice Continue in one frame).
void EndTalk();
/// The panel's button of trip w, or null.
eng::Object* TripButton(TrainAnnouncer2& a, const TrainWeaver* w);
/// Keeps button on the trip's button: the panel may give a new trip to
/// several buttons at once and keep it on one of them a frame later. True
/// when button changed.
bool FollowTripButton(eng::Ref<eng::Object>& button, TrainAnnouncer2& a, const TrainWeaver* w);
/// "SendButtons"/"Send" under the panel, or null.
eng::Object* SendControl(TrainAnnouncer2& a);
/// The panel and every button inside it.
void SetPanelInteractable(TrainAnnouncer2& a, bool on);
/// Every switch not interactable and every signal untappable.
void LockTrack();

}  // namespace tutorial
}  // namespace plovik
