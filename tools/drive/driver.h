#pragma once
// The development driver: runs an application headless at a fixed step and
// plays a script of commands against it (see the design notes for the list).

#include "engine/input/input_event.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace eng {
class App;
class Object;
}  // namespace eng

namespace drive {

/// What the driver needs of the game beyond the engine.
struct GameHooks {
  /// Requests scene n through the game's own scene change; false if refused.
  std::function<bool(int)> openScene;
  /// True once a requested scene is on screen and the overlay has gone.
  std::function<bool()> sceneSettled;
  /// Extra fields of the state line, as JSON members ("\"money\":0,...").
  std::function<std::string()> stateFields;
  /// Controls the monkey must never tap (quitting the game).
  std::function<bool(const eng::Object&)> forbidden;
  /// Plays the open level to its end by touches; an error message or empty.
  std::function<std::string(class Driver&, const std::vector<std::string>&, std::ostream&)> autoplay;
  /// Makes level n's scene read the level file at path; false if refused.
  std::function<bool(int, const std::string&)> useLevelFile;
  /// Problems with the texts on screen, one line each (the "texts" command).
  std::function<std::vector<std::string>()> checkTexts;
  /// Books a bonus on the running level's account (the "book" command);
  /// false outside a level.
  std::function<bool(int)> book;
  /// Fills the running level's rating bar to its top (the "rate" command);
  /// false unless a level is being played.
  std::function<bool()> fillRatingBar;
  /// The stars the running level has earned so far.
  std::function<int()> stars;
};

struct Tappable {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  ///< window pixels, origin top-left
};

class Driver {
 public:
  Driver(eng::App& app, GameHooks hooks, double step);

  /// Runs commands until the end of input; false (after printing the failing
  /// line and the reason to err) on the first failed command.
  bool Run(std::istream& in, std::ostream& out, std::ostream& err);
  /// One command line; an empty message means success.
  std::string Execute(const std::string& line, std::ostream& out);

  void Wait(double seconds);
  std::vector<Tappable> Buttons();
  std::string StateJson();
  /// A tap where a player would touch target; false (with the reason) if
  /// nothing of it can be touched now.
  bool TapObject(eng::Object& target, std::string& why);
  /// Whether TapObject would reach target now; false with the reason.
  bool CanTap(eng::Object& target, std::string& why) {
    float x = 0, y = 0;
    return TapPointOf(target, x, y, why);
  }
  /// A tap on the first reachable object of that name.
  bool TapNamed(const std::string& name, std::string& why);
  eng::App& App() { return app_; }
  /// The seed the game's random numbers were last started from.
  std::uint64_t Seed() const { return seed_; }
  void SetSeed(std::uint64_t seed) { seed_ = seed; }
  /// The folder relative paths in the script are read from.
  void SetScriptFolder(std::string folder) { scriptFolder_ = std::move(folder); }

 private:
  using Args = std::vector<std::string>;
  std::string Open(const Args& a);
  std::string DoWait(const Args& a);
  std::string Tap(const Args& a);
  std::string Touch(const Args& a);
  std::string Back(const Args& a);
  std::string Type(const Args& a);
  std::string Shot(const Args& a);
  std::string Monkey(const Args& a);
  std::string MonkeyFault(double& wayOut);
  std::string Expect(const Args& a);
  std::string Level(const Args& a);
  std::string Reseed(const Args& a);
  std::string Store(const Args& a);
  std::string Book(const Args& a);
  std::string Rate(const Args& a);
  void TapAt(float x, float y);
  std::string Texts(const Args& a);
  void Frame();
  void Finger(eng::InputEventType type, int finger, float x, float y);
  void Press(int finger, float x, float y);
  void Move(int finger, float x, float y);
  void Release(int finger, float x, float y);
  /// The nth object of that name (from 1) that a touch would reach.
  bool TapPoint(const std::string& name, float& x, float& y, std::string& why, int nth = 1);
  bool TapPointOf(eng::Object& target, float& x, float& y, std::string& why);
  /// Screen point of the first object of that name, shown or not (a marker).
  bool PointOf(const std::string& name, float& x, float& y);

  eng::App& app_;
  GameHooks hooks_;
  double step_;
  std::string scriptFolder_;
  std::uint64_t seed_ = 0;
  std::string mark_;  ///< the state line at the last `mark`
};

}  // namespace drive
