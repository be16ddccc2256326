#include "toolkit/int_text.h"

#include "engine/core/strings.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "shell/major_tom.h"

namespace plovik {

void IntText::OnStart() {
  if (MajorTom::mt) Fill();
}

void IntText::OnEnabled() { Fill(); }
void IntText::OnDisabled() { Fill(); }
void IntText::SetTextExternal() { Fill(); }

void IntText::Fill() {
  if (removed_ || !MajorTom::mt) return;
  std::string text = MajorTom::mt->GetText(key);
  if (text.empty()) return;
  eng::ReplaceAll(text, "NEWLINE", "\n");
  if (auto* uiText = GetObject().Get<eng::Text>())
    uiText->text = text;
  else if (auto* mesh = GetObject().Get<eng::TextMesh>())
    mesh->text = text;
  if (keep) return;
  // Removal waits for the end of the frame, so this is safe inside a hook.
  removed_ = true;
  eng::Destroy(*this);
}

}  // namespace plovik
