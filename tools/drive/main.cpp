// plovik-drive [--data DIR] [--seed N] [--size WxH] [--step SECONDS] [SCRIPT]
// Runs the real game without a window or sound device at a fixed step and
// plays the script (or standard input) against it.

#include "drive/driver.h"
#include "drive/game_hooks.h"
#include "engine/platform/app.h"
#include "scenes/game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Args {
  std::string data;
  std::uint64_t seed = 1;
  int width = 1280, height = 800;
  double step = 1.0 / 60.0;
  std::string script;
};

bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--data" && more) {
      a.data = argv[++i];
    } else if (arg == "--seed" && more) {
      a.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--size" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) != 2 || a.width < 64 || a.height < 64) return false;
    } else if (arg == "--step" && more) {
      a.step = std::strtod(argv[++i], nullptr);
      if (!(a.step > 0 && a.step <= 0.1)) return false;
    } else if (a.script.empty() && arg[0] != '-') {
      a.script = arg;
    } else {
      return false;
    }
  }
  return true;
}

std::string FreshFolder() {
  char pattern[] = "/tmp/plovik-drive-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? made : "";
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr, "usage: plovik-drive [--data DIR] [--seed N] [--size WxH] [--step SECONDS] [SCRIPT]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  eng::AppOptions options;
  options.headless = true;
  options.size = {args.width, args.height};
  options.fixedStep = args.step;
  options.seed = args.seed;
  // The same dates on every run of a seed: the daily gift, the menu's clock and
  // the generator that the menu reseeds from the clock, which so still follows
  // the seed.
  options.clockStart = eng::MakeDateTime(2026, 3, 2, 9, 0, 0) + std::chrono::seconds(args.seed % 3600);
  options.dataDir = args.data.empty() ? FreshFolder() : args.data;
  eng::App app(options);
  if (!app.Init()) {
    std::fprintf(stderr, "plovik-drive: %s\n", app.Error().c_str());
    return 1;
  }
  scenes::SetupGame(app);
  drive::Driver driver(app, drive::MakeGameHooks(app), args.step);
  driver.SetSeed(args.seed);
  std::ifstream file;
  if (!args.script.empty()) {
    file.open(args.script);
    if (!file) {
      std::fprintf(stderr, "plovik-drive: cannot read %s\n", args.script.c_str());
      return 1;
    }
    driver.SetScriptFolder(std::filesystem::path(args.script).parent_path().string());
  }
  return driver.Run(args.script.empty() ? std::cin : file, std::cout, std::cerr) ? 0 : 1;
}
