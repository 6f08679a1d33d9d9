/*
 * Polls the history's notice serial every frame and keeps the label active for kShownSeconds after
 * the serial last changed.
 */
#include "game/building/build_notice.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "game/building/build_manager.h"
#include "game/localization/ui_localization.h"

void BuildNotice::update() {
  UILocalization* text = label.get();
  const BuildManager* manager = BuildManager::instance().get();
  if (!text || !manager) return;
  const BuildHistory& history = manager->history;
  // The serial is compared, not the key, so a new serial restarts the count even when the key is
  // the same.
  if (history.noticeSerial() != shownSerial_) {
    shownSerial_ = history.noticeSerial();
    shownFor_ = 0;
    text->Key = history.notice();
    text->gameObject().setActive(true);
    if (!text->IsHasTextObject()) text->InitializeTextObject();
    text->Localize();
    return;
  }
  if (!text->gameObject().activeSelf()) return;
  shownFor_ += gw::Time::deltaTime();
  if (shownFor_ >= kShownSeconds) text->gameObject().setActive(false);
}
