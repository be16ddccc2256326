/*
 * Owns one SDL window with its OpenGL ES 3.0 context and translates SDL events into InputEvents.
 * Open builds up in stages and undoes them through Close on failure, so the window ends up either
 * complete or closed. PollEvents drains SDL's queue through Convert, which picks a helper by event
 * type and drops what the helper declines. Positions leave here in drawable pixels, which on a
 * high-density display differ from the window points SDL uses for the mouse.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

SDL_Window* Native(void* w) { return static_cast<SDL_Window*>(w); }

// Key::None marks a key that does no editing, and KeyEvent then drops the press. Printable
// characters come in through SDL_TEXTINPUT instead.
Key EditingKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    default:
      return Key::None;
  }
}

bool IsBackKey(SDL_Keycode code) { return code == SDLK_ESCAPE || code == SDLK_AC_BACK; }

InputEvent Make(InputEventType type) {
  InputEvent e;
  e.type = type;
  return e;
}

// With no display at all the video system falls back to drawing off screen,
// where a player would see nothing; only an explicit request may have that.
bool DrawsNowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A driver named in SDL_VIDEODRIVER counts as an explicit request, even an off-screen one.
  if (!driver || (asked && *asked)) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Fail(const std::string& what) {
  // The SDL message is read before Close, whose own SDL calls could replace it.
  error_ = what + ": " + SDL_GetError();
  Close();
  return false;
}

bool Window::Open(const WindowOptions& options) {
  // Reopening starts from nothing, so a second Open does not leak the first window or context.
  Close();
  error_.clear();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("no display (video could not start)");
  // Set only after a successful start, so that Close balances each start with exactly one quit.
  sdlStarted_ = true;
  // A hidden window may draw off screen. The error text is written out here because no SDL call
  // has failed that SDL_GetError could describe.
  if (!options.hidden && DrawsNowhere()) {
    Close();
    error_ = "no display (nothing to show the window on)";
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, flags);
  if (!window_) return Fail("no window (display or OpenGL ES missing)");
  context_ = SDL_GL_CreateContext(Native(window_));
  if (!context_) return Fail("no OpenGL ES 3.0 context");
  // True only when vsync was asked for and the driver accepted it; otherwise the interval is set
  // to 0 and swaps do not wait.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  return true;
}

// Tears down in reverse order of creation: context, window, then SDL's subsystems. Clearing the
// fields makes a repeated call do nothing, which Open, Fail and the destructor rely on.
void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Native(window_));
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  context_ = nullptr;
  window_ = nullptr;
  sdlStarted_ = false;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size{0};
  if (window_) SDL_GL_GetDrawableSize(Native(window_), &size.x, &size.y);
  return size;
}

// With a window 800 points wide and a drawable of 1600 pixels the ratio is 2, so x 100 becomes
// 200. There is no offset, so the same scaling serves movements as well as positions.
glm::vec2 Window::PointsToPixels(glm::vec2 p) const {
  glm::ivec2 points{1};
  SDL_GetWindowSize(Native(window_), &points.x, &points.y);
  // The floor of 1 avoids dividing by zero for a window of no size.
  const glm::vec2 ratio = glm::vec2(DrawableSize()) / glm::max(glm::vec2(points), glm::vec2(1.0f));
  return p * ratio;
}

void Window::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Convert(&e, out);
}

void Window::SwapBuffers() {
  if (window_) SDL_GL_SwapWindow(Native(window_));
}

InputEvent Window::FingerEvent(const void* nativeEvent) const {
  const SDL_TouchFingerEvent& f = static_cast<const SDL_Event*>(nativeEvent)->tfinger;
  InputEvent ev = Make(f.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                       : f.type == SDL_FINGERUP ? InputEventType::FingerUp
                                                : InputEventType::FingerMove);
  const glm::vec2 size(DrawableSize());
  // SDL gives finger coordinates as fractions of the window, so on a 1600 by 1200 drawable (0.5,
  // 0.25) becomes (800, 300). PointsToPixels is not needed here.
  ev.position = glm::vec2(f.x, f.y) * size;
  ev.delta = glm::vec2(f.dx, f.dy) * size;
  ev.finger = static_cast<std::int64_t>(f.fingerId);
  return ev;
}

bool Window::MouseEvent(const void* nativeEvent, InputEvent& ev) const {
  const SDL_Event& e = *static_cast<const SDL_Event*>(nativeEvent);
  if (e.type == SDL_MOUSEMOTION) {
    // Mouse motion that SDL synthesises from a touch is dropped, or a finger would be reported
    // twice.
    if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
    ev = Make(InputEventType::MouseMove);
    ev.position = PointsToPixels({e.motion.x, e.motion.y});
    ev.delta = PointsToPixels({e.motion.xrel, e.motion.yrel});
    return true;
  }
  // Touches also arrive as mouse events; the finger events already carry them.
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
  ev = Make(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp);
  ev.position = PointsToPixels({e.button.x, e.button.y});
  return true;
}

bool Window::WheelEvent(const void* nativeEvent, InputEvent& ev) const {
  const SDL_MouseWheelEvent& w = static_cast<const SDL_Event*>(nativeEvent)->wheel;
  if (w.which == SDL_TOUCH_MOUSEID) return false;
  ev = Make(InputEventType::Wheel);
  // Undoes the inverted direction some systems report, so a flipped step of -1 comes out as 1. The
  // delta stays in wheel steps, not pixels.
  const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  ev.delta = glm::vec2(w.preciseX, w.preciseY) * flip;
  int x = 0;
  int y = 0;
  // The pointer is read at conversion time, in window points, and then scaled like other mouse
  // positions.
  SDL_GetMouseState(&x, &y);
  ev.position = PointsToPixels({x, y});
  return true;
}

bool Window::KeyEvent(const void* nativeEvent, InputEvent& ev) const {
  const SDL_KeyboardEvent& k = static_cast<const SDL_Event*>(nativeEvent)->key;
  // Back keys count on release and editing keys on press. Holding Escape therefore gives one
  // event, while a held Backspace keeps deleting through SDL's repeated key-down events.
  if (k.type == SDL_KEYUP) {
    ev = Make(InputEventType::BackKey);
    return IsBackKey(k.keysym.sym);
  }
  ev = Make(InputEventType::KeyDown);
  ev.key = EditingKey(k.keysym.sym);
  return ev.key != Key::None;
}

bool Window::WindowEvent(const void* nativeEvent, InputEvent& ev) const {
  switch (static_cast<const SDL_Event*>(nativeEvent)->window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ev = Make(InputEventType::FocusLost);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      ev = Make(InputEventType::FocusGained);
      return true;
    // SDL sends this for size changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ev = Make(InputEventType::Resized);
      // Asks for the drawable size, since the event itself carries window points.
      ev.size = DrawableSize();
      return true;
    default:
      return false;
  }
}

void Window::Convert(const void* nativeEvent, std::vector<InputEvent>& out) const {
  const SDL_Event& e = *static_cast<const SDL_Event*>(nativeEvent);
  InputEvent ev;
  // Stays false for unlisted event types, which are thereby ignored.
  bool wanted = false;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ev = FingerEvent(&e);
      wanted = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      wanted = MouseEvent(&e, ev);
      break;
    case SDL_MOUSEWHEEL:
      wanted = WheelEvent(&e, ev);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      wanted = KeyEvent(&e, ev);
      break;
    case SDL_TEXTINPUT:
      ev = Make(InputEventType::Text);
      // Copies at most one byte less than the buffer holds and no terminator, so the ending zero
      // depends on ev.text starting out zeroed. Longer text is cut.
      std::memcpy(ev.text, e.text.text, std::min(sizeof ev.text - 1, std::strlen(e.text.text)));
      wanted = true;
      break;
    case SDL_WINDOWEVENT:
      wanted = WindowEvent(&e, ev);
      break;
    case SDL_QUIT:  // also raised by SIGTERM and SIGINT, and when the last window closes
      ev = Make(InputEventType::Quit);
      wanted = true;
      break;
    default:
      break;
  }
  if (wanted) out.push_back(ev);
}

}  // namespace eng
