// The settings store: a settings file of any bytes, then keys and values of
// any bytes. An unreadable file is kept aside unchanged; whatever was stored,
// the file written after it reads back whole at the next start.

#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "fuzz_sandbox.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int AsideFiles(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    n += e.path().filename().string().find(".unreadable-") != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Sandbox sandbox;
  sandbox.Clear();
  const fs::path file = sandbox.Data() / "settings.txt";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << bytes;

  // The second half of the input also serves as a key and a value.
  const std::string key = bytes.substr(size / 2);
  const std::string value = bytes.substr(0, size / 2);
  {
    eng::SettingsStore store(file, std::chrono::hours(1));
    if (AsideFiles(sandbox.Data()) > 0) {
      fuzz::Check(!fs::exists(file), "an unreadable settings file was left in place");
      fuzz::Check(ReadAll(sandbox.Data() / "settings.txt.unreadable-1") == bytes, "the kept-aside file changed");
    }
    store.SetString(key, value);
    store.SetInt("count", static_cast<int>(size));
    store.SetFloat("ratio", size == 0 ? 0.0f : static_cast<float>(data[0]) / 7.0f);
    fuzz::Check(store.Save(), "the settings could not be written");
  }
  const int asideBefore = AsideFiles(sandbox.Data());
  eng::SettingsStore reopened(file, std::chrono::hours(1));
  fuzz::Check(AsideFiles(sandbox.Data()) == asideBefore, "the written settings file does not read");
  fuzz::Check(reopened.GetInt("count", -1) == static_cast<int>(size), "an int did not read back");
  const std::string storedKey = eng::SanitizeUtf8(key);
  if (storedKey != "count" && storedKey != "ratio")
    fuzz::Check(reopened.GetString(storedKey, "<none>") == eng::SanitizeUtf8(value), "a stored text did not read back");
  sandbox.CheckNothingOutside();
  return 0;
}
