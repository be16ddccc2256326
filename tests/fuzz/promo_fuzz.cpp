// The promotion catalogue as kept in the data folder ("MoreGames.txt"),
// records of "name;description;release;ios;android;windows[;updated]" each
// followed by "|". Any catalogue reads; every game it keeps names its files
// with plain file names, and nothing is written beside the data folder.

#include "ads/download_manager.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "fuzz_sandbox.h"
#include "shell/prefs.h"

#include <cstdint>
#include <string>

namespace {

using plovik::DownloadManager;

void CheckGame(const plovik::PromoGame& g) {
  const std::string file = g.FileName();
  // The name is only ever used with these endings.
  for (const char* suffix : {".jpg", "_B_1.jpg", "_I_L_1.jpg", "_I_P_1.jpg"})
    fuzz::Check(eng::Files::IsPlainName(file + suffix), "a promoted game names a file outside the folder: " + file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Sandbox sandbox;
  sandbox.Clear();
  DownloadManager::decodeImage = [](std::span<const std::uint8_t>) -> eng::TextureId { return 0; };
  DownloadManager::imageSize = [](eng::TextureId) { return std::pair<int, int>(0, 0); };
  eng::Files files(sandbox.Data());
  eng::SettingsStore store({});
  plovik::Prefs::Install(&store, &files);
  const std::string text(reinterpret_cast<const char*>(data), size);
  files.WriteText(DownloadManager::kCatalogue, text);
  if (auto g = plovik::PromoGame::FromRecord(text)) CheckGame(*g);
  {
    eng::World world;
    eng::Object& o = world.Create("Downloader");
    DownloadManager* dm = nullptr;
    {
      eng::World::Assembly assembly(world);
      dm = &o.Add<DownloadManager>();
      dm->readAppSettings = false;
    }
    dm->ReadBaseFile();
    for (const plovik::PromoGame& g : dm->promoGames) CheckGame(g);
  }
  plovik::Prefs::Install(nullptr, nullptr);
  sandbox.CheckNothingOutside();
  return 0;
}
