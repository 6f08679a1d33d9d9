#pragma once
// Named messages: a component type lists the messages it handles, by name, in a MessageTable;
// GameObject::sendMessage / broadcastMessage call every matching handler. A missing receiver is
// no error. Handlers take nothing, a float or an int; a numeric argument is converted to the
// handler's type, and a handler without a parameter ignores the argument.
//
//   const gw::MessageTable* messageTable() const override {
//     static const gw::MessageTable table{{"ApplyInput", &Motor::ApplyInput}};
//     return &table;
//   }
#include <functional>
#include <initializer_list>
#include <string_view>
#include <variant>
#include <vector>

namespace gw {

class Component;

using MessageArg = std::variant<std::monostate, float, int>;

namespace detail {
template <class T>
T messageArgAs(const MessageArg& arg) {
  if (const float* f = std::get_if<float>(&arg)) return static_cast<T>(*f);
  if (const int* i = std::get_if<int>(&arg)) return static_cast<T>(*i);
  return T{};
}
}  // namespace detail

struct MessageHandler {
  template <class T>
  MessageHandler(std::string_view messageName, void (T::*handler)())
      : name(messageName), invoke([handler](Component& c, const MessageArg&) { (static_cast<T&>(c).*handler)(); }) {}
  template <class T>
  MessageHandler(std::string_view messageName, void (T::*handler)(float))
      : name(messageName), invoke([handler](Component& c, const MessageArg& arg) {
          (static_cast<T&>(c).*handler)(detail::messageArgAs<float>(arg));
        }) {}
  template <class T>
  MessageHandler(std::string_view messageName, void (T::*handler)(int))
      : name(messageName), invoke([handler](Component& c, const MessageArg& arg) {
          (static_cast<T&>(c).*handler)(detail::messageArgAs<int>(arg));
        }) {}

  std::string_view name;
  std::function<void(Component&, const MessageArg&)> invoke;
};

class MessageTable {
 public:
  // `base` lets a derived type keep the handlers of the type it extends.
  MessageTable(std::initializer_list<MessageHandler> handlers, const MessageTable* base = nullptr)
      : handlers_(handlers), base_(base) {}

  const MessageHandler* find(std::string_view name) const {
    for (const MessageHandler& h : handlers_)
      if (h.name == name) return &h;
    return base_ ? base_->find(name) : nullptr;
  }

 private:
  std::vector<MessageHandler> handlers_;
  const MessageTable* base_;
};

}  // namespace gw
