/*
 * Publishes the credits panel through a static reference, mirrors its menu's interactive state and
 * opens a support mail.
 */
#include "menus/credits_panel.h"

#include "engine/platform/services.h"
#include "engine/ui/canvas.h"
#include "shell/major_tom.h"
#include "toolkit/cg_menu.h"

namespace plovik {

eng::Ref<CreditsPanel> CreditsPanel::cp;

void CreditsPanel::OnCreate() {
  cp = this;
  if (!cgm) cgm = GetObject().Get<CGMenu>();
}

void CreditsPanel::OnDestroyed() {
  // A newer panel may have taken over the reference, which must then survive this one's end.
  if (cp == this) cp.Reset();
}

void CreditsPanel::Tick() { showing = cgm && cgm->cg && cgm->cg->interactable; }

void CreditsPanel::Hide() {
  if (cgm) cgm->show = false;
}

void CreditsPanel::ContactUs() {
  if (!MajorTom::mt || MajorTom::mt->supportMail.empty()) return;
  auto& links = eng::Services::Get().links;
  auto& sys = eng::Services::Get().system;
  if (!links) return;
  const std::string product = sys ? sys->ProductName() : std::string("Plovik");
  std::string subject;
  // Spaces are escaped for the link's subject: "My Game" becomes "My%20Game".
  for (char c : product) subject += c == ' ' ? std::string("%20") : std::string(1, c);
  links->Open("mailto:" + MajorTom::mt->supportMail + "?subject=" + subject);
}

}  // namespace plovik
