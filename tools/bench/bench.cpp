// plovik-bench [--level N] [--trains K] [--seconds S] [--night] [--rain]
//              [--draw-track] [--size WxH] [--seed N] [--shot FILE] [--tiles T]
//              [--logic-only]
// plovik-bench --scene-changes N
// Opens a level through the game's own menus, presses Play, keeps K trains
// running (queued trips are sent as the Send button sends them, and the
// stress-test spawner keeps the queues full), then measures S seconds of game
// time twice: logic alone, then drawn frames. With --draw-track it enters
// build mode instead and holds a finger drawing from a track point. With
// --tiles T the level is laid T times side by side (its sheds, platforms,
// track and scenery), each copy's trains kept to itself. Prints one JSON
// line; the times are wall-clock milliseconds of one frame. --logic-only
// skips the drawn frames (for counting the logic's instructions: the logic
// frames measured are the calls of MeasuredStep).
// --scene-changes N goes N times between the menu and the levels in turn and
// prints the resident memory along the way.

#include "drive/driver.h"
#include "drive/game_hooks.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/assets.h"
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
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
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
constexpr int kMenuScene = 2;
constexpr int kFirstLevelScene = 6;
constexpr int kLevels = 25;
/// Room between copies of a grown level, for the sheds behind their mouths.
constexpr float kTileGap = 200;
constexpr int kLateButtonSeconds = 120;

struct Args {
  int level = 1;
  int trains = 8;
  double seconds = 60;
  bool night = false;
  bool rain = false;
  bool drawTrack = false;
  bool logicOnly = false;
  int tiles = 1;
  int sceneChanges = 0;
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
    } else if (arg == "--tiles" && more) {
      a.tiles = std::atoi(argv[++i]);
    } else if (arg == "--scene-changes" && more) {
      a.sceneChanges = std::atoi(argv[++i]);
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
    } else if (arg == "--logic-only") {
      a.logicOnly = true;
    } else {
      return false;
    }
  }
  return a.level >= 1 && a.level <= kLevels && a.trains >= 0 && a.seconds > 0 && a.tiles >= 1 && a.tiles <= 9 &&
         a.sceneChanges >= 0;
}

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// CPU seconds of the calling thread: logic without the time other programs take.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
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

/// Sends through trips from one shed of each copy of the level only, spaced,
/// as Send does: trains then follow one another and never meet. The other
/// sheds' queues are held (no collapse, no priority trip sending itself), so
/// that the level runs on.
class Dispatcher {
 public:
  explicit Dispatcher(int tiles) : tiles_(tiles), sinceSend_(static_cast<std::size_t>(tiles), kSendGap) {}
  void Frame(int wanted) {
    plovik::GameManager* gm = plovik::GameManager::gm.Get();
    if (!gm || gm->locoSheds.empty()) return;
    for (const auto& shed : gm->locoSheds) {
      if (!shed) continue;
      shed->collapseCountdown = std::max(shed->collapseCountdown, kHold);
      for (const auto& w : shed->weavers)
        if (w) w->spawnTime = std::max(w->spawnTime, kHold);
    }
    const std::size_t perTile = std::max<std::size_t>(gm->locoSheds.size() / static_cast<std::size_t>(tiles_), 1);
    for (std::size_t t = 0; t < sinceSend_.size(); ++t) {
      sinceSend_[t] += static_cast<float>(kStep);
      const std::size_t at = t * perTile;
      plovik::LocoShed* shed = at < gm->locoSheds.size() ? gm->locoSheds[at].Get() : nullptr;
      if (shed && LiveTrains() < wanted && sinceSend_[t] >= kSendGap && SendFrom(*shed)) sinceSend_[t] = 0;
    }
  }

 private:
  static plovik::TrainWeaver* ReadyThroughTrip(plovik::LocoShed& shed) {
    for (const auto& w : shed.weavers)
      if (w && !w->l && !w->spawned && w->t && !w->t->stop) return w.Get();
    return nullptr;
  }
  /// The stress-test spawner fills the sheds in turn, so on a level laid many
  /// times a sending shed would wait long for a through trip: it gets its own.
  static bool SendFrom(plovik::LocoShed& shed) {
    if (!ReadyThroughTrip(shed) && plovik::Scheduler::s)
      plovik::Scheduler::s->CreateWeaver(false, kTripLength, false, &shed);
    plovik::TrainWeaver* w = ReadyThroughTrip(shed);
    if (!w) return false;
    shed.SpawnLoco(*w);
    return true;
  }
  static constexpr int kTripLength = 4;
  static constexpr float kHold = 10;
  int tiles_ = 1;
  std::vector<float> sinceSend_;
};

using nlohmann::json;

/// One copy of a level file's contents moved by (dx, dz), names marked with the copy's number.
void MoveCopy(json& level, float dx, float dz, const std::string& mark) {
  const auto move = [&](json& p) {
    p[0] = p[0].get<double>() + dx;
    p[1] = p[1].get<double>() + dz;
  };
  for (json& shed : level["sheds"]) {
    move(shed["position"]);
    shed["name"] = shed["name"].get<std::string>() + mark;
    for (json& b : shed["blocked"]) b = b.get<std::string>() + mark;
  }
  for (json& platform : level["platforms"]) {
    move(platform["position"]);
    platform["name"] = platform["name"].get<std::string>() + mark;
  }
  for (json& thing : level["scenery"]) {
    if (thing.contains("position")) move(thing["position"]);
    if (thing.contains("points"))
      for (json& p : thing["points"]) move(p);
  }
}

/// Moves every point "x,y,z" of a layout entry list by (dx, dz).
std::string MoveLayout(const std::string& layout, float dx, float dz) {
  std::string out;
  std::stringstream entries(layout);
  for (std::string entry; std::getline(entries, entry, '|');) {
    const std::size_t mark = entry.find('_');
    if (mark == std::string::npos) continue;
    std::string moved = entry.substr(0, mark + 1);
    std::stringstream parts(entry.substr(mark + 1));
    std::string part;
    // RP_ holds a position then a rotation; CON_ two positions.
    const int points = entry.rfind("CON_", 0) == 0 ? 2 : 1;
    for (int i = 0; std::getline(parts, part, ';'); ++i) {
      if (i > 0) moved += ';';
      float x = 0, y = 0, z = 0;
      if (i < points && std::sscanf(part.c_str(), "%f,%f,%f", &x, &y, &z) == 3) {
        moved += fmt::format("{:g},{:g},{:g}", x + dx, y, z + dz);
      } else {
        moved += part;
      }
    }
    if (!out.empty()) out += '|';
    out += moved;
  }
  return out;
}

/// The level laid tiles times in a grid, every shed blocked from the other copies.
json GrownLevel(const json& one, int tiles) {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const json& p : one["area"]) {
    minX = std::min(minX, p[0].get<float>());
    maxX = std::max(maxX, p[0].get<float>());
    minZ = std::min(minZ, p[1].get<float>());
    maxZ = std::max(maxZ, p[1].get<float>());
  }
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tiles))));
  const int rows = (tiles + columns - 1) / columns;
  const float stepX = maxX - minX + kTileGap, stepZ = maxZ - minZ + kTileGap;
  json grown = one;
  grown["sheds"] = json::array();
  grown["platforms"] = json::array();
  grown["scenery"] = json::array();
  std::string layout;
  std::vector<std::vector<std::string>> names(static_cast<std::size_t>(tiles));
  for (int t = 0; t < tiles; ++t) {
    json copy = one;
    const float dx = (t % columns - (columns - 1) * 0.5f) * stepX;
    const float dz = ((rows - 1) * 0.5f - t / columns) * stepZ;
    const std::string mark = t == 0 ? "" : std::to_string(t + 1);
    MoveCopy(copy, dx, dz, mark);
    for (json& shed : copy["sheds"]) {
      names[static_cast<std::size_t>(t)].push_back(shed["name"]);
      grown["sheds"].push_back(shed);
    }
    for (json& p : copy["platforms"]) grown["platforms"].push_back(p);
    for (json& p : copy["scenery"]) grown["scenery"].push_back(p);
    const std::string moved = MoveLayout(one["layout"].get<std::string>(), dx, dz);
    layout += (layout.empty() ? "" : "|") + moved;
  }
  for (std::size_t t = 0; t < names.size(); ++t)
    for (std::size_t s = 0; s < names[t].size(); ++s) {
      json& blocked = grown["sheds"][t * names[t].size() + s]["blocked"];
      for (std::size_t other = 0; other < names.size(); ++other)
        if (other != t)
          for (const std::string& n : names[other]) blocked.push_back(n);
    }
  const float halfX = (columns * stepX - kTileGap) * 0.5f, halfZ = (rows * stepZ - kTileGap) * 0.5f;
  grown["area"] = json::array({{-halfX, -halfZ}, {halfX, -halfZ}, {halfX, halfZ}, {-halfX, halfZ}});
  grown["layout"] = layout;
  return grown;
}

/// An asset folder like the game's, with the level's file replaced by its grown form.
bool UseGrownLevel(const std::filesystem::path& folder, int level, int tiles) {
  namespace fs = std::filesystem;
  const fs::path real = eng::AssetRoot();
  const std::string file = fmt::format("level{:02}.json", level);
  std::error_code ec;
  fs::create_directories(folder / "levels", ec);
  for (const auto& entry : fs::directory_iterator(real, ec))
    if (entry.path().filename() != "levels")
      fs::create_symlink(fs::absolute(entry.path()), folder / entry.path().filename(), ec);
  for (const auto& entry : fs::directory_iterator(real / "levels", ec))
    if (entry.path().filename() != file)
      fs::create_symlink(fs::absolute(entry.path()), folder / "levels" / entry.path().filename(), ec);
  std::ifstream in(real / "levels" / file);
  json one = json::parse(in, nullptr, false);
  if (one.is_discarded() || !one.contains("layout")) return false;
  std::ofstream(folder / "levels" / file) << GrownLevel(one, tiles).dump();
  eng::SetAssetRoot(folder);
  return true;
}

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
  double cpuMs = 0;
  long trainFrames = 0;
  int triangles = 0, drawCalls = 0;
};

/// One measured frame. Kept out of line so that an instruction counter can be
/// told to count inside this function only.
[[gnu::noinline]] void MeasuredStep(eng::App& app, bool draw) {
  app.Step(draw);
  if (draw) app.GetRenderer().Finish();
}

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

/// Steps until the scene has opened and settled; false when it never does.
bool OpenScene(eng::App& app, const drive::GameHooks& hooks, int scene, double* longestMs = nullptr) {
  for (int f = 0; f < 60 * 60; ++f) {
    if (!hooks.openScene(scene)) return false;
    const double t0 = Seconds();
    app.Step(false);
    if (longestMs) *longestMs = std::max(*longestMs, (Seconds() - t0) * 1000.0);
    if (app.GetWorld().ActiveSceneIndex() == scene && hooks.sceneSettled()) return true;
  }
  return false;
}

/// Goes between the menu and the levels in turn, a second and a drawn frame
/// in each, and prints the resident memory every 25 changes.
int SceneChanges(eng::App& app, drive::Driver& driver, const drive::GameHooks& hooks, int changes) {
  std::vector<double> rss{static_cast<double>(ResidentKiB()) / 1024.0};
  const double t0 = Seconds();
  for (int i = 0; i < changes; ++i) {
    const int scene = i % 2 == 0 ? kFirstLevelScene + (i / 2) % kLevels : kMenuScene;
    if (!OpenScene(app, hooks, scene)) {
      std::fprintf(stderr, "plovik-bench: cannot open scene %d\n", scene);
      return 1;
    }
    driver.Wait(1);
    // Finished as a shown frame is: a frame never shown nor waited for stays
    // queued in the software driver, holding everything it draws with.
    app.Step(true);
    app.GetRenderer().Finish();
    if ((i + 1) % 25 == 0) rss.push_back(static_cast<double>(ResidentKiB()) / 1024.0);
  }
  std::string list;
  for (double r : rss) list += (list.empty() ? "" : ",") + fmt::format("{:.1f}", r);
  std::printf("{\"sceneChanges\":%d,\"seconds\":%.1f,\"rssMiBEvery25\":[%s]}\n", changes, Seconds() - t0, list.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(
        stderr,
        "usage: plovik-bench [--level N] [--trains K] [--seconds S] [--night] [--rain] [--draw-track] "
        "[--size WxH] [--seed N] [--shot FILE] [--tiles T] [--logic-only]\n       plovik-bench --scene-changes N\n");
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
  if (args.tiles > 1 && !UseGrownLevel(options.dataDir / "assets", args.level, args.tiles)) {
    std::fprintf(stderr, "plovik-bench: cannot grow level %d\n", args.level);
    return 1;
  }
  eng::App app(options);
  if (!app.Init()) {
    std::fprintf(stderr, "plovik-bench: %s\n", app.Error().c_str());
    return 1;
  }
  scenes::SetupGame(app);
  app.Step(true);
  app.GetRenderer().Finish();
  const double firstFrameS = Seconds() - launched;
  const double startMiB = static_cast<double>(ResidentKiB()) / 1024.0;

  drive::Driver driver(app, drive::MakeGameHooks(app), kStep);
  std::ostringstream sink;
  driver.Wait(4);  // the logo
  const drive::GameHooks hooks = drive::MakeGameHooks(app);
  if (args.sceneChanges > 0) return SceneChanges(app, driver, hooks, args.sceneChanges);
  // The longest frame of the scene change is the one that builds the level.
  double loadMs = 0;
  if (!OpenScene(app, hooks, args.level + kFirstLevelScene - 1, &loadMs)) {
    std::fprintf(stderr, "plovik-bench: cannot open level %d\n", args.level);
    return 1;
  }
  const double loadedMiB = static_cast<double>(ResidentKiB()) / 1024.0;
  driver.Wait(30);  // the host's welcome and the layout drawn in (longer on large levels)
  // Drawing track happens in build mode, where the trains stand; otherwise play.
  const std::vector<std::string> steps = args.drawTrack ? std::vector<std::string>{"tap Build", "wait 3", "tap keep"}
                                                        : std::vector<std::string>{"tap Play"};
  // A grown level takes longer to draw its layout in: its buttons come later.
  for (const std::string& step : steps) {
    std::string why = driver.Execute(step, sink);
    for (int tries = 0; !why.empty() && tries < kLateButtonSeconds; ++tries) {
      driver.Wait(1);
      why = driver.Execute(step, sink);
    }
    if (!why.empty()) {
      std::fprintf(stderr, "plovik-bench: %s: %s\n", step.c_str(), why.c_str());
      return 1;
    }
  }
  driver.Wait(1);

  eng::World& world = app.GetWorld();
  if (args.drawTrack) args.trains = 0;
  if (args.trains > 0)
    world.Create("Bench").Add<plovik::Challenger>().currentChallenge = plovik::Challenger::ChallengeType::highThrough;
  Dispatcher dispatcher(args.tiles);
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
      const double c0 = ThreadSeconds();
      MeasuredStep(app, draw);
      const double ms = (Seconds() - t0) * 1000.0;
      s.cpuMs += (ThreadSeconds() - c0) * 1000.0;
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
  const Sample drawn = args.logicOnly ? Sample{} : run(true);
  if (!args.shot.empty()) app.Screenshot(args.shot);
  const double floorMs = args.logicOnly ? 0 : FloorMs(app);
  const plovik::GameManager* gm = plovik::GameManager::gm.Get();
  const double frames = static_cast<double>(logic.ms.size());
  std::printf(
      "{\"level\":%d,\"tiles\":%d,\"night\":%s,\"rain\":%s,\"drawTrack\":%s,\"trainsAverage\":%.1f,\"lost\":%s,"
      "\"logicTimesRealTime\":%.1f,\"logicCpuTimesRealTime\":%.1f,\"logicMs\":%.3f,\"logicP99Ms\":%.3f,"
      "\"frameMs\":%.2f,\"frameP99Ms\":%.2f,\"floorMs\":%.2f,\"triangles\":%d,\"drawCalls\":%d,"
      "\"firstFrameS\":%.3f,\"levelLoadMs\":%.1f,\"rssStartMiB\":%.1f,\"rssLoadedMiB\":%.1f,\"rssMiB\":%.1f}\n",
      args.level, args.tiles, args.night ? "true" : "false", args.rain ? "true" : "false",
      args.drawTrack ? "true" : "false", static_cast<double>(logic.trainFrames) / frames,
      gm && gm->lost ? "true" : "false", args.seconds * 1000.0 / logic.totalMs, args.seconds * 1000.0 / logic.cpuMs,
      logic.totalMs / frames, Percentile(logic.ms, 0.99), Percentile(drawn.ms, 0.5), Percentile(drawn.ms, 0.99),
      floorMs, drawn.triangles, drawn.drawCalls, firstFrameS, loadMs, startMiB, loadedMiB,
      static_cast<double>(ResidentKiB()) / 1024.0);
  return 0;
}
