#include "engine/ui/ui_system.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/pointer_router.h"
#include "engine/ui/detail/widget_tree.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_mesh_writer.h"

namespace gw {

UiSystem::UiSystem()
    : router_(std::make_unique<detail::PointerRouter>([this](Vec2 point) { return raycast(point); })),
      atlas_(std::make_shared<GlyphAtlas>()) {}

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
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (GameObject* root : scene->rootObjects())
      for (Canvas* canvas : root->getComponentsInChildren<Canvas>())
        if (canvas->isActiveAndEnabled()) {
          canvas->fitScreen(ui.screenSize_);
          ui.addCanvas(*canvas);
        }
  return ui;
}

void UiSystem::setScreenSize(Vec2 size) {
  if (!(size.x >= 1 && size.y >= 1)) {
    logWarning("UI screen size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " ignored");
    return;
  }
  screenSize_ = size;
  for (const Ref<Canvas>& canvas : canvases_)
    if (canvas) canvas->fitScreen(size);
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvasesInOrder() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& canvas : canvases_)
    if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas.get());
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

GameObject* UiSystem::raycast(Vec2 screenPoint) const {
  const std::vector<Canvas*> canvases = rootCanvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = detail::hitTestWidgetTree((*it)->gameObject(), screenPoint)) return hit;
  return nullptr;
}

// ---- input ----

void UiSystem::beginFrame() {
  const std::span<const PointerEvent> events = Input::pointerEvents();
  for (const PointerEvent& event : std::vector<PointerEvent>(events.begin(), events.end())) routePointer(event);
  sendKeyboardToFocusedField();
}

// A press anywhere but on the focused field ends its edit before the press is routed.
void UiSystem::routePointer(const PointerEvent& event) {
  if (InputField* field = focused_.get(); field && event.type == PointerEventType::Down) {
    GameObject* hit = raycast(event.position);
    if (!hit || !hit->transform().isChildOf(field->transform())) field->deactivate();
  }
  router_->handle(event);
}

// Keys read as pressed once per frame, after the frame's text.
void UiSystem::sendKeyboardToFocusedField() {
  static constexpr std::pair<KeyCode, EditKey> kEditKeys[] = {
      {KeyCode::Backspace, EditKey::Backspace}, {KeyCode::Delete, EditKey::Delete},
      {KeyCode::LeftArrow, EditKey::Left},      {KeyCode::RightArrow, EditKey::Right},
      {KeyCode::Home, EditKey::Home},           {KeyCode::End, EditKey::End},
      {KeyCode::Return, EditKey::Submit},       {KeyCode::KeypadEnter, EditKey::Submit},
  };
  if (InputField* field = focused_.get(); field && !Input::typedText().empty()) field->typeText(Input::typedText());
  for (const auto& [key, edit] : kEditKeys)
    if (InputField* field = focused_.get(); field && Input::keyDown(key)) field->pressKey(edit);
}

void UiSystem::takeKeyboard(InputField& field) {
  InputField* previous = focused_.get();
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
  for (Canvas* canvas : rootCanvasesInOrder()) detail::drawWidgetTree(canvas->gameObject(), writer);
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
    atlasFullReported_ = atlasFullReported_ || atlas_->overflowed();
  }
  return drawList_;
}

}  // namespace gw
