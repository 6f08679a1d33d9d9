// Reads arbitrary bytes as a save file and rebuilds what reads in a headless world with the
// real catalogue. Whatever is built must capture into a file that reads and checks again, and
// nothing may crash, whatever the bytes. The mutator keeps most mutants well-formed saves, so the
// checks, the cfg texts and the rebuild get the executions and not the JSON reader alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/serialization/json.h"
#include "fuzz/json_mutator.h"
#include "game/building/bs_group.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/content/catalogue.h"
#include "game/content/game_resources.h"
#include "game/persistence/save_check.h"
#include "game/persistence/save_files.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr float kFrame = 0.02f;

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_save_load: %s\n", what);
  std::abort();
}

// The catalogue without icons: nothing here shows them, and drawing them is most of a load.
struct FuzzWorld {
  gw::World world;
  gw::GameObject* managerObject = nullptr;

  FuzzWorld() {
    gw::setLogToStderr(false);
    registerGameResources();
    std::optional<GameCatalogue> catalogue = loadGameCatalogue(CatalogueIcons::None);
    require(catalogue.has_value(), "the catalogue does not load");
    managerObject = gw::GameObject::create("BuildManager");
    auto* manager = managerObject->addComponent<BuildManager>();
    manager->bearingId = catalogue->bearingId;
    manager->cObjects = catalogue->cObjects;
    world.runFrame(kFrame);  // the manager publishes itself
  }

  std::vector<bs_Group*> groups() {
    std::vector<bs_Group*> found;
    for (gw::GameObject* root : world.activeScene().rootObjects())
      if (auto* group = root->getComponent<bs_Group>(); group && !root->isDestroyPending()) found.push_back(group);
    return found;
  }

  // Nothing but the manager: an input refused before its first block leaves no frame to run.
  bool holdsOnlyTheManager() { return world.activeScene().rootObjects().size() == 1; }

  void clear() {
    const std::vector<gw::GameObject*> roots = world.activeScene().rootObjects();
    for (gw::GameObject* root : roots)
      if (root != managerObject) gw::destroy(root);
    world.runFrame(kFrame);
  }
};

// A construction that was built saves as a file the checker accepts.
void checkCapturedAgain(FuzzWorld& scene) {
  const std::optional<bsContainerData> captured = bsContainerData::SerializeData(scene.groups());
  if (!captured) return;
  const save_files::ReadResult again = save_files::parseConstruction(gw::json::write(*captured));
  require(again.data.has_value(), "a captured construction does not read back");
  std::vector<BlockPlan> plans;
  require(checkConstruction(*again.data, *BuildManager::instance(), plans).empty(),
          "a captured construction does not pass the checks");
}

// Block names as the saves spell them, and the cfg words, for strings to become.
gw_fuzz::JsonMutator saveMutator() {
  gw_fuzz::JsonMutator mutator{LLVMFuzzerMutate, {"True", "False", "{\"controls\":[]}"}};
  for (const bsObjectData& record : BuildManager::instance()->cObjects)
    if (const auto* structure = record.BlockTemplate()->prototype().getComponent<bs_Structure>())
      mutator.dictionary.push_back(structure->Id);
  return mutator;
}

// Built before the first input, so no input pays for it.
FuzzWorld* scene = nullptr;
const gw_fuzz::JsonMutator* mutator = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static FuzzWorld world;
  static const gw_fuzz::JsonMutator saves = saveMutator();
  scene = &world;
  mutator = &saves;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  save_files::ReadResult read = save_files::parseConstruction({reinterpret_cast<const char*>(data), size});
  if (read.data && read.data->DeserializeAndInstantiate({0, 2, 0}).empty()) checkCapturedAgain(*scene);
  if (scene->holdsOnlyTheManager()) return 0;
  scene->world.runFrame(kFrame);
  scene->clear();
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  return gw_fuzz::mutateInPlace(*mutator, data, size, maxSize, seed);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2, std::uint8_t* out,
                                                 std::size_t maxOutSize, unsigned seed) {
  return gw_fuzz::crossOverInto(*mutator, data1, size1, data2, size2, out, maxOutSize, seed);
}
