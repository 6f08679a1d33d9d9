#pragma once
// Faults a player would see in a laid-out interface, found by walking the live widget tree (active
// objects only) of every root canvas of a world's scenes:
//   - two interactive widgets (buttons, toggles, sliders, input fields, on-screen controls, other
//     pointer targets) overlapping, so a touch meant for one may land on the other;
//   - a text wider or taller than its box (an input field's text may be longer: its box clips it and
//     scrolls it, so its caret must stay inside the box instead);
//   - a widget reaching past the screen's edge;
//   - an interactive widget over the middle of the view, where the crosshair and the build
//     preview are;
//   - a panel laid over the game (named in the rules: it takes no touches, the game goes on
//     under it) hiding the middle of the view or a control beneath it.
// Widgets are taken as far as they show: a RectMask above one cuts it to the mask's rectangle.
// The look pad is the ground the other controls stand on, so it counts as none of them. With a
// window open, only the window's own widgets count for overlaps among themselves: the game under
// it is out of reach while it is open.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/on_screen_control.h"
#include "engine/ui/on_screen_touch_pad.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace gw::test {

struct LiveWidget {
  GameObject* object = nullptr;
  Rect bounds;  // on the screen, in pixels, as far as its masks show it
  bool interactive = false;
  std::string path;  // names from the canvas down
};

struct LayoutRules {
  Vec2 screen;
  // The open window's object name; empty while none is open.
  std::string window;
  // The square kept clear at the view's centre, as a share of the screen's shorter side.
  float centreShare = 0.4f;
  // Objects of panels laid over the game: they and the controls they hold count as one, which
  // must leave the middle of the view and every other control in sight.
  std::vector<std::string> overPanels;
};

namespace layout_detail {

// Half a pixel of slack: edges that meet, or rounding in the transforms, are no fault.
constexpr float kSlack = 0.5f;

inline bool isInteractive(const GameObject& object) {
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    if (!c->isActiveAndEnabled() || dynamic_cast<const OnScreenTouchPad*>(c)) continue;
    if (dynamic_cast<const Selectable*>(c) || dynamic_cast<const OnScreenControl*>(c) ||
        dynamic_cast<const IPointerDownHandler*>(c) || dynamic_cast<const IPointerClickHandler*>(c) ||
        dynamic_cast<const IDragHandler*>(c))
      return true;
  }
  return false;
}

inline std::string pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name() + "/" + path;
  return path;
}

inline bool overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > kSlack &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > kSlack;
}

inline bool inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The part of the widget's rectangle its masks leave in sight; empty when they hide it all.
inline Rect shownBounds(const RectTransform& rect) {
  Rect shown = rect.screenBounds();
  for (const Transform* up = rect.gameObject().transform().parent(); up; up = up->parent()) {
    if (!up->gameObject().getComponent<RectMask>()) continue;
    const Rect mask = up->gameObject().getComponent<RectTransform>()->screenBounds();
    const Vec2 min{std::max(shown.xMin(), mask.xMin()), std::max(shown.yMin(), mask.yMin())};
    const Vec2 max{std::min(shown.xMax(), mask.xMax()), std::min(shown.yMax(), mask.yMax())};
    shown = Rect::fromMinMax(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
  }
  return shown;
}

// The field whose clipping box scrolls this text, if it is such a field's text.
inline const InputField* scrollingField(const GameObject& text) {
  const Transform* box = text.transform().parent();
  if (!box || !box->gameObject().getComponent<RectMask>()) return nullptr;
  return box->gameObject().getComponent<InputField>();
}

// Where the field's caret stands on the screen, across its text's rectangle.
inline float caretScreenX(Text& text, const InputField& field) {
  const RectTransform& rect = *text.gameObject().getComponent<RectTransform>();
  const Rect local = rect.rect(), screen = rect.screenBounds();
  const float share =
      local.width > 0 ? (text.layout().caretPen(field.caretPosition()).x - local.xMin()) / local.width : 0;
  return screen.xMin() + share * screen.width;
}

inline std::string textFault(Text& text, const InputField* field) {
  std::ostringstream out;
  if (field) {
    const Rect box = text.gameObject().transform().parent()->gameObject().getComponent<RectTransform>()->screenBounds();
    const float caret = caretScreenX(text, *field);
    if (caret >= box.xMin() - kSlack && caret <= box.xMax() + kSlack) return "";
    out << "caret of \"" << text.text() << "\" at x " << caret << " out of its box";
    return out.str();
  }
  const Vec2 box = text.gameObject().getComponent<RectTransform>()->size();
  const TextLayout& layout = text.layout();
  if (layout.width > box.x + kSlack)
    out << "text \"" << text.text() << "\" " << layout.width << " wide in a box of " << box.x;
  else if (layout.height > box.y + kSlack)
    out << "text \"" << text.text() << "\" " << layout.height << " tall in a box of " << box.y;
  return out.str();
}

inline bool isBelow(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* up = &object.transform(); up; up = up->parent())
    if (&up->gameObject() == &ancestor) return true;
  return false;
}

inline bool related(const LiveWidget& a, const LiveWidget& b) {
  return isBelow(*a.object, *b.object) || isBelow(*b.object, *a.object);
}

inline const GameObject* findWindow(const std::vector<LiveWidget>& widgets, const std::string& name) {
  for (const LiveWidget& w : widgets)
    if (w.object->name() == name) return w.object;
  return nullptr;
}

}  // namespace layout_detail

// "HUD/PlayerControls/Use [x 1200, y 40, 220 x 220]"
inline std::string describe(const LiveWidget& widget) {
  std::ostringstream out;
  out << widget.path << " [x " << widget.bounds.x << ", y " << widget.bounds.y << ", " << widget.bounds.width << " x "
      << widget.bounds.height << "]";
  return out.str();
}

// Every active widget of the active and the persistent scene's root canvases.
inline std::vector<LiveWidget> liveWidgets(World& world) {
  std::vector<LiveWidget> widgets;
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (GameObject* root : scene->rootObjects()) {
      if (!root->activeInHierarchy() || !root->getComponent<Canvas>()) continue;
      for (RectTransform* rect : root->getComponentsInChildren<RectTransform>()) {
        GameObject& object = rect->gameObject();
        if (&object == root) continue;
        widgets.push_back({&object, layout_detail::shownBounds(*rect), layout_detail::isInteractive(object),
                           layout_detail::pathOf(object)});
      }
    }
  return widgets;
}

inline std::vector<std::string> layoutFaults(World& world, const LayoutRules& rules) {
  using namespace layout_detail;
  std::vector<std::string> faults;
  const std::vector<LiveWidget> widgets = liveWidgets(world);
  const Rect screen{0, 0, rules.screen.x, rules.screen.y};
  const float clearSide = std::min(rules.screen.x, rules.screen.y) * rules.centreShare;
  const Rect centre{(rules.screen.x - clearSide) / 2, (rules.screen.y - clearSide) / 2, clearSide, clearSide};
  const GameObject* window = rules.window.empty() ? nullptr : findWindow(widgets, rules.window);
  if (!rules.window.empty() && !window) faults.push_back("the window " + rules.window + " is not open");
  const auto inWindow = [&](const LiveWidget& w) { return window && isBelow(*w.object, *window); };

  for (const LiveWidget& w : widgets) {
    // A field's text may be scrolled out of its whole rectangle and still show at the caret.
    if (Text* text = w.object->getComponent<Text>(); text && text->isActiveAndEnabled() && !text->text().empty())
      if (const std::string fault = textFault(*text, scrollingField(*w.object)); !fault.empty())
        faults.push_back(fault + ": " + describe(w));
    if (w.bounds.width <= 0 || w.bounds.height <= 0) continue;
    if (!inside(w.bounds, screen)) faults.push_back("off the screen: " + describe(w));
    if (w.interactive && !inWindow(w) && overlap(w.bounds, centre))
      faults.push_back("over the view's centre: " + describe(w));
  }
  for (const LiveWidget& panel : widgets) {
    const auto& names = rules.overPanels;
    if (window || std::find(names.begin(), names.end(), panel.object->name()) == names.end()) continue;
    if (overlap(panel.bounds, centre)) faults.push_back("over the view's centre: " + describe(panel));
    for (const LiveWidget& w : widgets)
      if (w.interactive && !related(w, panel) && overlap(w.bounds, panel.bounds))
        faults.push_back("hiding a control: " + describe(panel) + " over " + describe(w));
  }
  for (std::size_t i = 0; i < widgets.size(); ++i)
    for (std::size_t j = i + 1; j < widgets.size(); ++j) {
      const LiveWidget &a = widgets[i], &b = widgets[j];
      if (!a.interactive || !b.interactive || related(a, b)) continue;
      if (window && !(inWindow(a) && inWindow(b))) continue;
      if (overlap(a.bounds, b.bounds)) faults.push_back("overlapping: " + describe(a) + " and " + describe(b));
    }
  return faults;
}

}  // namespace gw::test
