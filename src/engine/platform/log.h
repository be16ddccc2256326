#pragma once
// The game's log: plain lines on standard error, or into a test's sink.

#include <functional>
#include <string_view>

namespace eng {

/// Writes one line. Safe from any thread.
void LogLine(std::string_view line);
/// Sends every line to sink instead; an empty function restores standard error.
void SetLogSink(std::function<void(std::string_view)> sink);

}  // namespace eng
