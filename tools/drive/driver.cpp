/*
 * Plays a text script against the application. Run reads it line by line, drops comments and blank
 * lines, and hands the rest to Execute, which splits a line into words and calls the method of
 * that command. A command answers with a string, empty for success, and the first other answer
 * ends the run. Touches and keys are fed to the application as input events and followed by
 * stepped frames, so the game reacts before the next command looks at it. Named targets become
 * window pixels with y counted from the top, while interface and camera queries count y from the
 * bottom, hence the repeated height minus y.
 */
#include "drive/driver.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/app.h"
#include "engine/platform/services.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_bounds.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace drive {
namespace {

constexpr double kSettleLimit = 30.0;  // seconds an `open` may take
constexpr float kTapHold = 0.05f;      // seconds a tap keeps the finger down
constexpr double kStuckLimit = 60.0;   // seconds the monkey may go without a control to touch
constexpr float kAimSpread = 0.35f;    // share of a box's size between its middle and the other points aimed at

// Splits at white space with no quoting, so an object name that contains a blank cannot be given
// as one argument.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Puts a backslash before quotes and backslashes so that a name can stand inside a JSON string.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The whole word must be a number: "12x" fails because strtod stops at the x, and "inf" or "nan"
// parse but are turned down as not finite. v is written even when the answer is false, so callers
// must not rely on it then.
bool ParseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end && *end == 0 && std::isfinite(v);
}

// Window pixels (origin top-left) of a rect's centre and size.
Tappable RectFrame(const eng::RectTransform& rt, const std::string& name, int screenHeight) {
  const eng::ClipRect box = eng::ScreenBounds(rt);
  const glm::vec2 lo = box.min, hi = box.max;
  const glm::vec2 mid = (lo + hi) * 0.5f;
  // Flips y from bottom-up to top-down: in a window 1000 high, a box from 100 to 300 has its
  // middle at 200 and is reported at 800.
  return {name, static_cast<int>(std::lround(mid.x)), static_cast<int>(std::lround(screenHeight - mid.y)),
          static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y))};
}

// What a player sees of an element: its groups' alphas multiplied up the tree.
float VisibleAlpha(const eng::Object& o) {
  // A group at 0.5 inside another at 0.5 gives 0.25. An object with no group above it counts as
  // fully visible.
  float alpha = 1;
  for (const eng::Object* p = &o; p; p = p->Parent()) {
    if (const auto* g = p->Get<eng::CanvasGroup>()) {
      alpha *= g->Alpha();
      // Leaves after the group's own alpha is multiplied in, so only the groups above it are
      // ignored.
      if (g->ignoreParentGroups) break;
    }
  }
  return alpha;
}

// Shared by TapPointOf and Buttons, so both agree on what is too faint to be touched.
constexpr float kInvisible = 0.02f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The first object placed, turned or sized by a number that is not finite.
const eng::Object* NotFinite(const eng::World& world) {
  // Looks at local values, so the object that carries the bad number is named and not a child that
  // merely inherits it.
  for (const auto& o : world.Objects()) {
    const eng::Transform& t = o->GetTransform();
    const glm::quat q = t.LocalRotation();
    if (!Finite(t.LocalPosition()) || !Finite(t.LocalScale()) || !Finite({q.x, q.y, q.z}) || !std::isfinite(q.w))
      return o.get();
  }
  return nullptr;
}

// Climbs from the graphic that was hit, so a label or icon inside a button counts as the button
// itself. No hit at all counts as not owned.
bool Owns(const eng::Object& owner, const eng::Graphic* hit) {
  if (!hit) return false;
  for (const eng::Object* o = &hit->GetObject(); o; o = o->Parent())
    if (o == &owner) return true;
  return false;
}

}  // namespace

// step is the length in seconds that one frame is taken to have. Wait divides by it, so it must be
// above zero.
Driver::Driver(eng::App& app, GameHooks hooks, double step) : app_(app), hooks_(std::move(hooks)), step_(step) {}

void Driver::Frame() { app_.Step(false); }

void Driver::Wait(double seconds) {
  // Rounds up, so at least the asked time passes: 0.05 s at a step of 0.02 is 2.5, hence 3 frames.
  // The tiny subtraction keeps a quotient that lands a hair above a whole number from costing an
  // extra frame.
  const int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-9));
  // A requested quit ends the wait early, so callers cannot count on the full time having passed.
  for (int i = 0; i < frames && !app_.QuitRequested(); ++i) Frame();
}

// Counts skipped lines too, so the number in the error message matches the script as an editor
// shows it.
bool Driver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // A # starts a comment anywhere in the line, also within the text of a type command.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    // Execute reads the first word without a check, so a line left empty must not reach it.
    if (Split(line).empty()) continue;
    const std::string why = Execute(line, out);
    if (!why.empty()) {
      err << "line " << lineNo << ": " << line << "\n  " << why << "\n";
      return false;
    }
    // A quit by the game ends the script as a success, and the lines after it are not run.
    if (app_.QuitRequested()) break;
  }
  return true;
}

// The line must hold at least one word. Comments are removed in Run, so a caller that comes here
// directly has to pass a line without one.
std::string Driver::Execute(const std::string& line, std::ostream& out) {
  const Args a = Split(line);
  const std::string& cmd = a[0];
  if (cmd == "open") return Open(a);
  if (cmd == "wait") return DoWait(a);
  if (cmd == "tap") return Tap(a);
  if (cmd == "touch") return Touch(a);
  if (cmd == "back") return Back(a);
  if (cmd == "type") return Type(a);
  if (cmd == "shot") return Shot(a);
  if (cmd == "monkey") return Monkey(a);
  if (cmd == "buttons") {
    std::string json = "[";
    for (const Tappable& t : Buttons()) {
      if (json.size() > 1) json += ",";
      json += fmt::format("{{\"name\":\"{}\",\"x\":{},\"y\":{},\"width\":{},\"height\":{}}}", Escape(t.name), t.x, t.y,
                          t.width, t.height);
    }
    out << json << "]\n";
    return {};
  }
  if (cmd == "expect") return Expect(a);
  if (cmd == "level") return Level(a);
  if (cmd == "seed") return Reseed(a);
  if (cmd == "store") return Store(a);
  if (cmd == "book") return Book(a);
  if (cmd == "rate") return Rate(a);
  if (cmd == "mark") {
    // Keeps the whole state line, so a later expect can measure any numeric field of it against
    // this moment.
    mark_ = StateJson();
    return {};
  }
  if (cmd == "autoplay") {
    if (!hooks_.autoplay) return "this game has no automatic player";
    return hooks_.autoplay(*this, a, out);
  }
  if (cmd == "texts") return Texts(a);
  if (cmd == "state") {
    out << StateJson() << "\n";
    return {};
  }
  return "unknown command '" + cmd + "'";
}

std::string Driver::Texts(const Args& a) {
  if (a.size() != 1) return "usage: texts";
  if (!hooks_.checkTexts) return "this game cannot check its texts";
  const std::vector<std::string> problems = hooks_.checkTexts();
  std::string why;
  // The line break and two blanks between problems match the indent that Run puts before the
  // reason, so all of them line up in the error output.
  for (const std::string& p : problems) why += (why.empty() ? "" : "\n  ") + p;
  return why;
}

std::string Driver::Open(const Args& a) {
  double n = 0;
  if (a.size() != 2 || !ParseNumber(a[1], n)) return "usage: open N";
  // Both loops below count on the same t: a game that refuses for 29 s leaves only 1 s of the 30
  // for settling.
  double t = 0;
  if (!hooks_.openScene) {
    app_.GetWorld().LoadScene(static_cast<int>(n));
  } else {
    // The game may not be ready for a scene change yet (still starting).
    for (; !hooks_.openScene(static_cast<int>(n)); t += step_) {
      if (t >= kSettleLimit) return "the game refused to open scene " + a[1];
      Frame();
    }
  }
  // Steps a frame before each check, so the request has a chance to take effect before the scene
  // is judged.
  for (; t < kSettleLimit; t += step_) {
    Frame();
    // The index is tested along with the settled hook, because the hook alone does not tell which
    // scene is on screen.
    const bool there = app_.GetWorld().ActiveSceneIndex() == static_cast<int>(n);
    if (there && (!hooks_.sceneSettled || hooks_.sceneSettled())) return {};
  }
  return fmt::format("scene {} did not settle within {} s", a[1], kSettleLimit);
}

std::string Driver::DoWait(const Args& a) {
  double s = 0;
  if (a.size() != 2 || !ParseNumber(a[1], s) || s < 0) return "usage: wait SECONDS";
  Wait(s);
  return {};
}

// Takes window pixels with y from the top and hands the event over without stepping. The caller
// has to run a frame for the game to go on with it.
void Driver::Finger(eng::InputEventType type, int finger, float x, float y) {
  eng::InputEvent e;
  e.type = type;
  e.finger = finger;
  e.position = {x, y};
  app_.Feed(e);
}

void Driver::Press(int finger, float x, float y) { Finger(eng::InputEventType::FingerDown, finger, x, y); }
void Driver::Move(int finger, float x, float y) { Finger(eng::InputEventType::FingerMove, finger, x, y); }
void Driver::Release(int finger, float x, float y) { Finger(eng::InputEventType::FingerUp, finger, x, y); }

// Counts only objects a touch would reach: of three with the same name where the second is
// covered, nth = 2 gives the third. On failure x and y may already have been overwritten, so only
// the result tells whether they count.
bool Driver::TapPoint(const std::string& name, float& x, float& y, std::string& why, int nth) {
  // Several objects may share a name; the nth that a touch would reach wins.
  why = "no visible object named '" + name + "'";
  bool first = true;
  int reached = 0;
  for (const auto& o : app_.GetWorld().Objects()) {
    // Inactive or dying objects are passed over without a reason of their own, so the message set
    // at the top stays if there are no others.
    if (o->Name() != name || !o->ActiveInHierarchy() || o->IsMarkedForDestruction()) continue;
    std::string reason;
    // The count goes up only after TapPointOf succeeds, because && skips the increment otherwise.
    if (TapPointOf(*o, x, y, reason) && ++reached == nth) return true;
    // Keeps the reason of the first candidate. If that one was reachable the reason is empty, but
    // then reached is above zero and the message below replaces it.
    if (first) why = reason;
    first = false;
  }
  if (reached > 0) why = "only " + std::to_string(reached) + " '" + name + "' can be reached";
  return false;
}

// Elements with a RectTransform are tested at their middle against the interface, while other
// objects are aimed at through the main camera. In both cases the point returned is one where the
// target itself was found to take the touch, not merely where it is drawn.
bool Driver::TapPointOf(eng::Object& target, float& x, float& y, std::string& why) {
  const std::string& name = target.Name();
  const int height = app_.GetWindow().DrawableSize().y;
  if (const auto* rt = target.Get<eng::RectTransform>()) {
    if (VisibleAlpha(target) < kInvisible) {
      why = "'" + name + "' is not visible";
      return false;
    }
    const Tappable t = RectFrame(*rt, name, height);
    x = static_cast<float>(t.x);
    y = static_cast<float>(t.y);
    // Casts at the rounded pixel that will be tapped, not at the exact middle, so the test and the
    // tap cannot disagree. The y is flipped back to count from the bottom.
    const eng::Graphic* hit = app_.GetUi().Raycast({x, static_cast<float>(height) - y});
    if (!Owns(target, hit)) {
      why = hit ? "'" + hit->GetObject().Name() + "' takes the touch" : "nothing under '" + name + "' takes the touch";
      return false;
    }
    return true;
  }
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) {
    why = "no camera to aim at '" + name + "'";
    return false;
  }
  // Aim at the middle of the object's box when it has one (a car's origin is
  // its nose); where that is covered, at another part of the box, as a
  // finger finds the part of a thing that shows.
  std::vector<glm::vec3> aims{target.GetTransform().Position()};
  if (const auto* box = target.Get<eng::BoxCollider>()) {
    // With a box the object's origin is no longer an aim, even if every point of the box turns out
    // to be covered.
    aims.clear();
    // The offsets are in the object's own space and vary only in x and z: a box of 4 by 1 by 10 is
    // probed 1.4 to the sides and 3.5 along its length. TransformPoint then brings them into the
    // world with the object's rotation and scale.
    const glm::vec3 c = box->Centre(), e = box->Size() * kAimSpread;
    for (const glm::vec3 d : {glm::vec3(0),
                              {e.x, 0, 0},
                              {-e.x, 0, 0},
                              {0, 0, e.z},
                              {0, 0, -e.z},
                              {e.x, 0, e.z},
                              {-e.x, 0, e.z},
                              {e.x, 0, -e.z},
                              {-e.x, 0, -e.z}})
      aims.push_back(target.GetTransform().TransformPoint(c + d));
  }
  // Tries the middle first, then the sides, then the corners, and takes the first aim that passes.
  for (std::size_t i = 0; i < aims.size(); ++i) {
    std::string reason;
    const glm::vec3 s = cam->WorldToScreenPoint(aims[i]);
    x = s.x;
    y = static_cast<float>(height) - s.y;
    eng::RayHit hit;
    // The interface is asked first, since a control in front of the object would get the touch.
    // After that the first collider on the ray must belong to the target or to one of its
    // children, so a hit on a part of a composed object counts as well.
    if (app_.GetUi().IsPointerOverUi({s.x, s.y}))
      reason = "the interface covers '" + name + "'";
    else if (!eng::Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), hit) || !hit.object ||
             !(hit.object.Get() == &target || hit.object->GetTransform().IsChildOf(target.GetTransform())))
      reason = "'" + name + "' is not the first thing under the touch" +
               (hit.object ? std::string(" ('") + hit.object->Name() + "' is)" : std::string(" (nothing is hit)"));
    else
      return true;
    // Reports why the middle failed, whatever the later aims ran into.
    if (i == 0) why = reason;
  }
  return false;
}

// The frame after the release lets the game handle the lifted finger before the next command runs.
// At a step of 0.01 a tap takes six frames, five held and one after.
void Driver::TapAt(float x, float y) {
  Press(0, x, y);
  Wait(kTapHold);
  Release(0, x, y);
  Frame();
}

std::string Driver::Tap(const Args& a) {
  double nth = 1;
  if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && (!ParseNumber(a[2], nth) || nth < 1)))
    return "usage: tap NAME [N]";
  float x = 0, y = 0;
  std::string why;
  if (!TapPoint(a[1], x, y, why, static_cast<int>(nth))) return why;
  TapAt(x, y);
  return {};
}

// The tap runs several frames of the game, which may destroy target, so the caller should look it
// up again before further use.
bool Driver::TapObject(eng::Object& target, std::string& why) {
  float x = 0, y = 0;
  if (!TapPointOf(target, x, y, why)) return false;
  TapAt(x, y);
  return true;
}

bool Driver::TapNamed(const std::string& name, std::string& why) {
  float x = 0, y = 0;
  if (!TapPoint(name, x, y, why)) return false;
  TapAt(x, y);
  return true;
}

// seed N: the game's random numbers start again from N, so that what follows
// plays the same on every run whatever came before.
std::string Driver::Reseed(const Args& a) {
  double n = 0;
  if (a.size() != 2 || !ParseNumber(a[1], n) || n < 0) return "usage: seed N";
  // Remembered so that Seed can report it. A fraction is cut off: 7.9 seeds with 7.
  seed_ = static_cast<std::uint64_t>(n);
  eng::Random::Seed(seed_);
  return {};
}

// store KEY N: writes a whole number into the player's settings and onto the
// disk at once, as the game keeps them (read by the game at its next start).
std::string Driver::Store(const Args& a) {
  double n = 0;
  if (a.size() != 3 || !ParseNumber(a[2], n) || n != std::floor(n)) return "usage: store KEY N";
  eng::SettingsStore* store = eng::Services::Get().settings.get();
  if (!store) return "the game has no settings store";
  store->SetInt(a[1], static_cast<int>(n));
  if (!store->FlushNow()) return "cannot write the settings";
  return {};
}

// book N: N dollars booked as a bonus on the level's account; the level's own
// rules then judge the goal, as after any income.
std::string Driver::Book(const Args& a) {
  double n = 0;
  // Only fractions are turned down, so a minus sign passes and reaches the hook as a negative
  // amount.
  if (a.size() != 2 || !ParseNumber(a[1], n) || n != std::floor(n)) return "usage: book N";
  if (!hooks_.book) return "this game keeps no account";
  if (!hooks_.book(static_cast<int>(n))) return "no level is running";
  return {};
}

// rate: the level's rating bar filled to its top, as steady traffic fills it;
// the level's own rater then awards the next star and its money in the next
// frame. Fails when no star came (all three are in, or nothing is played).
std::string Driver::Rate(const Args& a) {
  if (a.size() != 1) return "usage: rate";
  if (!hooks_.fillRatingBar || !hooks_.stars) return "this game has no rating bar";
  // Has to be read before the bar is filled, as the success of the command is judged by the count
  // having grown.
  const int before = hooks_.stars();
  if (!hooks_.fillRatingBar()) return "no level is being played";
  Frame();
  if (hooks_.stars() <= before) return fmt::format("the full bar gave no star (still {})", before);
  return {};
}

// level N FILE: level N is read from FILE (relative to the script) from now on.
std::string Driver::Level(const Args& a) {
  double n = 0;
  if (a.size() != 3 || !ParseNumber(a[1], n) || n < 1) return "usage: level N FILE";
  if (!hooks_.useLevelFile) return "this game cannot load a level file";
  std::string path = a[2];
  // With the folder "levels", "a.txt" becomes "levels/a.txt", while a path starting with a slash
  // is kept. Without a script folder a relative path is passed on as it stands.
  if (!path.empty() && path[0] != '/' && !scriptFolder_.empty()) path = scriptFolder_ + "/" + path;
  if (!hooks_.useLevelFile(static_cast<int>(n), path)) return "cannot use " + path + " for level " + a[1];
  return {};
}

// Unlike TapPoint this takes the first object of that name without asking whether it is active,
// visible or covered. Outside the interface it uses the object's origin, not its collider. A
// missing camera also gives false.
bool Driver::PointOf(const std::string& name, float& x, float& y) {
  const int height = app_.GetWindow().DrawableSize().y;
  for (const auto& o : app_.GetWorld().Objects()) {
    if (o->Name() != name || o->IsMarkedForDestruction()) continue;
    if (const auto* rt = o->Get<eng::RectTransform>()) {
      const Tappable t = RectFrame(*rt, name, height);
      x = static_cast<float>(t.x);
      y = static_cast<float>(t.y);
      return true;
    }
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return false;
    const glm::vec3 s = cam->WorldToScreenPoint(o->GetTransform().Position());
    x = s.x;
    y = static_cast<float>(height) - s.y;
    return true;
  }
  return false;
}

std::string Driver::Touch(const Args& a) {
  static const char* kUsage =
      "usage: touch down|move|up X Y [FINGER], touch down|move|up NAME [FINGER], or touch down|move|up FROM TO SHARE";
  double x = 0, y = 0, finger = 0;
  // Whether the third word reads as a number decides between coordinates and names, so an object
  // whose name is a number cannot be addressed here.
  const bool named = a.size() >= 3 && !ParseNumber(a[2], x);
  double share = 0;
  // Five words with a second name mean a drag between two points, so the finger is 0 in this form.
  // With a single name the fourth word, if present, is the finger.
  if (named && a.size() == 5 && !ParseNumber(a[3], share)) {
    // Part of the way from one named point to another: a drag in steps.
    float ax = 0, ay = 0, bx = 0, by = 0;
    if (!ParseNumber(a[4], share)) return kUsage;
    if (!PointOf(a[2], ax, ay)) return "no object named '" + a[2] + "'";
    if (!PointOf(a[3], bx, by)) return "no object named '" + a[3] + "'";
    // From 100 to 300 a share of 0.25 gives 150. The share is not clamped, so 1.5 goes past the
    // end to 400.
    x = ax + (bx - ax) * share;
    y = ay + (by - ay) * share;
  } else if (named) {
    float px = 0, py = 0;
    if (a.size() > 4 || (a.size() == 4 && !ParseNumber(a[3], finger))) return kUsage;
    if (!PointOf(a[2], px, py)) return "no object named '" + a[2] + "'";
    x = px;
    y = py;
  } else if (a.size() < 4 || !ParseNumber(a[2], x) || !ParseNumber(a[3], y) ||
             (a.size() == 5 && !ParseNumber(a[4], finger))) {
    return kUsage;
  }
  const int f = static_cast<int>(finger);
  if (a[1] == "down") {
    Press(f, static_cast<float>(x), static_cast<float>(y));
  } else if (a[1] == "move") {
    Move(f, static_cast<float>(x), static_cast<float>(y));
  } else if (a[1] == "up") {
    Release(f, static_cast<float>(x), static_cast<float>(y));
  } else {
    return kUsage;
  }
  // One frame per event makes the steps of a drag arrive one after another. The finger stays down
  // across commands until an up is sent for it.
  Frame();
  return {};
}

// Arguments are ignored, which lets the monkey call it with an empty list.
std::string Driver::Back(const Args&) {
  eng::InputEvent e;
  e.type = eng::InputEventType::BackKey;
  app_.Feed(e);
  Frame();
  return {};
}

std::string Driver::Type(const Args& a) {
  if (a.size() < 2) return "usage: type TEXT";
  std::string text;
  // Joins the words with single blanks, so longer runs of blanks in the script line shrink to one.
  for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
  eng::InputEvent e;
  e.type = eng::InputEventType::Text;
  // Feeds the text in pieces that leave room for the closing zero: a field of 8 bytes would carry
  // 7, so 10 characters go as 7 and 3. All pieces are fed before the one frame below.
  for (std::size_t i = 0; i < text.size(); i += sizeof(e.text) - 1) {
    const std::string part = text.substr(i, sizeof(e.text) - 1);
    // Clears the field for each piece, or a short last piece would be followed by the tail of the
    // one before.
    std::fill(std::begin(e.text), std::end(e.text), '\0');
    part.copy(e.text, part.size());
    app_.Feed(e);
  }
  Frame();
  return {};
}

std::string Driver::Shot(const Args& a) {
  if (a.size() != 2) return "usage: shot FILE";
  // The name is used as given and is not joined to the script folder as in the level command.
  if (!app_.Screenshot(a[1])) return "cannot write " + a[1];
  return {};
}

// Lists the buttons a tap at their middle would reach right now. One whose middle is covered by
// something else is left out, even if an edge of it shows.
std::vector<Tappable> Driver::Buttons() {
  std::vector<Tappable> out;
  const int height = app_.GetWindow().DrawableSize().y;
  for (eng::Button* b : app_.GetWorld().FindComponents<eng::Button>()) {
    if (!b->IsInteractable() || VisibleAlpha(b->GetObject()) < kInvisible) continue;
    const auto* rt = b->GetObject().Get<eng::RectTransform>();
    if (!rt) continue;
    const Tappable t = RectFrame(*rt, b->GetObject().Name(), height);
    const eng::Graphic* hit = app_.GetUi().Raycast({static_cast<float>(t.x), static_cast<float>(height - t.y)});
    if (Owns(b->GetObject(), hit)) out.push_back(t);
  }
  return out;
}

// The result must stay one flat object, because FieldOf ends a value at the first comma or closing
// brace.
std::string Driver::StateJson() {
  eng::World& w = app_.GetWorld();
  std::string json = fmt::format("{{\"scene\":{},\"hash\":\"{:016x}\"", w.ActiveSceneIndex(), eng::HashWorld(w));
  if (hooks_.stateFields) {
    const std::string extra = hooks_.stateFields();
    if (!extra.empty()) json += "," + extra;
  }
  return json + "}";
}

// The value of one field of a state line, unquoted; false if it has none.
bool FieldOf(const std::string& json, const std::string& field, std::string& value) {
  // The quotes and colon belong to the search, so asking for "money" cannot match a longer field
  // name that merely ends in it.
  const std::string key = "\"" + field + "\":";
  const auto at = json.find(key);
  if (at == std::string::npos) return false;
  value = json.substr(at + key.size());
  value = value.substr(0, value.find_first_of(",}"));
  // Drops the quotes of a text value, so a script writes play and not "play".
  if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
  return true;
}

// expect FIELD OP VALUE: compares a field of the state line (== != < <= > >=).
// VALUE "mark+N" (or "mark-N") is N from the field's value at the last `mark`.
std::string Driver::Expect(const Args& a) {
  if (a.size() != 4) return "usage: expect FIELD OP VALUE";
  const std::string json = StateJson();
  std::string value;
  if (!FieldOf(json, a[1], value)) return "the state has no field '" + a[1] + "': " + json;
  double have = 0, want = 0;
  // Compares as numbers only if both sides are numbers. Otherwise == and != compare the text, as
  // in expect mode == play, and the ordering operators end in the error below.
  bool numeric = ParseNumber(value, have) && ParseNumber(a[3], want);
  // Any value starting with "mark" is taken as relative. With 120 marked, "mark+5" leaves "+5" as
  // the rest, which parses with its sign and gives 125, and plain "mark" gives 120.
  if (a[3].rfind("mark", 0) == 0) {
    std::string marked;
    double base = 0, offset = 0;
    const std::string rest = a[3].substr(4);
    if (mark_.empty() || !FieldOf(mark_, a[1], marked) || !ParseNumber(marked, base) ||
        (!rest.empty() && !ParseNumber(rest, offset)) || !ParseNumber(value, have))
      return "no marked number for '" + a[1] + "'";
    want = base + offset;
    numeric = true;
  }
  const std::string& op = a[2];
  bool ok = false;
  if (op == "==")
    ok = numeric ? have == want : value == a[3];
  else if (op == "!=")
    ok = numeric ? have != want : value != a[3];
  else if (numeric && op == "<")
    ok = have < want;
  else if (numeric && op == "<=")
    ok = have <= want;
  else if (numeric && op == ">")
    ok = have > want;
  else if (numeric && op == ">=")
    ok = have >= want;
  else
    return "cannot compare '" + value + "' " + op + " '" + a[3] + "'";
  // The number in brackets is the resolved one, which shows what a mark expression came to.
  return ok ? std::string() : a[1] + " is " + value + ", expected " + op + " " + a[3] + fmt::format(" ({})", want);
}

/// Why the game is broken now: an object at a place that is not a number, or a
/// screen that has offered nothing to touch for too long (back keys included).
std::string Driver::MonkeyFault(double& wayOut) {
  if (const eng::Object* o = NotFinite(app_.GetWorld()))
    return "'" + o->Name() + "' is placed, turned or sized by a number that is not finite";
  const double now = eng::Clock::Get().UnscaledTime();
  // Renews the caller's time before the test below, so with a control in reach this check cannot
  // fail. If the last one was seen at 100 s, the fault comes once the clock has passed 160 s.
  if (!Buttons().empty()) wayOut = now;
  if (now - wayOut > kStuckLimit)
    return fmt::format("nothing could be touched for {} s in scene {}", kStuckLimit,
                       app_.GetWorld().ActiveSceneIndex());
  return {};
}

// Draws from the same generator as the game, so a seed command before it also fixes the monkey's
// choices.
std::string Driver::Monkey(const Args& a) {
  double seconds = 0;
  if (a.size() != 2 || !ParseNumber(a[1], seconds) || seconds < 0) return "usage: monkey SECONDS";
  const glm::ivec2 size = app_.GetWindow().DrawableSize();
  auto rx = [&] { return eng::Random::Range(0.0f, static_cast<float>(size.x - 1)); };
  auto ry = [&] { return eng::Random::Range(0.0f, static_cast<float>(size.y - 1)); };
  const double start = eng::Clock::Get().UnscaledTime();
  double wayOut = start;  // when a control could last be touched
  while (eng::Clock::Get().UnscaledTime() - start < seconds) {
    if (const std::string why = MonkeyFault(wayOut); !why.empty()) return why;
    // The upper bound is exclusive, as the indexing by buttons.size() below also needs. Of the
    // values 0 to 9, four tap a button, three drag, two use a pair of fingers and one presses
    // back.
    const int pick = eng::Random::Range(0, 10);
    if (pick < 4) {  // tap a button, unless it would end the game
      std::vector<Tappable> buttons = Buttons();
      // A Tappable carries only a name, so the object is looked up again for the forbidden hook. A
      // button that is not found by name is dropped.
      std::erase_if(buttons, [&](const Tappable& b) {
        const eng::Object* o = app_.GetWorld().FindObject(b.name);
        return !o || (hooks_.forbidden && hooks_.forbidden(*o));
      });
      if (!buttons.empty()) {
        const Tappable& b = buttons[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(buttons.size())))];
        // No frame is needed after the release here, because the end of the loop steps one for
        // every kind of action.
        Press(0, static_cast<float>(b.x), static_cast<float>(b.y));
        Wait(kTapHold);
        Release(0, static_cast<float>(b.x), static_cast<float>(b.y));
      }
    } else if (pick < 7) {  // a drag
      float x = rx(), y = ry();
      Press(0, x, y);
      for (int i = 0; i < 10; ++i) {
        // Each step moves up to 40 pixels along each axis and is clamped to the window, so the
        // finger never leaves it.
        x = std::clamp(x + eng::Random::Range(-40.0f, 40.0f), 0.0f, static_cast<float>(size.x - 1));
        y = std::clamp(y + eng::Random::Range(-40.0f, 40.0f), 0.0f, static_cast<float>(size.y - 1));
        Move(0, x, y);
        Frame();
      }
      Release(0, x, y);
    } else if (pick < 9) {  // two fingers
      // Fingers go up at fresh random points, not where they went down, so each jumps without a
      // move event in between.
      Press(0, rx(), ry());
      Press(1, rx(), ry());
      Wait(0.2);
      Release(1, rx(), ry());
      Release(0, rx(), ry());
    } else {
      Back({});
    }
    // The monkey never quits: a quit the game asked for is withdrawn.
    app_.CancelQuit();
    // The quit is withdrawn before this frame, as the action may have raised one, and again after
    // it, as the frame itself may. A request left standing would cut every later Wait short and
    // make Run stop after this command.
    Frame();
    app_.CancelQuit();
  }
  return {};
}

}  // namespace drive
