// The game-data file "pu" as the start-up reads it. Whatever it holds, the
// game starts, and the file it leaves reads back to the same revive stock and
// build-tutorial flag at the next start.

#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "fuzz_sandbox.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

#include <cstdint>
#include <string>

namespace {

struct Start {
  int stock = 0;
  bool building = false;
};

Start StartGame(eng::Files& files) {
  eng::SettingsStore store({});
  plovik::Prefs::Install(&store, &files);
  Start seen;
  {
    eng::World world;
    world.Create("App").Add<plovik::MajorTom>();
    plovik::MajorTom* tom = plovik::MajorTom::mt.Get();
    fuzz::Check(tom != nullptr, "the application object did not start");
    seen = {tom->ignoreLooser, tom->building};
  }
  plovik::Prefs::Install(nullptr, nullptr);
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Sandbox sandbox;
  sandbox.Clear();
  eng::Files files(sandbox.Data());
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::Check(files.WriteText(plovik::MajorTom::kPowerUpFile, text), "cannot write the game-data file");
  const Start first = StartGame(files);
  const Start second = StartGame(files);
  fuzz::Check(first.stock == second.stock && first.building == second.building,
              "the game-data file did not read back after a start: " + files.ReadText("pu").value_or("<gone>"));
  sandbox.CheckNothingOutside();
  return 0;
}
