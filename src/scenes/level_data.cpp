/*
 * Turns the JSON text of a level into a LevelData, or into one message naming the file and field
 * at fault. LoadLevel makes an asset path for LoadLevelFile, which reads the whole file and hands
 * the text to ParseLevel. There a single Reader passes through the section functions, which fill
 * the same LevelData while the Reader holds the first error. A helper that meets a fault records
 * it and returns an empty or default value, so the data counts only after the check at the end of
 * ParseLevel.
 */
#include "scenes/level_data.h"

#include "engine/platform/assets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace scenes {
namespace {

using Json = nlohmann::json;

// Reading with a path for messages; the first fault wins and stops reading.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  void Fail(const std::string& field, const std::string& what) {
    // An empty error_ means no fault so far. Later calls change nothing, so callers may carry on
    // after a fault without hiding its first cause.
    if (error_.empty()) error_ = file_ + ": " + field + ": " + what;
  }

  const Json* Member(const Json& obj, const std::string& key, const std::string& path, bool required) {
    // The test must come before the lookup, because operator[] on a const Json is undefined for a
    // missing key. A parent that is not an object counts as lacking the member: a bare 5 in the
    // shed list ends as "sheds[0].name: missing".
    if (!obj.is_object() || !obj.contains(key)) {
      if (required) Fail(path + key, "missing");
      return nullptr;
    }
    // Points into the tree owned by ParseLevel's root, so it must not be kept beyond that call.
    return &obj[key];
  }

  bool Number(const Json* v, const std::string& field, double& out) {
    // Null passes silently, since Member has already reported it if the field was required. On
    // every false return out keeps its old value, which Real and Optional rely on.
    if (!v) return false;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      Fail(field, "not a finite number");
      return false;
    }
    out = v->get<double>();
    return true;
  }

  template <class T>
  void Optional(const Json& obj, const std::string& key, const std::string& path, std::optional<T>& out) {
    const Json* v = Member(obj, key, path, false);
    if (!v) return;
    // bool is an integral type too, so it has to be split off before the number branch, which
    // would refuse true and false.
    if constexpr (std::is_same_v<T, bool>) {
      if (!v->is_boolean()) return Fail(path + key, "not true or false");
      out = v->get<bool>();
    } else {
      double d = 0;
      if (!Number(v, path + key, d)) return;
      if constexpr (std::is_integral_v<T>) {
        // Judged by value, not by spelling: 3.0 is taken for an int, 3.5 is refused.
        if (d != std::floor(d)) return Fail(path + key, "not a whole number");
      }
      out = static_cast<T>(d);
    }
  }

  glm::vec2 Point(const Json* v, const std::string& field) {
    if (!v) return {};
    if (!v->is_array() || v->size() != 2) {
      Fail(field, "not a pair [x, z]");
      return {};
    }
    double x = 0, z = 0;
    // Each coordinate reports under its own index, such as "area[2][1]" for the z of the third
    // corner.
    Number(&(*v)[0], field + "[0]", x);
    Number(&(*v)[1], field + "[1]", z);
    return {static_cast<float>(x), static_cast<float>(z)};
  }

  std::vector<glm::vec2> Points(const Json* v, const std::string& field) {
    std::vector<glm::vec2> out;
    if (!v) return out;
    if (!v->is_array()) {
      Fail(field, "not a list of points");
      return out;
    }
    // Stops at the first bad point; the default point pushed for it does no harm, as the level is
    // then thrown away.
    for (std::size_t i = 0; i < v->size() && !Failed(); ++i)
      out.push_back(Point(&(*v)[i], field + "[" + std::to_string(i) + "]"));
    return out;
  }

  std::string Text(const Json& obj, const std::string& key, const std::string& path, bool required) {
    const Json* v = Member(obj, key, path, required);
    if (!v) return {};
    if (!v->is_string()) {
      Fail(path + key, "not a text");
      return {};
    }
    return v->get<std::string>();
  }

  float Real(const Json& obj, const std::string& key, const std::string& path, bool required, float fallback) {
    // Number leaves d alone when the member is absent, so the fallback comes through: a level
    // without surfaceHeight keeps -12.
    double d = fallback;
    Number(Member(obj, key, path, required), path + key, d);
    return static_cast<float>(d);
  }

 private:
  std::string file_;
  std::string error_;
};

void ReadSheds(Reader& r, const Json& root, LevelData& level) {
  const Json* sheds = r.Member(root, "sheds", "", true);
  if (!sheds) return;
  // Sheds must be present and not empty, whereas platforms may be an empty list and scenery may be
  // left out.
  if (!sheds->is_array() || sheds->empty()) return r.Fail("sheds", "needs at least one shed");
  for (std::size_t i = 0; i < sheds->size() && !r.Failed(); ++i) {
    const std::string path = "sheds[" + std::to_string(i) + "].";
    const Json& s = (*sheds)[i];
    ShedData d;
    d.name = r.Text(s, "name", path, true);
    d.position = r.Point(r.Member(s, "position", path, true), path + "position");
    d.yaw = r.Real(s, "yaw", path, true, 0);
    if (const Json* b = r.Member(s, "blocked", path, false)) {
      if (!b->is_array()) return r.Fail(path + "blocked", "not a list of shed names");
      for (const Json& n : *b) {
        if (!n.is_string()) return r.Fail(path + "blocked", "not a list of shed names");
        d.blocked.push_back(n.get<std::string>());
      }
    }
    level.sheds.push_back(std::move(d));
  }
}

void ReadPlatforms(Reader& r, const Json& root, LevelData& level) {
  const Json* platforms = r.Member(root, "platforms", "", true);
  if (!platforms) return;
  if (!platforms->is_array()) return r.Fail("platforms", "not a list");
  for (std::size_t i = 0; i < platforms->size() && !r.Failed(); ++i) {
    const std::string path = "platforms[" + std::to_string(i) + "].";
    const Json& p = (*platforms)[i];
    PlatformData d;
    d.name = r.Text(p, "name", path, false);
    d.position = r.Point(r.Member(p, "position", path, true), path + "position");
    d.yaw = r.Real(p, "yaw", path, true, 0);
    d.platformSize = r.Real(p, "platformSize", path, false, d.platformSize);
    if (const Json* b = r.Member(p, "buffers", path, false)) {
      // The exact length keeps the index k below within both the JSON list and the four-element
      // array.
      if (!b->is_array() || b->size() != 4) return r.Fail(path + "buffers", "not a list of four true/false");
      for (int k = 0; k < 4; ++k) {
        if (!(*b)[k].is_boolean()) return r.Fail(path + "buffers", "not a list of four true/false");
        d.buffers[k] = (*b)[k].get<bool>();
      }
    }
    level.platforms.push_back(std::move(d));
  }
}

void ReadScenery(Reader& r, const Json& root, LevelData& level) {
  const Json* scenery = r.Member(root, "scenery", "", false);
  if (!scenery) return;
  if (!scenery->is_array()) return r.Fail("scenery", "not a list");
  for (std::size_t i = 0; i < scenery->size() && !r.Failed(); ++i) {
    const std::string path = "scenery[" + std::to_string(i) + "].";
    const Json& s = (*scenery)[i];
    SceneryData d;
    d.kind = r.Text(s, "kind", path, true);
    if (const Json* v = r.Member(s, "variant", path, false)) {
      // Stricter than Optional: this asks for a number written as an integer, so 2.0 is refused
      // here. Without the member, variant stays 1.
      if (!v->is_number_integer()) return r.Fail(path + "variant", "not a whole number");
      d.variant = v->get<int>();
    }
    d.position = r.Point(r.Member(s, "position", path, false), path + "position");
    d.yaw = r.Real(s, "yaw", path, false, 0);
    d.scale = r.Real(s, "scale", path, false, 1);
    d.points = r.Points(r.Member(s, "points", path, false), path + "points");
    level.scenery.push_back(std::move(d));
  }
}

void ReadTuning(Reader& r, const Json& root, TuningData& t) {
  const Json* tuning = r.Member(root, "tuning", "", false);
  if (!tuning) return;
  if (!tuning->is_object()) return r.Fail("tuning", "not an object");
  const std::string p = "tuning.";
  r.Optional(*tuning, "goalMoney", p, t.goalMoney);
  r.Optional(*tuning, "avgSpawnTime", p, t.avgSpawnTime);
  r.Optional(*tuning, "minServeTime", p, t.minServeTime);
  r.Optional(*tuning, "baseWeaverCount", p, t.baseWeaverCount);
  r.Optional(*tuning, "throughPercentage", p, t.throughPercentage);
  r.Optional(*tuning, "forceActionTime", p, t.forceActionTime);
  r.Optional(*tuning, "penaltyTime", p, t.penaltyTime);
  r.Optional(*tuning, "maxSpeed", p, t.maxSpeed);
  r.Optional(*tuning, "normalRate", p, t.normalRate);
  r.Optional(*tuning, "incomeMultiplyer", p, t.incomeMultiplyer);
  r.Optional(*tuning, "usePanel", p, t.usePanel);
  r.Optional(*tuning, "useIndicators", p, t.useIndicators);
  r.Optional(*tuning, "olderPanel", p, t.olderPanel);
  // The bound itself is refused: 150000 fails and 150001 passes. An unset goal is not checked.
  if (t.goalMoney && *t.goalMoney <= 150000) r.Fail(p + "goalMoney", "must be above 150000");
  for (const char* key : {"percentage", "weaverCount"}) {
    const Json* list = r.Member(*tuning, key, p, false);
    if (!list) continue;
    if (!list->is_array()) return r.Fail(p + key, "not a list of numbers");
    // Low enough that the first entry passes. After that equal neighbours are allowed, so 10, 10,
    // 20 is read while 10, 5 fails.
    double prev = -1e300;
    for (std::size_t i = 0; i < list->size(); ++i) {
      double v = 0;
      if (!r.Number(&(*list)[i], p + key + "[" + std::to_string(i) + "]", v)) return;
      if (v < prev) return r.Fail(p + key, "not ascending");
      prev = v;
      if (std::string(key) == "percentage")
        t.percentage.push_back(static_cast<float>(v));
      else
        t.weaverCount.push_back(static_cast<int>(v));
    }
  }
  // The two lists are matched by index, so their lengths must agree. An absent list counts as
  // empty, which means giving only one of them with entries is a fault.
  if (t.percentage.size() != t.weaverCount.size()) r.Fail(p + "weaverCount", "not as long as percentage");
}

}  // namespace

std::optional<LevelData> ParseLevel(const std::string& json, const std::string& file, std::string& error) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the test below
  // turns into an error message.
  Json root = Json::parse(json, nullptr, false);
  Reader r(file);
  if (root.is_discarded() || !root.is_object()) {
    error = file + ": not a JSON object";
    return std::nullopt;
  }
  LevelData level;
  level.file = file;
  level.title = r.Text(root, "title", "", false);
  level.surfaceHeight = r.Real(root, "surfaceHeight", "", false, level.surfaceHeight);
  // The order of these calls decides which fault is reported: a file with a bad area and a bad
  // shed names the area.
  level.area = r.Points(r.Member(root, "area", "", true), "area");
  if (!r.Failed() && level.area.size() < 3) r.Fail("area", "needs at least three corners");
  ReadSheds(r, root, level);
  ReadPlatforms(r, root, level);
  ReadScenery(r, root, level);
  ReadTuning(r, root, level.tuning);
  level.layout = r.Text(root, "layout", "", false);
  // The one place where faults from the sections become a failed result; error is left untouched
  // on success.
  if (r.Failed()) {
    error = r.Error();
    return std::nullopt;
  }
  return level;
}

std::optional<LevelData> LoadLevel(const std::string& name, std::string& error) {
  // The full path, not the bare name, becomes LevelData::file and the start of each message.
  return LoadLevelFile(eng::AssetPath("levels/" + name).string(), error);
}

std::optional<LevelData> LoadLevelFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file gives an empty text, which ParseLevel reports as "not a JSON object" rather than
  // as unreadable.
  text << in.rdbuf();
  return ParseLevel(text.str(), path, error);
}

}  // namespace scenes
