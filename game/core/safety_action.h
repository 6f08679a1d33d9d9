/*
 * Invokes callbacks that may be unset: an empty std::function is skipped, because calling it would
 * throw std::bad_function_call.
 */
#pragma once
#include <functional>

struct SafetyAction {
  static void SafeInvoke(const std::function<void()>& callback) {
    if (callback) callback();
  }
  template <class A>
  static void SafeInvoke(const std::function<void(A)>& callback, A arg) {
    if (callback) callback(arg);
  }
  template <class A, class B>
  static void SafeInvoke(const std::function<void(A, B)>& callback, A arg1, B arg2) {
    if (callback) callback(arg1, arg2);
  }
};
