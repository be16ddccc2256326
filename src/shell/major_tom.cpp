/*
 * Keeps one controller alive across scenes and holds the settings, language and scene state the
 * shell works from. OnCreate claims `mt`, then LoadSettings reads the store, works out whether a
 * new day has begun, applies the language and only then reads the game-data file, whose day count
 * depends on that result. A scene change goes from LoadNewLevel, which raises `loading`, to
 * LevelWasLoaded, which lowers it and reads the scene index afresh. The free functions at the top
 * parse the file's fields and the translation table, and turn UTF-8 into code points and back for
 * the transliteration.
 */
#include "shell/major_tom.h"

#include "ads/download_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/platform/services.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "shell/loading_screen.h"
#include "shell/localization.h"
#include "shell/prefs.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <vector>

namespace plovik {

eng::Ref<MajorTom> MajorTom::mt;

namespace {

constexpr std::array<const char*, 5> kTableLanguages = {"English", "German", "Spanish", "Russian", "Portuguese"};
// Index among a phrase's translations, not among the row's fields: field 0 is the key, so this is
// field 4.
constexpr int kRussianColumn = 3;
constexpr int kBuildTutorialScene = 5;
// Compared with the distance between two midnights: yesterday is 24 hours back and passes, the day
// before is 48 and does not.
constexpr auto kYesterdayWindow = std::chrono::hours(48);
constexpr int kMaxDaysInARow = 5;
constexpr const char* kFeedbackQuery = "subject=Plovik%20-%20What%20To%20Improve";

// The pieces are views into `text`, which must outlive them. A trailing separator yields a last
// empty piece, so "2|True|3|" gives four. `sep` must not be empty, or the search would never
// advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, at - from));
    from = at + sep.size();
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  // std::from_chars rejects a leading plus sign, so it is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The number must fill the whole field: "12x" and an out-of-range value both count as
  // unreadable.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view s) {
  s = Trim(s);
  // Only `s` is lowered, so `word` has to be given in small letters; this accepts the "True" and
  // "False" that SavePUs writes.
  auto equalsNoCase = [&](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

eng::DateTime Midnight(eng::DateTime t) { return std::chrono::floor<std::chrono::days>(t); }

unsigned DayOfMonth(eng::DateTime t) {
  return static_cast<unsigned>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)}.day());
}

bool OpenLink(const std::string& url) {
  if (url.empty()) return false;
  const auto& links = eng::Services::Get().links;
  return links && links->Open(url);
}

// --- transliteration ---------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  std::string clean = eng::SanitizeUtf8(s);
  for (std::size_t i = 0; i < clean.size();) {
    auto b = static_cast<unsigned char>(clean[i]);
    // The lead byte gives the sequence length, and the mask on the next line keeps only its
    // payload bits.
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // Each following byte adds six bits: D0 95 starts as 0x10 and becomes 0x10 << 6 | 0x15 =
    // 0x415, the letter Е.
    for (int k = 1; k < len && i + k < clean.size(); ++k) cp = (cp << 6) | (clean[i + k] & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The reverse of the decoding step: 0x416 becomes 0xC0 | 0x10 and 0x80 | 0x16, the bytes D0 96.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;          // а..я
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;          // ѐ..џ (ё, і among them)
  // In this range a small letter has the odd code just after its capital, as 0x0463 follows
  // 0x0462.
  if (c >= 0x0460 && c <= 0x04BF && (c & 1)) return c - 1;  // ѣ, ѳ, ѵ and the other paired letters
  return c;
}

constexpr char32_t kYe = 0x0415;     // Е
constexpr char32_t kYat = 0x0462;    // Ѣ
constexpr char32_t kHard = 0x042A;   // Ъ
constexpr char32_t kSoft = 0x042C;   // Ь
constexpr char32_t kAcute = 0x0301;  // combining acute accent

bool IsVowel(char32_t u) {
  switch (u) {
    case 0x0410:  // А
    case 0x0415:  // Е
    case 0x0418:  // И
    case 0x041E:  // О
    case 0x0423:  // У
    case 0x042B:  // Ы
    case 0x042D:  // Э
    case 0x042E:  // Ю
    case 0x042F:  // Я
      return true;
    default:
      return false;
  }
}

/// Latin form of a capital Cyrillic letter other than Е and Ѣ; null when not a letter of the table.
const char* LatinOf(char32_t u) {
  // Indexed by distance from А (0x0410). The empty strings drop the hard and soft signs, while the
  // null at index 5 is Е, whose form depends on its neighbours and is chosen in DisplayInEnglish.
  static constexpr std::array<const char*, 32> kBasic = {
      "A", "B", "V", "G", "D", nullptr, "Zh", "Z",  "I",  "Y",    "K", "L", "M", "N", "O",  "P",
      "R", "S", "T", "U", "F", "Kh",    "Ts", "Ch", "Sh", "Shch", "",  "Y", "",  "E", "Yu", "Ya"};
  if (u >= 0x0410 && u <= 0x042F) return kBasic[u - 0x0410];
  switch (u) {
    case 0x0401:  // Ё
      return "Yo";
    case 0x0406:  // І
      return "I";
    case 0x0472:  // Ѳ
      return "F";
    case 0x0474:  // Ѵ
      return "I";
    default:
      return nullptr;
  }
}

}  // namespace

// --- creation and settings ---------------------------------------------------

void MajorTom::OnCreate() {
  // A second controller removes its whole object before it subscribes or touches any setting, so
  // the first one's state stays in force.
  if (mt && mt.Get() != this) {
    GetWorld().DestroyImmediate(GetObject());
    return;
  }
  GetObject().KeepAcrossLoads();
  GetWorld().SubscribeSceneLoaded(*this, [this](int scene) { LevelWasLoaded(scene); });
  mt = this;
  LoadSettings();
  currentSceneID = GetWorld().ActiveSceneIndex();
  // With the offset of 5, scene 6 is level 1 and scene 5, the build tutorial, is 0.
  currentLevelID = currentSceneID - levelOffset;
  auto& store = Prefs::Store();
  Prefs::SetQualityLevel(store.GetInt("quality", 1));
  effectVolume = store.GetFloat("effects", 1);
  musicVolume = store.GetFloat("music", 0.5f);
}

void MajorTom::LoadSettings() {
  auto& store = Prefs::Store();
  const eng::Culture culture = DeviceCulture();
  const eng::DateTime now = DeviceNow();
  unlockedLevels = store.GetInt("unlockedLevels", 1);
  const std::string todayText = eng::FormatDateTime(Midnight(now), culture);
  // Both a missing and an unreadable date fall back to today, so a first run does not count as a
  // new day.
  lastPlay = eng::ParseDateTimeOr(store.GetString("lastPlay", todayText), culture, Midnight(now));
  firstStart = unlockedLevels < 2;
  today = Midnight(now);
  if (DayOfMonth(today) != DayOfMonth(lastPlay)) {
    dailyPowerUp = true;
    lastPlayLastDay = today - lastPlay < kYesterdayWindow;
    // Stored at once, so another start on the same day finds today's date; the member `lastPlay`
    // keeps the earlier one.
    store.SetString("lastPlay", todayText);
  }
  musicVolume = store.GetFloat("musicVolume", 0.75f);
  effectVolume = store.GetFloat("effectVolume", 1);
  Prefs::SetQualityLevel(store.GetInt("graphicsQuality", 0));
  SetLanguage(store.GetInt("language", 1), false);
  // Has to come last: it reads `firstStart` and `lastPlayLastDay`, both set above.
  GetAvaiablePowerUps();
}

void MajorTom::SaveSettings() {
  auto& store = Prefs::Store();
  store.SetInt("unlockedLevels", unlockedLevels);
  store.SetString("lastPlay", eng::FormatDateTime(today, DeviceCulture()));
  store.SetFloat("musicVolume", musicVolume);
  store.SetFloat("effectVolume", effectVolume);
  store.SetInt("graphicsQuality", Prefs::QualityLevel());
  store.SetInt("language", languageID);
}

void MajorTom::SaveDate() { Prefs::Store().SetString("lastPlay", eng::FormatDateTime(today, DeviceCulture())); }

// --- the game-data file ------------------------------------------------------

void MajorTom::GetAvaiablePowerUps() {
  eng::Files* files = Prefs::Data();
  std::optional<std::string> text;
  if (files && files->Exists(kPowerUpFile)) text = files->ReadText(kPowerUpFile);
  if (text && text->empty()) return;  // an empty file changes nothing
  // Left empty unless the field parses, which lets one test below cover a missing file, too few
  // fields and bad values.
  std::optional<int> stock;
  std::optional<bool> built;
  std::vector<std::string_view> fields;
  if (text) {
    fields = Split(*text, "|");
    if (fields.size() >= 2) {
      stock = ParseInt(fields[0]);
      built = ParseBool(fields[1]);
    }
  }
  // Missing, or the stock or the tutorial flag unreadable: start as if new.
  if (!stock || !built) {
    building = false;
    daysInARow = 0;
    ignoreLooser = firstStart ? 2 : 0;
    // Returning here leaves the day count at 0; the counting below applies only to a file that
    // could be read.
    SavePUs();
    return;
  }
  ignoreLooser = *stock;
  building = *built;
  std::optional<int> days = fields.size() >= 3 ? ParseInt(fields[2]) : std::nullopt;
  if (days) {
    daysInARow = *days;
  } else {
    // A missing third field counts as 0, from which both branches below arrive at 1.
    daysInARow = 0;
    SavePUs();
  }
  // The run grows by one if the last play was yesterday, 2 becoming 3 and 4 becoming 5; after 5 it
  // starts again at 1, as it does after a gap.
  if (lastPlayLastDay)
    daysInARow = daysInARow >= 0 && daysInARow <= 4 ? daysInARow + 1 : 1;
  else
    daysInARow = 1;
  SavePUs();
}

void MajorTom::SavePUs() {
  // Limits are applied to the members themselves, so memory and file agree after each save.
  if (ignoreLooser < 0) ignoreLooser = 0;
  if (daysInARow > kMaxDaysInARow) daysInARow = 0;
  if (eng::Files* files = Prefs::Data())
    files->WriteText(kPowerUpFile, fmt::format("{}|{}|{}|", ignoreLooser, building ? "True" : "False", daysInARow));
}

void MajorTom::AddBuilding() {
  building = true;
  SavePUs();
  // Must precede LoadNewLevel, which overwrites `currentSceneID` with the tutorial's scene.
  Prefs::Store().SetInt("preTutLevel", currentSceneID);
  LoadNewLevel(kBuildTutorialScene);
}

// --- scene changes -----------------------------------------------------------

void MajorTom::LoadNewLevel(int id) {
  if (loading) return;
  eng::Clock::Get().SetTimeScale(1);
  // Set to the target before the load begins; LevelWasLoaded later replaces it with the scene that
  // is really active.
  currentSceneID = levelLoadID = id;
  loading = true;
  loadedByLoader = true;
  currentLevelID = id - levelOffset;
  // The overlay is only told to start; it finds the wanted scene in `levelLoadID`.
  if (LoadingScreen::ls)
    LoadingScreen::ls->PretentLoad();
  else
    GetWorld().LoadScene(id);  // no overlay in this world: change at once
}

void MajorTom::LevelWasLoaded(int /*sceneIndex*/) {
  SetLanguage(Prefs::Store().GetInt("language", 1), false);
  eng::Clock::Get().SetTimeScale(1);
  // Reopens LoadNewLevel, which ignores requests while this is set.
  loading = false;
  currentSceneID = GetWorld().ActiveSceneIndex();
  currentLevelID = currentSceneID - levelOffset;
  if (DownloadManager::dm) DownloadManager::dm->PerformHeavyJobs();
}

// --- language ----------------------------------------------------------------

std::string MajorTom::LanguageName(int id) {
  if (id >= 1 && id <= 5) return kTableLanguages[id - 1];
  if (id == 6) return "cn";
  return "en";
}

Localization* MajorTom::Phrases() const { return GetObject().Get<Localization>(); }

void MajorTom::SetLanguage(int id, bool save) {
  languageID = id;
  const std::string name = LanguageName(id);
  Localization* loc = Phrases();
  if (!loc) loc = &GetObject().Add<Localization>();
  // The table is filled once per controller, before a language is selected from it; later calls
  // only switch.
  if (!languageLoaded) LoadTable(*loc);
  loc->SetCurrentLanguage(name);
  if (save) {
    Prefs::Store().SetInt("language", id);
    SendAnalytics("localization", "lang", name);
  }
}

void MajorTom::LoadTable(Localization& loc) {
  // `lang` must hold its text by now, since the flag is set even when the table turns out empty.
  languageLoaded = true;
  for (std::string_view line : Split(lang, "\r\n")) {
    if (line.empty()) continue;
    std::vector<std::string_view> fields = Split(line, ";");
    Localization::Phrase& phrase = loc.AddPhrase(fields[0]);
    // Adds the translations in table order, so that translation j matches field j + 1.
    for (const char* language : kTableLanguages) phrase.AddTranslation(language);
    // Stops at the shorter side: surplus fields are ignored, and a short row leaves its remaining
    // translations without text.
    for (std::size_t j = 0; j < phrase.translations.size() && j + 1 < fields.size(); ++j) {
      std::string_view text = fields[j + 1];
      phrase.translations[j].text = j == kRussianColumn ? DisplayInEnglish(text) : std::string(text);
    }
  }
}

std::string MajorTom::GetText(std::string_view key) const {
  const Localization* loc = Phrases();
  // Being const, this cannot add the component as SetLanguage does, so the text is empty until one
  // exists.
  return loc ? loc->Translate(key) : std::string();
}

std::string MajorTom::DisplayInEnglish(std::string_view text) {
  const std::u32string cps = DecodeUtf8(text);
  std::string out;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i];
    const char32_t u = ToUpper(c);
    // Stress marks are dropped, as they have no place in the Latin form.
    if (u == kAcute) continue;
    std::string piece;
    if (u == kYe || u == kYat) {
      const bool wordStart = i == 0 || cps[i - 1] == U' ';
      const char32_t before = i == 0 ? 0 : ToUpper(cps[i - 1]);
      // Е and Ѣ become "Ye" at the start of a word and after a vowel, Ъ or Ь, otherwise "E":
      // "Поезд" gives "Poyezd".
      piece = wordStart || IsVowel(before) || before == kHard || before == kSoft ? "Ye" : "E";
    } else if (const char* latin = LatinOf(u)) {
      piece = latin;
    } else {
      AppendUtf8(piece, u);
    }
    // True for small letters only. The table holds capitals, so the whole piece is lowered: ж goes
    // through "Zh" to "zh".
    if (c != u) {
      if (LatinOf(u) || u == kYe || u == kYat) {
        for (char& ch : piece) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      } else {
        // Not a transliterated letter, such as Latin "a": the capital appended above is replaced
        // by the original character.
        piece.clear();
        AppendUtf8(piece, c);  // the small letter itself
      }
    }
    out += piece;
  }
  return out;
}

// --- links -------------------------------------------------------------------

void MajorTom::Rate(bool positive) {
  if (positive) {
    const auto& sys = eng::Services::Get().system;
    if (sys && sys->Platform() == eng::RuntimePlatform::Android && !storePrefix.empty())
      OpenLink(storePrefix + applicationId);
  } else if (!supportMail.empty()) {
    OpenLink("mailto:" + supportMail + "?" + kFeedbackQuery);
  }
  // Recorded for either answer, whether or not a link could be opened.
  Prefs::Store().SetInt("rated", 1);
}

void MajorTom::Facebook() { OpenLink(socialPage); }

void MajorTom::Homepage(const std::string& link) { OpenLink(link); }

}  // namespace plovik
