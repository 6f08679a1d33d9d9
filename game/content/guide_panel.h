#pragma once
// The guide's hint panel on the sandbox's HUD: at the top, under the row of the pause, saves, ad
// and help buttons and clear of the view's middle, the controls at the sides and the seat's
// controls. It lets touches through to the look pad beneath; only its Skip and End buttons take
// them.
namespace gw {
class Canvas;
}
class uiGuide;

uiGuide& buildGuidePanel(gw::Canvas& hud);
