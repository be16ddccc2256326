#pragma once
// The game window and its OpenGL ES 3.0 context. Native events are turned into
// platform-neutral InputEvents here; nothing else in the game sees the platform.

#include "engine/input/input_event.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

struct WindowOptions {
  std::string title = "Plovik";
  glm::ivec2 size{1280, 800};
  /// Hidden windows serve tools, tests and screenshots.
  bool hidden = false;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and makes its context current. On failure returns false
  /// and Error() names what is missing (display, OpenGL ES); nothing is left open.
  bool Open(const WindowOptions& options);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  const std::string& Error() const { return error_; }

  /// Size of the drawing surface in pixels.
  glm::ivec2 DrawableSize() const;
  /// Appends the events that arrived since the last call (positions in drawable pixels).
  void PollEvents(std::vector<InputEvent>& out);
  void SwapBuffers();
  bool HasVsync() const { return vsync_; }

 private:
  bool Fail(const std::string& what);
  // Native events are passed untyped so that this header stays free of SDL.
  void Convert(const void* nativeEvent, std::vector<InputEvent>& out) const;
  InputEvent FingerEvent(const void* nativeEvent) const;
  bool MouseEvent(const void* nativeEvent, InputEvent& ev) const;
  bool WheelEvent(const void* nativeEvent, InputEvent& ev) const;
  bool KeyEvent(const void* nativeEvent, InputEvent& ev) const;
  bool WindowEvent(const void* nativeEvent, InputEvent& ev) const;
  glm::vec2 PointsToPixels(glm::vec2 p) const;

  void* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = false;
  std::string error_;
};

}  // namespace eng
