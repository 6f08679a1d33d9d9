/*
 * Names are matched exactly, case included, by a linear search of a constant table. Callers get
 * pointers into that table, so finding a name twice gives the same address.
 */
#include "engine/render/shader.h"

#include <string>

#include "engine/platform/log.h"

namespace gw {
namespace {

// The flags are lit, then transparent. "Standard" has to stay first, because standard() returns
// entry 0.
constexpr Shader kBuiltInShaders[] = {
    {"Standard", true, false},
    {"Legacy Shaders/Diffuse", true, false},
    {"Legacy Shaders/Transparent/Diffuse", true, true},
    {"Unlit/Color", false, false},
    {"Unlit/Transparent", false, true},
};

}  // namespace

const Shader* Shader::find(std::string_view name) {
  for (const Shader& shader : kBuiltInShaders)
    if (shader.name() == name) return &shader;
  logWarning("Shader '" + std::string(name) + "' is not built in");
  return nullptr;
}

const Shader* Shader::standard() { return &kBuiltInShaders[0]; }

}  // namespace gw
