#include "engine/ui/ui_system.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/virtual_input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/pointer_router.h"
#include "engine/ui/detail/widget_tree.h"
#include "engine/ui/input_field.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_writer.h"

namespace gw {
namespace {

struct EditBinding {
  KeyCode key;
  EditKey edit;
  bool repeats;
};
// Under the live window the rest of the interface and the view are darkened, not hidden.
constexpr Color32 kDimUnderWindow{0, 0, 0, 110};

// The position in this table is also the index into editKeyRepeats_, which is sized from it.
constexpr EditBinding kEditKeys[] = {
    {KeyCode::Backspace, EditKey::Backspace, true}, {KeyCode::Delete, EditKey::Delete, true},
    {KeyCode::LeftArrow, EditKey::Left, true},      {KeyCode::RightArrow, EditKey::Right, true},
    {KeyCode::Home, EditKey::Home, false},          {KeyCode::End, EditKey::End, false},
    {KeyCode::Return, EditKey::Submit, false},      {KeyCode::KeypadEnter, EditKey::Submit, false},
};

}  // namespace

UiSystem::UiSystem()
    : router_(std::make_unique<detail::PointerRouter>(
          [this](Vec2 point, int pointerId) { return raycast(point, pointerId); })),
      editKeyRepeats_(std::size(kEditKeys)),
      atlas_(std::make_shared<GlyphAtlas>()) {}

// Defined here because the header only forward-declares PointerRouter, and unique_ptr needs the
// full type to delete it.
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::find() {
  World* world = World::tryCurrent();
  return world ? world->findSystem<UiSystem>() : nullptr;
}

UiSystem& UiSystem::install(World& world) {
  if (UiSystem* existing = world.findSystem<UiSystem>()) return *existing;
  auto owned = std::make_unique<UiSystem>();
  UiSystem& ui = *owned;
  world.addSystem(std::move(owned));
  if (InputSystem* input = world.findSystem<InputSystem>()) {
    input->setUi(&ui, &ui);
    ui.routedByInput_ = true;
  }
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (GameObject* root : scene->rootObjects()) {
      for (Canvas* canvas : root->getComponentsInChildren<Canvas>())
        if (canvas->isActiveAndEnabled()) {
          canvas->fitScreen(ui.screenSize_);
          ui.addCanvas(*canvas);
        }
      for (ModalWindow* window : root->getComponentsInChildren<ModalWindow>())
        if (window->isActiveAndEnabled()) ui.openWindow(*window);
    }
  return ui;
}

void UiSystem::setScreenSize(Vec2 size) {
  // Written as a negated test so that NaN, which fails every comparison, is rejected too.
  if (!(size.x >= 1 && size.y >= 1)) {
    logWarning("UI screen size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " ignored");
    return;
  }
  screenSize_ = size;
  for (const Ref<Canvas>& canvas : canvases_)
    if (canvas) canvas->fitScreen(size);
}

void UiSystem::addCanvas(Canvas& canvas) {
  // A canvas already listed keeps its place, so adding it twice does not draw it twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // Empties out dead Refs on the same pass.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvasesInOrder() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& canvas : canvases_)
    if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas.get());
  // Stable, so canvases with equal sorting order stay in the order they were enabled and the later
  // one ends up on top.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

// ---- the window stack ----

std::vector<ModalWindow*> UiSystem::openWindows() const {
  std::vector<ModalWindow*> open;
  for (const Ref<ModalWindow>& window : windows_)
    if (window) open.push_back(window.get());
  return open;
}

ModalWindow* UiSystem::topWindow() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

bool UiSystem::windowClosedThisFrame() const { return windowClosedFrame_ == Time::frameCount(); }

void UiSystem::openWindow(ModalWindow& window) {
  std::erase_if(windows_, [&](const Ref<ModalWindow>& w) { return !w || w.get() == &window; });
  windows_.emplace_back(&window);
  // Whatever a finger or the mouse held outside the new window lets go, as if lifted.
  router_->cancelOutside(window.gameObject());
  holdForTopWindow();
}

void UiSystem::closeWindow(ModalWindow& window) {
  std::erase_if(windows_, [&](const Ref<ModalWindow>& w) { return !w || w.get() == &window; });
  if (ModalWindow* top = topWindow()) router_->cancelOutside(top->gameObject());
  holdForTopWindow();
}

void UiSystem::holdForTopWindow() {
  ModalWindow* top = topWindow();
  if (!top) {
    windowHold_.reset();
    windowPointer_.reset();
    return;
  }
  windowHold_ = Input::holdGameInput(top->closingNames());
  if (!windowPointer_.held()) windowPointer_ = Input::requestPointer();
}

// Once a frame, after the virtual input advanced: the top window's keys close it, as its close
// button would, and nothing else of the frame sees them open another.
void UiSystem::closeTopWindowOnItsKeys() {
  ModalWindow* top = topWindow();
  if (!top) return;
  for (const std::string& name : top->closingNames())
    if (VirtualInput::buttonDown(name)) {
      windowClosedFrame_ = Time::frameCount();
      top->close();
      return;
    }
}

GameObject* UiSystem::raycast(Vec2 screenPoint, int pointerId) const {
  if (ModalWindow* top = topWindow()) return detail::hitTestWidgetTree(top->gameObject(), screenPoint, pointerId);
  const std::vector<Canvas*> canvases = rootCanvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = detail::hitTestWidgetTree((*it)->gameObject(), screenPoint, pointerId)) return hit;
  return nullptr;
}

// ---- input ----

void UiSystem::beginFrame() {
  InputSystem* input = InputSystem::current();
  if (input && !routedByInput_) routePointers(input->raw());
  sendKeyboardToFocusedField();
  closeTopWindowOnItsKeys();
}

void UiSystem::routePointers(RawInputState& raw) {
  const std::span<const PointerEvent> events = raw.pointerEvents();
  for (const PointerEvent& event : std::vector<PointerEvent>(events.begin(), events.end())) {
    // Under an open window a press anywhere is the interface's: it reaches no world behind it.
    if (event.type == PointerEventType::Down && (topWindow() || raycast(event.position, event.pointerId)))
      raw.claimPointer(event.pointerId);
    routePointer(event);
  }
  claimPresses(raw);
}

// Every mouse button, not only the one that points: a right click on a panel is no "Remove".
void UiSystem::claimPresses(RawInputState& raw) {
  if (!raw.mousePointsAtUi()) return;
  for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    const bool onWidget = button == MouseButton::Left ? raw.pointerClaimed(kMousePointerId)
                                                      : topWindow() || raycast(raw.mousePosition(), kMousePointerId);
    if (raw.mouseButton(button).down() && onWidget) raw.claimMouseButton(button);
  }
}

WidgetLookup UiSystem::locateWidget(std::string_view name) const {
  World* world = World::tryCurrent();
  if (!world) return {};
  WidgetLookup found;
  for (Scene* scene : {&world->activeScene(), &world->persistentScene()})
    for (GameObject* root : scene->rootObjects())
      for (RectTransform* rect : root->getComponentsInChildren<RectTransform>(true)) {
        if (rect->gameObject().name() != name) continue;
        if (!rect->gameObject().activeInHierarchy()) {
          found.result = WidgetLookup::Result::Hidden;
          continue;
        }
        const Rect bounds = rect->screenBounds();
        WidgetLookup shown{
            WidgetLookup::Result::Shown, {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2}, {}};
        if (ModalWindow* top = topWindow(); top && !rect->transform().isChildOf(top->transform())) {
          shown.result = WidgetLookup::Result::Covered;
          shown.coveringWindow = top->gameObject().name();
        }
        return shown;
      }
  return found;
}

// A press anywhere but on the focused field ends its edit before the press is routed.
void UiSystem::routePointer(const PointerEvent& event) {
  if (InputField* field = focused_.get(); field && event.type == PointerEventType::Down) {
    GameObject* hit = raycast(event.position, event.pointerId);
    // A hit inside the field's own subtree keeps the edit; hitting nothing counts as outside.
    if (!hit || !hit->transform().isChildOf(field->transform())) field->deactivate();
  }
  router_->handle(event);
}

// After the frame's text. Deleting and moving keys repeat while held; the others act once.
void UiSystem::sendKeyboardToFocusedField() {
  InputSystem* input = InputSystem::current();
  if (!input) return;
  const RawInputState& raw = input->raw();
  if (InputField* field = focused_.get(); field && !raw.typedText().empty()) field->typeText(raw.typedText());
  for (std::size_t i = 0; i < std::size(kEditKeys); ++i) {
    const EditBinding& b = kEditKeys[i];
    const ButtonTracker& key = raw.key(b.key);
    // The repeat state is stepped even when no field has focus, so it keeps following the key. A
    // single frame may yield several presses.
    const int times = b.repeats ? editKeyRepeats_[i].step(key, Time::unscaledDeltaTime()) : key.down() ? 1 : 0;
    // Focus is read again for each press, because an earlier one may have ended the edit.
    for (int n = 0; n < times; ++n)
      if (InputField* field = focused_.get()) field->pressKey(b.edit);
  }
}

void UiSystem::takeKeyboard(InputField& field) {
  InputField* previous = focused_.get();
  // Set before the previous field is deactivated, so a releaseKeyboard call from that field finds
  // a different owner and leaves the new focus alone.
  focused_ = &field;
  if (previous && previous != &field) previous->deactivate();
}

void UiSystem::releaseKeyboard(InputField& field) {
  if (focused_.get() == &field) focused_ = nullptr;
}

// ---- output ----

void UiSystem::drawAll() {
  drawList_.clear();
  drawList_.screenSize = screenSize_;
  UiMeshWriter writer(drawList_, atlas_);
  ModalWindow* top = topWindow();
  GameObject* live = top ? &top->gameObject() : nullptr;
  for (Canvas* canvas : rootCanvasesInOrder()) detail::drawWidgetTree(canvas->gameObject(), writer, live);
  // The live window last, over every canvas, whichever canvas it belongs to.
  if (live) {
    writer.fillScreen(kDimUnderWindow);
    detail::drawWidgetTree(*live, writer);
  }
}

// A frame that needs more glyphs than the atlas has room for starts the atlas over and draws again,
// so no stale glyph is ever referenced; if even a fresh atlas is too small, the glyphs that do not
// fit are left out.
const UiDrawList& UiSystem::buildDrawList() {
  drawAll();
  if (atlas_->overflowed()) {
    atlas_->clear();
    drawAll();
    if (atlas_->overflowed() && !atlasFullReported_) logWarning("UI glyph atlas is full; some text is not drawn");
    // Once set it stays set, so the warning is logged at most once per system even if later frames
    // overflow again.
    atlasFullReported_ = atlasFullReported_ || atlas_->overflowed();
  }
  return drawList_;
}

}  // namespace gw
