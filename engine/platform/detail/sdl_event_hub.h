// Engine-internal (never included by game code): the window's SDL event stream, between the
// module that owns the window (render) and those that listen (input). The window pumps SDL's
// queue once per frame, at the start of the frame, and hands every event in order to each
// listener. Header-only and free of SDL's headers, so neither side links the other and the
// platform module stays free of SDL; both sides include SDL themselves. Headless runs have no
// window and publish nothing.
//
//   auto subscription = gw::detail::SdlEventHub::subscribe([&](const SDL_Event& e) { ... });
//   // listening ends when `subscription` goes
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace gw::detail {

class SdlEventHub {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  // Ends the listening when destroyed or reset.
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(std::uint64_t id) : id_(id) {}
    Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        reset();
        id_ = std::exchange(other.id_, 0);
      }
      return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
      if (id_) SdlEventHub::unsubscribe(std::exchange(id_, 0));
    }

   private:
    std::uint64_t id_ = 0;
  };

  [[nodiscard]] static Subscription subscribe(Listener listener) {
    const std::uint64_t id = nextId()++;
    entries().push_back({id, std::move(listener)});
    return Subscription(id);
  }

  // Listeners added while an event is handed out get the next event; listeners removed meanwhile
  // get nothing more.
  static void publish(const SDL_Event& event) {
    std::vector<std::uint64_t> ids;
    ids.reserve(entries().size());
    for (const Entry& e : entries()) ids.push_back(e.id);
    for (std::uint64_t id : ids) {
      auto& all = entries();
      const auto found = std::find_if(all.begin(), all.end(), [id](const Entry& e) { return e.id == id; });
      if (found == all.end()) continue;
      const Listener listener = found->listener;  // a copy: the listener may unsubscribe itself
      listener(event);
    }
  }

  static std::size_t listenerCount() { return entries().size(); }

 private:
  struct Entry {
    std::uint64_t id;
    Listener listener;
  };
  static void unsubscribe(std::uint64_t id) {
    std::erase_if(entries(), [id](const Entry& e) { return e.id == id; });
  }
  static std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
  }
  static std::uint64_t& nextId() {
    static std::uint64_t next = 1;
    return next;
  }
};

}  // namespace gw::detail
