// The shipped translation table: every line is a key and five texts, the
// placeholders survive translation, and every key the code asks for is there.

#include "text/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace texttest {
namespace {

const std::filesystem::path kSource = PLOVIK_SOURCE_DIR;

// Binary mode keeps CR LF as it is in the file, which the line end checks rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ShippedTable() { return Read(kSource / "assets/text/translations.csv"); }

bool Mentions(const std::vector<std::string>& problems, std::string_view what) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

TEST(TranslationTable, TheCheckFindsEachKindOfFault) {
  const std::pair<const char*, const char*> cases[] = {
      {"a;A;B;C;D\r\n", "5 fields"},
      {"a;A;B;C;D;E;F\r\n", "7 fields"},
      {"a;A;;C;D;E\r\n", "German is empty"},
      {"a;A;B;C;D; \r\n", "Portuguese is empty"},
      {"a;A;B;C;D;E\r\nb;A;B;C;D;E\r\na;A;B;C;D;E\r\n", "key \"a\" again (first on line 1)"},
      {"a;A;B;C;D;E\nb;A;B;C;D;E\r\n", "not CR LF"},
      {"a;A;B;C;D;E", "last line"},
      {"a;A;B;C;D;E\r\n\r\n", "line 2: empty"},
      {"a;A;\xC3;C;D;E\r\n", "German is not UTF-8"},
      {"m;Earn $$$.;Verdiene.;Gana $$$.;$$$;$$$\r\n", "German has placeholders none, English $$$"},
      {"n;$NO km;$NO km;km;$NO km;$NO km\r\n", "Spanish has placeholders none, English $NO"},
      {"m;{0} of {1};{0} von {1};{1} de {0};{0} {0};{0} de {1}\r\n",
       "Russian has placeholders {0} {0}, English {0} {1}"},
  };
  for (const auto& [table, fault] : cases) EXPECT_TRUE(Mentions(TableProblems(table), fault)) << table;
  // Slots in another order, line breaks placed differently: sound.
  EXPECT_TRUE(TableProblems("m;{0} of {1} $$$;{1} von {0}NEWLINE$$$;x {0}{1} $$$;$$$ {1} {0};$$$ {0} {1}\r\n").empty());
}

TEST(TranslationTable, TheShippedTableIsSound) {
  const std::string table = ShippedTable();
  // Needed because a missing file reads as empty, and an empty table has no problems to report.
  ASSERT_FALSE(table.empty());
  // One failure per problem, so a single run lists every fault in the table.
  for (const std::string& p : TableProblems(table)) ADD_FAILURE() << p;
}

// The sample mixes lookups with near misses. "title" must be left out because its Text is called
// on an object, "not a key" because its label is not keyed, and "Tutorial" because it is only the
// fallback of Word.
TEST(TranslationTable, FindsTheKeysSourceAsksFor) {
  const std::set<std::string> asked = KeysAsked(R"(
    SetElementContent("sbTop", Tr("play"));
    std::string text = MajorTom::mt ? MajorTom::mt->GetText(prevHS < 0 ? "moneyWin" : "moneyHS") : std::string();
    label.GetObject().Add<plovik::IntText>().key = "buildMode";
    Bind(KeyButton(winNav, "NextLevel", "nextLevel", {0.2f, 0.5f}), Next);
    eng::Button& play = KeyedButton(menu, "Play", "play", {0.3f, 0.5f}, {220, 84});
    const char* QualityName(int level) { return level == 1 ? "Good" : "Fast"; }
    Put(trains, std::to_string(n) + " " + Word("trains"));
    if (loadText) loadText->text = Text("save");
    level.title = r.Text(root, "title", "", false);
    w::Label(o, "Title", "not a key", 56, {0.5f, 0.5f}, {380, 100});
    return entry == 1 ? w::Word("tutorial", "Tutorial") : "x";
    w::Keyed(w::Label(box, "text", "Save this?", 32, {0.5f, 0.72f}, {540, 60}), "saveAsk");
    eng::Button& rp = w::Keyed(w::TextButton(box, "play", "Play", {0.5f, 0.25f}, {160, 64}), "playNow");
  )");
  // Equality of the whole sets, so a string wrongly taken for a key fails the test just as a
  // missed one does.
  EXPECT_EQ(asked, (std::set<std::string>{"play", "moneyWin", "moneyHS", "buildMode", "nextLevel", "Good", "Fast",
                                          "trains", "save", "tutorial", "saveAsk", "playNow"}));
}

// Works on the source as text, so a key put together at run time is not seen. It goes one way
// only: keys in the table that no source file asks for are not reported.
TEST(TranslationTable, HoldsEveryKeyTheGameAsksFor) {
  const std::vector<std::string> keys = TableKeys(ShippedTable());
  const std::set<std::string> table(keys.begin(), keys.end());
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "src")) {
    const auto ext = entry.path().extension();
    // Other files in the tree are skipped and not counted, so the count below shows that some
    // source was really read.
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    for (const std::string& key : KeysAsked(Read(entry.path())))
      EXPECT_TRUE(table.contains(key)) << entry.path().lexically_relative(kSource).string() << " asks for \"" << key
                                       << "\", which the table lacks";
  }
  // Without this, a tree with no source files would pass, since the loop would have nothing to
  // check.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace texttest
