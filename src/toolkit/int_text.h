#pragma once
// Fills the text on its object from a translation key.

#include "engine/core/object.h"

#include <string>

namespace plovik {

class IntText : public eng::Component {
 public:
  std::string key;
  /// Stay after the first fill and refill on demand.
  bool keep = false;

  /// Fills again (after a language change).
  void SetTextExternal();

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Fill();
  bool removed_ = false;
};

}  // namespace plovik
