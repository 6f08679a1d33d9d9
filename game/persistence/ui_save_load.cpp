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

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + names[i];
  return text;
}

constexpr std::size_t kRowChildren = 5;
constexpr std::size_t kPictureChild = 4;

// Null when the save has no picture or it does not read (readImageFile and Sprite log why).
std::shared_ptr<const gw::Sprite> pictureOf(const std::string& name) {
  const std::filesystem::path file = SaveLoad::pictureFile(name);
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return nullptr;
  std::optional<gw::PixelImage> picture = gw::readImageFile(file);
  if (!picture) return nullptr;
  return gw::Sprite::create("Picture " + name, picture->width, picture->height, std::move(picture->rgba));
}

gw::GameObject& childOf(const gw::GameObject& row, std::size_t index) {
  return row.transform().children()[index]->gameObject();
}

void onClick(gw::GameObject& row, std::size_t child, std::string name, const uiSaveLoad* owner,
             std::function<void()> action) {
  gw::GameObject& widget = childOf(row, child);
  widget.setName(std::move(name));
  if (auto* button = widget.getComponent<gw::Button>()) button->onClick().addListener(owner, std::move(action));
}

}  // namespace

// The frame last drawn does not show the window yet: that is the view a save keeps.
void uiSaveLoad::onEnable() {
  if (SaveLoad* store = SaveLoad::instence.get()) store->keepView();
  getSaveList();
}

std::string uiSaveLoad::displayForm(std::string_view name) { return save_messages::shownName(name); }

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
  if (text.empty()) return true;
  bool sound = true;
  for (const std::string_view piece : text_pieces::splitAtCommas(text)) {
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
  files.clear();
  if (!readListPreference()) {
    for (std::string& name : save_files::namesInFolder())
      if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(std::move(name));
    updateSaveList();
  }
  RepaintList();
}

void uiSaveLoad::RepaintList() {
  if (!loadListContainer || !loadTemplate) return;
  const std::vector<gw::Transform*> rows = loadListContainer->transform().children();
  for (gw::Transform* row : rows) gw::destroy(&row->gameObject());
  firstShown_ = std::clamp(firstShown_, 0, std::max(0, static_cast<int>(files.size()) - 1));
  for (int i = 0; i < static_cast<int>(files.size()); ++i) addRow(i);
}

void uiSaveLoad::ScrollList(int rows) {
  firstShown_ += rows;
  RepaintList();
}

// Rows stack down from the container's top, one row's height apart, from the first shown; the
// container clips those above and below it.
void uiSaveLoad::addRow(int index) {
  const std::string& name = files[static_cast<std::size_t>(index)];
  gw::GameObject* row = gw::instantiate(*loadTemplate, {}, gw::Quat::identity(), &loadListContainer->transform());
  if (row->transform().children().size() < kRowChildren) {
    gw::logError("the save list's row template lacks its label and buttons");
    gw::destroy(row);
    return;
  }
  row->setActive(true);
  row->setName(name);
  row->transform().setLocalScale(gw::Vec3::one());
  row->transform().setLocalPosition({});
  if (auto* rect = row->getComponent<gw::RectTransform>())
    rect->setAnchoredPosition({0, -rect->sizeDelta().y * static_cast<float>(index - firstShown_)});
  if (auto* label = childOf(*row, 0).getComponent<gw::Text>()) label->setText(displayForm(name));
  onClick(*row, 1, "Load " + name, this, [this, index] { Load(index); });
  onClick(*row, 2, "Delete " + name, this, [this, index] { Remove(index); });
  onClick(*row, 3, "Restore " + name, this, [this, index] { Restore(index); });
  const SaveLoad* store = SaveLoad::instence.get();
  childOf(*row, 3).setActive(store && store->hasBackup(name));
  if (auto* picture = childOf(*row, kPictureChild).getComponent<gw::Image>()) {
    std::shared_ptr<const gw::Sprite> sprite = pictureOf(name);
    picture->setSprite(sprite ? std::move(sprite) : noPicture);
  }
}

void uiSaveLoad::updateSaveList() const { gw::Preferences::setString(kSavesKey, joined(files)); }

void uiSaveLoad::Save() {
  if (!savename) return;
  const std::string_view typed = trimmed(savename->text());
  if (typed.empty()) return say(save_messages::text(save_messages::kTypeName));
  if (typed.find_first_of("/\\") != std::string_view::npos) return say(save_messages::text(save_messages::kNoSeparator));
  const std::string name = fileForm(typed);
  SaveLoad* store = SaveLoad::instence.get();
  if (!store) return say(save_messages::text(save_messages::kSavingUnavailable));
  const SaveLoad::Outcome outcome = store->Save(name);
  if (!outcome) return say(outcome.message);
  gw::logInfo("save:" + name);
  // Saving again under a name replaces that save: it stays one entry of the list.
  if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
  RepaintList();
  updateSaveList();
  savename->setText("");
  say(outcome.message);
}

void uiSaveLoad::Load(int index) {
  if (!validIndex(index)) return;
  const std::string name = files[static_cast<std::size_t>(index)];
  gw::logInfo("load:" + name);
  SaveLoad* store = SaveLoad::instence.get();
  if (!store) return say(save_messages::text(save_messages::kLoadingUnavailable));
  say(store->Load(name).message);
}

void uiSaveLoad::Remove(int index) {
  if (!validIndex(index)) return;
  const std::string name = files[static_cast<std::size_t>(index)];
  if (SaveLoad* store = SaveLoad::instence.get()) store->Remove(name);
  files.erase(files.begin() + index);
  RepaintList();
  updateSaveList();
  say(save_messages::text(save_messages::kDeleted, name));
}

void uiSaveLoad::Restore(int index) {
  if (!validIndex(index)) return;
  SaveLoad* store = SaveLoad::instence.get();
  if (!store) return;
  say(store->Restore(files[static_cast<std::size_t>(index)]).message);
  RepaintList();
}

void uiSaveLoad::PrepareToSave() {
  SaveLoad* store = SaveLoad::instence.get();
  if (!store) return say(save_messages::text(save_messages::kSavingUnavailable));
  store->PlaceConstruction(false);
  say(save_messages::text(store->holdsConstruction() ? save_messages::kPickedUp : save_messages::kNothingToPickUp));
}
