#pragma once
// The save and load window: pick up the construction in view, name and save it, and the list
// of saves with a load, a delete and (when there is an earlier version) a restore button on
// each row. Delete asks first, on its row (Yes / No); a deleted save keeps its backup, and
// below the saves the window lists the deleted ones whose backup is still on disk, each with a
// restore button that brings it back. The list of names lives in the preference "saves", joined
// by ","; when that is missing or damaged, the saves found in the folder are listed instead.
// What a request came to is shown in the window's status line. Each row shows the save's
// picture, or `noPicture` for a save without one (or with one that does not read).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace gw {
class GameObject;
class InputField;
class Sprite;
class Text;
}  // namespace gw

class uiSaveLoad : public gw::Component {
 public:
  static constexpr std::string_view kSavesKey = "saves";

  gw::Ref<gw::InputField> savename;
  // One row: child 0 a label, child 1 the load button, child 2 the delete button, child 3 the
  // restore button, child 4 the picture (an image), child 5 the delete question, shown instead
  // of the buttons while it is asked: its child 1 the yes button, its child 2 the no button.
  gw::TemplateRef loadTemplate;
  // One deleted save: child 0 a label, child 1 the restore button, child 2 the picture.
  gw::TemplateRef deletedTemplate;
  std::shared_ptr<const gw::Sprite> noPicture;
  gw::Ref<gw::GameObject> loadListContainer;
  gw::Ref<gw::Text> status;
  std::vector<std::string> files;
  // Saves deleted from the list whose backup is still on disk, sorted: not in `files`, no file.
  std::vector<std::string> deleted;

  // "my_car" is shown "my car"; a typed " my car " is saved as "my_car".
  static std::string displayForm(std::string_view name);
  static std::string fileForm(std::string_view typed);

  void getSaveList();
  void RepaintList();
  void updateSaveList() const;
  void Save();
  void Load(int index);
  // Turns the row's buttons into the question "Delete?"; Remove is its yes.
  void AskToRemove(int index);
  void KeepSave();
  void Remove(int index);
  void Restore(int index);
  void RestoreDeleted(int index);
  void PrepareToSave();
  // Moves the list by `rows` (up when negative); the list shows from its first row on.
  void ScrollList(int rows);

 protected:
  void onEnable() override;

 private:
  void say(const std::string& message);
  bool validIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < files.size(); }
  bool readListPreference();
  void findDeleted();
  gw::GameObject* addRowFrom(const gw::TemplateRef& from, std::size_t children, const std::string& name, int place);
  void addRow(int index);
  void addDeletedRow(int index);
  void listChanged();

  int firstShown_ = 0;
  int asking_ = -1;  // the row whose delete question shows; -1: none
};
