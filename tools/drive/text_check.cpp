/*
 * Gathers text problems in the open world into one list of messages, through five independent
 * passes that share only that list. The passes over widgets, waiting keys and greetings all end in
 * CheckShown, which tests layout and glyphs; board rows and text meshes have their own tests. To
 * measure a text that is not on screen yet, a pass writes it into the real widget, checks it and
 * puts the old text back. Messages carry the current language, so a caller can tell apart the
 * results of several languages.
 */
#include "drive/text_check.h"

#include "engine/core/strings.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/text.h"
#include "menus/fs_letter.h"
#include "menus/ig_level_info.h"
#include "menus/text_element.h"
#include "shell/major_tom.h"
#include "toolkit/int_text.h"

#include <fmt/format.h>

#include <string_view>

namespace drive {
namespace {

constexpr const char* kWidestMoney = "888.888$";
/// A best-fit text shrunk below this share of its size is too small to read.
constexpr float kLegibleShare = 0.6f;

// Walks up the parents and prepends each name, so a Label in a Panel in a Canvas gives
// "Canvas/Panel/Label".
std::string PathOf(const eng::Object& o) {
  std::string path = o.Name();
  for (const eng::Object* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

std::string Where() {
  const plovik::MajorTom* mt = plovik::MajorTom::mt.Get();
  return mt ? plovik::MajorTom::LanguageName(mt->languageID) : std::string("no language");
}

bool Blank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r'; }

/// Any space: a flap shows each as a blank, which is what it should look like.
bool AnySpace(char32_t c) {
  // Used for board rows only. Widgets and meshes go by Blank, so there a no-break space (0xA0)
  // still needs a glyph.
  return Blank(c) || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// The letters of the text that the font cannot draw, as UTF-8.
template <class HasGlyph>
std::string Missing(std::string_view text, HasGlyph&& has) {
  // Collected as code points, so a letter used ten times is listed once, in order of first
  // appearance.
  std::u32string missing;
  for (char32_t c : eng::DecodeUtf8(text))
    if (!Blank(c) && !has(c) && missing.find(c) == std::u32string::npos) missing += c;
  std::string out;
  // Gives code points rather than the letters themselves: é becomes "U+00E9 ". An empty result
  // means that nothing is missing.
  for (char32_t c : missing) out += fmt::format("U+{:04X} ", static_cast<unsigned>(c));
  return out;
}

void CheckShown(eng::FontShaper& fonts, const eng::Text& t, const std::string& text, const std::string& what,
                std::vector<std::string>& problems) {
  // Shape overwrites this with the size it settled on, which only the best-fit test reads. With a
  // maxSize of 50 the limit is about 30, so 29 is reported and 31 passes.
  float used = t.fontSize;
  if (!t.Shape(&used).fits)
    problems.push_back(fmt::format("{} ({}): \"{}\" overflows its box", PathOf(t.GetObject()), what, text));
  else if (t.bestFit && used < t.maxSize * kLegibleShare)
    problems.push_back(fmt::format("{} ({}): \"{}\" must shrink to {} of {} to fit", PathOf(t.GetObject()), what, text,
                                   used, t.maxSize));
  // Runs whatever the layout result was, so one text can yield two problems.
  const std::string missing = Missing(text, [&](char32_t c) { return fonts.HasGlyph(t.font, c); });
  if (!missing.empty())
    problems.push_back(
        fmt::format("{} ({}): \"{}\" has letters without a glyph: {}", PathOf(t.GetObject()), what, text, missing));
}

void CheckTextWidgets(eng::App& app, std::vector<std::string>& problems) {
  for (eng::Text* t : app.GetWorld().FindComponents<eng::Text>()) {
    if (t->text.empty()) continue;
    CheckShown(app.Fonts(), *t, t->text, Where(), problems);
  }
}

/// Keys still waiting on inactive widgets: laid out in the widget that will show them.
void CheckWaitingKeys(eng::App& app, std::vector<std::string>& problems) {
  const plovik::MajorTom* mt = plovik::MajorTom::mt.Get();
  if (!mt) return;
  for (plovik::IntText* key : app.GetWorld().FindComponents<plovik::IntText>(true)) {
    std::string text = mt->GetText(key->key);
    if (text.empty()) {
      problems.push_back(fmt::format("{} ({}): key \"{}\" has no text", PathOf(key->GetObject()), Where(), key->key));
      continue;
    }
    eng::Text* widget = key->GetObject().Get<eng::Text>();
    if (!widget) continue;
    // Must come before the layout check, as line breaks change the height and width that the text
    // needs.
    eng::ReplaceAll(text, "NEWLINE", "\n");
    // Shape measures the widget's own text, so the looked-up one is swapped in for the check and
    // the old one restored below. Leaving the loop body in between would leave the scene altered.
    const std::string shown = widget->text;
    widget->text = text;
    CheckShown(app.Fonts(), *widget, text, Where() + ", key " + key->key, problems);
    widget->text = shown;
  }
}

/// The host's greeting counts up to the goal or the record: both texts, with
/// the widest figure a level can ask for.
void CheckGreetings(eng::App& app, std::vector<std::string>& problems) {
  const plovik::MajorTom* mt = plovik::MajorTom::mt.Get();
  if (!mt) return;
  for (plovik::IGLevelInfo* info : app.GetWorld().FindComponents<plovik::IGLevelInfo>(true)) {
    if (!info->sm) continue;
    eng::Text& widget = *info->sm;
    const std::string shown = widget.text;
    for (const char* key : {"moneyWin", "moneyHS"}) {
      std::string text = mt->GetText(key);
      eng::ReplaceAll(text, "NEWLINE", "\n");
      // "Earn $$$" would be measured as "Earn 888.888$"; the constant brings its own currency
      // sign.
      eng::ReplaceAll(text, "$$$", kWidestMoney);
      widget.text = text;
      CheckShown(app.Fonts(), widget, text, Where() + ", key " + key, problems);
    }
    widget.text = shown;
  }
}

void CheckBoardRows(eng::App& app, std::vector<std::string>& problems) {
  for (plovik::TextElement* row : app.GetWorld().FindComponents<plovik::TextElement>(true)) {
    if (row->letters.empty() || !row->letters.front()) continue;
    // The first flap's alphabet stands for the whole row.
    const std::u16string& flaps = row->letters.front()->localAlphabet;
    // Decoded so that the length counts letters, not bytes: é takes one flap although it is two
    // bytes in UTF-8.
    std::u32string content = eng::DecodeUtf8(row->content);
    if (content.size() > row->letters.size())
      problems.push_back(fmt::format("board row {} ({}): \"{}\" is longer than its {} flaps", row->elementName, Where(),
                                     row->content, row->letters.size()));
    const std::string missing = Missing(row->content, [&](char32_t c) {
      // The range test must precede the cast, which would cut U+1F600 down to 0xF600 and might
      // match an unrelated flap.
      return AnySpace(c) || (c <= 0xFFFF && flaps.find(static_cast<char16_t>(c)) != std::u16string::npos);
    });
    if (!missing.empty())
      problems.push_back(fmt::format("board row {} ({}): \"{}\" has letters the flaps cannot show: {}",
                                     row->elementName, Where(), row->content, missing));
  }
}

void CheckTextMeshes(eng::App& app, std::vector<std::string>& problems) {
  for (eng::TextMesh* m : app.GetWorld().FindComponents<eng::TextMesh>()) {
    // Meshes are tested for glyphs only, not for fit.
    if (m->text.empty() || !m->font) continue;
    const std::string missing = Missing(m->text, [&](char32_t c) { return m->font->HasGlyph(c); });
    if (!missing.empty())
      problems.push_back(fmt::format("{} ({}): \"{}\" has letters without a glyph: {}", PathOf(m->GetObject()), Where(),
                                     m->text, missing));
  }
}

}  // namespace

std::vector<std::string> CheckTexts(eng::App& app) {
  std::vector<std::string> problems;
  CheckTextWidgets(app, problems);
  CheckWaitingKeys(app, problems);
  CheckGreetings(app, problems);
  CheckBoardRows(app, problems);
  CheckTextMeshes(app, problems);
  return problems;
}

}  // namespace drive
