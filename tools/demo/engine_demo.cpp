// plovik-engine-demo [--size WxH] [--frames N] [--shot FILE] [--hash] [--headless]
// Shows the engine's demo scene; used by the window tests and for screenshots.
// Prints "button X Y" (window pixels) once the first frame is drawn and
// "click N" for every click of the button.

#include "demo/demo_scene.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Args {
  glm::ivec2 size{1280, 800};
  // Negative means no frame limit; 0 ends after the opening step.
  int frames = -1;
  std::string shot;
  bool hash = false;
  bool headless = false;
};

// Options overwrite the defaults in a. One that lacks its value falls through to the last branch
// and is refused like an unknown word.
bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--size" && more) {
      // Both numbers are required: 640x480 converts two, while 640 alone converts one and is
      // refused.
      if (std::sscanf(argv[++i], "%dx%d", &a.size.x, &a.size.y) != 2) return false;
    } else if (arg == "--frames" && more) {
      a.frames = std::atoi(argv[++i]);
    } else if (arg == "--shot" && more) {
      a.shot = argv[++i];
    } else if (arg == "--hash") {
      a.hash = true;
    } else if (arg == "--headless") {
      a.headless = true;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr, "usage: plovik-engine-demo [--size WxH] [--frames N] [--shot FILE] [--hash] [--headless]\n");
    return 2;
  }
  eng::AppOptions options;
  options.size = args.size;
  options.headless = args.headless;
  options.seed = 1;
  // A counted run advances by equal steps whatever the machine's speed: 120 frames are two seconds
  // of game time.
  if (args.frames >= 0) options.fixedStep = 1.0 / 60.0;
  options.dataDir = std::filesystem::temp_directory_path() / "plovik-engine-demo";
  eng::App app(options);
  if (!app.Init()) {
    std::fprintf(stderr, "plovik-engine-demo: %s\n", app.Error().c_str());
    return 1;
  }
  eng::Ref<eng::Button> button = &demo::BuildDemoScene(app);

  // The scene is stepped and drawn once before the button's corners are read.
  app.Step(true);
  glm::vec2 corners[4];
  button->GetObject().Get<eng::RectTransform>()->ScreenCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre.
  const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
  // Flips y to count from the top: at height 800, a centre at 160 is printed as 640.
  std::printf("button %d %d\n", static_cast<int>(centre.x), static_cast<int>(args.size.y - centre.y));
  std::fflush(stdout);

  // An unlimited run returns here, so the screenshot and the hash take effect only with a frame
  // count.
  if (args.frames < 0) return app.Run();
  // Passes true only for the last frame, and only when a screenshot is wanted: with three frames,
  // at i = 2.
  for (int i = 0; i < args.frames && !app.QuitRequested(); ++i) app.Step(!args.shot.empty() && i + 1 == args.frames);
  if (!args.shot.empty() && !app.Screenshot(args.shot)) {
    std::fprintf(stderr, "plovik-engine-demo: cannot write %s\n", args.shot.c_str());
    return 1;
  }
  if (args.hash) std::printf("hash %016llx\n", static_cast<unsigned long long>(eng::HashWorld(app.GetWorld())));
  return 0;
}
