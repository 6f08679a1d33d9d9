#pragma once
// The save and load window as scene content: built hidden under a canvas that holds its whole
// 1920x1080 reference on every screen, shown by the interface manager; beside it, the notice
// "DataFolderNotice" that tells the player when nothing can be kept. Widgets carry names
// input scripts can click: "PickUpButton", "SaveNameField", "SaveButton", "CloseButton",
// "StatusText", "ScrollUpButton", "ScrollDownButton", per listed save NAME a row "NAME" with
// "Load NAME", "Delete NAME" and "Restore NAME", and while its delete is asked "Confirm delete
// NAME" and "Cancel delete NAME"; per deleted save a row "Deleted NAME" with "Restore deleted NAME".
#include "engine/scene/object.h"

namespace gw {
class GameObject;
class Transform;
}  // namespace gw
class uiSaveLoad;
class uiStorageNotice;

struct SaveLoadPanel {
  gw::Ref<gw::GameObject> window;  // for UIManager::SaveLoadWindow
  gw::Ref<uiSaveLoad> ui;
  gw::Ref<uiStorageNotice> notice;
};

SaveLoadPanel buildSaveLoadWindow(gw::Transform& canvas);
