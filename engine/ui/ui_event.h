// UiEvent: the listeners of one widget event (a click, a value change). Adding returns an id
// that removes that listener; removeAllListeners() drops every one. A listener added with an
// owner is skipped and dropped once the owner is destroyed (it reads through a Ref), so a
// destroyed component is never called. Listeners run in the order they were added; one removed
// while the event runs is not called after that, one added is called from the next invoke on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace gw {

struct ListenerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ListenerId, ListenerId) = default;
};

namespace detail {
inline std::uint64_t nextListenerId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  using Function = std::function<void(Args...)>;

  // Stays until removed.
  ListenerId addListener(Function function) { return add(nullptr, std::move(function)); }
  // Stays until removed or until `owner` is destroyed.
  ListenerId addListener(const Object* owner, Function function) { return add(owner, std::move(function)); }
  template <class T>
  ListenerId addListener(T* owner, void (T::*method)(Args...)) {
    return add(owner, [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
  }

  bool removeListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id.value; }) > 0;
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const {
    std::size_t count = 0;
    for (const Listener& l : listeners_) count += l.alive() ? 1 : 0;
    return count;
  }

  void invoke(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
      if (!l.alive() || !isRegistered(l.id)) continue;
      (*l.function)(args...);
    }
  }

 private:
  struct Listener {
    std::uint64_t id;
    bool owned;
    Ref<const Object> owner;
    std::shared_ptr<Function> function;
    bool alive() const { return !owned || owner; }
  };

  ListenerId add(const Object* owner, Function function) {
    const std::uint64_t id = detail::nextListenerId();
    listeners_.push_back(
        {id, owner != nullptr, Ref<const Object>(owner), std::make_shared<Function>(std::move(function))});
    return {id};
  }
  bool isRegistered(std::uint64_t id) const {
    for (const Listener& l : listeners_)
      if (l.id == id) return true;
    return false;
  }

  std::vector<Listener> listeners_;
};

}  // namespace gw
