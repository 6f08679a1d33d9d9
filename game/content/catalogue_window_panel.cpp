/*
 * Assembles the catalogue window, the templates for its entries and the button that opens it.
 * buildCatalogueWindowPanel creates the window inactive, stacks two headings and two grids in it
 * with a running top offset, and hands the grids and templates to the uiBlockSelection on the
 * window. The open button and its uiCatalogueToggle sit on the canvas outside the window, so
 * hiding the window does not hide them. The size constants and the running offset describe the
 * same stack and have to change together.
 */
#include "game/content/catalogue_window_panel.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/panel_parts.h"
#include "game/content/quick_bar_panel.h"
#include "game/tools/ui_block_selection.h"
#include "game/tools/ui_catalogue_toggle.h"
#include "game/tools/ui_grid_layout.h"

namespace {

using gw::RectLayout;
using gw::Vec2;

constexpr Vec2 kBlockCell{112, 128};
constexpr Vec2 kToolCell{112, 112};
constexpr Vec2 kCellSpacing{10, 10};
constexpr int kColumns = 9;
constexpr int kBlockRows = 3;
constexpr float kPadding = 16;
constexpr float kHeadingHeight = 44;
// Nine columns have eight gaps between them: 9 * 112 + 8 * 10 = 1088. Tool cells are as wide as
// block cells, so this one width serves both grids.
constexpr float kGridWidth = kColumns * kBlockCell.x + (kColumns - 1) * kCellSpacing.x;
constexpr float kBlockGridHeight = kBlockRows * kBlockCell.y + (kBlockRows - 1) * kCellSpacing.y;
// The height adds up what buildCatalogueWindowPanel stacks: 16 + 2 * (44 + 10) + 404 + 16 + 112 +
// 16 = 672; the width is 1088 + 32 = 1120. A section added there needs its share here, or it runs
// past the lower edge.
constexpr Vec2 kWindowSize{kGridWidth + 2 * kPadding, kPadding + 2 * (kHeadingHeight + kCellSpacing.y) +
                                                          kBlockGridHeight + kPadding + kToolCell.y + kPadding};
// Raised so that its lower edge clears the quick menu bar.
constexpr float kWindowRaise = 90;
constexpr float kOpenButtonSide = kQuickBarSize.y;

// The whole entry takes taps; its parts only show.
gw::GameObject& entryRoot(gw::GameObject& root, Vec2 size) {
  root.addComponent<gw::RectTransform>()->setLayout({{0, 1}, {0, 1}, {0, 1}, {0, 0}, size});
  root.addComponent<gw::Image>()->setColor(kEntryColor);
  root.addComponent<gw::Button>();
  return root;
}

gw::Image& entryIcon(gw::GameObject& entry, const RectLayout& layout) {
  gw::Image& icon = imageWidget("Icon", entry.transform(), layout, gw::Color::white());
  icon.setRaycastTarget(false);
  return icon;
}

// Covers the whole entry and carries a Button of its own, apart from the one on the entry root, so
// a locked entry can answer a tap differently. From the top of a 128 high cell the padlock takes
// 10 to 54, the caption 58 to 84 and the progress text 88 to 114.
void buildLockOverlay(gw::GameObject& entry) {
  gw::Image& shade = imageWidget("Lock", entry.transform(), RectLayout::stretch(), {0.02f, 0.03f, 0.05f, 0.93f});
  gw::GameObject& lock = shade.gameObject();
  lock.addComponent<gw::Button>();
  imageWidget("Padlock", lock.transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {44, 44}}, gw::Color::white(),
              lockSprite())
      .setRaycastTarget(false);
  localizedLabelWidget("Caption", lock.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 44}, {0, 26}}, 18,
                       "catalogue_unlock");
  labelWidget("Progress", lock.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {0, 26}}, 18);
}

// The order of creation gives the child indices promised in the header: icon 0, name 1, lock 2. A
// new part belongs after these, or those indices shift.
void buildBlockEntry(gw::GameObject& root) {
  gw::GameObject& entry = entryRoot(root, kBlockCell);
  // The icon ends 92 below the top edge and the name begins at 94, so a larger icon would run into
  // the text.
  entryIcon(entry, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -8}, {84, 84}});
  labelWidget("Name", entry.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 30}}, 19);
  buildLockOverlay(entry);
}

void buildToolEntry(gw::GameObject& root) {
  gw::GameObject& entry = entryRoot(root, kToolCell);
  entryIcon(entry, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -6}, {70, 70}});
  labelWidget("Name", entry.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 30}}, 19);
}

// Offsets count upwards from the top left anchor, so a distance down from the window's top edge is
// passed as a positive `top` and negated here.
gw::Transform& grid(gw::GameObject& window, const char* name, float top, Vec2 cell, float height) {
  gw::GameObject& container =
      gw::createWidget(name, &window.transform(), {{0, 1}, {0, 1}, {0, 1}, {kPadding, -top}, {kGridWidth, height}});
  auto* layout = container.addComponent<uiGridLayout>();
  layout->cellSize = cell;
  layout->spacing = kCellSpacing;
  layout->columns = kColumns;
  return container.transform();
}

void heading(gw::GameObject& window, const char* name, const char* key, float top) {
  localizedLabelWidget(name, window.transform(),
                       {{0, 1}, {0, 1}, {0, 1}, {kPadding, -top}, {kGridWidth, kHeadingHeight}}, 30, key)
      .setAlignment(gw::TextAnchor::MiddleLeft);
}

gw::Button& closeButton(gw::GameObject& window) {
  gw::Image& back = imageWidget("Close", window.transform(), {{1, 1}, {1, 1}, {1, 1}, {-8, -8}, {56, 56}}, kEntryColor);
  labelWidget("Cross", back.transform(), RectLayout::stretch(), 34, "\u00d7");
  return *back.gameObject().addComponent<gw::Button>();
}

gw::Button& openButton(gw::Transform& canvas) {
  // The layout places the button by its centre, so half the bar, the gap and half the button's own
  // width add up to put its left edge one gap beyond the bar.
  const float x = kQuickBarSize.x / 2 + kQuickSlotGap + kOpenButtonSide / 2;
  gw::Image& back = imageWidget(
      "CatalogueButton", canvas,
      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, kQuickBarBottom}, {kOpenButtonSide, kOpenButtonSide}}, kPanelColor);
  imageWidget("Icon", back.transform(), insetLayout(30), kLabelColor, catalogueSprite()).setRaycastTarget(false);
  return *back.gameObject().addComponent<gw::Button>();
}

}  // namespace

gw::TemplateRef makeBlockEntryTemplate() { return std::make_shared<const gw::Template>("BlockEntry", buildBlockEntry); }

gw::TemplateRef makeToolEntryTemplate() { return std::make_shared<const gw::Template>("ToolEntry", buildToolEntry); }

CatalogueWindowPanel buildCatalogueWindowPanel(gw::Transform& canvas) {
  CatalogueWindowPanel panel;
  gw::GameObject& window = gw::createWidget("CatalogueWindow", &canvas,
                                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kWindowRaise}, kWindowSize});
  window.setActive(false);  // hidden until opened; showing it rebuilds the lists
  window.addComponent<gw::Image>()->setColor(kPanelColor);

  // Runs through 16 for the block heading, 70 for the block grid, 490 for the tool heading and 544
  // for the tool grid, which ends at 656 and leaves the bottom padding of 16.
  float top = kPadding;
  heading(window, "Blocks", "catalogue_blocks", top);
  top += kHeadingHeight + kCellSpacing.y;
  panel.blockcontainer = &grid(window, "Blocks list", top, kBlockCell, kBlockGridHeight);
  top += kBlockGridHeight + kPadding;
  heading(window, "Tools", "catalogue_tools", top);
  top += kHeadingHeight + kCellSpacing.y;
  panel.toolcontainer = &grid(window, "Tools list", top, kToolCell, kToolCell.y);
  panel.closeButton = &closeButton(window);
  window.addComponent<gw::ModalWindow>()->setCloseButton(panel.closeButton);

  // Filled in while the window is still inactive, so the templates and containers are in place
  // before the first showing rebuilds the lists.
  panel.catalogue = window.addComponent<uiBlockSelection>();
  panel.catalogue->blocktemplate = makeBlockEntryTemplate();
  panel.catalogue->tooltemplate = makeToolEntryTemplate();
  panel.catalogue->blockcontainer = panel.blockcontainer;
  panel.catalogue->toolcontainer = panel.toolcontainer;
  panel.catalogue->deselect = emptySprite();
  panel.window = &window;

  panel.openButton = &openButton(canvas);
  panel.toggle = panel.openButton->gameObject().addComponent<uiCatalogueToggle>();
  panel.toggle->window = &window;
  // The listener outlives this function, so it captures a copy of the pointer and not the local
  // `panel`. Closing goes through the toggle, as it is the toggle that holds the window.
  uiCatalogueToggle* toggle = panel.toggle;
  panel.closeButton->onClick().addListener(toggle, [toggle] { toggle->setOpen(false); });
  return panel;
}
