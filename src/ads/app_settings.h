#pragma once
// The application's addresses and ad identifiers, read once from
// assets/app.json. Every value defaults to empty; empty means no request.

#include <string>
#include <string_view>

namespace plovik {

/// A text value by a "/" separated path, e.g. "ads/networkAppId"; "" when absent.
std::string AppSetting(std::string_view path);

}  // namespace plovik
