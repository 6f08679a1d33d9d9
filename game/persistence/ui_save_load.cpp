/*
 * Keeps the list of save names shown in the window in step with three things: the rows on screen,
 * the text preference under kSavesKey and the files on disk. Opening the window fills `files` from
 * the preference, or from the folder when that fails, then derives `deleted` from the folder and
 * rebuilds the rows. Row buttons carry an index into one of those two lists and call back into the
 * request methods, which pass the work to SaveLoad and put its answer in the status line. A
 * request that changes `files` must end in listChanged(), since the row indices, the deleted names
 * and the preference all depend on it.
 */
#include "game/persistence/ui_save_load.h"

#include <algorithm>
#include <functional>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/image.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/ui_localization.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_load.h"
#include "game/persistence/save_messages.h"
#include "game/persistence/text_pieces.h"

namespace {

using text_pieces::trimmed;

// No list text can be this: it holds the separator.
constexpr std::string_view kNotText = ",not text,";

std::string replaced(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

// Nothing is escaped, so a name must not hold a comma. Empty names survive in between, {"a", "",
// "b"} giving "a,,b", while an empty list gives an empty text, which readListPreference() takes as
// a valid list of no saves.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + names[i];
  return text;
}

// The counts are the least a template must have; the child indices are used without a further
// check, so raise the count when adding a child with a higher index.
constexpr std::size_t kRowChildren = 6;
constexpr std::size_t kPictureChild = 4;
constexpr std::size_t kQuestionChild = 5;
constexpr std::size_t kQuestionChildren = 3;
constexpr std::size_t kDeletedRowChildren = 3;
constexpr std::size_t kDeletedPictureChild = 2;

// Null when there is no picture or it does not read (readImageFile and Sprite log why).
std::shared_ptr<const gw::Sprite> pictureFrom(const std::filesystem::path& file, const std::string& name) {
  // With the error code passed in, a path that cannot be examined counts as no picture instead of
  // throwing.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return nullptr;
  std::optional<gw::PixelImage> picture = gw::readImageFile(file);
  if (!picture) return nullptr;
  return gw::Sprite::create("Picture " + name, picture->width, picture->height, std::move(picture->rgba));
}

// The index is not checked: the caller must already know the row has that many children, which
// addRowFrom() establishes for whole rows.
gw::GameObject& childOf(const gw::GameObject& row, std::size_t index) {
  return row.transform().children()[index]->gameObject();
}

// The widget is renamed and returned even when it has no button, so callers can chain setActive()
// on it either way.
gw::GameObject& onClick(gw::GameObject& row, std::size_t child, std::string name, const uiSaveLoad* owner,
                        std::function<void()> action) {
  gw::GameObject& widget = childOf(row, child);
  widget.setName(std::move(name));
  if (auto* button = widget.getComponent<gw::Button>()) button->onClick().addListener(owner, std::move(action));
  return widget;
}

// Localized captions fill themselves on their first frame, the frame after they are shown: the
// window's and its new rows' are filled at once, so that no frame shows them blank.
void fillCaptions(const gw::GameObject& root) {
  for (UILocalization* caption : root.getComponentsInChildren<UILocalization>(true)) {
    caption->InitializeTextObject();
    caption->Localize();
  }
}

void showPicture(gw::GameObject& row, std::size_t child, std::shared_ptr<const gw::Sprite> sprite,
                 const std::shared_ptr<const gw::Sprite>& none) {
  if (auto* picture = childOf(row, child).getComponent<gw::Image>())
    picture->setSprite(sprite ? std::move(sprite) : none);
}

}  // namespace

// The view as the window opens, before a pick-up lifts the construction: the view a save keeps.
void uiSaveLoad::onEnable() {
  // A question left open when the window was last closed must not come back on a row, so it is
  // dropped before the list is drawn.
  asking_ = -1;
  SaveLoad* store = SaveLoad::instence().get();
  if (store) store->keepView();
  fillCaptions(gameObject());
  getSaveList();
  if (store && store->keepsNothing()) say(save_messages::text(save_messages::kNothingKept));
}

std::string uiSaveLoad::displayForm(std::string_view name) { return save_messages::shownName(name); }

// Trimming comes first, or the outer blanks would become underscores too. "my car" and "my_car"
// give the same file name and so mean the same save.
std::string uiSaveLoad::fileForm(std::string_view typed) { return replaced(trimmed(typed), ' ', '_'); }

void uiSaveLoad::say(const std::string& message) {
  if (status) status->setText(message);
}

// False when the preference is missing or damaged; names it cannot hold are left out then.
// Empty pieces are kept: they are rows, as "a,,b" always gave.
bool uiSaveLoad::readListPreference() {
  if (!gw::Preferences::hasKey(kSavesKey)) return false;
  const std::string text = gw::Preferences::getString(kSavesKey, kNotText);
  if (text == kNotText) {
    gw::logWarning("the preference \"saves\" is not a text; listing the saves folder instead");
    return false;
  }
  // Splitting an empty text would give one empty piece, and with it a blank row, so a list of no
  // saves returns here.
  if (text.empty()) return true;
  bool sound = true;
  for (const std::string_view piece : text_pieces::splitAtCommas(text)) {
    // A bad name is skipped but the loop goes on, so the good names keep their order; the false
    // result then makes getSaveList() add what the folder holds.
    if (!piece.empty() && save_files::nameProblem(piece)) {
      gw::logWarning("the preference \"saves\" lists a name no save can have; listing the saves folder as well");
      sound = false;
      continue;
    }
    files.emplace_back(piece);
  }
  return sound;
}

void uiSaveLoad::getSaveList() {
  // Reading the preference appends to `files`, so it must start empty. Names from the folder go
  // behind those that were read, without duplicates, and the merged list is written back at once.
  // findDeleted() comes after that because it leaves out every name in `files`.
  files.clear();
  if (!readListPreference()) {
    for (std::string& name : save_files::namesInFolder())
      if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(std::move(name));
    updateSaveList();
  }
  findDeleted();
  RepaintList();
}

void uiSaveLoad::findDeleted() {
  deleted.clear();
  for (std::string& name : save_files::deletedInFolder())
    if (std::find(files.begin(), files.end(), name) == files.end()) deleted.push_back(std::move(name));
}

// After a save, a delete or a restore: the deleted saves follow the folder, the preference the list.
void uiSaveLoad::listChanged() {
  // An index kept from before the change could now point at another save, so the open question is
  // dropped before the rows are built again.
  asking_ = -1;
  findDeleted();
  RepaintList();
  updateSaveList();
}

// The saves, then the deleted ones.
void uiSaveLoad::RepaintList() {
  if (!loadListContainer || !loadTemplate) return;
  // A copy of the child list, so that the loop does not depend on what destroying a row does to
  // the container's own list.
  const std::vector<gw::Transform*> rows = loadListContainer->transform().children();
  for (gw::Transform* row : rows) gw::destroy(&row->gameObject());
  const int shown = static_cast<int>(files.size() + (deletedTemplate ? deleted.size() : 0));
  // Clamped before any row is placed, since addRowFrom() measures from it. With 3 saves and 2
  // deleted ones it stays within 0 to 4; with an empty list the upper bound is held at 0.
  firstShown_ = std::clamp(firstShown_, 0, std::max(0, shown - 1));
  for (int i = 0; i < static_cast<int>(files.size()); ++i) addRow(i);
  if (deletedTemplate)
    for (int i = 0; i < static_cast<int>(deleted.size()); ++i) addDeletedRow(i);
}

// May step past either end; RepaintList() brings the value back into range.
void uiSaveLoad::ScrollList(int rows) {
  firstShown_ += rows;
  RepaintList();
}

// Rows stack down from the container's top, one row's height apart, from the first shown; the
// container clips those above and below it. Null, logged, when the template lacks its children.
gw::GameObject* uiSaveLoad::addRowFrom(const gw::TemplateRef& from, std::size_t children, const std::string& name,
                                       int place) {
  gw::GameObject* row = gw::instantiate(*from, {}, gw::Quat::identity(), &loadListContainer->transform());
  if (row->transform().children().size() < children) {
    gw::logError("the save list's row template lacks its label and buttons");
    gw::destroy(row);
    return nullptr;
  }
  row->setActive(true);
  row->setName(name);
  row->transform().setLocalScale(gw::Vec3::one());
  row->transform().setLocalPosition({});
  // For rows 40 high with firstShown_ at 1, place 3 lands at -80, and place 0 at +40, above the
  // container's top.
  if (auto* rect = row->getComponent<gw::RectTransform>())
    rect->setAnchoredPosition({0, -rect->sizeDelta().y * static_cast<float>(place - firstShown_)});
  fillCaptions(*row);
  return row;
}

// The buttons hold the row's index, not its name, so they are right only while `files` keeps its
// order; each change to it has to rebuild the rows.
void uiSaveLoad::addRow(int index) {
  const std::string& name = files[static_cast<std::size_t>(index)];
  gw::GameObject* row = addRowFrom(loadTemplate, kRowChildren, name, index);
  if (!row) return;
  if (auto* label = childOf(*row, 0).getComponent<gw::Text>()) label->setText(displayForm(name));
  const bool asking = asking_ == index;
  onClick(*row, 1, "Load " + name, this, [this, index] { Load(index); }).setActive(!asking);
  onClick(*row, 2, "Delete " + name, this, [this, index] { AskToRemove(index); }).setActive(!asking);
  const SaveLoad* store = SaveLoad::instence().get();
  onClick(*row, 3, "Restore " + name, this, [this, index] {
    Restore(index);
  }).setActive(!asking && store && store->hasBackup(name));
  showPicture(*row, kPictureChild, pictureFrom(SaveLoad::pictureFile(name), name), noPicture);
  gw::GameObject& question = childOf(*row, kQuestionChild);
  question.setName("Delete? " + name);
  question.setActive(asking);
  // childOf() does not check its index, so a question with too few children gets no listeners.
  if (question.transform().children().size() < kQuestionChildren) return;
  onClick(question, 1, "Confirm delete " + name, this, [this, index] { Remove(index); });
  onClick(question, 2, "Cancel delete " + name, this, [this] { KeepSave(); });
}

void uiSaveLoad::addDeletedRow(int index) {
  const std::string& name = deleted[static_cast<std::size_t>(index)];
  // Deleted rows continue the count of the saves: with 3 saves, the first deleted one takes place
  // 3. The button still gets the index within `deleted`.
  gw::GameObject* row =
      addRowFrom(deletedTemplate, kDeletedRowChildren, "Deleted " + name, static_cast<int>(files.size()) + index);
  if (!row) return;
  if (auto* label = childOf(*row, 0).getComponent<gw::Text>())
    label->setText(save_messages::text(save_messages::kDeletedLabel, name));
  onClick(*row, 1, "Restore deleted " + name, this, [this, index] { RestoreDeleted(index); });
  // The picture comes from the backup's path, as a deleted save has only its backup left.
  const std::filesystem::path picture = save_files::backupOf(SaveLoad::pictureFile(name));
  showPicture(*row, kDeletedPictureChild, pictureFrom(picture, name), noPicture);
}

void uiSaveLoad::updateSaveList() const { gw::Preferences::setString(kSavesKey, joined(files)); }

void uiSaveLoad::Save() {
  if (!savename) return;
  const std::string_view typed = trimmed(savename->text());
  // The log gets the reason's English text, the status line the text save_messages gives for it.
  const auto refuse = [&](const SaveMessage& reason) {
    gw::logWarning("save refused: " + save_files::loggedName(typed) + ": " + std::string(reason.english));
    say(save_messages::text(reason));
  };
  if (typed.empty()) return refuse(save_messages::kTypeName);
  if (typed.find_first_of("/\\") != std::string_view::npos) return refuse(save_messages::kNoSeparator);
  const std::string name = fileForm(typed);
  SaveLoad* store = SaveLoad::instence().get();
  if (!store) return say(save_messages::text(save_messages::kSavingUnavailable));
  const SaveLoad::Outcome outcome = store->Save(name);
  // On failure the typed name and the list stay as they were, so the player can try again.
  if (!outcome) return say(outcome.message);
  gw::logInfo("save:" + name);
  // Saving again under a name replaces that save: it stays one entry of the list.
  if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
  listChanged();
  savename->setText("");
  say(outcome.message);
}

void uiSaveLoad::Load(int index) {
  if (!validIndex(index)) return;
  const std::string name = files[static_cast<std::size_t>(index)];
  gw::logInfo("load:" + name);
  SaveLoad* store = SaveLoad::instence().get();
  if (!store) return say(save_messages::text(save_messages::kLoadingUnavailable));
  say(store->Load(name).message);
}

void uiSaveLoad::AskToRemove(int index) {
  if (!validIndex(index)) return;
  const std::string& name = files[static_cast<std::size_t>(index)];
  gw::logInfo("delete?:" + name);
  asking_ = index;
  // Only a repaint, as listChanged() would reset asking_ and take the question away again. Since
  // asking_ holds one index, asking on another row moves the question there.
  RepaintList();
  say(save_messages::text(save_messages::kDeleteQuestion, name));
}

void uiSaveLoad::KeepSave() {
  // With no question open asking_ is -1, which validIndex() turns down.
  if (!validIndex(asking_)) return;
  const std::string name = files[static_cast<std::size_t>(asking_)];
  gw::logInfo("delete cancelled:" + name);
  asking_ = -1;
  RepaintList();
  say(save_messages::text(save_messages::kKept, name));
}

void uiSaveLoad::Remove(int index) {
  if (!validIndex(index)) return;
  // Copied, because the erase below removes the element, and the name is still needed for the log,
  // the backup check and the message.
  const std::string name = files[static_cast<std::size_t>(index)];
  SaveLoad* store = SaveLoad::instence().get();
  if (store) store->Remove(name);
  files.erase(files.begin() + index);
  gw::logInfo("delete:" + name);
  listChanged();
  // Asked after the removal, so the message tells whether a backup exists now.
  const bool restorable = store && store->hasBackup(name);
  say(save_messages::text(restorable ? save_messages::kDeletedRestorable : save_messages::kDeleted, name));
}

void uiSaveLoad::Restore(int index) {
  if (!validIndex(index)) return;
  SaveLoad* store = SaveLoad::instence().get();
  if (!store) return;
  asking_ = -1;
  say(store->Restore(files[static_cast<std::size_t>(index)]).message);
  // The set of names is unchanged, so the preference is left alone; the repaint looks up the
  // picture and the backup again.
  RepaintList();
}

void uiSaveLoad::RestoreDeleted(int index) {
  // This index counts in `deleted`, so validIndex(), which checks against `files`, does not fit.
  if (index < 0 || static_cast<std::size_t>(index) >= deleted.size()) return;
  // Copied, because listChanged() clears and refills `deleted` before the last message uses the
  // name.
  const std::string name = deleted[static_cast<std::size_t>(index)];
  SaveLoad* store = SaveLoad::instence().get();
  if (!store) return;
  const SaveLoad::Outcome outcome = store->Restore(name);
  if (!outcome) return say(outcome.message);
  gw::logInfo("undelete:" + name);
  // No search for a duplicate is needed: findDeleted() kept out names already in `files`. The save
  // returns at the end of the list, not at its former place.
  files.push_back(name);
  listChanged();
  say(save_messages::text(save_messages::kBroughtBack, name));
}

void uiSaveLoad::PrepareToSave() {
  SaveLoad* store = SaveLoad::instence().get();
  if (!store) return say(save_messages::text(save_messages::kSavingUnavailable));
  store->PlaceConstruction(false);
  // Asked after the pick-up, so the message reflects whether the store now holds a construction.
  say(save_messages::text(store->holdsConstruction() ? save_messages::kPickedUp : save_messages::kNothingToPickUp));
}
