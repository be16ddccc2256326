/*
 * Turns the pointer and text events that UiSystem delivers into widget state, visuals and UiEvent
 * calls. Sliders and text fields funnel their edits through one path that constrains the new
 * value, refreshes the linked graphics and then notifies listeners. Text is held as UTF-8 while
 * carets and limits count code points, so the decoding helpers translate between the two.
 * Scrolling spreads over events and ticks: drags move the content and build up a velocity, which
 * Tick spends once the pointer lets go.
 */
#include "engine/ui/widgets.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

/// Share of a new drag velocity mixed into the running one each drag frame.
constexpr float kVelocitySmoothing = 0.5f;
/// Below this (canvas units per second) the inertia stops.
constexpr float kRestSpeed = 1;

/// Decodes one code point at i, advancing i; false (and i past the bad byte) when invalid.
bool NextCodePoint(std::string_view s, std::size_t& i, char32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i++);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a stray continuation
  // byte or an impossible lead. For 0xC3 0xA9, extra is 1, the lead contributes 3, and (3 << 6) |
  // 0x29 gives 0xE9.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return false;
  cp = extra == 0 ? b : b & (0x3F >> extra);
  if (i + static_cast<std::size_t>(extra) > s.size()) return false;
  for (int k = 0; k < extra; ++k) {
    // Leaves i on the byte that broke the sequence, so the next call reads it as a possible lead.
    if ((byte(i) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  // Smallest value each length may encode; anything lower is an overlong form, such as 0xC0 0x80
  // for zero, and is refused.
  static constexpr char32_t kMinOf[4] = {0, 0x80, 0x800, 0x10000};
  return cp >= kMinOf[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

/// Valid, printable code points of s as separate UTF-8 strings.
std::vector<std::string_view> PrintableCodePoints(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t start = i;
    char32_t cp = 0;
    if (NextCodePoint(s, i, cp) && cp >= 0x20 && cp != 0x7F) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Stops at the end of s when codePoint is past it, so the result is always a valid insert
// position.
std::size_t ByteOffset(const std::string& s, int codePoint) {
  std::size_t i = 0;
  char32_t cp = 0;
  for (int n = 0; n < codePoint && i < s.size(); ++n) NextCodePoint(s, i, cp);
  return i;
}

// Matches the steps of ByteOffset only for text already filtered by PrintableCodePoints, which
// Insert guarantees for text_.
int CodePointCount(const std::string& s) { return static_cast<int>(PrintableCodePoints(s).size()); }

}  // namespace

// --- Selectable --------------------------------------------------------------

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(GetObject()).interactable; }

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = GetObject().Get<Graphic>();
  UpdateTint();
}

// Disabled wins over pressed. Tick repeats this, so a change to a canvas group above or to the
// colours shows without any event.
void Selectable::UpdateTint() {
  const glm::vec4 tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (targetGraphic) targetGraphic->stateTint = tint;
  for (const Ref<Graphic>& g : alsoTinted)
    if (g) g->stateTint = tint;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = IsInteractable();
  UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  UpdateTint();
}

// --- Button ------------------------------------------------------------------

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsPressed()) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Read before the base call clears it; a press refused while disabled therefore sends no
  // release.
  bool wasPressed = IsPressed();
  Selectable::OnPointerUp(e);
  if (wasPressed) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
  // The release has already cleared the pressed state by the time a click arrives, so only
  // interactability is asked here.
  if (IsInteractable()) onClick.Invoke();
}

// --- Slider ------------------------------------------------------------------

void Slider::OnCreate() {
  Selectable::OnCreate();
  value_ = Constrained(value_);
  UpdateVisuals();
}

float Slider::Constrained(float v) const {
  // The bounds may be given in reverse, but std::clamp needs them ordered. NaN would pass through
  // the clamp, hence its own case.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  // Compares constrained values: setting 1.5 on a 0 to 1 slider already at 1 calls no handler.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrained(v);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // Also holds for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::SetFromPointer(glm::vec2 screen) {
  auto* rt = GetObject().Get<RectTransform>();
  if (!rt || !IsInteractable()) return;
  if (auto n = rt->ScreenToNormalized(screen)) SetNormalizedValue(n->x);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

// Uses the absolute position, so the distance covered before the drag threshold is not lost.
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

// --- InputField --------------------------------------------------------------

void InputField::OnCreate() {
  Selectable::OnCreate();
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::SetText(std::string_view text) {
  text_.clear();
  caret_ = 0;
  Insert(text);
  // Notifies even when the text ends up the same, unlike typed input.
  Changed();
}

void InputField::Insert(std::string_view utf8) {
  int count = CodePointCount(text_);
  std::string add;
  for (std::string_view cp : PrintableCodePoints(utf8)) {
    if (characterLimit > 0 && count >= characterLimit) break;
    add += cp;
    ++count;
    ++caret_;
  }
  // The loop has already advanced caret_, so the insertion point is found by stepping back. With
  // "abcd", caret 2 and limit 5, inserting "xy" takes only "x": caret_ becomes 3, the offset 3 - 1
  // = 2, the text "abxcd".
  text_.insert(ByteOffset(text_, caret_ - CodePointCount(add)), add);
}

// Removes one whole code point, whatever its byte length; at the end of the text both offsets
// coincide and nothing goes.
void InputField::Erase(int at) {
  std::size_t from = ByteOffset(text_, at);
  text_.erase(from, ByteOffset(text_, at + 1) - from);
}

void InputField::Changed() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->SetEnabled(text_.empty());
  onValueChanged.Invoke(text_);
}

void InputField::OnSelect() {
  // UiSystem::Select calls this again for the widget it already holds, which revives a field that
  // Enter closed; a field still being edited keeps its caret.
  if (selected_ || !IsInteractable()) return;
  selected_ = true;
  caret_ = CodePointCount(text_);
  onSelect.Invoke();
}

void InputField::OnDeselect() {
  if (!selected_) return;
  // Cleared before the handlers run, so a later deselect from UiSystem, after Enter, does not
  // report the end of editing twice.
  selected_ = false;
  onEndEdit.Invoke(text_);
  onDeselect.Invoke();
}

void InputField::OnTextInput(const InputEvent& e) {
  if (!selected_ || !IsInteractable()) return;
  if (e.type == InputEventType::KeyDown) return OnKey(e.key);
  if (e.type != InputEventType::Text) return;
  std::string before = text_;
  // The length is bounded by the buffer, so a completely filled one needs no terminator.
  Insert(std::string_view(e.text, strnlen(e.text, sizeof e.text)));
  if (text_ != before) Changed();
}

void InputField::OnKey(Key key) {
  int count = CodePointCount(text_);
  switch (key) {
    case Key::Backspace:
      if (caret_ == 0) return;
      Erase(--caret_);
      return Changed();
    case Key::Delete:
      if (caret_ >= count) return;
      Erase(caret_);
      return Changed();
    case Key::Left:
      caret_ = std::max(0, caret_ - 1);
      return;
    case Key::Right:
      caret_ = std::min(count, caret_ + 1);
      return;
    case Key::Home:
      caret_ = 0;
      return;
    case Key::End:
      caret_ = count;
      return;
    case Key::Enter:
      onSubmit.Invoke(text_);
      // Listeners get onSubmit first, then onEndEdit and onDeselect.
      return OnDeselect();
    case Key::None:
      return;
  }
}

// --- ScrollRect --------------------------------------------------------------

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : GetObject().Get<RectTransform>(); }

glm::vec2 ScrollRect::Range() const {
  RectTransform* view = View();
  if (!content || !view) return glm::vec2(0.0f);
  UiRect v = view->Rect(), c = content->Rect();
  float y = content->GetTransform().LocalPosition().y;
  float top = y + c.Max().y, bottom = y + c.min.y;
  // Content that fits has a single allowed move, the one that aligns its top with the view's.
  if (c.size.y <= v.size.y) return glm::vec2(v.Max().y - top);
  // For a view spanning 0 to 100 and content spanning -150 to 150, this gives -50 and 150: 50
  // units down to reach the top, 150 up to reach the bottom.
  return {std::min(0.0f, v.Max().y - top), std::max(0.0f, v.min.y - bottom)};
}

float ScrollRect::MoveBy(float dy) {
  if (!content) return 0;
  glm::vec2 range = Range();
  float allowed = std::clamp(dy, range.x, range.y);
  if (allowed != 0) content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(0, allowed));
  return dy - allowed;
}

float ScrollRect::VerticalNormalizedPosition() const {
  glm::vec2 range = Range();
  float span = range.y - range.x;
  // With a range of -50 to 150 the result is 1 - 50 / 200 = 0.75. Content that fits has no span
  // and counts as at the top.
  return span <= 0 ? 1.0f : 1.0f + range.x / span;
}

float ScrollRect::ScreenToLocalDy(glm::vec2 screenDelta) const {
  RectTransform* view = View();
  if (!view) return 0;
  glm::vec2 unitUp = view->LocalToScreen({0, 1}) - view->LocalToScreen({0, 0});
  float len2 = glm::dot(unitUp, unitUp);
  // Projects the movement onto the view's up direction and divides out its scale: at two pixels
  // per unit, a delta of (5, 10) gives 20 / 4 = 5 units.
  return len2 > 0 ? glm::dot(screenDelta, unitUp) / len2 : 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  float dy = ScreenToLocalDy(e.delta);
  MoveBy(dy);
  float dt = Clock::Get().UnscaledDeltaTime();
  // A zero time step would divide by zero. From rest, 10 units in 0.02 s is a speed of 500, of
  // which 250 is taken up.
  if (dt > 0) velocity_.y += (dy / dt - velocity_.y) * kVelocitySmoothing;
  draggedThisFrame_ = true;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Tick() {
  float dt = Clock::Get().UnscaledDeltaTime();
  // A motionless pointer sends no OnDrag, so the velocity fades here and a pause before letting go
  // weakens the fling.
  if (dragging_ && !draggedThisFrame_) velocity_.y *= 1 - kVelocitySmoothing;  // held still
  draggedThisFrame_ = false;
  if (dragging_ || std::abs(velocity_.y) < kRestSpeed) {
    if (!dragging_) velocity_ = glm::vec2(0.0f);
    // Taller content stays put, as its range includes zero, but content that fits is drawn back to
    // the top.
    MoveBy(0);
    return;
  }
  // Any refused part means an end was reached, which stops the inertia.
  if (MoveBy(velocity_.y * dt) != 0) velocity_ = glm::vec2(0.0f);
  // The power of dt makes the decay independent of frame rate: two half-second steps multiply to
  // the same share as one full second.
  velocity_.y *= std::pow(decelerationRate, dt);
}

}  // namespace eng
