/*
 * Keeps the UiSystem's record of open windows in step with this component being enabled or
 * disabled, and answers from that record whether a window is or may be open.
 */
#include "engine/ui/modal_window.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace gw {

void ModalWindow::setCloseButton(Button* button) { closeButton_ = button; }

void ModalWindow::close() {
  if (!closeButton_) {
    gameObject().setActive(false);
    return;
  }
  // Nothing here hides the window; it stays open unless a listener does that.
  if (closeButton_->isActiveAndEnabled()) closeButton_->onClick().invoke();
}

std::vector<std::string> ModalWindow::closingNames() const {
  std::vector<std::string> names = def_.closingNames;
  if (def_.closesOnBack) names.emplace_back(kBackButton);
  return names;
}

bool ModalWindow::mayOpen() {
  const UiSystem* ui = UiSystem::find();
  // Without a UiSystem opening is allowed, and anyOpen() says no.
  return !ui || (!ui->topWindow() && !ui->windowClosedThisFrame());
}

bool ModalWindow::anyOpen() {
  const UiSystem* ui = UiSystem::find();
  return ui && ui->topWindow();
}

void ModalWindow::onEnable() {
  if (UiSystem* ui = UiSystem::find()) ui->openWindow(*this);
}

void ModalWindow::onDisable() {
  if (UiSystem* ui = UiSystem::find()) ui->closeWindow(*this);
}

}  // namespace gw
