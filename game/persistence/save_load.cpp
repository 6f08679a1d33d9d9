#include "game/persistence/save_load.h"

#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/collider.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/serialization/json.h"
#include "engine/ui/ui_system.h"
#include "game/building/bs_group.h"
#include "game/building/bs_preview.h"
#include "game/building/bs_structure.h"
#include "game/building/build_manager.h"
#include "game/building/construction_container.h"
#include "game/persistence/save_messages.h"
#include "game/player/player_controller.h"

namespace {

constexpr float kAhead = 2;
constexpr float kAbove = 2;

// The block whose collider the look ray hit: colliders sit on a block's child objects.
bs_Structure* lookedAtBlock() {
  const PlayerController* player = PlayerController::instance().get();
  if (!player) return nullptr;
  const gw::RaycastHit hit = player->getLookHit();
  if (!hit.collider) return nullptr;
  const gw::Transform* parent = hit.collider->transform().parent();
  return parent ? parent->gameObject().getComponent<bs_Structure>() : nullptr;
}

// A block without a group gives an empty list, which callers treat as no construction.
std::vector<bs_Group*> constructionOf(const bs_Structure& block) {
  bs_Group* group = block.group.get();
  return group ? group->allRefs() : std::vector<bs_Group*>{};
}

// Where a load or a copy appears: ahead of the player and above its feet.
std::optional<gw::Vec3> inFrontOfPlayer() {
  const PlayerController* player = PlayerController::instance().get();
  if (!player) return std::nullopt;
  const gw::Transform& at = player->transform();
  return at.position() + at.forward() * kAhead + gw::Vec3::up() * kAbove;
}

// Letters typed into a text field (a save's name) are text, not the N and M keys.
bool typingText() {
  const gw::UiSystem* ui = gw::UiSystem::find();
  return ui && ui->focusedField();
}

}  // namespace

// A container already marked for destruction can still be referenced by CC, but no longer counts
// as held.
bool SaveLoad::holdsConstruction() const { return CC && !CC->gameObject().isDestroyPending(); }

// Can be called with nothing held. The reference is cleared at once, so the container is not seen
// as held while its destruction is pending.
void SaveLoad::dissolveHeld() {
  if (holdsConstruction()) CC->cDestroy();
  CC = nullptr;
}

void SaveLoad::update() {
  if (!typingText()) {
    if (gw::Input::keyDown(gw::KeyCode::N)) PlaceConstruction(false);
    if (gw::Input::keyDown(gw::KeyCode::M) && holdsConstruction()) dissolveHeld();
  }
  // The virtual buttons stay outside the typing test, which concerns only the letter keys.
  if (gw::VirtualInput::buttonDown("Unlink")) PlaceConstruction(true);
  if (gw::VirtualInput::buttonDown("Copy")) Copy();
}

// Whatever was held is released first, even when no block is in view, so pressing N while looking
// away also drops it.
void SaveLoad::PlaceConstruction(bool unlink) {
  dissolveHeld();
  if (bs_Structure* block = lookedAtBlock()) pickUp(*block);
  if (unlink) dissolveHeld();
}

// Overwrites CC without releasing it, so callers run dissolveHeld first; otherwise the earlier
// container would lose its reference while still holding its groups. A block without groups makes
// no container and leaves CC empty.
void SaveLoad::pickUp(bs_Structure& block) {
  block.grounded = true;
  const std::vector<bs_Group*> groups = constructionOf(block);
  if (groups.empty()) return;
  CC = ConstructionContainer::NewConstruction(nullptr);
  CC->cAdd(groups);
}

// A write cut short (a crash, a kill) leaves its temporary file behind: the saves folder is
// swept of those whenever a store starts.
void SaveLoad::awake() {
  SceneInstance<SaveLoad>::publish(*this);
  gw::sweepInterruptedWrites(savesDirectory());
  unwritable_ = save_files::whyDataFolderIsNotWritable();
  if (keepsNothing())
    gw::logWarning("the data folder cannot be written (" + unwritable_ + "): nothing will be kept this run");
}

// The player reads why in their language; a script run reads it in the log.
SaveLoad::Outcome SaveLoad::refusedSave(std::string_view name, const SaveMessage& reason) {
  gw::logWarning("save refused: " + save_files::loggedName(name) + ": " + std::string(reason.english));
  return {false, save_messages::text(reason)};
}

SaveLoad::Outcome SaveLoad::Save(std::string_view name) {
  if (!holdsConstruction()) return refusedSave(name, save_messages::kPickUpFirst);
  if (const std::optional<SaveMessage> problem = save_files::nameProblem(name)) return refusedSave(name, *problem);
  const std::string filename = fullFileName(name);
  std::error_code error;
  const bool replacing = std::filesystem::is_regular_file(savesDirectory() / filename, error);
  if (const std::optional<SaveMessage> why =
          SaveToJson(filename, bsContainerData::SerializeData(CC->groupsInContainer())))
    return {false, save_messages::text(save_messages::kCouldNotWrite, name, *why)};
  gw::logInfo("Save OK - " + (savesDirectory() / filename).string());
  savePicture(name, replacing);
  dissolveHeld();
  return {true, save_messages::text(save_messages::kSaved, name)};
}

void SaveLoad::savePicture(std::string_view name, bool replacedAVersion) {
  const std::filesystem::path file = pictureFile(name);
  // A new save leaves the backup of a deleted one, and its picture, alone.
  if (replacedAVersion) {
    save_files::movePictureToBackup(file);
  } else {
    // A picture left under this name belongs to no current save. It goes now, so that it cannot
    // pass for the new save's picture if none can be taken below.
    std::error_code error;
    std::filesystem::remove(file, error);
  }
  // The kept view is not used up: later saves get it too, until keepView runs again.
  const std::optional<gw::PixelImage> picture = keptView_ ? keptView_ : viewThumbnail();
  if (!picture) {
    gw::logInfo("no picture for the save " + std::string(name) + ": nothing is drawn");
    return;
  }
  const std::optional<std::string> png = gw::encodePng(*picture);
  if (!png || !gw::writeFileAtomically(file, *png))
    gw::logWarning("no picture for the save " + std::string(name) + ": " + file.string() + " was not written");
}

std::optional<gw::PixelImage> SaveLoad::viewThumbnail() {
  gw::RenderSystem* render = gw::RenderSystem::current();
  if (!render || render->isHeadless()) return std::nullopt;
  // The scene alone: the HUD, the windows over it and the held item's preview are no part of the
  // construction's picture.
  const PreviewLeftOut noPreview;
  const std::optional<gw::PixelImage> frame = render->captureScene();
  if (!frame) return std::nullopt;
  return gw::scaledImage(*frame, kPictureWidth, kPictureHeight);
}

// When no thumbnail can be taken this stores none, which also discards the view kept before.
void SaveLoad::keepView() { keptView_ = viewThumbnail(); }

std::optional<SaveMessage> SaveLoad::SaveToJson(const std::string& filename,
                                                const std::optional<bsContainerData>& data) const {
  const std::filesystem::path file = savesDirectory() / filename;
  const std::string text =
      data ? gw::json::write(*data, prettyPrint ? gw::json::JsonStyle::Indented : gw::json::JsonStyle::Compact) : "";
  if (const std::string why = save_files::whyTooLarge(text, bounds); !why.empty()) {
    gw::logWarning("save refused: " + file.string() + " would have " + why + "; the previous save is unchanged");
    return save_messages::kTooLarge;
  }
  // The write has logged the detail of why it failed.
  if (!save_files::writeKeepingBackup(file, text)) return save_files::whyNotWritten(file);
  return std::nullopt;
}

save_files::ReadResult SaveLoad::LoadFromJson(const std::filesystem::path& path) {
  return save_files::readConstruction(path);
}

SaveLoad::Outcome SaveLoad::Load(std::string_view name) {
  const std::filesystem::path path = savesDirectory() / fullFileName(name);
  // The player reads the reason in their language; the log keeps it in English with the detail.
  const auto failed = [&](const SaveMessage& reason, const std::string& detail = {}) -> Outcome {
    gw::logWarning("failed to load: " + path.string() + ": " + std::string(reason.english) +
                   (detail.empty() ? "" : " (" + detail + ")"));
    return {false, save_messages::text(save_messages::kCouldNotLoad, name, reason)};
  };
  if (const std::optional<SaveMessage> problem = save_files::nameProblem(name)) return failed(*problem);
  const std::optional<gw::Vec3> point = inFrontOfPlayer();
  if (!point) return failed(save_messages::kLoadingUnavailable, "there is no player to place it in front of");

  save_files::ReadResult read = LoadFromJson(path);
  if (!read.data) return failed(read.reason, read.detail);
  if (std::string problem = read.data->DeserializeAndInstantiate(*point); !problem.empty())
    return failed(save_messages::kCannotBuild, problem + "; nothing was built");
  gw::logInfo("Load OK");
  settleBuilt();
  return {true, save_messages::text(save_messages::kLoaded, name)};
}

void SaveLoad::settleBuilt() {
  // The building history names blocks the new construction knows nothing of.
  if (BuildManager* manager = BuildManager::instance().get()) manager->history.clear();
  dissolveHeld();
}

SaveLoad::Outcome SaveLoad::Copy() {
  bs_Structure* block = lookedAtBlock();
  const std::optional<gw::Vec3> point = inFrontOfPlayer();
  if (!block || constructionOf(*block).empty() || !point) {
    gw::logInfo("Copy: no construction in view");
    return {false, save_messages::text(save_messages::kLookToCopy)};
  }
  // Picked up and captured as a save would be, so the copy is what a load of that save builds.
  dissolveHeld();
  pickUp(*block);
  std::optional<bsContainerData> data = bsContainerData::SerializeData(CC->groupsInContainer());
  dissolveHeld();
  if (std::string problem = data->DeserializeAndInstantiate(*point); !problem.empty()) {
    gw::logWarning("failed to copy: " + problem);
    return {false, save_messages::text(save_messages::kCouldNotCopy)};
  }
  gw::logInfo("Copy OK");
  settleBuilt();
  return {true, save_messages::text(save_messages::kCopied)};
}

void SaveLoad::Remove(std::string_view name) {
  if (save_files::nameProblem(name)) return;
  const std::filesystem::path file = savesDirectory() / fullFileName(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  if (save_files::moveToBackup(file)) save_files::movePictureToBackup(pictureFile(name));
}

bool SaveLoad::hasBackup(std::string_view name) const {
  return !save_files::nameProblem(name) && save_files::hasBackup(savesDirectory() / fullFileName(name));
}

// Restoring twice returns to the starting version, as long as both files exist. After a deletion
// the backup becomes the save and none remains, so a second call reports no earlier version. The
// pictures are swapped only once the save itself has been, and a failure there does not undo the
// restore.
SaveLoad::Outcome SaveLoad::Restore(std::string_view name) {
  if (!hasBackup(name)) return {false, save_messages::text(save_messages::kNoEarlierVersion, name)};
  if (!save_files::swapWithBackup(savesDirectory() / fullFileName(name)))
    return {false, save_messages::text(save_messages::kCouldNotRestore, name)};
  save_files::swapPictureWithBackup(pictureFile(name));
  gw::logInfo("restored the previous version of " + std::string(name));
  return {true, save_messages::text(save_messages::kRestored, name)};
}
