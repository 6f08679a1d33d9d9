#include "game/persistence/ui_storage_notice.h"

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/text.h"
#include "game/persistence/save_load.h"
#include "game/persistence/save_messages.h"

void uiStorageNotice::start() {
  const SaveLoad* store = SaveLoad::instence().get();
  if (!store || !store->keepsNothing()) {
    gameObject().setActive(false);
    return;
  }
  if (message) message->setText(save_messages::text(save_messages::kNothingKept));
  gw::logInfo("told the player that nothing will be kept");
}

// Its time runs only while the player can see it: a window over it (the first run's controls
// card) holds it back.
void uiStorageNotice::update() {
  if (gw::ModalWindow::anyOpen()) return;
  shownFor_ += gw::Time::deltaTime();
  if (shownFor_ >= kShownFor) Dismiss();
}

void uiStorageNotice::Dismiss() { gameObject().setActive(false); }
