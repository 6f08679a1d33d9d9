/*
 * Builds the controls card with a touch page and a desktop page, and shows the one that matches
 * the player's last input. Both pages cover the same area, so showPage switches one on and the
 * other off from the single flag touchUsedLast_. The component sits on the parent's object and not
 * on the card, so hiding the card does not stop update from following the input, and open starts
 * from the current kind. Dismissing stores the preference that buildControlsOverlay reads to
 * decide whether to open at once.
 */
#include "game/content/controls_overlay.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/build_settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/input_kind.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/player/player_controller.h"
#include "game/settings/game_settings.h"

namespace {

constexpr float kWindowWidth = 1240;
constexpr float kLineHeight = 62;
constexpr float kLineSize = 32;
constexpr float kOkWidth = 300;
// The lines appear in this order, one localization key each. windowHeight counts both lists, so an
// added key makes the card taller by itself.
const std::vector<std::string> kTouchLines{"controls_touch_walk",  "controls_touch_look",    "controls_touch_build",
                                           "controls_touch_items", "controls_touch_connect", "controls_touch_pause"};
const std::vector<std::string> kDesktopLines{
    "controls_desktop_walk",    "controls_desktop_look",  "controls_desktop_build", "controls_desktop_items",
    "controls_desktop_connect", "controls_desktop_pause", "controls_desktop_keys"};

// Tall enough for the longer page.
float windowHeight() {
  // Six touch lines against seven desktop lines, so 7 * 62 = 434 is reserved for text whichever
  // page shows. The other terms are the heading above and the OK row below.
  const std::size_t lines = std::max(kTouchLines.size(), kDesktopLines.size());
  return 2 * kMenuPadding + kMenuRowHeight + kMenuRowGap + kLineHeight * static_cast<float>(lines) + kMenuRowGap +
         kMenuRowHeight;
}

gw::GameObject& page(const char* name, gw::Transform& window, const std::vector<std::string>& keys) {
  // Has to match the terms before the lines in windowHeight, or the last line runs into the OK
  // button.
  const float top = kMenuPadding + kMenuRowHeight + kMenuRowGap;
  gw::GameObject& lines = gw::createWidget(name, &window, gw::RectLayout::stretch());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const gw::RectLayout line{{0, 1},
                              {1, 1},
                              {0, 1},
                              {kMenuPadding, -top - kLineHeight * static_cast<float>(i)},
                              {-2 * kMenuPadding, kLineHeight}};
    localizedLabelWidget("Line", lines.transform(), line, kLineSize, keys[i]).setAlignment(gw::TextAnchor::MiddleLeft);
  }
  return lines;
}

// Only a build that gives a real help link offers it; the card is the help otherwise.
void addHelpLinkButton(gw::GameObject& window) {
  const gw::RectLayout corner{{1, 0}, {1, 0}, {1, 0}, {-kMenuPadding, kMenuPadding}, {kOkWidth, kMenuRowHeight}};
  menuButton("ControlsOverlayHelpLink", window.transform(), corner, "controls_help_link").onClick().addListener([] {
    // The player is looked up at the click, not when the button is built, and without one the
    // click does nothing.
    if (PlayerController* player = PlayerController::instance().get()) player->OpenUrl();
  });
}

}  // namespace

void ControlsOverlay::open() {
  if (card) card->setActive(true);
  showPage();
}

void ControlsOverlay::dismiss() {
  if (card) card->setActive(false);
  // Stored on every dismissal, also when the card was reopened after the first run.
  GameSettings::setControlsSeen(true);
}

bool ControlsOverlay::isOpen() const { return card && card->activeSelf(); }

void ControlsOverlay::update() {
  // A frame without a verdict leaves the page as it is, and a repeated one changes nothing. After
  // desktop use, the first touch frame gives true against a stored false and swaps the pages;
  // further touch frames match and are skipped.
  if (const std::optional<bool> touch = input_kind::touchThisFrame(); touch && *touch != touchUsedLast_) {
    touchUsedLast_ = *touch;
    showPage();
  }
}

void ControlsOverlay::showPage() {
  if (touchPage) touchPage->setActive(touchUsedLast_);
  if (desktopPage) desktopPage->setActive(!touchUsedLast_);
}

ControlsOverlay& buildControlsOverlay(gw::Transform& parent) {
  gw::GameObject& window = menuWindow("ControlsOverlay", parent, {kWindowWidth, windowHeight()}, true);
  menuHeading(window, kWindowWidth, "controls_title");
  auto* overlay = parent.gameObject().addComponent<ControlsOverlay>();
  // The card and pages have to be assigned before open is called below, as it skips references
  // that are empty.
  overlay->card = &window;
  overlay->touchPage = &page("TouchControls", window.transform(), kTouchLines);
  overlay->desktopPage = &page("DesktopControls", window.transform(), kDesktopLines);
  const gw::RectLayout ok{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kMenuPadding}, {kOkWidth, kMenuRowHeight}};
  gw::Button& okButton = menuButton("ControlsOverlayOk", window.transform(), ok, "controls_ok");
  okButton.onClick().addListener(overlay, &ControlsOverlay::dismiss);
  standOverTheGame(window, okButton);
  if (gw::BuildSettings::hasHelpLink()) addHelpLinkButton(window);
  // Open from the scene's first frame on, so nothing of the first frame goes past it.
  if (!GameSettings::controlsSeen()) overlay->open();
  return *overlay;
}
