/*
 * Feeds made-up SDL events through the window and checks the engine events that come out, then
 * checks how the window and the renderer fail when they lack a display or a context. The event
 * tests build SDL events with small helpers, push them with Feed and compare first the types, then
 * the details. The failure tests run in child processes, which report through their exit code and
 * stderr, so their environment changes never reach the other tests.
 */
#include "render_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

using test::kScreen;
using test::RenderTest;

// SDL's queue is shared by the whole process, so it is emptied first; otherwise events from
// opening the window would mix with the fed ones. Events are taken by value because SDL_PushEvent
// needs a non-const pointer, and SDL copies what it is given.
std::vector<eng::InputEvent> Feed(eng::Window& window, std::initializer_list<SDL_Event> events) {
  std::vector<eng::InputEvent> drained;
  window.PollEvents(drained);  // whatever the window said on its own
  for (SDL_Event e : events) SDL_PushEvent(&e);
  std::vector<eng::InputEvent> out;
  window.PollEvents(out);
  return out;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's coordinates.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

// The which argument names the mouse; SDL_TOUCH_MOUSEID marks a press that SDL made up from a
// touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// Sets both the precise and the whole-step amount, as SDL does for a real wheel.
SDL_Event Wheel(float y, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = direction;
  return e;
}

// The windowEvent value matters only when type is SDL_WINDOWEVENT.
SDL_Event Simple(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  return e;
}

SDL_Event TextInput(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Stops one byte short of the array, leaving room for the terminator.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

std::vector<eng::InputEventType> Types(const std::vector<eng::InputEvent>& events) {
  std::vector<eng::InputEventType> out;
  for (const eng::InputEvent& e : events) out.push_back(e.type);
  return out;
}

TEST_F(RenderTest, WindowTurnsFingersAndTheMouseIntoEventsInPixels) {
  const auto events = Feed(*window_, {Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 3), Finger(SDL_FINGERUP, 0.5f, 0.25f, 3),
                                      Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                                      Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                                      Button(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT),
                                      Button(SDL_MOUSEBUTTONUP, 12, 22, SDL_BUTTON_LEFT)});
  using T = eng::InputEventType;
  // The touch's copy as a mouse press and the right button are dropped: one tap acts once.
  ASSERT_EQ(Types(events), (std::vector<T>{T::FingerDown, T::FingerUp, T::MouseDown, T::MouseUp}));
  // The finger's fractions are scaled by the screen size, while the mouse position below passes
  // through unchanged.
  EXPECT_EQ(events[0].position, glm::vec2(kScreen) * glm::vec2(0.5f, 0.25f));
  EXPECT_EQ(events[0].finger, 3);
  EXPECT_EQ(events[2].position, glm::vec2(10, 20));
  // No finger is involved, so a mouse press carries -1.
  EXPECT_EQ(events[2].finger, -1);
}

TEST_F(RenderTest, WindowReportsKeysTextWheelFocusAndQuit) {
  const auto events =
      Feed(*window_, {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYUP, SDLK_ESCAPE),
                      KeyEvent(SDL_KEYUP, SDLK_AC_BACK), KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE),
                      KeyEvent(SDL_KEYDOWN, SDLK_a), TextInput("\xc3\x9f"), Wheel(1, SDL_MOUSEWHEEL_NORMAL),
                      Wheel(1, SDL_MOUSEWHEEL_FLIPPED), Simple(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST),
                      Simple(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED), Simple(SDL_QUIT)});
  using T = eng::InputEventType;
  // The back key acts on release only; letters come as text, not keys.
  ASSERT_EQ(Types(events), (std::vector<T>{T::BackKey, T::BackKey, T::KeyDown, T::Text, T::Wheel, T::Wheel,
                                           T::FocusLost, T::FocusGained, T::Quit}));
  // Eleven events went in and nine came out: Escape's press and release make one BackKey between
  // them, and the letter key makes none.
  EXPECT_EQ(events[2].key, eng::Key::Backspace);
  EXPECT_STREQ(events[3].text, "\xc3\x9f");
  EXPECT_EQ(events[4].delta.y, 1.0f);
  // A flipped wheel reports its amount negated, so the sign is turned back: 1 becomes -1.
  EXPECT_EQ(events[5].delta.y, -1.0f);
}

TEST(WindowDeathTest, WithoutADisplayOpenFailsAndSaysWhy) {
  // The threadsafe style starts the test program afresh for the child, which then inherits no SDL
  // or GL state from earlier tests. Googletest restores its flags after each test, so each death
  // test sets this again.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto open = [] {
    // Must come before Open, as SDL reads the variable when its video system starts.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    eng::Window window;
    eng::WindowOptions options;
    options.hidden = true;
    const bool opened = window.Open(options);
    // EXPECT_EXIT matches its pattern against the child's stderr, so the error has to be printed
    // there.
    std::fprintf(stderr, "%s\n", window.Error().c_str());
    std::exit(opened || window.IsOpen() ? 1 : 0);
  };
  EXPECT_EXIT(open(), ::testing::ExitedWithCode(0), "no display");
}

// With no display the video system would quietly draw off screen: a window a
// player asked for must fail instead, while an explicit off-screen request opens.
TEST(WindowDeathTest, NoDisplayIsNoWindowUnlessOffScreenIsAskedFor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A null driver leaves the choice to SDL. The variable is then unset too, as the environment
  // running the tests may have set it.
  const auto open = [](const char* driver) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (driver)
      setenv("SDL_VIDEODRIVER", driver, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    eng::Window window;
    eng::WindowOptions options;
    options.hidden = false;
    const bool opened = window.Open(options);
    std::fprintf(stderr, "%s\n", opened ? "opened" : window.Error().c_str());
    // The exit code only checks that Open and IsOpen agree; the printed text tells which outcome
    // it was.
    std::exit(opened == window.IsOpen() ? 0 : 1);
  };
  EXPECT_EXIT(open(nullptr), ::testing::ExitedWithCode(0), "no display");
  EXPECT_EXIT(open("offscreen"), ::testing::ExitedWithCode(0), "opened");
}

TEST(WindowDeathTest, WithoutAContextTheRendererRefusesToStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto start = [] {
    // No window is opened in this child, so there is no context for Init to use.
    eng::Renderer renderer;
    const bool started = renderer.Init({64, 64});
    std::fprintf(stderr, "%s\n", renderer.Error().c_str());
    // A failed Init must also leave no current renderer behind.
    std::exit(started || eng::Renderer::Current() ? 1 : 0);
  };
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(0), "no OpenGL ES context");
}

}  // namespace
