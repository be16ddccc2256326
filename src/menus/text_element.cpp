/*
 * Spreads a string over a fixed row of flaps, one character to each, with blanks on the unused
 * ones. The alignment becomes an offset between flap index and character index, and characters
 * that fall outside the row are dropped.
 */
#include "menus/text_element.h"

#include "menus/fs_letter.h"

#include <cctype>

namespace plovik {

void TextElement::SetContent(const std::string& c) { SetContent(c, false); }

void TextElement::SetContent(const std::string& c, bool ini) {
  content = c;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // UTF-8 bytes can be.
  for (char& ch : content) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::vector<char16_t> chars = Characters_(content);
  const int n = static_cast<int>(letters.size());
  const int len = static_cast<int>(chars.size());
  int a = 0;
  // With 10 flaps and 7 characters a is 1, so the odd blank goes to the right. Text that is too
  // long makes a negative, and both ends are cut.
  if (alignment == Align::center) a = (n - len) / 2;
  if (alignment == Align::right) a = n - len;
  for (int i = 0; i < n; ++i) {
    FSLetter* l = letters[static_cast<std::size_t>(i)].Get();
    if (!l) continue;
    const int j = i - a;
    l->Set(j >= 0 && j < len ? chars[static_cast<std::size_t>(j)] : u' ', ini);
  }
}

std::vector<char16_t> TextElement::Characters_(const std::string& utf8) {
  // One entry per character; anything outside ASCII (accents, other scripts)
  // is not on the flaps and becomes a blank.
  std::vector<char16_t> out;
  for (unsigned char b : utf8) {
    // An accented letter of two bytes thus takes one blank flap, not two.
    if ((b & 0xC0) == 0x80) continue;  // continuation byte
    out.push_back(b < 0x80 ? static_cast<char16_t>(b) : u' ');
  }
  return out;
}

bool TextElement::IsChanging() const {
  for (const auto& l : letters)
    if (l && !l->steady) return true;
  return false;
}

}  // namespace plovik
