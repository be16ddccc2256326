// A stand-in for libFuzzer where clang's is not there, with the same entry
// point: runs every file of the given seed folders, then random mutations of
// them (flips, inserts, deletes, splices and the target's own tokens), the
// same ones for the same seed. Usage: TARGET [-runs=N] [-seed=N]
// [-max_total_time=SECONDS] FOLDER...

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kMaxSize = 4096;
/// Pieces that matter to the game's text formats.
const char* const kTokens[] = {"|",          ";",    "\r\n", "\n",   "-_-", "True", "False", ".layout",  "M_",
                               "RP_",        "CON_", "SL_",  "..",   "/",   "{",    "}",     "\"int\"",  "\"float\"",
                               "\"string\"", ":",    ",",    "1e39", "-0",  "nan",  "\xff",  "\xc3\xa9", "01.02.2026"};

Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(const Bytes& b) { LLVMFuzzerTestOneInput(b.data(), b.size()); }

Bytes Mutate(Bytes b, const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
  auto pick = [&](std::size_t n) { return n == 0 ? std::size_t{0} : static_cast<std::size_t>(rng() % n); };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    switch (pick(6)) {
      case 0:  // flip a bit
        if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
        break;
      case 1:  // a random byte in
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), static_cast<std::uint8_t>(rng()));
        break;
      case 2:  // a run out
        if (!b.empty()) {
          const std::size_t at = pick(b.size());
          const std::size_t n = 1 + pick(std::min<std::size_t>(16, b.size() - at));
          b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
      case 3: {  // a token in
        const char* t = kTokens[pick(std::size(kTokens))];
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)), t, t + std::strlen(t));
        break;
      }
      case 4: {  // a piece of another seed
        const Bytes& other = seeds[pick(seeds.size())];
        if (other.empty()) break;
        const std::size_t at = pick(other.size());
        const std::size_t n = 1 + pick(other.size() - at);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size() + 1)),
                 other.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      default:  // a digit changed, so numbers grow and shrink
        if (!b.empty()) b[pick(b.size())] = static_cast<std::uint8_t>('0' + pick(10));
        break;
    }
  }
  if (b.size() > kMaxSize) b.resize(kMaxSize);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  long seconds = 0;
  std::uint64_t seed = 1;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-runs=", 6) == 0) {
      runs = std::strtol(argv[i] + 6, nullptr, 10);
    } else if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) {
      seconds = std::strtol(argv[i] + 16, nullptr, 10);
      runs = -1;
    } else if (std::strncmp(argv[i], "-seed=", 6) == 0) {
      seed = std::strtoull(argv[i] + 6, nullptr, 10);
    } else if (argv[i][0] == '-') {
      continue;  // libFuzzer's other flags mean nothing here
    } else if (std::filesystem::is_directory(argv[i])) {
      for (const auto& e : std::filesystem::directory_iterator(argv[i]))
        if (e.is_regular_file()) seeds.push_back(ReadFile(e.path()));
    } else {
      seeds.push_back(ReadFile(argv[i]));
    }
  }
  if (seeds.empty()) seeds.emplace_back();
  for (const Bytes& s : seeds) Run(s);
  std::mt19937_64 rng(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  long done = 0;
  for (; runs < 0 ? std::chrono::steady_clock::now() < end : done < runs; ++done)
    Run(Mutate(seeds[rng() % seeds.size()], seeds, rng));
  std::printf("%zu seeds and %ld mutations ran\n", seeds.size(), done);
  return 0;
}
