#include "game/content/guide_panel.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/menu_widgets.h"
#include "game/content/panel_parts.h"
#include "game/guide/ui_guide.h"
#include "game/localization/ui_localization.h"

namespace {

using gw::RectLayout;

// Canvas units of the HUD. The top row of buttons ends 125 units below the top edge and, at the
// largest interface scale on a 16:9 screen, the view's clear middle begins 295 below it.
constexpr float kTop = 135;
constexpr gw::Vec2 kSize{1000, 140};
constexpr float kPadding = 14;
constexpr gw::Vec2 kButtonSize{200, 54};
constexpr float kButtonColumn = kButtonSize.x + 2 * kPadding;
constexpr float kProgressHeight = 28;
constexpr gw::Color kPanelFill{0.08f, 0.1f, 0.13f, 0.82f};

constexpr auto at = &RectLayout::centredAt;

// Inside the panel, `left` .. `right` units in from its sides and `top` .. `bottom` from its
// top and bottom edges.
RectLayout inset(float left, float right, float top, float bottom) {
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, (bottom - top) / 2}, {-(left + right), -(top + bottom)}};
}

// Its text is the guide's to fill, through the localization component `Label`.
template <class Label>
Label& label(const char* name, gw::Transform& panel, const RectLayout& layout, float size) {
  gw::Text& text = labelWidget(name, panel, layout, size);
  text.setAlignment(gw::TextAnchor::MiddleLeft);
  text.setWrap(true);
  text.setMinFontSize(16);
  return *text.gameObject().addComponent<Label>();
}

gw::Button& button(const char* name, gw::Transform& panel, gw::Vec2 anchor, gw::Vec2 offset, const char* key) {
  gw::Button& made = menuButton(name, panel, at(anchor, offset, kButtonSize), key);
  gw::Text* caption = made.gameObject().getComponentInChildren<gw::Text>();
  caption->setFontSize(28);
  caption->setMinFontSize(16);
  return made;
}

}  // namespace

uiGuide& buildGuidePanel(gw::Canvas& hud) {
  gw::GameObject& holder =
      gw::createWidget("Guide", &hud.transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kTop}, kSize});
  gw::Image& back = imageWidget("GuidePanel", holder.transform(), RectLayout::stretch(), kPanelFill);
  back.setRaycastTarget(false);  // the look pad beneath keeps its touches
  gw::Transform& panel = back.transform();
  auto* guide = holder.addComponent<uiGuide>();
  guide->panel = &back.gameObject();

  auto& progress = label<UILocalizationKeys>(
      "GuideProgress", panel, inset(kPadding, kButtonColumn, kPadding / 2, kSize.y - kProgressHeight - kPadding / 2),
      24);
  progress.gameObject().getComponent<gw::Text>()->setColor(kHighlightColor);
  progress.Key = "{0}";
  progress.Keys = {"guide_step"};
  guide->progress = &progress;
  auto& hint = label<UILocalization>("GuideHint", panel,
                                     inset(kPadding, kButtonColumn, kProgressHeight + kPadding / 2, kPadding / 2), 28);
  hint.Key = guideHintKey(GuideStep::TakeCube, false);
  guide->hint = &hint;

  const float buttonX = -kPadding - kButtonSize.x / 2;
  const float buttonY = kPadding + kButtonSize.y / 2;
  gw::Button& skip = button("GuideSkip", panel, {1, 1}, {buttonX, -buttonY}, "guide_skip");
  skip.onClick().addListener(guide, &uiGuide::Skip);
  guide->skipButton = &skip.gameObject();
  gw::Button& end = button("GuideEnd", panel, {1, 0}, {buttonX, buttonY}, "guide_end");
  end.onClick().addListener(guide, &uiGuide::End);
  guide->endLabel = end.gameObject().getComponentInChildren<UILocalization>();
  return *guide;
}
