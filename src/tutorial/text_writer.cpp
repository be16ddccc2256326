/*
 * Types queued messages into a text field one character at a time. AddMSG fills the queue, and
 * Tick takes the front message, types it and, unless onlyOnTap is set, ends it after showTime.
 * Continue handles a tap: the first completes the typing, the next ends the message. An empty
 * currentMSG means that nothing is being shown and lets Tick start the next message; once the
 * queue runs out, EndMessage_ hides the host.
 */
#include "tutorial/text_writer.h"

#include "engine/core/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tutorial/tutorial_gent.h"

namespace plovik {

eng::Ref<TextWriter> TextWriter::tw;

namespace {

/// Length in bytes of the UTF-8 character that starts at byte i.
std::size_t CharLength(const std::string& s, std::size_t i) {
  // UTF-8 continuation bytes have 10 as their top two bits, so the count runs on over them: é,
  // stored as C3 A9, gives 2.
  std::size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

void TextWriter::Init_() {
  if (initialised_) return;
  initialised_ = true;
  tw = this;
  t = GetObject().Get<eng::Text>();
  if (t) t->text.clear();
  showTime = originalShowTime;
}

void TextWriter::OnCreate() { Init_(); }

void TextWriter::OnDestroyed() {
  if (tw == this) tw.Reset();
}

void TextWriter::AddMSG(const std::string& msg, const eng::Sprite* s, bool dontOverride) {
  // The writer's object may still be inactive: the first message sets it up.
  Init_();
  if (!dontOverride) {
    msgs.clear();
    sprts.clear();
    // Emptying currentMSG drops the message on screen, so the next Tick starts the new one instead
    // of finishing the old.
    currentMSG.clear();
  }
  msgs.push_back(msg);
  // msgs and sprts must stay equally long, since StartNext_ takes the front of both; a message
  // without a picture therefore stores an empty entry.
  sprts.push_back(s ? std::optional<eng::Sprite>(*s) : std::nullopt);
  if (icon) icon->SetEnabled(false);
}

void TextWriter::Continue() {
  if (falseContinueDelay < kFalseContinue) return;
  if (currentText != currentMSG) {
    currentText = currentMSG;
    currentLetterID = static_cast<int>(currentMSG.size());
    ShowText_();
    return;
  }
  // Puts the timer past showTime, so that a timed message ends on the next Tick.
  showDelay = 2 * showTime;
  if (onlyOnTap) EndMessage_();
}

void TextWriter::ShowText_() {
  if (t) t->text = currentText;
}

void TextWriter::Tick() {
  const float dt = eng::Clock::Get().UnscaledDeltaTime();
  falseContinueDelay += dt;
  if (!msgs.empty() && currentMSG.empty()) StartNext_();
  if (currentText != currentMSG) {
    TypeLetter_(dt);
    return;
  }
  if (onlyOnTap || currentText.empty()) return;
  showDelay += dt;
  if (showDelay > showTime) EndMessage_();
}

void TextWriter::StartNext_() {
  currentMSG = msgs.front();
  const std::optional<eng::Sprite> sprite = sprts.front();
  msgs.erase(msgs.begin());
  sprts.erase(sprts.begin());
  if (bubble) bubble->SetActive(sprite.has_value());
  if (icon && sprite) {
    icon->sprite = *sprite;
    icon->SetEnabled(true);
  }
  currentText.clear();
  ShowText_();
  currentLetterID = 0;
  falseContinueDelay = 0;
}

void TextWriter::TypeLetter_(float dt) {
  showLetterDelay += dt;
  // At most one character appears per frame; at 10 letters per second each waits for just over 0.1
  // seconds.
  if (showLetterDelay <= 1.0f / lettersPerSecond) return;
  // Letters, not bytes: a character of several bytes appears at once.
  const auto at = currentText.size();
  if (at >= currentMSG.size()) return;
  currentText.append(currentMSG, at, CharLength(currentMSG, at));
  ShowText_();
  showLetterDelay = 0;
  ++currentLetterID;
}

void TextWriter::EndMessage_() {
  showDelay = 0;
  currentMSG.clear();
  currentText.clear();
  falseContinueDelay = 0;
  if (!msgs.empty()) return;
  showTime = originalShowTime;
  // Comes last because Hide may run a callback that queues new text here, and clearing afterwards
  // would wipe it.
  if (TutorialGent::tg) TutorialGent::tg->Hide();
}

}  // namespace plovik
