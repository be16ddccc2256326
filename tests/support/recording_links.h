#pragma once
// A link opener that opens nothing and keeps every address it was asked for.

#include "engine/platform/services.h"

#include <string>
#include <vector>

namespace testsupport {

class RecordingLinks : public eng::LinkOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace testsupport
