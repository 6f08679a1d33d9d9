/*
 * The brush colour lives in PaintTool: choose() only writes it, and the next update() recolours
 * the well and moves the marks to match.
 */
#include "game/tools/ui_paint_palette.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/core/mode_controller.h"
#include "game/tools/paint_tool.h"

void uiPaintPalette::choose(std::size_t swatch) {
  // An index past the last swatch leaves the brush as it was.
  if (swatch < swatches.size()) PaintTool::brush() = swatches[swatch].color;
}

// Read every frame: a pick changes the brush from the hand, not from here.
void uiPaintPalette::update() {
  gw::GameObject* shown = controls.get();
  const bool painting = ModeController::mode() == PlayerMode::PaintTool;
  // Done before the early return, so that leaving the paint mode still hides the controls.
  if (shown && shown->activeSelf() != painting) shown->setActive(painting);
  if (!painting) return;
  if (gw::Image* image = well.get()) image->setColor(PaintTool::brush().shaded(1, 1));
  for (const Swatch& swatch : swatches)
    if (gw::GameObject* mark = swatch.mark.get(); mark && mark->activeSelf() != (swatch.color == PaintTool::brush()))
      mark->setActive(swatch.color == PaintTool::brush());
}
