/*
 * Looks up text values in app.json by a slash-separated path, parsing the file on the first lookup
 * and answering later ones from the same object in memory.
 */
#include "ads/app_settings.h"

#include "engine/platform/assets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace plovik {

namespace {

std::optional<nlohmann::json>& Cache() {
  static std::optional<nlohmann::json> cache;
  return cache;
}

const nlohmann::json& Settings() {
  auto& cache = Cache();
  if (!cache) {
    std::ifstream in(eng::AssetPath("app.json"));
    // With exceptions off, a missing or malformed file gives a discarded value; the next line
    // turns that into an empty object, so lookups return "".
    cache = nlohmann::json::parse(in, nullptr, false);
    if (cache->is_discarded() || !cache->is_object()) cache = nlohmann::json::object();
  }
  return *cache;
}

}  // namespace

std::string AppSetting(std::string_view path) {
  const nlohmann::json* node = &Settings();
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string key(path.substr(0, slash));
    if (!node->is_object() || !node->contains(key)) return {};
    node = &(*node)[key];
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node->is_string() ? node->get<std::string>() : std::string{};
}

}  // namespace plovik
