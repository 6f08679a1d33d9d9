#pragma once
// Per-type execution order: lower values start (and tick) first; equal values go in creation
// order. Content sets the orders once at start-up, before any component of the type exists.
#include <typeindex>

namespace gw {

void setExecutionOrder(std::type_index type, int order);
template <class T>
void setExecutionOrder(int order) {
  setExecutionOrder(std::type_index(typeid(T)), order);
}
int executionOrder(std::type_index type);

}  // namespace gw
