/*
 * Creates an object, then adds its components in a fixed order.
 */
#include "engine/ui/widget_factory.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace gw {

GameObject& createWidget(std::string name, Transform* parent, const RectLayout& layout) {
  GameObject& object = *GameObject::create(std::move(name), parent);
  object.addComponent<RectTransform>()->setLayout(layout);
  return object;
}

Canvas& createCanvas(std::string name) {
  GameObject& object = *GameObject::create(std::move(name));
  // Added before the Canvas, so the Canvas joins an object that already has its rectangle.
  object.addComponent<RectTransform>();
  return *object.addComponent<Canvas>();
}

}  // namespace gw
