/*
 * Play collects and hides the children of the selected sheet; Tick then reveals them in random
 * order with short pauses. The scribble sound starts with a piece and is stopped when none remain
 * or a loading screen is up. Level ids from the board start at 1, while its sheets are indexed
 * from 0.
 */
#include "menus/paper_flick.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "shell/loading_screen.h"
#include "shell/lvl_board.h"
#include "shell/major_tom.h"
#include "toolkit/boom_box.h"

namespace plovik {

int PaperFlick::SelectedLevel_() const { return b ? b->currentLevelID : 0; }

eng::Object* PaperFlick::SelectedSheet_() const {
  if (!b) return nullptr;
  const int i = b->currentLevelID - 1;
  if (i < 0 || i >= static_cast<int>(b->levelObj.size())) return nullptr;
  return b->levelObj[static_cast<std::size_t>(i)].Get();
}

void PaperFlick::SetLock_(bool alwaysOpen) {
  // Without MajorTom, only alwaysOpen can open the level.
  const bool open = alwaysOpen || (MajorTom::mt && MajorTom::mt->unlockedLevels >= SelectedLevel_());
  if (locked) locked->SetActive(!open);
  if (playButton) playButton->interactable = open;
}

void PaperFlick::OnCreate() {
  if (MajorTom::mt) SetLock_(false);
  gos.clear();
}

void PaperFlick::Play() {
  gos.clear();
  eng::Object* sheet = SelectedSheet_();
  if (!sheet) return;
  for (std::size_t i = 0; i < sheet->ChildCount(); ++i) {
    eng::Object& piece = sheet->Child(i);
    gos.emplace_back(piece);
    piece.SetActive(false);
  }
}

void PaperFlick::Tick() {
  // Must come first, since ShowPiece_ uses its pick without testing it.
  eng::PruneDead(gos);
  const bool loading = LoadingScreen::ls && LoadingScreen::ls->loading;
  if (loading || gos.empty()) {
    StopScribble_();
    return;
  }
  delay += eng::Clock::Get().SmoothDeltaTime();
  if (delay >= 0) ShowPiece_();
}

void PaperFlick::ShowPiece_() {
  // Needs a non-empty list, which Tick ensures, and an integer range that excludes its upper
  // bound.
  const int at = eng::Random::Range(0, static_cast<int>(gos.size()));
  gos[static_cast<std::size_t>(at)]->SetActive(true);
  gos.erase(gos.begin() + at);
  // Gives a pause of 0.025 to 0.075 seconds, as Tick counts back up to 0.
  delay = static_cast<float>(eng::Random::Range(-30, -9)) / 400.0f;
  // Levels 1 and 2 are open whatever the progress.
  SetLock_(SelectedLevel_() < 3);
  BoomBox* bb = BoomBox::bb.Get();
  if (bb && !bb->IsPlaying(BoomBox::SoundCategory::Scribble)) {
    const eng::Camera* cam = eng::Camera::Main();
    bb->Play(BoomBox::SoundCategory::Scribble, cam ? cam->GetTransform().Position() : glm::vec3(0.0f));
  }
}

void PaperFlick::StopScribble_() {
  BoomBox* bb = BoomBox::bb.Get();
  if (bb && bb->IsPlaying(BoomBox::SoundCategory::Scribble)) bb->Stop(BoomBox::SoundCategory::Scribble);
}

}  // namespace plovik
