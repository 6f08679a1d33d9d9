// One-call creation of widget objects for content and tests: an object with a RectTransform laid
// out by a RectLayout, and a canvas root. The caller adds the widget components it needs.
#pragma once

#include <string>

#include "engine/ui/rect_transform.h"

namespace gw {

class Canvas;
class GameObject;
class Transform;

// A new active object under `parent` (a root when null) with a RectTransform set to `layout`.
GameObject& createWidget(std::string name, Transform* parent, const RectLayout& layout = {});
// A new root object with a RectTransform and a Canvas.
Canvas& createCanvas(std::string name = "Canvas");

}  // namespace gw
