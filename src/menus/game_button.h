#pragma once
// A link button to another game, shown only on the platforms it lists.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace plovik {

class GameButton : public eng::Component {
 public:
  /// Platform identifiers (scene); see eng::RuntimePlatform.
  std::vector<int> platforms;
  /// One link per platform, same order (settings).
  std::vector<std::string> links;

  void ShowStoreEntry();

 protected:
  void OnCreate() override;
};

}  // namespace plovik
