/*
 * Works out the straight-line distance between two objects anew in each GUI pass and draws it as
 * black text; with either object unset the text is empty and nothing is drawn.
 */
#include "construction/dist_measurer.h"

#include "engine/core/transform.h"
#include "engine/ui/ui_system.h"

#include <fmt/core.h>
#include <glm/glm.hpp>

namespace plovik {

namespace {
constexpr glm::vec4 kLabelRect{400, 200, 200, 50};
constexpr float kLabelSize = 20;
constexpr glm::vec4 kBlack{0, 0, 0, 1};
}  // namespace

std::string DistMeasurer::Label() const {
  if (!objA || !objB) return {};
  const float d = glm::distance(objA->GetTransform().Position(), objB->GetTransform().Position());
  return fmt::format("{}", d);
}

void DistMeasurer::OnGuiPass() {
  const std::string text = Label();
  if (!text.empty()) eng::Gui::Label(kLabelRect, text, kLabelSize, kBlack);
}

}  // namespace plovik
