#pragma once
// A list of handlers that scenes bind to a widget (button clicks, slider changes).

#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) { handlers_.push_back(std::move(fn)); }
  void RemoveAllListeners() { handlers_.clear(); }
  std::size_t ListenerCount() const { return handlers_.size(); }
  /// Calls a copy of the list, so a handler may rebind the event.
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace eng
