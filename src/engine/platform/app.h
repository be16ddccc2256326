#pragma once
// The application loop: window, clock, input, interface, world, physics,
// services and drawing, in that order each frame. The game and the driver
// share it; the driver runs it headless at a fixed step.

#include "engine/input/input_event.h"
#include "engine/storage/culture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FontShaper;
class Input;
class Renderer;
class UiSystem;
class Window;
class World;
struct DrawList2D;

struct AppOptions {
  std::string title = "Plovik";
  glm::ivec2 size{1280, 800};
  /// Hidden window, no sound device, frames only when asked (tools, tests).
  bool headless = false;
  /// Seconds per frame; 0 runs on the real clock.
  double fixedStep = 0;
  std::optional<std::uint64_t> seed;
  /// Wall clock of a scripted run: starts here and follows the game's frames.
  std::optional<DateTime> clockStart;
  /// Player data folder; empty uses the default.
  std::filesystem::path dataDir;
  std::string productName = "Plovik";
};

struct FrameStats {
  double logicMs = 0;  ///< input, world, physics, services
  double drawMs = 0;   ///< interface lists, cameras, swap
  int triangles = 0;
  int drawCalls = 0;
};

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Opens the window, drawing, sound and storage. False (see Error) when the
  /// window or drawing cannot start; a missing sound device or an unwritable
  /// data folder only logs a line.
  bool Init();
  const std::string& Error() const { return error_; }

  World& GetWorld() { return *world_; }
  Input& GetInput() { return *input_; }
  UiSystem& GetUi() { return *ui_; }
  Renderer& GetRenderer() { return *renderer_; }
  Window& GetWindow() { return *window_; }
  /// Fonts of the interface: register them after Init.
  FontShaper& Fonts() { return *shaper_; }
  const AppOptions& Options() const { return options_; }

  /// Queues an event as if the window had sent it (driver, tests).
  void Feed(const InputEvent& e) { injected_.push_back(e); }
  /// One frame; draws (and presents unless headless) when draw is true.
  void Step(bool draw);
  /// Runs frames until the window closes or a quit is requested; returns the exit code.
  int Run();
  bool QuitRequested() const { return quit_; }
  /// Withdraws a pending quit (the driver's monkey never quits).
  void CancelQuit();
  /// Draws the current frame and writes it to a PNG.
  bool Screenshot(const std::string& path);
  const FrameStats& LastFrame() const { return stats_; }
  /// Flushes the settings (quit, window close, termination).
  void FlushSettings();

 private:
  void GatherEvents();
  void RunLogic(double seconds);
  void Draw(bool present);
  double NextFrameSeconds();

  AppOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<DrawList2D> uiList_;
  std::unique_ptr<DrawList2D> guiList_;
  std::unique_ptr<FontShaper> shaper_;
  std::vector<InputEvent> events_;
  std::vector<InputEvent> injected_;
  std::string error_;
  FrameStats stats_;
  double lastFrameStart_ = 0;
  bool quit_ = false;
};

}  // namespace eng
