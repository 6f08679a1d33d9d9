#pragma once
// Pieces the menus are built from (main menu, pause menu, settings, controls help): a centred
// window, a column of rows inside it, buttons and toggles whose captions come from the
// localization table, and the drawn minus and plus of a value stepper. Sizes are canvas units
// of a canvas that holds its whole reference on every screen (at least 1920x1080 units at the
// normal interface scale).
#include <string>

#include "engine/math/vec2.h"
#include "engine/ui/rect_transform.h"

namespace gw {
class Button;
class Canvas;
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace gw

inline constexpr float kMenuRowHeight = 84;
inline constexpr float kMenuRowGap = 14;
inline constexpr float kMenuPadding = 28;
inline constexpr float kMenuFontSize = 38;

// A root canvas that holds its whole reference on every screen, drawn above the scene's other
// canvases.
gw::Canvas& menuCanvas(const std::string& name, int sortingOrder);
// A window of `size` centred on its parent, hidden until shown when `hidden`.
gw::GameObject& menuWindow(const std::string& name, gw::Transform& parent, gw::Vec2 size, bool hidden);
// A window that stands over the game while it is shown (gw::ModalWindow): "Pause" and "Back"
// close it the way `closeButton` does.
void standOverTheGame(gw::GameObject& window, gw::Button& closeButton);
// Row `row` (0 at the top) of a column `width` wide whose left edge is `left` units from the
// window's left edge, below a heading row.
gw::RectLayout menuRow(int row, float left, float width);
// The height of a window holding `rows` rows below its heading.
float menuWindowHeight(int rows);
// The window's heading, centred in the row above row 0.
gw::Text& menuHeading(gw::GameObject& window, float windowWidth, const std::string& key,
                      float fontSize = kMenuFontSize);
gw::Button& menuButton(const std::string& name, gw::Transform& parent, const gw::RectLayout& layout,
                       const std::string& labelKey);
// A box with a check mark, its caption to the right.
gw::Toggle& menuToggle(const std::string& name, gw::Transform& parent, const gw::RectLayout& layout,
                       const std::string& labelKey);
// A square button showing a minus (plus when `more`), drawn, so it needs no text.
gw::Button& stepButton(const std::string& name, gw::Transform& parent, const gw::RectLayout& layout, bool more);
