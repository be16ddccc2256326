/*
 * Makes a menu rise and sink by flipping its show flag at the alpha limits; CGMenu::Tick does the
 * fading.
 */
#include "toolkit/cg_menu_pulse.h"

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "toolkit/cg_menu.h"

namespace plovik {

void CGMenuPulse::OnStart() {
  if (!m) m = GetObject().Get<CGMenu>();
}

void CGMenuPulse::Pulse() { pulse = true; }

void CGMenuPulse::Stop(bool hide) {
  pulse = false;
  if (hide && m) m->show = false;
}

void CGMenuPulse::Tick() {
  if (!pulse || !m || !m->cg) return;
  float a = m->cg->Alpha();
  if (m->show && a > maxAlpha) m->show = false;
  if (!m->show && a < minAlpha) {
    m->show = true;
    // A new speed is drawn at each low point and kept for the rise and the next fall.
    m->speed = eng::Random::Range(minSpeed, maxSpeed);
  }
}

}  // namespace plovik
