#pragma once
// What every prototype scene shows on screen: a short legend of its keys and a "Menu" button;
// the button and Escape load the scene at build index 0.
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace gw {
class Canvas;
}

class MenuReturn : public gw::Component {
 public:
  static constexpr int kMenuBuildIndex = 0;
  static void backToMenu();

 protected:
  void update() override;
};

namespace prototype_hud {

inline constexpr const char* kMenuButtonName = "Menu";
// The legend panel hangs from the top-left corner; the menu button from the top-right one.
gw::Canvas& addHud(const std::string& title, const std::vector<std::string>& keys);

}  // namespace prototype_hud
