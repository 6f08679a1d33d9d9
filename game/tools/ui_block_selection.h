#pragma once
// The catalogue window: every block and tool of the build manager's catalogues as entries that
// put their item into the quick menu bar's selected slot, with an empty entry first. A reward
// block stays locked behind rewarded videos until the count stored under its record's name
// reaches the record's videoCount. Nothing is kept between rebuilds: each rebuild derives the
// list from the catalogues and the preference store of that moment.
//
// Entry layout, by child position:
//   block entry: button; 0 icon image, 1 short-name text, 2 lock overlay (a button whose
//                child 2 is the progress text)
//   tool entry (and the empty entry): button; 0 icon image, 1 name text
// Entries are named after their records ("BlockCubeEntry", "ToolHammerEntry", "EmptyEntry"), so
// input scripts can tap them by name.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_event.h"
#include "game/building/catalogue_records.h"

namespace gw {
class GameObject;
class Transform;
}  // namespace gw
struct QMBItem;

class uiBlockSelection : public gw::Component {
 public:
  gw::TemplateRef blocktemplate;
  gw::Ref<gw::Transform> blockcontainer;
  gw::TemplateRef tooltemplate;
  gw::Ref<gw::Transform> toolcontainer;
  SpriteRef deselect;

  // Runs each time the window is shown; the advertising manager calls it after a reward. The
  // old entries go at the end of the frame.
  void Rebuild();
  void SetBlock(std::int16_t index);
  void SetTool(std::int16_t index);
  void VideoBlock(gw::GameObject& entry, const bsObjectData& record);
  // Starts a rewarded video for the reward block whose record is named indexItem.
  void VideoSeen(const std::string& indexItem);

  // After a choice landed in a slot: the window's opener closes it.
  gw::UiEvent<>& onChoice() { return onChoice_; }

 protected:
  void onEnable() override { Rebuild(); }

 private:
  void addEmptyEntry();
  void addBlockEntry(const bsObjectData& record, std::int16_t index);
  void addToolEntry(const bsToolData& record, std::int16_t index);
  // A copy of the template in the container, named, tapped through onTap, showing icon.
  gw::GameObject* addEntry(const gw::TemplateRef& tmpl, gw::Transform* container, std::string name, SpriteRef icon,
                           std::function<void()> onTap);
  void choose(const QMBItem& item);
  gw::GameObject* NewComponent(const gw::TemplateRef& tmpl, gw::Transform* container);

  gw::UiEvent<> onChoice_;
};
