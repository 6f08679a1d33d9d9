/*
 * Keeps one table from component type to execution order, read when GameObject::addComponent
 * attaches a component.
 */
#include "engine/scene/execution_order.h"

#include <unordered_map>

#include "engine/scene/game_object.h"

namespace gw {
namespace {
std::unordered_map<std::type_index, int>& orders() {
  static std::unordered_map<std::type_index, int> table;
  return table;
}
}  // namespace

// A later call replaces the order, but components already attached keep their copied value.
void setExecutionOrder(std::type_index type, int order) { orders()[type] = order; }

int executionOrder(std::type_index type) {
  auto it = orders().find(type);
  return it == orders().end() ? 0 : it->second;
}

int detail::executionOrderOf(const std::type_info& type) { return executionOrder(std::type_index(type)); }

}  // namespace gw
