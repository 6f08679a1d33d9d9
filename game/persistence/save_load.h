#pragma once
// The save store: owns the save files and the construction picked up for saving. It gathers the
// construction under the player's look into a held container (frozen, upright, one unit up),
// writes it to a named file, rebuilds a named file in front of the player, deletes and restores
// files. One per scene; it publishes `instence` when it is created. Keys: N picks up, M drops,
// the virtual button "Unlink" picks up and drops at once (sets a construction upright).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_records.h"

class ConstructionContainer;

class SaveLoad : public gw::Component {
 public:
  // What became of a request, in words for the player (the log has the detail).
  struct Outcome {
    bool ok = false;
    std::string message;
    explicit operator bool() const { return ok; }
  };

  static inline gw::Ref<SaveLoad> instence;

  bool prettyPrint = true;
  gw::Ref<ConstructionContainer> CC;  // the held construction; none once dissolved

  static std::filesystem::path savesDirectory() { return save_files::folder(); }
  static std::string fullFileName(std::string_view name) { return std::string(name) + ".json"; }

  bool holdsConstruction() const;
  void PlaceConstruction(bool unlink);
  // Fails, keeping the construction held and the previous file whole, when nothing is held,
  // the name is refused or the write fails.
  Outcome Save(std::string_view name);
  // Fails, building nothing and leaving a held construction held, when the file is missing,
  // unreadable or damaged.
  Outcome Load(std::string_view name);
  // The file goes, its content stays as the save's backup.
  void Remove(std::string_view name);
  bool hasBackup(std::string_view name) const;
  // Swaps the save with its backup (its previous version).
  Outcome Restore(std::string_view name);

  bool SaveToJson(const std::string& filename, const std::optional<bsContainerData>& data) const;
  static save_files::ReadResult LoadFromJson(const std::filesystem::path& path);

 protected:
  void awake() override { instence = this; }
  void update() override;

 private:
  void dissolveHeld();
};
