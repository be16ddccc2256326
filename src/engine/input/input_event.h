#pragma once
// Platform-neutral input events. The window turns its native events into these
// and the input system consumes them, so input can be tested without a window.

#include <glm/glm.hpp>

#include <cstdint>

namespace eng {

enum class InputEventType : std::uint8_t {
  FingerDown,  ///< touch screen finger (id >= 0)
  FingerMove,
  FingerUp,
  MouseDown,  ///< primary button
  MouseMove,
  MouseUp,
  Wheel,      ///< delta.y > 0 away from the user
  BackKey,    ///< Escape or a device's back button, on release
  Text,       ///< text typed (UTF-8 in text)
  KeyDown,    ///< key code in key (editing keys for text fields)
  FocusLost,  ///< window lost focus: held fingers are released
  FocusGained,
  Resized,  ///< new drawable size in size
  Quit,     ///< window closed or terminate requested
};

/// Editing keys a text field needs; other keys arrive as Text.
enum class Key : std::uint8_t { None, Backspace, Delete, Left, Right, Home, End, Enter };

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  /// Window pixels, origin top-left, y down (as the platform reports them).
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::ivec2 size{0};
  std::int64_t finger = -1;  ///< touch id; -1 for the mouse
  Key key = Key::None;
  char text[32] = {};  ///< NUL-terminated UTF-8 for Text
};

}  // namespace eng
