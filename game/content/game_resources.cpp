/*
 * Makes materials and sounds in code and registers each under the path the game asks for later.
 * The path strings are the link to the code that loads them, so a path changed here must be
 * changed there too.
 */
#include "game/content/game_resources.h"

#include "engine/audio/synth.h"
#include "engine/platform/resources.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/content/block_meshes.h"

namespace {

// Returns the same shared material that was registered, so a later change through the pointer,
// such as setting a texture, also reaches whoever loads it by path.
std::shared_ptr<gw::Material> registerMaterial(const std::string& path, gw::Color color) {
  auto material = std::make_shared<gw::Material>(gw::Shader::standard(), path);
  material->setColor(color);
  gw::Resources::registerAsset(path, material);
  return material;
}

}  // namespace

void registerGameResources() {
  registerMaterial("Materials/line", {1.0f, 0.85f, 0.2f, 1});
  // A bearing's body: its arrow shows the drive direction (mirrored when inverted).
  registerMaterial("Materials/bdefault", {0.82f, 0.84f, 0.86f, 1})->setMainTexture(arrowTexture());
  registerMaterial("Materials/ctm_free", {0.6f, 0.6f, 0.6f, 1});
  registerMaterial("Materials/ctm_motor", {0.25f, 0.7f, 0.3f, 1});
  registerMaterial("Materials/ctm_rotator", {0.8f, 0.3f, 0.25f, 1});
  gw::Resources::registerAsset("Sounds/hammer_swing", gw::synthesize("hammer_swing", gw::tones::swish()));
  gw::Resources::registerAsset("Sounds/hammer_hit", gw::synthesize("hammer_hit", gw::tones::thud()));
}
