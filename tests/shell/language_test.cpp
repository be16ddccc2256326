// Translations, transliteration and the language chooser of the logo scene.

#include "shell_fixture.h"

namespace shelltest {
namespace {

using plovik::LanguageSelector;
using plovik::MajorTom;

// Each pair is one rule. "е" becomes "ye" at the start of the text, after a space ("два ели"),
// after a vowel ("поезд") and after "ъ" ("Съел"), but stays "e" after a consonant ("бег"). A line
// break or hyphen does not start a word here, so "Е\nЕ" gives "Ye\nE". A capital turns only the
// first Latin letter of a group into a capital ("ЦАРЬ" gives "TsAR"), the soft sign and a
// combining accent vanish, and text outside the table, such as "Straße", passes through unchanged.
TEST(Transliteration, FollowsTheRussianTableAndItsYeRule) {
  const std::pair<const char*, const char*> cases[] = {{"Ещё", "Yeshchyo"},
                                                       {"поезд", "poyezd"},
                                                       {"бег", "beg"},
                                                       {"Ёлка", "Yolka"},
                                                       {"Съел", "Syel"},
                                                       {"Моё", "Moyo"},
                                                       {"Э", "E"},
                                                       {"Е\nЕ", "Ye\nE"},
                                                       {"дом-ель", "dom-el"},
                                                       {"два ели", "dva yeli"},
                                                       {"ЦАРЬ", "TsAR"},
                                                       {"Щука", "Shchuka"},
                                                       {"до\u0301ма", "doma"},
                                                       {"Hello, 12!", "Hello, 12!"},
                                                       {"Ѣ ѣда", "Ye yeda"},
                                                       {"Ѳома", "Foma"},
                                                       {"Straße", "Straße"},
                                                       {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(MajorTom::DisplayInEnglish(in), out) << in;
}

class Language : public ShellTest {};

TEST_F(Language, TheShippedTableGivesEveryLanguageItsWords) {
  Start();
  // Id 4 expects Latin letters because GetText returns the Russian column transliterated; the
  // table further down shows it with "один" read back as "odin".
  const std::pair<int, const char*> play[] = {{1, "Play"}, {2, "Spielen"}, {3, "Jugar"}, {4, "Igrat"}, {5, "Jogar"}};
  for (const auto& [id, word] : play) {
    Tom().SetLanguage(id, false);
    EXPECT_EQ(Tom().GetText("play"), word) << id;
  }
  Tom().SetLanguage(2, false);
  EXPECT_EQ(Tom().GetText("chooseLanguage"), "Wähle deine Sprache");
  EXPECT_EQ(Tom().GetText("no such key"), "");
  // An id without a column is accepted by SetLanguage and makes GetText return an empty string,
  // the same answer as for an unknown key, so callers cannot tell the two apart.
  Tom().SetLanguage(6, false);
  EXPECT_EQ(Tom().GetText("play"), "");  // "cn" has no column
  Tom().SetLanguage(9, false);
  EXPECT_EQ(Tom().GetText("play"), "");
  EXPECT_TRUE(analytics_->events.empty());  // nothing stored, nothing sent
}

TEST_F(Language, ShortLongRepeatedAndBrokenLinesOfATable) {
  // MakeWorld, not Start, so that a scene of our own can be registered before it is opened.
  MakeWorld();
  World().RegisterScene(21, {"Table", [](eng::World& w) {
                               eng::Object& app = w.Create("App");
                               auto& tom = app.Add<MajorTom>();
                               // Field 0 is the key and field n belongs to language id n. In the
                               // "long" line id 4 reads "г" and id 5 reads "e", while the surplus
                               // fields do not disturb them. The "\r" before each line break must
                               // not end up in the last field, or id 2 of "short" would not equal
                               // "Hallo". The second "twice" line has only field 1, so it replaces
                               // "one" by "two" and leaves "eins" and "один" from the earlier line
                               // in place.
                               tom.lang =
                                   "short;Hi;Hallo\r\n"
                                   "\r\n"
                                   "long;a;b;c;г;e;extra;more\r\n"
                                   "twice;one;eins;uno;один;um\r\n"
                                   "twice;two\r\n"
                                   "lonely\r\n";
                             }});
  Open(21);
  // The language is switched on each call, so the checks below do not depend on their order.
  auto text = [&](int id, const char* key) {
    Tom().SetLanguage(id, false);
    return Tom().GetText(key);
  };
  EXPECT_EQ(text(1, "short"), "Hi");
  EXPECT_EQ(text(2, "short"), "Hallo");
  EXPECT_EQ(text(3, "short"), "");
  EXPECT_EQ(text(5, "short"), "");
  EXPECT_EQ(text(4, "long"), "g");
  EXPECT_EQ(text(5, "long"), "e");
  EXPECT_EQ(text(1, "twice"), "two");  // the last line wins where it has a field
  EXPECT_EQ(text(2, "twice"), "eins");
  EXPECT_EQ(text(4, "twice"), "odin");
  EXPECT_EQ(text(1, "lonely"), "");
}

// The three starts share one settings store, reopened by OpenStore in between, so each start sees
// what the one before it left behind. The order of the blocks therefore matters.
TEST_F(Language, ChooserOnTheFirstTwoStartsThenTheStoredLanguage) {
  Start();
  ASSERT_TRUE(LanguageSelector::ls);
  LanguageSelector::ls->CheckLoadOrLanguage();
  EXPECT_TRUE(LanguageSelector::ls->show);
  // 90 frames are 1.5 s at 60 frames a second, enough for the chooser to fade in fully and take
  // taps.
  Frames(90);
  auto* group = LanguageSelector::ls->GetObject().Get<eng::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_TRUE(group->interactable);

  LanguageSelector::ls->SetLang(2);
  EXPECT_EQ(Store().GetInt("language"), 2);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "settings.txt"));  // flushed at once
  ASSERT_EQ(analytics_->events.size(), 1u);
  EXPECT_EQ(analytics_->events[0].name, "localization");
  EXPECT_EQ(std::get<std::string>(analytics_->events[0].values.at("lang")), "German");
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 2; }), 0);
  EXPECT_EQ(Tom().GetText("play"), "Spielen");
  EXPECT_EQ(Pu(), "2|False|0|");

  // Second start: no choice date stored yet, so the chooser shows once more.
  OpenStore();
  Start();
  LanguageSelector::ls->CheckLoadOrLanguage();
  EXPECT_TRUE(LanguageSelector::ls->show);
  // SetLang is not called on this start, so the check itself has written the date. The third start
  // relies on it.
  EXPECT_TRUE(Store().HasKey("lastLanguage"));

  // Third start: the stored language is applied and stored again, the menu loads.
  OpenStore();
  Start();
  // Cleared so that the count below covers only what applying the stored language sends.
  analytics_->events.clear();
  LanguageSelector::ls->CheckLoadOrLanguage();
  EXPECT_FALSE(LanguageSelector::ls->show);
  ASSERT_EQ(analytics_->events.size(), 1u);
  ASSERT_GT(FramesUntil([&] { return World().ActiveSceneIndex() == 2; }), 0);
  EXPECT_EQ(Tom().GetText("play"), "Spielen");
}

TEST_F(Language, UnreadableChoiceDateAsksAgain) {
  // Both keys must be in the store before Start. The language alone is not enough to skip the
  // chooser; the date next to it has to be readable too.
  Store().SetInt("language", 3);
  Store().SetString("lastLanguage", "garbage");
  Start();
  LanguageSelector::ls->CheckLoadOrLanguage();
  EXPECT_TRUE(LanguageSelector::ls->show);
  EXPECT_NE(Store().GetString("lastLanguage"), "garbage");
  bool logged = false;
  // rfind with position 0 can only match at the very start, so this is a prefix test on each log
  // line.
  for (const auto& l : log_) logged = logged || l.rfind("Last Select: ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(Language, AChoiceAfterTheNewestLanguageGoesStraightToTheMenu) {
  Store().SetInt("language", 5);
  // The date is written in the en-US format, which the check can read back. It lies after the
  // newest language was added, so the player has already had the full choice.
  Store().SetString("lastLanguage", eng::FormatDateTime(eng::MakeDateTime(2019, 1, 1), eng::Culture::EnUs()));
  Start();
  LanguageSelector::ls->CheckLoadOrLanguage();
  EXPECT_FALSE(LanguageSelector::ls->show);
  // The language is in force as soon as the check returns; no frame has to run first.
  EXPECT_EQ(Tom().languageID, 5);
  EXPECT_EQ(Tom().GetText("back"), "Voltar");
}

}  // namespace
}  // namespace shelltest
