/*
 * Compares two std::any values as doubles, afresh at each call of Complete. The result does not
 * depend on active.
 */
#include "tutorial/twc_var_state.h"

#include <charconv>
#include <optional>
#include <string>

namespace plovik {

namespace {

/// The value as a decimal number, when it is one.
std::optional<double> AsNumber(const std::any& v) {
  // The pointer form of any_cast returns null on another type instead of throwing. It matches the
  // exact type, so a long or a const char* gives no number.
  if (const auto* d = std::any_cast<double>(&v)) return *d;
  if (const auto* f = std::any_cast<float>(&v)) return *f;
  if (const auto* i = std::any_cast<int>(&v)) return *i;
  if (const auto* s = std::any_cast<std::string>(&v)) {
    double out = 0;
    auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
    // The whole string must be used up: "12x" parses as 12 but stops before the x and is rejected.
    if (ec == std::errc() && end == s->data() + s->size()) return out;
  }
  return std::nullopt;
}

}  // namespace

TWC_VarState::TWC_VarState(std::any comparer, std::any argument, Condition condition)
    : comparer(std::move(comparer)), argument(std::move(argument)), condition(condition) {}

void TWC_VarState::OnCreate() {}

void TWC_VarState::Tick() {}

void TWC_VarState::Activate() { active = true; }

void TWC_VarState::Deactivate() { active = false; }

bool TWC_VarState::Complete() {
  if (!comparer.has_value() || !argument.has_value()) return false;
  auto a = AsNumber(comparer), b = AsNumber(argument);
  if (!a || !b) return false;
  switch (condition) {
    case Condition::equals:
      // Exact comparison: int 3 equals the string "3.0", but float 0.1f does not equal double 0.1.
      return *a == *b;
    case Condition::bigger:
      return *a > *b;
    case Condition::smaller:
      return *a < *b;
  }
  return false;
}

}  // namespace plovik
