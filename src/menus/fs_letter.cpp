/*
 * Steps one letter forward through a fixed sequence until it shows its goal, spinning it
 * meanwhile. Set picks the goal and a random start delay, and Tick does the stepping and brings
 * the letter to rest. Both rely on the text mesh found by TakeText.
 */
#include "menus/fs_letter.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/text_mesh.h"

namespace plovik {
namespace {

constexpr char16_t kBlank = u' ';
const std::u16string kSequence = u" ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.:";

}  // namespace

void FSLetter::OnCreate() {
  TakeText();
  localAlphabet = kSequence;
}

// Called from OnCreate and from both Set overloads, so a Set that comes before creation finds the
// mesh too. Once found, the search is skipped.
void FSLetter::TakeText() {
  if (tm) return;
  for (std::size_t i = 0; i < GetObject().ChildCount() && !tm; ++i)
    tm = GetObject().Child(i).GetInChildren<eng::TextMesh>(true);
}

void FSLetter::ShowChar(char16_t c) {
  currentChar = c;
  if (!tm) return;
  // The sequence is plain ASCII, so one byte per character.
  tm->text = c == kBlank ? std::string() : std::string(1, static_cast<char>(c));
}

void FSLetter::Set(char16_t v) {
  TakeText();
  if (localAlphabet.empty()) localAlphabet = kSequence;
  if (tm) tm->GetObject().SetActive(true);
  currentStartDelay = 0;
  // Waits of 0 to 0.5 s let the letters of a row start at different moments.
  randomStartDelay = static_cast<float>(eng::Random::Range(0, 51)) / 100.0f;
  // A character outside the sequence, such as "$" or a lower-case letter, becomes a blank. Tick
  // could never reach it and would spin forever.
  goalChar = localAlphabet.find(v) != std::u16string::npos ? v : kBlank;
  const auto pos = localAlphabet.find(currentChar);
  currentCharID = pos == std::u16string::npos ? -1 : static_cast<int>(pos);
  if (tm && !tm->text.empty()) currentChar = static_cast<char16_t>(static_cast<unsigned char>(tm->text[0]));
}

void FSLetter::Set(char16_t v, bool instant) {
  if (!instant) {
    Set(v);
    return;
  }
  TakeText();
  if (tm) tm->text = v == kBlank ? std::string() : std::string(1, static_cast<char>(v));
}

void FSLetter::Tick() {
  const eng::Clock& clock = eng::Clock::Get();
  currentStartDelay += clock.SmoothDeltaTime();
  eng::Transform& t = GetTransform();
  if (currentChar != goalChar && currentStartDelay > randomStartDelay) {
    steady = false;
    t.Rotate({kSpin * clock.DeltaTime(), 0.0f, 0.0f});
    letterChangeDelay += clock.DeltaTime();
    // At most one step per frame, and the surplus time is dropped: frames of 0.016 s step on every
    // second frame.
    if (letterChangeDelay > kStepTime) {
      // Stepping only goes forward, so after ":" the next one is the blank at index 0. From "C" to
      // "A" this takes 38 steps through the 40 characters.
      if (currentChar == localAlphabet.back() && goalChar != localAlphabet.back()) currentCharID = -1;
      ++currentCharID;
      if (currentCharID >= static_cast<int>(localAlphabet.size())) currentCharID = 0;
      ShowChar(localAlphabet[static_cast<std::size_t>(currentCharID)]);
      letterChangeDelay = 0;
    }
    return;
  }
  steady = true;
  const bool shownBlank = !tm || tm->text.empty() || tm->text == " ";
  // A resting blank switches its text object off; the animated Set switches it on again.
  if (goalChar == kBlank && shownBlank && tm) tm->GetObject().SetActive(false);
  if (t.LocalRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace plovik
