#pragma once
// Widgets that take pointer and keyboard input: buttons, sliders, a text field
// and a scroll view. The interface system finds the handler for a hit by
// walking up from the hit graphic's object.

#include "engine/input/input_event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

#include <string>
#include <vector>

namespace eng {

struct PointerEvent {
  std::int64_t pointer = -1;
  glm::vec2 position{0.0f};  ///< screen pixels, bottom-left origin
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
};

/// Base of components that take pointer input.
class UiBehaviour : public Component {
 public:
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesText() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Also sent when a press turns into a drag of something else.
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(const InputEvent&) {}
};

/// Something that can be interactable, tinting its target graphic by state.
class Selectable : public UiBehaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  /// Tinted with the target (an icon drawn on a button's card).
  std::vector<Ref<Graphic>> alsoTinted;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// Own flag and every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void Tick() override { UpdateTint(); }
  void UpdateTint();

 private:
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  UiEvent<> onPress, onRelease, onClick;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
};

/// A horizontal slider over its own rectangle.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  /// Stretched from the left to the value (anchorMax.x follows).
  Ref<RectTransform> fillRect;
  /// Anchored at the value.
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  /// Clamps, rounds for whole numbers, and calls the handlers when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnCreate() override;

 private:
  float Constrained(float v) const;
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);
  float value_ = 0;
};

/// A single-line text field, edited with the Text and KeyDown events.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  /// Shown (enabled) only while the text is empty.
  Ref<Graphic> placeholder;
  /// Most code points; 0 means no limit.
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged, onSubmit, onEndEdit;
  UiEvent<> onSelect, onDeselect;

  const std::string& GetText() const { return text_; }
  /// Invalid UTF-8 and control characters are dropped; the limit applies.
  void SetText(std::string_view text);
  bool IsSelected() const { return selected_; }
  /// Caret position in code points.
  int Caret() const { return caret_; }

  bool HandlesText() const override { return true; }
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const InputEvent& e) override;

 protected:
  void OnCreate() override;

 private:
  void Insert(std::string_view utf8);
  void Erase(int at);
  void Changed();
  void OnKey(Key key);

  std::string text_;
  int caret_ = 0;
  bool selected_ = false;
};

/// A vertical scroll view: drag the content inside the viewport, with inertia,
/// never past either end. The viewport should carry a RectMask.
class ScrollRect : public UiBehaviour {
 public:
  Ref<RectTransform> content;
  /// Empty means this object's rectangle.
  Ref<RectTransform> viewport;
  bool inertia = true;
  /// Share of the velocity left after one second.
  float decelerationRate = 0.135f;

  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  /// 1 at the top, 0 at the bottom.
  float VerticalNormalizedPosition() const;

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void Tick() override;

 private:
  RectTransform* View() const;
  /// Moves the content by dy canvas units; returns the part clamping refused.
  float MoveBy(float dy);
  /// How far the content may move down (negative) and up (positive).
  glm::vec2 Range() const;
  float ScreenToLocalDy(glm::vec2 screenDelta) const;

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  bool draggedThisFrame_ = false;
};

}  // namespace eng
