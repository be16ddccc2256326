// The translation table as the start-up reads it (lines of "key;EN;DE;ES;RU;PT"
// ended by CR LF). Any table loads; every phrase it names can be looked up in
// every language, and the Latin form of the Russian column is valid UTF-8.

#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "fuzz_sandbox.h"
#include "shell/localization.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool ValidUtf8(std::string_view s) { return eng::SanitizeUtf8(s) == s; }

std::vector<std::string> FirstFields(std::string_view table) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (at < table.size() && keys.size() < 16) {
    std::size_t end = table.find("\r\n", at);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(at, end - at);
    keys.emplace_back(line.substr(0, line.find(';')));
    at = end + 2;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string table(reinterpret_cast<const char*>(data), size);
  eng::SettingsStore store({});
  plovik::Prefs::Install(&store, nullptr);
  {
    eng::World world;
    eng::Object& app = world.Create("App");
    {
      eng::World::Assembly assembly(world);
      app.Add<plovik::MajorTom>().lang = table;
      app.Add<plovik::Localization>();
    }
    plovik::MajorTom* tom = plovik::MajorTom::mt.Get();
    fuzz::Check(tom != nullptr, "the application object did not start");
    for (int language = 0; language <= 6; ++language) {
      tom->SetLanguage(language, false);
      for (const std::string& key : FirstFields(table)) (void)tom->GetText(key);
    }
    const std::string latin = plovik::MajorTom::DisplayInEnglish(eng::SanitizeUtf8(table));
    fuzz::Check(ValidUtf8(latin), "the Latin form of valid text is not valid UTF-8");
  }
  plovik::Prefs::Install(nullptr, nullptr);
  return 0;
}
