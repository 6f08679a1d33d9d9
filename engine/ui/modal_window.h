// ModalWindow: put on a window's root widget; while the window is shown it stands over
// everything opened before it. The windows shown form a stack (UiSystem), and only the top one is
// live: pointers reach only its widgets (a press anywhere else belongs to no widget and to no
// world either), the game's virtual input reads only the names it lets through, the cursor is
// free, and everything under it is drawn dimmed. "Back" (Escape, the gamepad's B) and the
// window's closing names close the top window the way its close button does; a window opened
// from another replaces it (the other hides) or stacks above it (the other stays, unlive).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {

class Button;

struct ModalWindowDef {
  // Virtual names that also close the window while it is on top (its own toggle key, say);
  // they act while it is open, so the key that opened it closes it.
  std::vector<std::string> closingNames;
  // False for a window that only its own controls may close.
  bool closesOnBack = true;
};

class ModalWindow final : public Component {
 public:
  static constexpr std::string_view kBackButton = "Back";

  explicit ModalWindow(ModalWindowDef def = {}) : def_(std::move(def)) {}

  // Closing clicks this button (its listeners do what closing means: resume the game, go back a
  // page), and does nothing while the button is hidden (an ad before its end); a window without
  // one is hidden.
  void setCloseButton(Button* button);
  void close();
  void addClosingName(std::string name) { def_.closingNames.push_back(std::move(name)); }
  // The virtual names that close it on top: its own, and "Back" unless it must be finished. The
  // game reads only these while it is live.
  std::vector<std::string> closingNames() const;

  // Whether a window may open now: none is open and none closed this frame (so the key that
  // closed one does not open another, or the same one again).
  static bool mayOpen();
  // Whether any window is open (what lies under it waits).
  static bool anyOpen();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  ModalWindowDef def_;
  Ref<Button> closeButton_;
};

}  // namespace gw
