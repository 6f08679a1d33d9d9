/*
 * Fills two containers with tappable entries made from templates, one per catalogue record, and
 * routes each tap to the quick menu bar. Rebuild discards the old entries and creates new ones
 * through addEntry, which names, wires and illustrates them. Block, tool and empty taps all end in
 * choose, while a tap on a lock goes to VideoSeen, whose reward callback rebuilds the list. The
 * catalogue index captured in each tap handler is the link back to the record.
 */
#include "game/tools/ui_block_selection.h"

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/building/build_manager.h"
#include "game/building/qm_selection.h"
#include "game/localization/string_extension.h"
#include "game/tools/ui_quick_menu_bar.h"

namespace {

// These positions must match the child order in the entry templates. The helpers below skip a
// child or widget they cannot find, so a reordered template shows up as missing content, not as an
// error.
constexpr int kIconChild = 0;
constexpr int kShortNameChild = 1;
constexpr int kLockChild = 2;
constexpr int kProgressChild = 2;  // of the lock overlay
constexpr const char* kEmptyNameKey = "catalogue_empty";

gw::GameObject* childOf(gw::GameObject& parent, int index) {
  gw::Transform* child = parent.transform().getChild(index);
  return child ? &child->gameObject() : nullptr;
}

template <class Widget>
Widget* widgetAt(gw::GameObject& parent, int index) {
  gw::GameObject* child = childOf(parent, index);
  return child ? child->getComponent<Widget>() : nullptr;
}

void showIcon(gw::GameObject& entry, SpriteRef sprite) {
  if (auto* icon = widgetAt<gw::Image>(entry, kIconChild)) icon->setSprite(std::move(sprite));
}

void showName(gw::GameObject& entry, const std::string& name) {
  if (auto* text = widgetAt<gw::Text>(entry, kShortNameChild)) text->setText(name);
}

// The catalogue's short name, or its translation kept in the tables under the record's name.
template <class Record>
void showShortName(gw::GameObject& entry, const Record& record) {
  showName(entry, StringExtension::TranslateOr(record.name(), record.ShortName()));
}

void destroyLock(gw::GameObject& entry) {
  if (gw::GameObject* lock = childOf(entry, kLockChild)) gw::destroy(lock);
}

template <class Handler>
void onClick(gw::GameObject& entry, const gw::Component* owner, Handler handler) {
  if (auto* button = entry.getComponent<gw::Button>()) button->onClick().addListener(owner, std::move(handler));
}

// The children stay in the container until the end of the frame, so fresh entries are appended
// behind them; uiGridLayout gives the outgoing ones no cell.
void destroyChildren(gw::Transform* container) {
  if (!container) return;
  for (gw::Transform* child : container->children()) gw::destroy(&child->gameObject());
}

}  // namespace

void uiBlockSelection::Rebuild() {
  destroyChildren(blockcontainer.get());
  destroyChildren(toolcontainer.get());
  // Added before the manager is looked up, so the empty entry comes first and is there even
  // without a catalogue.
  addEmptyEntry();
  const BuildManager* manager = BuildManager::instance().get();
  if (!manager) {
    gw::logWarning("The catalogue window has no build manager to list");
    return;
  }
  // The position in cObjects becomes the item's index, so it has to fit in 16 bits, and a
  // reordered catalogue needs a rebuild before its entries are right again.
  for (std::size_t i = 0; i < manager->cObjects.size(); ++i)
    addBlockEntry(manager->cObjects[i], static_cast<std::int16_t>(i));
  for (std::size_t i = 0; i < manager->cTools.size(); ++i)
    addToolEntry(manager->cTools[i], static_cast<std::int16_t>(i));
}

void uiBlockSelection::addEmptyEntry() {
  // Uses the tool template although it sits among the blocks: that layout has no lock overlay to
  // remove.
  gw::GameObject* entry = addEntry(tooltemplate, blockcontainer.get(), "EmptyEntry", deselect, [this] {
    choose(QMBItem{0, QMBItem::qmbTypes::Empty});
  });
  if (entry) showName(*entry, StringExtension::TranslateOr(kEmptyNameKey, "Empty"));
}

void uiBlockSelection::addBlockEntry(const bsObjectData& record, std::int16_t index) {
  // The handler copies the index, since it runs long after this call has returned.
  gw::GameObject* entry = addEntry(blocktemplate, blockcontainer.get(), record.name() + "Entry", record.Icon(),
                                   [this, index] { SetBlock(index); });
  if (!entry) return;
  showShortName(*entry, record);
  if (record.rewardBlock())
    VideoBlock(*entry, record);
  else
    destroyLock(*entry);
}

void uiBlockSelection::addToolEntry(const bsToolData& record, std::int16_t index) {
  gw::GameObject* entry = addEntry(tooltemplate, toolcontainer.get(), record.name() + "Entry", record.Icon(),
                                   [this, index] { SetTool(index); });
  if (entry) showShortName(*entry, record);
}

gw::GameObject* uiBlockSelection::addEntry(const gw::TemplateRef& tmpl, gw::Transform* container, std::string name,
                                           SpriteRef icon, std::function<void()> onTap) {
  gw::GameObject* entry = NewComponent(tmpl, container);
  if (!entry) return nullptr;
  entry->setName(std::move(name));
  onClick(*entry, this, std::move(onTap));
  showIcon(*entry, std::move(icon));
  return entry;
}

// Compares the count stored under the record's name, 0 if none is stored, with videoCount. With a
// videoCount of 3, a count of 1 leaves the block locked and shows "1/3" after the translated word;
// a count of 3 removes the lock.
void uiBlockSelection::VideoBlock(gw::GameObject& entry, const bsObjectData& record) {
  const int watched = gw::Preferences::getInt(record.name(), 0);
  if (watched >= static_cast<int>(record.videoCount())) {
    destroyLock(entry);
    return;
  }
  showShortName(entry, record);
  // addEntry has already attached the choosing handler to this button, so it is disabled to keep a
  // locked block from being selected.
  if (auto* button = entry.getComponent<gw::Button>()) button->setInteractable(false);
  gw::GameObject* lock = childOf(entry, kLockChild);
  if (!lock) return;
  // The name is copied into the handler because the record reference may not outlive this call.
  onClick(*lock, this, [this, name = record.name()] { VideoSeen(name); });
  if (auto* progress = widgetAt<gw::Text>(*lock, kProgressChild))
    progress->setText(StringExtension::Translate("catalogue_video") + " " + std::to_string(watched) + "/" +
                      std::to_string(record.videoCount()));
}

void uiBlockSelection::VideoSeen(const std::string& indexItem) {
  AdsManager* ads = AdsManager::inctanse().get();
  if (!ads) return;
  // The window may have gone with its scene by the time the video ends; the next one reads the
  // new count.
  ads->BlockVideo(indexItem, [window = gw::Ref<uiBlockSelection>(this)] {
    if (window) window->Rebuild();
  });
}

void uiBlockSelection::SetBlock(std::int16_t index) { choose(QMBItem{index, QMBItem::qmbTypes::Block}); }

void uiBlockSelection::SetTool(std::int16_t index) { choose(QMBItem{index, QMBItem::qmbTypes::Tool}); }

// A selected slot of -1 means there is nowhere to put the item: the tap is dropped and onChoice_
// stays silent, so the window remains open. Otherwise the slot is filled before the listeners run,
// and they find the choice already made.
void uiBlockSelection::choose(const QMBItem& item) {
  uiQuickMenuBar* bar = uiQuickMenuBar::instance().get();
  if (!bar || QMSelection::selectedSlot() == -1) return;
  bar->SetSelectedSlot(item);
  onChoice_.invoke();
}

gw::GameObject* uiBlockSelection::NewComponent(const gw::TemplateRef& tmpl, gw::Transform* container) {
  if (!tmpl || !container) {
    gw::logError("The catalogue window lacks an entry template or a container");
    return nullptr;
  }
  gw::GameObject* entry = gw::instantiate(*tmpl, container->position(), container->rotation(), container);
  // The copy is shown even if its template is kept inactive.
  entry->setActive(true);
  // Resets the local scale to one, whatever the instantiation under the container left there.
  entry->transform().setLocalScale(gw::Vec3::one());
  return entry;
}
