#pragma once
// The name field of the layout menu.

#include "engine/core/handle.h"
#include "engine/core/object.h"

#include <string_view>

namespace eng {
class InputField;
}

namespace plovik {

class SaveInput : public eng::Component {
 public:
  eng::Ref<eng::InputField> input;

  /// The field's current text becomes the name to save; the argument is not used.
  void NewInput(std::string_view s);

 protected:
  void OnCreate() override;
};

}  // namespace plovik
