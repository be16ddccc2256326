// The layout text and the layout index, as read from the player's files.
// A text that reads writes back to a text that reads the same; every name
// the index shows stays a plain file name inside the data folder.

#include "construction/layout_text.h"
#include "engine/storage/files.h"
#include "fuzz_sandbox.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using plovik::LayoutIndex;
using plovik::LayoutText;

std::string Write(const LayoutText& t) {
  std::string out;
  for (const LayoutText::Record& r : t.records) {
    switch (r.tag) {
      case LayoutText::Tag::M:
        out += LayoutText::MoneyRecord(r.money);
        break;
      case LayoutText::Tag::RP:
        out += LayoutText::RailPointRecord(r.a, r.b, r.flag);
        break;
      case LayoutText::Tag::CON:
        out += LayoutText::ConnectionRecord(r.a, r.b);
        break;
      case LayoutText::Tag::SL:
        out += LayoutText::SignalRecord(r.a);
        break;
    }
  }
  return out;
}

/// Beyond this a float no longer holds tenths, and rounding to 0.1 may move a
/// number once more on the second write; no play area comes near it.
constexpr float kExact = 1e5f;

bool Small(const LayoutText& t) {
  auto small = [](glm::vec3 v) { return std::abs(v.x) < kExact && std::abs(v.y) < kExact && std::abs(v.z) < kExact; };
  for (const LayoutText::Record& r : t.records)
    if (!small(r.a) || !small(r.b) || !(std::abs(r.money) < kExact * 100)) return false;
  return true;
}

void LayoutRoundTrip(std::string_view text) {
  const auto parsed = LayoutText::Parse(text);
  if (!parsed || !Small(*parsed)) return;
  const std::string once = Write(*parsed);
  const auto again = LayoutText::Parse(once);
  fuzz::Check(again.has_value(), "a written layout does not read: " + once);
  fuzz::Check(again->records.size() == parsed->records.size(), "a written layout lost records: " + once);
  fuzz::Check(Write(*again) == once, "a written layout reads differently: " + once + " then " + Write(*again));
}

void IndexNames(std::string_view text, int level) {
  for (const std::string& name : LayoutIndex::Names(text, level)) {
    fuzz::Check(LayoutIndex::CleanName(name) == name, "the index shows a name that is not clean: " + name);
    const std::string entry = LayoutIndex::EntryName(level, name);
    fuzz::Check(eng::Files::IsPlainName(entry), "an index entry is no plain file name: " + entry);
  }
  const std::string clean = LayoutIndex::CleanName(text);
  fuzz::Check(LayoutIndex::CleanName(clean) == clean, "cleaning a name twice changes it");
  fuzz::Check(clean.find("-_-") == std::string::npos, "a clean name keeps the separator");
  fuzz::Check(eng::Files::IsPlainName(LayoutIndex::EntryName(level, clean)), "a saved name leaves the data folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LayoutRoundTrip(text);
  LayoutRoundTrip(LayoutText::RemoveBlanks(text));
  IndexNames(text, size == 0 ? 1 : 1 + data[0] % 30);
  return 0;
}
