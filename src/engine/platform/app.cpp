/*
 * Runs the program frame by frame, from opening the window to the last save of settings. Init sets
 * up the shared services, window, renderer and sound; Run then repeats Step until quit_ is set. A
 * Step gathers events, runs the logic in a fixed order and draws, so a frame shows the results of
 * its own input. Clock, Physics, Services and AudioSystem are reached as process-wide instances,
 * while the window, renderer, world and UI belong to the App.
 */
#include "engine/platform/app.h"

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"
#include "engine/render/draw2d.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/ui_system.h"

#include <chrono>
#include <thread>

namespace eng {
namespace {

// Counts from an arbitrary start, so only differences between two calls mean anything; being
// steady, they are never negative.
double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

constexpr double kFrameSeconds = 1.0 / Clock::kTargetFps;

}  // namespace

// ui_ is built from *world_, so the class must declare world_ before ui_: members are initialised
// in declaration order, not in the order listed here.
App::App(AppOptions options)
    : options_(std::move(options)),
      window_(std::make_unique<Window>()),
      renderer_(std::make_unique<Renderer>()),
      world_(std::make_unique<World>()),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<UiSystem>(*world_)),
      uiList_(std::make_unique<DrawList2D>()),
      guiList_(std::make_unique<DrawList2D>()),
      shaper_(std::make_unique<FontShaper>()) {}

// The world is cleared while renderer and window still exist, and the current shaper is unset
// before shaper_ is freed, which would otherwise leave a dangling pointer.
App::~App() {
  FlushSettings();
  world_->Clear();
  TextShaper::SetCurrent(nullptr);
  AudioSystem::Get().Close();
  renderer_->Shutdown();
  window_->Close();
}

bool App::Init() {
  Random::Seed(options_.seed.value_or(static_cast<std::uint64_t>(Seconds() * 1e6)));
  Clock::Get().Reset();

  Services& services = Services::Get();
  services.InstallDesktop(options_.productName);
  // The cast relies on InstallDesktop having just put a DesktopSystemInfo in services.system.
  if (options_.clockStart) static_cast<DesktopSystemInfo&>(*services.system).FixClock(*options_.clockStart);
  const std::filesystem::path folder = options_.dataDir.empty() ? Files::DefaultFolder() : options_.dataDir;
  services.files = std::make_unique<Files>(folder);
  services.settings =
      std::make_unique<SettingsStore>(services.files->Usable() ? folder / "settings.txt" : std::filesystem::path());
  InstallTerminationHandler([] {
    if (Services::Get().settings) Services::Get().settings->FlushNow();
  });

  WindowOptions wo;
  wo.title = options_.title;
  wo.size = options_.size;
  wo.hidden = options_.headless;
  wo.vsync = !options_.headless;
  if (!window_->Open(wo)) {
    error_ = window_->Error();
    return false;
  }
  if (!renderer_->Init(window_->DrawableSize())) {
    error_ = renderer_->Error();
    return false;
  }
  if (!options_.headless) AudioSystem::Get().Open();
  TextShaper::SetCurrent(shaper_.get());
  input_->SetScreenSize(window_->DrawableSize());
  input_->SetOverUiTest(*ui_, [this](glm::vec2 p) { return ui_->IsPointerOverUi(p); });
  // Taken last, so the first frame's time does not include the set-up above.
  lastFrameStart_ = Seconds();
  return true;
}

void App::GatherEvents() {
  events_.clear();
  window_->PollEvents(events_);
  // Injected events follow the polled ones and are delivered once.
  events_.insert(events_.end(), injected_.begin(), injected_.end());
  injected_.clear();
  for (const InputEvent& e : events_) {
    if (e.type == InputEventType::Quit) quit_ = true;
    if (e.type == InputEventType::Resized) {
      renderer_->Resize(e.size);
      input_->SetScreenSize(e.size);
    }
    input_->Feed(e);
  }
  if (TerminationRequested() || Services::Get().system->QuitRequested()) quit_ = true;
}

void App::RunLogic(double seconds) {
  Clock::Get().BeginFrame(seconds);
  input_->Update(Clock::Get().UnscaledDeltaTime());
  ui_->ProcessInput(*input_);
  input_->DispatchEvents();
  world_->RunStartPhase();
  world_->RunTickPhase();
  Physics::Get().Step();
  // Asked before RunEndOfFrame, after which a load may no longer be pending.
  const bool sceneChange = world_->SceneLoadPending();
  world_->RunEndOfFrame();
  if (sceneChange) ReleasePicturesAfterNextFrame();
  Services::Get().Poll();
  AudioSystem::Get().Update();
}

void App::Draw(bool present) {
  const glm::vec2 size = window_->DrawableSize();
  uiList_->Clear();
  guiList_->Clear();
  ui_->BuildDrawList(*uiList_, size);
  ui_->BuildGuiList(*guiList_, size);
  const DrawList2D* overlays[] = {uiList_.get(), guiList_.get()};
  renderer_->Render(overlays);
  const RenderStats rs = renderer_->Stats();
  stats_.triangles = rs.triangles;
  stats_.drawCalls = rs.drawCalls;
  if (present) window_->SwapBuffers();
}

double App::NextFrameSeconds() {
  if (options_.fixedStep > 0) return options_.fixedStep;
  const double now = Seconds();
  const double elapsed = now - lastFrameStart_;
  lastFrameStart_ = now;
  return elapsed;
}

void App::Step(bool draw) {
  const double t0 = Seconds();
  ui_->BeginInputGathering();
  GatherEvents();
  RunLogic(NextFrameSeconds());
  const double t1 = Seconds();
  if (draw) Draw(!options_.headless);
  const double t2 = Seconds();
  stats_.logicMs = (t1 - t0) * 1000.0;
  stats_.drawMs = (t2 - t1) * 1000.0;
}

int App::Run() {
  while (!quit_) {
    const double start = Seconds();
    Step(true);
    // Sleep towards the target rate even when vsync is missing or off.
    const double spare = kFrameSeconds - (Seconds() - start);
    // With a 0.020 s frame, 0.012 s of work leaves 0.008 s to sleep; a millisecond or less is not
    // slept.
    if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }
  FlushSettings();
  return 0;
}

// Both flags must go: GatherEvents would set quit_ again from a standing system request.
void App::CancelQuit() {
  quit_ = false;
  if (auto& sys = Services::Get().system) sys->ClearQuitRequest();
}

bool App::Screenshot(const std::string& path) {
  Draw(false);
  return renderer_->Screenshot(path);
}

void App::FlushSettings() {
  if (Services::Get().settings) Services::Get().settings->FlushNow();
}

}  // namespace eng
