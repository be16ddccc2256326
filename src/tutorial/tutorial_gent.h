#pragma once
// The tutorial's talk overlay: the host with a typed message, queued messages,
// taps, and a callback when the talk ends.

#include "engine/core/object.h"

#include <functional>
#include <string>

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace plovik {

class CGMenu;
class TextWriter;

class TutorialGent : public eng::Component {
 public:
  /// Run when a talk ends; one bound method of a tutorial condition.
  using TextingComplete = std::function<void()>;

  eng::Ref<CGMenu> bubble;
  eng::Ref<CGMenu> global;
  /// Found among the overlay's children at creation.
  eng::Ref<TextWriter> tw;
  static eng::Ref<TutorialGent> tg;
  bool visible = false;
  /// Switched off at creation.
  eng::Ref<eng::Object> gr;
  TextingComplete tc;
  /// Optional; its presence enables the second bubble.
  eng::Ref<eng::Image> imgBG;
  eng::Ref<eng::Object> secondBubble;
  /// Queue new messages behind the running one.
  bool dontOverride = false;

  void Show();
  void ShowText(const std::string& text, bool isKey);
  void ShowText(const std::string& text, bool isKey, const eng::Sprite* image);
  void OverrideShowTime(float t);
  void Hide();

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  /// The overlay's alpha saved during a pause; negative when none.
  float prevAlpha = -1;
};

}  // namespace plovik
