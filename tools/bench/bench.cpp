// plovik-bench [--level N] [--trains K] [--seconds S] [--night] [--rain]
//              [--draw-track] [--size WxH] [--seed N] [--shot FILE]
// Opens a level through the game's own menus, presses Play, keeps K trains
// running (queued trips are sent as the Send button sends them, and the
// stress-test spawner keeps the queues full), then measures S seconds of game
// time twice: logic alone, then drawn frames. With --draw-track it enters
// build mode instead and holds a finger drawing from a track point. Prints
// one JSON line; the times are wall-clock milliseconds of one frame.

#include "drive/driver.h"
#include "drive/game_hooks.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/renderer.h"
#include "menus/night_manager.h"
#include "menus/rain.h"
#include "scenes/game.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"
#include "tutorial/challenger.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;
/// Real seconds between two train sends, so trains leave spaced.
constexpr float kSendGap = 4.0f;
constexpr int kFloorFrames = 60;
constexpr int kDay = 0, kNight = 2;

struct Args {
  int level = 1;
  int trains = 8;
  double seconds = 60;
  bool night = false;
  bool rain = false;
  bool drawTrack = false;
  int width = 1280, height = 800;
  std::uint64_t seed = 1;
  std::string shot;
};

bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--level" && more) {
      a.level = std::atoi(argv[++i]);
    } else if (arg == "--trains" && more) {
      a.trains = std::atoi(argv[++i]);
    } else if (arg == "--seconds" && more) {
      a.seconds = std::atof(argv[++i]);
    } else if (arg == "--seed" && more) {
      a.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--size" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) != 2) return false;
    } else if (arg == "--shot" && more) {
      a.shot = argv[++i];
    } else if (arg == "--night") {
      a.night = true;
    } else if (arg == "--rain") {
      a.rain = true;
    } else if (arg == "--draw-track") {
      a.drawTrack = true;
    } else {
      return false;
    }
  }
  return a.level >= 1 && a.trains >= 0 && a.seconds > 0;
}

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto at = static_cast<std::size_t>(std::min<double>(v.size() - 1, std::ceil(p * v.size()) - 1));
  return v[at];
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

int LiveTrains() {
  if (!plovik::TrainManager::tm) return 0;
  int n = 0;
  for (const auto& l : plovik::TrainManager::tm->locos) n += l ? 1 : 0;
  return n;
}

/// Sends through trips from one shed only, spaced, as Send does: trains then
/// follow one another and never meet. The other sheds' queues are held (no
/// collapse, no priority trip sending itself), so that the level runs on.
class Dispatcher {
 public:
  void Frame(int wanted) {
    sinceSend_ += static_cast<float>(kStep);
    plovik::GameManager* gm = plovik::GameManager::gm.Get();
    if (!gm || gm->locoSheds.empty()) return;
    for (const auto& shed : gm->locoSheds) {
      if (!shed) continue;
      shed->collapseCountdown = std::max(shed->collapseCountdown, kHold);
      for (const auto& w : shed->weavers)
        if (w) w->spawnTime = std::max(w->spawnTime, kHold);
    }
    plovik::LocoShed* shed = gm->locoSheds.front().Get();
    if (!shed || LiveTrains() >= wanted || sinceSend_ < kSendGap) return;
    for (const auto& w : shed->weavers) {
      if (!w || w->l || w->spawned || !w->t || w->t->stop) continue;
      shed->SpawnLoco(*w);
      sinceSend_ = 0;
      return;
    }
  }

 private:
  static constexpr float kHold = 10;
  float sinceSend_ = kSendGap;
};

/// A finger held on a track end, circling, as a player drawing track does.
class TrackDrawer {
 public:
  explicit TrackDrawer(eng::App& app) : app_(app) {}
  /// Puts the finger on the track point nearest the middle of the screen
  /// that no shed holds.
  void Start() {
    plovik::GameManager* gm = plovik::GameManager::gm.Get();
    eng::Camera* cam = eng::Camera::Main();
    if (!gm || !cam) return;
    const glm::vec2 size = app_.GetWindow().DrawableSize();
    float best = 1e9f;
    for (const auto& rp : gm->railPoints) {
      if (!rp || InShed(*gm, *rp)) continue;
      const glm::vec3 s = cam->WorldToScreenPoint(rp->GetTransform().Position());
      const glm::vec2 p{s.x, size.y - s.y};
      const float d = glm::length(p - size * 0.5f);
      if (d < best) {
        best = d;
        centre_ = p;
      }
    }
    if (best == 1e9f) return;
    Feed(eng::InputEventType::FingerDown, centre_);
    down_ = true;
  }
  void Frame() {
    if (!down_) return;
    angle_ += 0.05f;
    Feed(eng::InputEventType::FingerMove, centre_ + glm::vec2(std::cos(angle_), std::sin(angle_)) * 150.0f);
  }

 private:
  static bool InShed(const plovik::GameManager& gm, const plovik::RailPoint& rp) {
    for (const auto& shed : gm.locoSheds)
      if (shed && shed->RailPointInShed(&rp)) return true;
    return false;
  }
  void Feed(eng::InputEventType type, glm::vec2 p) {
    eng::InputEvent e;
    e.type = type;
    e.finger = 0;
    e.position = p;
    app_.Feed(e);
  }
  eng::App& app_;
  glm::vec2 centre_{0};
  float angle_ = 0;
  bool down_ = false;
};

struct Sample {
  std::vector<double> ms;
  double totalMs = 0;
  long trainFrames = 0;
  int triangles = 0, drawCalls = 0;
};

/// A clear and one full-screen textured quad, drawn and waited for.
double FloorMs(eng::App& app) {
  eng::Renderer& r = app.GetRenderer();
  const glm::vec2 size = app.GetWindow().DrawableSize();
  eng::DrawList2D list;
  list.AddQuad(0, {0, 0}, size, {0, 0}, {1, 1}, glm::vec4(1));
  std::vector<double> ms;
  for (int i = 0; i < kFloorFrames; ++i) {
    const double t0 = Seconds();
    r.BeginFrame();
    r.Draw2D(list);
    r.EndFrame();
    r.Finish();
    ms.push_back((Seconds() - t0) * 1000.0);
  }
  return Percentile(ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: plovik-bench [--level N] [--trains K] [--seconds S] [--night] [--rain] [--draw-track] "
                 "[--size WxH] [--seed N] [--shot FILE]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const double launched = Seconds();
  eng::AppOptions options;
  options.headless = true;
  options.size = {args.width, args.height};
  options.fixedStep = kStep;
  options.seed = args.seed;
  char folder[] = "/tmp/plovik-bench-XXXXXX";
  options.dataDir = mkdtemp(folder) ? folder : "";
  // A player who has done the building tutorial: build mode opens at once.
  std::ofstream(options.dataDir / "pu") << "2|True|0|";
  eng::App app(options);
  if (!app.Init()) {
    std::fprintf(stderr, "plovik-bench: %s\n", app.Error().c_str());
    return 1;
  }
  scenes::SetupGame(app);
  app.Step(true);
  app.GetRenderer().Finish();
  const double firstFrameS = Seconds() - launched;

  drive::Driver driver(app, drive::MakeGameHooks(app), kStep);
  std::ostringstream sink;
  driver.Wait(4);  // the logo
  // The longest frame of the scene change is the one that builds the level.
  const drive::GameHooks hooks = drive::MakeGameHooks(app);
  double loadMs = 0;
  bool opened = false;
  for (int f = 0; f < 60 * 60 && !opened; ++f) {
    if (!hooks.openScene(args.level + 5)) break;
    const double t0 = Seconds();
    app.Step(false);
    loadMs = std::max(loadMs, (Seconds() - t0) * 1000.0);
    opened = app.GetWorld().ActiveSceneIndex() == args.level + 5 && hooks.sceneSettled();
  }
  if (!opened) {
    std::fprintf(stderr, "plovik-bench: cannot open level %d\n", args.level);
    return 1;
  }
  driver.Wait(30);  // the host's welcome and the layout drawn in (longer on large levels)
  // Drawing track happens in build mode, where the trains stand; otherwise play.
  const std::vector<std::string> steps = args.drawTrack ? std::vector<std::string>{"tap Build", "wait 3", "tap keep"}
                                                        : std::vector<std::string>{"tap Play"};
  for (const std::string& step : steps) {
    if (std::string why = driver.Execute(step, sink); !why.empty()) {
      std::fprintf(stderr, "plovik-bench: %s: %s\n", step.c_str(), why.c_str());
      return 1;
    }
  }
  driver.Wait(1);

  eng::World& world = app.GetWorld();
  if (args.drawTrack) args.trains = 0;
  if (args.trains > 0)
    world.Create("Bench").Add<plovik::Challenger>().currentChallenge = plovik::Challenger::ChallengeType::highThrough;
  Dispatcher dispatcher;
  TrackDrawer drawer(app);
  auto setScene = [&] {
    if (plovik::Challenger::c && plovik::Challenger::c->currentChallenge == plovik::Challenger::ChallengeType::none)
      plovik::Challenger::c->currentChallenge = plovik::Challenger::ChallengeType::highThrough;
    // The cycle is held at full night, or at day.
    if (plovik::NightManager::n) {
      plovik::NightManager& nm = *plovik::NightManager::n;
      if (nm.state != (args.night ? kNight : kDay))
        nm.timeTillChange = 0;
      else
        nm.timeTillChange = std::min(nm.timeTillChange, -10.0f);
    }
    if (args.rain) {
      for (plovik::Rain* rain : world.FindComponents<plovik::Rain>()) {
        rain->goalIntensity = 1;
        rain->rainIntensity = 1;
        rain->nextPhaseTime = 1000;
      }
    }
  };
  // Warm-up: trains out and the scene set before anything is measured.
  for (int f = 0; f < 60 * 40; ++f) {
    setScene();
    dispatcher.Frame(args.trains);
    app.Step(false);
  }
  if (args.drawTrack) drawer.Start();

  auto run = [&](bool draw) {
    Sample s;
    const int frames = static_cast<int>(args.seconds / kStep);
    for (int f = 0; f < frames; ++f) {
      setScene();
      dispatcher.Frame(args.trains);
      drawer.Frame();
      const double t0 = Seconds();
      app.Step(draw);
      if (draw) app.GetRenderer().Finish();
      const double ms = (Seconds() - t0) * 1000.0;
      s.ms.push_back(ms);
      s.totalMs += ms;
      s.trainFrames += LiveTrains();
      if (draw) {
        s.triangles = std::max(s.triangles, app.LastFrame().triangles);
        s.drawCalls = std::max(s.drawCalls, app.LastFrame().drawCalls);
      }
    }
    return s;
  };
  const Sample logic = run(false);
  const Sample drawn = run(true);
  if (!args.shot.empty()) app.Screenshot(args.shot);
  const double floorMs = FloorMs(app);
  const plovik::GameManager* gm = plovik::GameManager::gm.Get();
  const double frames = static_cast<double>(logic.ms.size());
  std::printf(
      "{\"level\":%d,\"night\":%s,\"rain\":%s,\"drawTrack\":%s,\"trainsAverage\":%.1f,\"lost\":%s,"
      "\"logicTimesRealTime\":%.1f,\"logicMs\":%.3f,\"logicP99Ms\":%.3f,"
      "\"frameMs\":%.2f,\"frameP99Ms\":%.2f,\"floorMs\":%.2f,\"triangles\":%d,\"drawCalls\":%d,"
      "\"firstFrameS\":%.3f,\"levelLoadMs\":%.1f,\"rssMiB\":%.1f}\n",
      args.level, args.night ? "true" : "false", args.rain ? "true" : "false", args.drawTrack ? "true" : "false",
      static_cast<double>(logic.trainFrames) / frames, gm && gm->lost ? "true" : "false",
      args.seconds * 1000.0 / logic.totalMs, logic.totalMs / frames, Percentile(logic.ms, 0.99),
      Percentile(drawn.ms, 0.5), Percentile(drawn.ms, 0.99), floorMs, drawn.triangles, drawn.drawCalls, firstFrameS,
      loadMs, static_cast<double>(ResidentKiB()) / 1024.0);
  return 0;
}
