#pragma once
// What every fuzz target shares: a private folder holding the player's data
// folder and nothing else, so that a write outside the data folder shows as
// a stray entry beside it, and a check that stops the run with a message.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// Stops the run: a crash to the fuzzer, with the reason on stderr.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool ok, std::string_view what) {
  if (!ok) Fail(what);
}

class Sandbox {
 public:
  Sandbox() {
    char pattern[] = "/tmp/plovik-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    Check(made != nullptr, "cannot make a temporary folder");
    root_ = made;
    data_ = root_ / "data";
  }
  ~Sandbox() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& Data() const { return data_; }

  /// Empties the data folder for the next input.
  void Clear() {
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
    std::filesystem::create_directories(data_, ec);
  }
  /// Fails when anything but the data folder appeared beside it.
  void CheckNothingOutside() const {
    for (const auto& entry : std::filesystem::directory_iterator(root_))
      if (entry.path() != data_) Fail("wrote outside the data folder: " + entry.path().string());
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path data_;
};

}  // namespace fuzz
