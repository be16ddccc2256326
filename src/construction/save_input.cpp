/*
 * Feeds the text of the input field to the layout manager as the save name, when its value changes
 * and when it is selected, where element 0 is selected first.
 */
#include "construction/save_input.h"

#include "construction/layout_manager.h"
#include "engine/ui/widgets.h"

namespace plovik {

void SaveInput::OnCreate() {
  input = GetObject().Get<eng::InputField>();
  if (!input) return;
  eng::Ref<SaveInput> self = this;
  input->onSelect.AddListener([self] {
    if (!self) return;
    if (LayoutManager::lm) LayoutManager::lm->SelectElement(0);
    self->NewInput({});
  });
  input->onValueChanged.AddListener([self](const std::string& s) {
    if (self) self->NewInput(s);
  });
}

void SaveInput::NewInput(std::string_view /*s*/) {
  if (LayoutManager::lm && input) LayoutManager::lm->SetSaveName(input->GetText());
}

}  // namespace plovik
