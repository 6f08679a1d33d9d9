#pragma once
// What every prototype scene shows on screen: a short legend of its keys and a "Menu" button;
// the button and Escape load the scene at build index 0.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace gw {
class Canvas;
class GameObject;
struct RectLayout;
class Text;
}  // namespace gw

class MenuReturn : public gw::Component {
 public:
  static constexpr int kMenuBuildIndex = 0;
  static void backToMenu();

 protected:
  void update() override;
};

namespace prototype_hud {

inline constexpr const char* kMenuButtonName = "Menu";
// The legend panel hangs from the top-left corner; the menu button from the top-right one. The
// title and the lines are localization keys: every label follows the chosen language.
gw::Canvas& addHud(const std::string& titleKey, const std::vector<std::string>& lineKeys);
// A label that shows the text of `key` in the chosen language; it takes no pointer presses.
gw::Text& addLabel(gw::GameObject& parent, const std::string& name, const std::string& key,
                   const gw::RectLayout& layout, float size);

}  // namespace prototype_hud
