// Plovik: starts the window and runs the game until it is closed.

#include "engine/platform/app.h"
#include "scenes/game.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Usage() { std::fprintf(stderr, "usage: plovik [--data DIR]\n"); }

}  // namespace

int main(int argc, char** argv) {
  eng::AppOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else {
      Usage();
      return 2;
    }
  }
  eng::App app(options);
  if (!app.Init()) {
    std::fprintf(stderr, "plovik: %s\n", app.Error().c_str());
    return 1;
  }
  scenes::SetupGame(app);
  return app.Run();
}
