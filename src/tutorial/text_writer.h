#pragma once
// The host's typewriter: types queued messages letter by letter and waits for
// taps.

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Text;
class Image;
}  // namespace eng

namespace plovik {

class TextWriter : public eng::Component {
 public:
  /// A fully typed message waits for a tap.
  bool onlyOnTap = true;
  eng::Ref<eng::Image> icon;
  /// The icon's frame, shown only with an icon.
  eng::Ref<eng::Object> bubble;
  /// Seconds a fully typed message stays without onlyOnTap.
  float showTime = 2;
  float showDelay = 0;
  float lettersPerSecond = 10;
  float showLetterDelay = 0;
  float originalShowTime = 3;
  static eng::Ref<TextWriter> tw;

  /// Taps within this many seconds of a message's start are ignored.
  static constexpr float kFalseContinue = 0.5f;

  void AddMSG(const std::string& msg, const eng::Sprite* s, bool dontOverride);
  void Continue();

  const std::string& CurrentMessage() const { return currentMSG; }
  const std::string& CurrentText() const { return currentText; }
  std::size_t Queued() const { return msgs.size(); }

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Init_();
  void StartNext_();
  void TypeLetter_(float dt);
  void EndMessage_();
  void ShowText_();

  eng::Ref<eng::Text> t;
  std::vector<std::string> msgs;
  std::vector<std::optional<eng::Sprite>> sprts;
  std::string currentMSG;
  std::string currentText;
  float falseContinueDelay = 0;
  /// Index of the next letter, in characters.
  int currentLetterID = 0;
  bool initialised_ = false;
};

}  // namespace plovik
