/*
 * Shows every rebindable action with its key and gamepad slots, and lets the player assign a new
 * control to a slot. A click on a cell calls listenFor, which puts the slot id in listening_ and
 * starts a wait in gw::Input; update polls for the caught control and passes it to answer, which
 * rebinds and stores. ControlBindings holds the only lasting state: refresh derives the labels
 * from the stored overrides, so it has to run after each store. An empty listening_ means that no
 * wait is running, and leaving a page or hiding the window ends the wait.
 */
#include "game/content/controls_page.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/localization/localization_service.h"
#include "game/settings/control_bindings.h"

namespace {

using gw::RectLayout;

// `name` is the action as the input bindings know it, with the sign choosing one direction of an
// axis; `labelKey` is the localization key of its caption. A name without default slots still gets
// a row, but no cell in it can be clicked.
struct Action {
  const char* name;
  const char* labelKey;
};

// The order players look for them in: walking, building, the quick bar, the windows, the lift.
constexpr Action kActions[] = {
    {"MoveV+", "action_forward"},      {"MoveV-", "action_backward"},
    {"MoveH-", "action_left"},         {"MoveH+", "action_right"},
    {"Jump", "action_jump"},           {"Use", "action_use"},
    {"Remove", "action_remove"},       {"SwitchRotation", "action_rotate"},
    {"Grab", "action_grab"},           {"Undo", "action_undo"},
    {"Redo", "action_redo"},           {"RedoShift", "action_redo_shift"},
    {"Mirror", "action_mirror"},       {"Copy", "action_copy"},
    {"Slot1", "action_slot1"},         {"Slot2", "action_slot2"},
    {"Slot3", "action_slot3"},         {"Slot4", "action_slot4"},
    {"Slot5", "action_slot5"},         {"Slot6", "action_slot6"},
    {"Catalogue", "action_catalogue"}, {"Saves", "action_saves"},
    {"LiftUp", "action_lift_up"},      {"LiftDown", "action_lift_down"},
    {"Unlink", "action_unlink"},
};

constexpr float kRowHeight = 64;
constexpr float kRowGap = 8;
constexpr float kFontSize = 32;
constexpr float kMinFontSize = 20;
constexpr float kLabelWidth = 480;
constexpr float kCellWidth = 320;
constexpr float kCellGap = 14;
// Leaves room for three cells, each followed by a gap. addRow places as many cells as a Row holds,
// so a further column needs a larger factor here.
constexpr float kWindowWidth = 2 * kMenuPadding + kLabelWidth + 3 * (kCellWidth + kCellGap);
// From here each offset builds on the one before: rows, status line, buttons, then the window's
// height. Changing the rows per page moves all that follows.
constexpr float kRowsTop = kMenuPadding + kMenuRowHeight + kMenuRowGap;
constexpr float kStatusTop = kRowsTop + ControlsPage::kRowsPerPage * (kRowHeight + kRowGap);
constexpr float kButtonsTop = kStatusTop + kRowHeight + kRowGap;
constexpr float kWindowHeight = kButtonsTop + kMenuRowHeight + kMenuPadding;
constexpr float kBottomButtonWidth = 330;
constexpr float kPageNumberWidth = 150;

constexpr gw::Color kCellColor{0.22f, 0.42f, 0.72f, 1};
constexpr gw::Color kListeningColor{0.72f, 0.52f, 0.1f, 1};

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const Action& action : kActions) names.emplace_back(action.name);
  return names;
}

std::string localized(const std::string& key) {
  LocalizationService* service = LocalizationService::Instance();
  return service ? service->GetTextByKey(key) : key;
}

// Unlike localized, this asks whether the key exists first, so a control without a translation
// shows its plain name and not a lookup key.
std::string localizedOr(const std::string& key, std::string fallback) {
  LocalizationService* service = LocalizationService::Instance();
  return service && service->HasKey(key) ? service->GetTextByKey(key) : fallback;
}

// Digit keys lose their prefix, so "Alpha1" reads "1". Names without a rule here are looked up
// under "key_" and fall back to the engine's name.
std::string keyLabel(gw::KeyCode key) {
  const std::string name(gw::keyName(key));
  if (name.starts_with("Alpha")) return name.substr(5);
  // Six letters and one more character, so "Keypad7" becomes "Num 7", while a longer name such as
  // "KeypadEnter" goes on to the translation lookup.
  if (name.starts_with("Keypad") && name.size() == 7) return "Num " + name.substr(6);
  // clang-format off
  switch (key) {
    case gw::KeyCode::UpArrow: return "↑";
    case gw::KeyCode::DownArrow: return "↓";
    case gw::KeyCode::LeftArrow: return "←";
    case gw::KeyCode::RightArrow: return "→";
    default: return localizedOr("key_" + name, name);
  }
  // clang-format on
}

std::string gamepadLabel(gw::GamepadButton button) {
  // clang-format off
  switch (button) {
    case gw::GamepadButton::LeftStick: return "LS";
    case gw::GamepadButton::RightStick: return "RS";
    case gw::GamepadButton::LeftShoulder: return "LB";
    case gw::GamepadButton::RightShoulder: return "RB";
    case gw::GamepadButton::DPadUp: return "D-pad ↑";
    case gw::GamepadButton::DPadDown: return "D-pad ↓";
    case gw::GamepadButton::DPadLeft: return "D-pad ←";
    case gw::GamepadButton::DPadRight: return "D-pad →";
    default: return std::string(gw::gamepadButtonName(button));
  }
  // clang-format on
}

// The visitor needs an overload for each kind of control the variant can hold; a new kind without
// a match does not compile.
std::string controlLabel(const gw::ButtonControl& control) {
  struct Visitor {
    std::string operator()(gw::KeyCode key) const { return keyLabel(key); }
    std::string operator()(gw::MouseButton button) const {
      return localized("mouse_" + std::string(gw::mouseButtonName(button)));
    }
    std::string operator()(gw::GamepadButton button) const { return gamepadLabel(button); }
  };
  return std::visit(Visitor{}, control);
}

// "Ctrl+Z": the left and right modifier keys read as one.
std::string slotLabel(const gw::BindingSlot& slot) {
  if (!slot.control) return "—";
  std::string prefix;
  for (const gw::ButtonControl& modifier : slot.modifiers) {
    std::string name = controlLabel(modifier);
    if (const auto* key = std::get_if<gw::KeyCode>(&modifier)) {
      const std::string keyName(gw::keyName(*key));
      // "LeftControl" and "RightControl" both look up "key_Control". Where that has no
      // translation, the name keeps its side.
      for (const char* side : {"Left", "Right"})
        if (keyName.starts_with(side)) name = localizedOr("key_" + keyName.substr(std::string(side).size()), name);
    }
    // Once both sides share a name, the second is already in the prefix and is dropped, so a slot
    // listing both Ctrl keys reads "Ctrl+Z" and not "Ctrl+Ctrl+Z".
    if (prefix.find(name + "+") == std::string::npos) prefix += name + "+";
  }
  return prefix + controlLabel(*slot.control);
}

RectLayout topLeft(float left, float top, float width, float height) {
  return {{0, 1}, {0, 1}, {0, 1}, {left, -top}, {width, height}};
}

// Long translations shrink from size 32 down to 20 to fit their cell. The label ignores the
// pointer, so a click reaches the button on the image behind it.
gw::Text& shrinkingLabel(const std::string& name, gw::Transform& parent, const RectLayout& layout,
                         const std::string& text) {
  gw::Text& label = labelWidget(name, parent, layout, kFontSize, text);
  label.setMinFontSize(kMinFontSize);
  label.setRaycastTarget(false);
  return label;
}

// Rows of different pages share the same positions, since the index wraps at kRowsPerPage;
// showPage keeps all but one page's rows inactive. The labels stay empty here and are filled by
// refresh.
void addRow(gw::GameObject& window, ControlsPage& page, const Action& action, int index) {
  const float top = kRowsTop + static_cast<float>(index % ControlsPage::kRowsPerPage) * (kRowHeight + kRowGap);
  gw::GameObject& row = gw::createWidget(std::string(action.name) + "Row", &window.transform(),
                                         topLeft(0, top, kWindowWidth, kRowHeight));
  localizedLabelWidget("Caption", row.transform(), topLeft(kMenuPadding, 0, kLabelWidth, kRowHeight), kFontSize,
                       action.labelKey)
      .setAlignment(gw::TextAnchor::MiddleLeft);
  ControlsPage::Row entry{action.name, action.labelKey, &row, {}};
  // The defaults are enough here, as only the ids and devices of the slots are used; the player's
  // own controls are read in refresh.
  const std::vector<gw::BindingSlot> slots = gw::bindingSlots(gw::Input::defaultBindings(), action.name);
  for (std::size_t column = 0; column < entry.cells.size(); ++column) {
    const float left = kMenuPadding + kLabelWidth + static_cast<float>(column) * (kCellWidth + kCellGap);
    const RectLayout layout = topLeft(left, 0, kCellWidth, kRowHeight);
    ControlsPage::Cell& cell = entry.cells[column];
    // Columns before kKeyboardSlots are for keyboard and mouse, and the one at that index is for
    // the gamepad. Column 0 looks for an id ending in ".key1", column 1 for ".key2", the gamepad
    // column for ".pad".
    const bool pad = column == gw::kKeyboardSlots;
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const gw::BindingSlot& s) {
      return (s.device == gw::SlotDevice::Gamepad) == pad &&
             s.id.ends_with(pad ? ".pad" : ".key" + std::to_string(column + 1));
    });
    // A cell without a slot gets no button and keeps an empty slot id, by which refresh knows to
    // leave its text alone.
    if (slot == slots.end()) {
      // A walking direction's controller input is the stick, which stays where it is.
      cell.label =
          &shrinkingLabel("Stick", row.transform(), layout,
                          pad && std::string(action.name).starts_with("Move") ? localized("controls_stick") : "");
      continue;
    }
    cell.slot = slot->id;
    gw::Image& back = imageWidget(slot->id, row.transform(), layout, kCellColor);
    cell.back = &back;
    cell.label = &shrinkingLabel("Label", back.transform(), gw::RectLayout::stretch(), "");
    // The listener holds the page and a copy of the id, not the cell: `entry` is moved into
    // page.rows below, and the slot list ends with this function.
    ControlsPage* owner = &page;
    const std::string id = slot->id;
    back.gameObject().addComponent<gw::Button>()->onClick().addListener(owner, [owner, id] { owner->listenFor(id); });
  }
  page.rows.push_back(std::move(entry));
}

// Previous and next page, the page's number between them, then Reset and Back at the right.
gw::Button& addButtons(gw::GameObject& window, ControlsPage& page) {
  const auto at = [](float left, float width) { return topLeft(left, kButtonsTop, width, kMenuRowHeight); };
  ControlsPage* owner = &page;
  menuButton("ControlsPrevious", window.transform(), at(kMenuPadding, kMenuRowHeight), "controls_previous")
      .onClick()
      .addListener(owner, [owner] { owner->showPage(owner->page() - 1); });
  page.pageNumber = &labelWidget("ControlsPageNumber", window.transform(),
                                 at(kMenuPadding + kMenuRowHeight, kPageNumberWidth), kFontSize);
  menuButton("ControlsNext", window.transform(), at(kMenuPadding + kMenuRowHeight + kPageNumberWidth, kMenuRowHeight),
             "controls_next")
      .onClick()
      .addListener(owner, [owner] { owner->showPage(owner->page() + 1); });
  // Reset and Back are placed from the right edge: Back ends one padding before it, and Reset
  // starts 330 + 14 = 344 to the left of Back.
  const float backLeft = kWindowWidth - kMenuPadding - kBottomButtonWidth;
  menuButton("ControlsReset", window.transform(), at(backLeft - kCellGap - kBottomButtonWidth, kBottomButtonWidth),
             "controls_reset")
      .onClick()
      .addListener(owner, &ControlsPage::resetAll);
  return menuButton("ControlsBack", window.transform(), at(backLeft, kBottomButtonWidth), "menu_back");
}

}  // namespace

int ControlsPage::pageCount() const {
  // Rounds up, so a part-filled last page counts: at 10 rows a page, 25 rows would give (25 + 9) /
  // 10 = 3. The minimum of 1 keeps the clamp range in showPage valid while there are no rows yet.
  return std::max(1, (static_cast<int>(rows.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

// Ends a running wait first, so that no slot waits on a row that is about to be hidden. The
// Previous and Next buttons pass page numbers unchecked and rely on the clamp. page_ counts from
// 0, the text from 1.
void ControlsPage::showPage(int page) {
  stopListening();
  page_ = std::clamp(page, 0, pageCount() - 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].object) rows[i].object->setActive(static_cast<int>(i) / kRowsPerPage == page_);
  if (pageNumber) pageNumber->setText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
}

// Searches the slots with the stored overrides applied, so the modifiers that listenFor reads are
// those in force now.
std::optional<gw::BindingSlot> ControlsPage::slotNamed(const std::string& id) const {
  const gw::BindingOverrides overrides = ControlBindings::stored();
  for (const Row& row : rows)
    for (gw::BindingSlot& slot : gw::bindingSlots(gw::Input::defaultBindings(), row.action, overrides))
      if (slot.id == id) return std::move(slot);
  return std::nullopt;
}

void ControlsPage::listenFor(const std::string& id) {
  const std::optional<gw::BindingSlot> slot = slotNamed(id);
  if (!slot) return;
  // Clicking a second cell during a wait only replaces the id; the refresh below then gives the
  // first cell its label and colour back.
  listening_ = id;
  const bool pad = slot->device == gw::SlotDevice::Gamepad;
  // Copied out because the filter is called after this function has returned.
  const std::vector<gw::ButtonControl> modifiers = slot->modifiers;
  // Escape and B always answer, to cancel; a slot used with Ctrl waits past Ctrl itself.
  gw::Input::listenForControl([pad, modifiers](const gw::ButtonControl& control) {
    if (control == gw::ButtonControl(gw::KeyCode::Escape) || control == gw::ButtonControl(gw::GamepadButton::B))
      return true;
    if (std::find(modifiers.begin(), modifiers.end(), control) != modifiers.end()) return false;
    // A gamepad slot takes gamepad buttons only; a keyboard slot takes keys and mouse buttons
    // alike.
    return pad == std::holds_alternative<gw::GamepadButton>(control);
  });
  setStatus(localized(pad ? "controls_press_button" : "controls_press_key"));
  refresh();
}

void ControlsPage::answer(const gw::ButtonControl& control) {
  // Cleared before any refresh, or the cell would go on showing "…"; the id is kept for the
  // rebind.
  const std::string slot = std::exchange(listening_, std::string());
  // Either control cancels, whichever device the slot belongs to, and nothing is stored. So
  // neither can be assigned from this page.
  if (control == gw::ButtonControl(gw::KeyCode::Escape) || control == gw::ButtonControl(gw::GamepadButton::B)) {
    setStatus("");
    refresh();
    return;
  }
  using Outcome = ControlBindings::Rebinding::Outcome;
  const ControlBindings::Rebinding result =
      ControlBindings::rebind(ControlBindings::stored(), actionNames(), slot, control);
  // Turns the other action's name into its translated caption, or shows the bare name if it is not
  // in kActions.
  const auto otherLabel = [&] {
    for (const Action& action : kActions)
      if (result.other == action.name) return localized(action.labelKey);
    return result.other;
  };
  switch (result.outcome) {
    case Outcome::Bound: setStatus(""); break;
    case Outcome::Swapped: setStatus(localized("controls_swapped") + " " + otherLabel()); break;
    case Outcome::Kept: setStatus(localized("controls_kept")); break;
    case Outcome::Taken: setStatus(localized("controls_taken") + " " + otherLabel()); break;
  }
  // Runs for each outcome, so what rebind returns in `overrides` is written for Kept and Taken
  // too. The refresh has to follow, as it reads the stored bindings back.
  ControlBindings::store(result.overrides);
  refresh();
}

void ControlsPage::resetAll() {
  stopListening();
  // No overrides means the default bindings for every action, not just those on the page in view.
  ControlBindings::store({});
  setStatus(localized("controls_reset_done"));
  refresh();
}

void ControlsPage::refresh() {
  const gw::BindingOverrides overrides = ControlBindings::stored();
  for (Row& row : rows) {
    const std::vector<gw::BindingSlot> slots = gw::bindingSlots(gw::Input::defaultBindings(), row.action, overrides);
    for (Cell& cell : row.cells) {
      // Also keeps a cell without a slot from matching an empty listening_ below and being shown
      // as waiting.
      if (cell.slot.empty()) continue;
      const auto slot =
          std::find_if(slots.begin(), slots.end(), [&](const gw::BindingSlot& s) { return s.id == cell.slot; });
      const bool waiting = cell.slot == listening_;
      if (cell.back) cell.back->setColor(waiting ? kListeningColor : kCellColor);
      if (cell.label) cell.label->setText(waiting ? "…" : slot == slots.end() ? "—" : slotLabel(*slot));
    }
  }
  if (status) status->setText(statusText_);
}

void ControlsPage::setStatus(const std::string& text) {
  statusText_ = text;
  if (status) status->setText(text);
}

void ControlsPage::stopListening() {
  // The wait in gw::Input is shared, so without one of its own the page leaves it alone. This also
  // makes the call harmless from showPage, resetAll and onDisable.
  if (listening_.empty()) return;
  listening_.clear();
  gw::Input::stopListening();
  refresh();
}

// Each showing starts on the first page with no status text and freshly read bindings.
void ControlsPage::onEnable() {
  statusText_.clear();
  showPage(0);
  refresh();
  // The subscription outlasts hiding, so it is made once and not again on each showing. If the
  // service is not there yet, the next showing tries again.
  if (LocalizationService* service = LocalizationService::Instance(); service && !languageSubscription_) {
    gw::Ref<ControlsPage> self(this);
    languageSubscription_ = service->SubscribeChangeLocalization([self] {
      if (self) self->refresh();
    });
  }
}

// Without this a wait would outlive the hidden page and still claim the player's next key press.
void ControlsPage::onDisable() { stopListening(); }

void ControlsPage::onDestroy() {
  if (LocalizationService* service = LocalizationService::Instance(); service && languageSubscription_)
    service->UnsubscribeChangeLocalization(languageSubscription_);
}

void ControlsPage::update() {
  if (listening_.empty()) return;
  // The caught control is asked for before checking whether the wait is still on, so an answer is
  // not mistaken for a lost wait.
  if (const std::optional<gw::ButtonControl> caught = gw::Input::takeListenedControl())
    answer(*caught);
  else if (!gw::Input::listeningForControl())
    stopListening();  // someone else took the wait over
}

ControlsPageWindow buildControlsPage(gw::Transform& parent) {
  gw::GameObject& window = menuWindow("ControlsPage", parent, {kWindowWidth, kWindowHeight}, true);
  menuHeading(window, kWindowWidth, "controls_title");
  auto* page = window.addComponent<ControlsPage>();
  // The index decides both the page and the place on it, so the order of kActions is the order on
  // screen.
  for (std::size_t i = 0; i < std::size(kActions); ++i) addRow(window, *page, kActions[i], static_cast<int>(i));
  page->status = &shrinkingLabel("ControlsStatus", window.transform(),
                                 topLeft(kMenuPadding, kStatusTop, kWindowWidth - 2 * kMenuPadding, kRowHeight), "");
  gw::Button& back = addButtons(window, *page);
  return {&window, &back};
}
