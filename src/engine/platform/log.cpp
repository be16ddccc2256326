/*
 * Writes each line to the installed sink or else to standard error, with one mutex covering both.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace eng {
namespace {

std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}

std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

}  // namespace

void LogLine(std::string_view line) {
  std::lock_guard lock(LogMutex());
  if (Sink()) {
    // Runs with the mutex held, so a sink must not call LogLine or SetLogSink.
    Sink()(line);
    return;
  }
  std::string text(line);
  text += '\n';
  std::fputs(text.c_str(), stderr);
}

void SetLogSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(LogMutex());
  Sink() = std::move(sink);
}

}  // namespace eng
