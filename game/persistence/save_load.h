#pragma once
// The save store: owns the save files and the construction picked up for saving. It gathers the
// construction under the player's look into a held container (frozen, upright, one unit up),
// writes it to a named file, rebuilds a named file in front of the player, deletes and restores
// files. One per scene; it publishes itself in its scene when it is created. Keys: N picks up,
// M drops, the virtual button "Unlink" picks up and drops at once (sets a construction upright),
// the virtual button "Copy" builds a copy of the construction in view in front of the player. A save
// also keeps a thumbnail of the view it was made from as NAME.png, the scene without the HUD:
// the view kept by keepView (the saves window keeps it as it opens), else the view at the save.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/scene_instance.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_records.h"

class ConstructionContainer;
class bs_Structure;

class SaveLoad : public gw::Component {
 public:
  // What became of a request, in words for the player (the log has the detail).
  struct Outcome {
    bool ok = false;
    std::string message;
    explicit operator bool() const { return ok; }
  };

  static gw::Ref<SaveLoad> instence() { return SceneInstance<SaveLoad>::find(); }
  static constexpr int kPictureWidth = 256;
  static constexpr int kPictureHeight = 144;

  bool prettyPrint = true;
  save_files::Bounds bounds;          // a save that would go over them is refused; the previous one stays
  gw::Ref<ConstructionContainer> CC;  // the held construction; none once dissolved

  static std::filesystem::path savesDirectory() { return save_files::folder(); }
  static std::string fullFileName(std::string_view name) { return std::string(name) + ".json"; }
  static std::filesystem::path pictureFile(std::string_view name) {
    return save_files::pictureOf(savesDirectory() / fullFileName(name));
  }

  bool holdsConstruction() const;
  // Nothing the game writes can be kept this run: the data folder cannot be written (found as
  // the store wakes, and logged then).
  bool keepsNothing() const { return !unwritable_.empty(); }
  void PlaceConstruction(bool unlink);
  // Fails, keeping the construction held and the previous file whole, when nothing is held,
  // the name is refused or the write fails.
  Outcome Save(std::string_view name);
  // Fails, building nothing and leaving a held construction held, when the file is missing,
  // unreadable or damaged.
  Outcome Load(std::string_view name);
  // Picks up the construction in view and builds it again in front of the player, wired and
  // configured, as a save of it and a load of that save would. Nothing in view: nothing happens.
  Outcome Copy();
  // The file goes, its content (and its picture) stays as the save's backup.
  void Remove(std::string_view name);
  bool hasBackup(std::string_view name) const;
  // Swaps the save with its backup (its previous version).
  Outcome Restore(std::string_view name);

  // Keeps a thumbnail of the view for the saves that follow; nothing in a headless run.
  void keepView();

  // Writes the records as the save `filename`, keeping the previous version; why it was not
  // written (logged), or none. A text the game would refuse to read back is not written.
  std::optional<SaveMessage> SaveToJson(const std::string& filename, const std::optional<bsContainerData>& data) const;
  static save_files::ReadResult LoadFromJson(const std::filesystem::path& path);

 protected:
  void awake() override;
  void update() override;

 private:
  static Outcome refusedSave(std::string_view name, const SaveMessage& reason);
  void dissolveHeld();
  void pickUp(bs_Structure& block);
  // What follows a load or a copy.
  void settleBuilt();
  // Keeps the picture of the replaced version with its backup and writes the view's thumbnail;
  // a picture that cannot be taken or written is logged and the save stands without one.
  void savePicture(std::string_view name, bool replacedAVersion);
  static std::optional<gw::PixelImage> viewThumbnail();

  std::optional<gw::PixelImage> keptView_;
  std::string unwritable_;  // why the data folder cannot be written; empty when it can
};
