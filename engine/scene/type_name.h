#pragma once
// The unqualified name of a type as written in code ("EventManager" for ::EventManager or
// gw::EventManager), for object names and log lines.
#include <string>
#include <typeinfo>

namespace gw {

std::string shortTypeName(const std::type_info& type);

template <class T>
std::string shortTypeName() {
  return shortTypeName(typeid(T));
}

}  // namespace gw
