#include "game/content/save_load_panel.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/content/field_scroll.h"
#include "game/content/panel_parts.h"
#include "game/persistence/save_files.h"
#include "game/persistence/ui_save_load.h"
#include "game/persistence/ui_storage_notice.h"

namespace {

using gw::GameObject;
using gw::RectLayout;
using gw::Vec2;

constexpr Vec2 kWindowSize{1240, 940};
constexpr float kRowHeight = 100;
constexpr float kRowWidth = 1040;
constexpr int kScrollRows = 3;
// A row: its picture, its name from kNameStart, then its buttons, over which the delete question
// lies, kQuestionWidth wide, kRowMargin from the row's end; the name ends where the question
// begins.
constexpr float kNameStart = 170;
constexpr float kRowMargin = 10;
constexpr float kQuestionWidth = 600;
constexpr float kTextSize = 40;
constexpr float kTitleSize = 50;
constexpr float kRowButtonTextSize = 32;
constexpr float kStatusSize = 34;
constexpr gw::Color kStatusColor{1.0f, 0.86f, 0.45f, 1};
constexpr gw::Color kNoticeColor{0.45f, 0.12f, 0.1f, 0.92f};
constexpr gw::Color kQuestionColor{0.42f, 0.16f, 0.14f, 0.97f};
constexpr gw::Color kDeletedRowColor{0.05f, 0.06f, 0.08f, 0.7f};
constexpr gw::Color kDeletedNameColor{0.62f, 0.64f, 0.68f, 1};

// Placed by its centre relative to an anchor point of the parent.
constexpr auto centredAt = &RectLayout::centredAt;

// A button whose caption is the text of `key` in the current language.
gw::Button& captionedButton(gw::Transform& parent, const char* name, const char* key, const RectLayout& layout,
                            float fontSize = kTextSize) {
  // The button goes on the face and the caption is its child, stretched over it, so the whole face
  // is the touch area.
  gw::Image& face = imageWidget(name, parent, layout, kEntryColor);
  localizedLabelWidget("Caption", face.transform(), RectLayout::stretch(), fontSize, key);
  return *face.gameObject().addComponent<gw::Button>();
}

// A button showing a symbol, the same in every language.
gw::Button& symbolButton(gw::Transform& parent, const char* name, const char* symbol, const RectLayout& layout) {
  gw::Image& face = imageWidget(name, parent, layout, kEntryColor);
  labelWidget("Caption", face.transform(), RectLayout::stretch(), kTextSize, symbol);
  return *face.gameObject().addComponent<gw::Button>();
}

// A save without a picture: a dim frame with a cross through it.
std::shared_ptr<const gw::Sprite> noPictureSprite() {
  constexpr int kWidth = 64, kHeight = 36, kBorder = 2;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t{kWidth} * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool border = x < kBorder || y < kBorder || x >= kWidth - kBorder || y >= kHeight - kBorder;
      // Scales the column to a row, so the diagonal runs corner to corner although the picture is
      // not square: x = 0 gives row 0, x = 32 gives 18 and x = 63 gives 35.
      const int alongDiagonal = x * kHeight / kWidth;
      // The second test mirrors the row, which draws the other diagonal. A tolerance of one row on
      // either side makes each line three pixels high and leaves no breaks between columns.
      const bool cross = std::abs(alongDiagonal - y) <= 1 || std::abs(alongDiagonal - (kHeight - 1 - y)) <= 1;
      const std::uint8_t shade = border || cross ? 150 : 60;
      // Four bytes per pixel, opaque, with blue raised by 10 for a cool grey. The sum is an int,
      // so it needs the cast to be allowed in the braces; 150 + 10 still fits a byte.
      rgba.insert(rgba.end(), {shade, shade, static_cast<std::uint8_t>(shade + 10), 255});
    }
  return gw::Sprite::create("NoPicture", kWidth, kHeight, std::move(rgba));
}

// Placed by its right edge's middle, `x` from the parent's right edge.
RectLayout fromRight(float x, float width) { return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {x, 0}, {width, 76}}; }

void rowFrame(GameObject& root, gw::Color color) {
  root.addComponent<gw::RectTransform>()->setLayout(
      {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kRowWidth, kRowHeight - 10}});
  root.addComponent<gw::Image>()->setColor(color);
}

// A long name wraps and shrinks rather than run under the row's buttons.
gw::Text& rowName(GameObject& root, float width) {
  gw::Text& name =
      labelWidget("Name", root.transform(), {{0, 0}, {0, 1}, {0, 0.5f}, {kNameStart, 0}, {width, 0}}, kTextSize);
  name.setStyle({.fontSize = kTextSize, .alignment = gw::TextAnchor::MiddleLeft, .minFontSize = 20});
  return name;
}

void rowPicture(GameObject& root) {
  imageWidget("Picture", root.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {144, 81}}, gw::Color::white());
}

// Over the row's buttons while a delete is asked: "Delete?", then yes and no.
void deleteQuestion(gw::Transform& row) {
  gw::Image& strip = imageWidget("DeleteQuestion", row, fromRight(-kRowMargin, kQuestionWidth), kQuestionColor);
  strip.gameObject().setActive(false);
  localizedLabelWidget("Question", strip.transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {230, 76}}, kTextSize,
                       "save_delete_ask");
  captionedButton(strip.transform(), "Yes", "save_yes", fromRight(-195, 170), kRowButtonTextSize);
  captionedButton(strip.transform(), "No", "save_no", fromRight(-10, 170), kRowButtonTextSize);
}

// One list row: child 0 the name, children 1..3 the load, delete and restore buttons, child 4
// the save's picture, child 5 the delete question.
void buildRow(GameObject& root) {
  rowFrame(root, kPanelColor);
  rowName(root, kRowWidth - kRowMargin - kQuestionWidth - kNameStart);
  // Room for the longest of the three languages' words.
  captionedButton(root.transform(), "Load", "save_load", fromRight(-220, 190), kRowButtonTextSize);
  captionedButton(root.transform(), "Delete", "save_delete", fromRight(-10, 200), kRowButtonTextSize);
  captionedButton(root.transform(), "Restore", "save_undo", fromRight(-420, 170), kRowButtonTextSize);
  rowPicture(root);
  deleteQuestion(root.transform());
}

// A deleted save's row, dimmer: child 0 the name, child 1 the restore button, child 2 the picture.
void buildDeletedRow(GameObject& root) {
  rowFrame(root, kDeletedRowColor);
  rowName(root, 600).setColor(kDeletedNameColor);
  captionedButton(root.transform(), "Restore", "save_restore", fromRight(-10, 240), kRowButtonTextSize);
  rowPicture(root);
}

gw::InputField& nameField(gw::Transform& window) {
  gw::Image& box = imageWidget("SaveNameField", window, centredAt({0.5f, 1}, {0, -170}, {620, 90}), kEntryColor);
  auto* field = box.gameObject().addComponent<gw::InputField>();
  // As long as a name may be; one whose bytes go past it is refused with the reason.
  field->setCharacterLimit(save_files::kMaxNameBytes);
  gw::Text& text = labelWidget("Text", box.transform(), insetLayout(16), kTextSize);
  text.setAlignment(gw::TextAnchor::MiddleLeft);
  field->setTextComponent(&text);
  addFieldScroll(*field, text);  // a name may be far longer than the box
  gw::Text& hint = localizedLabelWidget("Placeholder", box.transform(), insetLayout(16), kTextSize, "save_name_hint");
  hint.setAlignment(gw::TextAnchor::MiddleLeft);
  hint.setColor({0.6f, 0.63f, 0.68f, 1});
  field->setPlaceholder(&hint);
  return *field;
}

// At the top of the screen, below the HUD's top buttons; tapping it puts it away.
uiStorageNotice& storageNotice(gw::Transform& canvas) {
  gw::Image& box = imageWidget("DataFolderNotice", canvas, centredAt({0.5f, 1}, {0, -190}, {1100, 120}), kNoticeColor);
  auto* notice = box.gameObject().addComponent<uiStorageNotice>();
  notice->message = &labelWidget("Message", box.transform(), insetLayout(16), kStatusSize);
  notice->message->setStyle({.fontSize = kStatusSize, .alignment = gw::TextAnchor::MiddleCenter, .minFontSize = 22});
  box.gameObject().addComponent<gw::Button>()->onClick().addListener(notice, &uiStorageNotice::Dismiss);
  return *notice;
}

}  // namespace

SaveLoadPanel buildSaveLoadWindow(gw::Transform& canvas) {
  // Before the window, so that an open window covers it.
  uiStorageNotice& notice = storageNotice(canvas);
  GameObject& window =
      imageWidget("SaveLoadWindow", canvas, centredAt({0.5f, 0.5f}, {0, 0}, kWindowSize), kPanelColor).gameObject();
  window.setActive(false);  // its component first wakes, and reads the list, when it is shown
  auto* ui = window.addComponent<uiSaveLoad>();
  gw::Transform& at = window.transform();

  localizedLabelWidget("Title", at, centredAt({0.5f, 1}, {0, -60}, {900, 80}), kTitleSize, "save_title");
  gw::Button& close = symbolButton(at, "CloseButton", "✕", centredAt({1, 1}, {-60, -60}, {90, 90}));
  close.onClick().addListener(&window, [&window] { window.setActive(false); });
  window.addComponent<gw::ModalWindow>()->setCloseButton(&close);

  captionedButton(at, "PickUpButton", "save_pick_up", centredAt({0, 1}, {155, -170}, {230, 90}))
      .onClick()
      .addListener(ui, &uiSaveLoad::PrepareToSave);
  ui->savename = &nameField(at);
  captionedButton(at, "SaveButton", "save_save", centredAt({1, 1}, {-155, -170}, {230, 90}))
      .onClick()
      .addListener(ui, &uiSaveLoad::Save);
  // Between the name row and the list: a long message wraps, and shrinks to keep inside.
  ui->status = &labelWidget("StatusText", at, centredAt({0.5f, 1}, {0, -262}, {1140, 90}), kStatusSize);
  ui->status->setStyle({.fontSize = kStatusSize, .alignment = gw::TextAnchor::MiddleCenter, .minFontSize = 22});
  ui->status->setColor(kStatusColor);

  // The rows below the status line, clipped to the window.
  GameObject& list =
      gw::createWidget("SaveList", &at, {{0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {-50, -310}, {kRowWidth, -340}});
  list.addComponent<gw::RectMask>();
  ui->loadListContainer = &list;
  ui->loadTemplate = std::make_shared<const gw::Template>("SaveRow", buildRow);
  ui->deletedTemplate = std::make_shared<const gw::Template>("DeletedSaveRow", buildDeletedRow);
  ui->noPicture = noPictureSprite();
  symbolButton(at, "ScrollUpButton", "▲", centredAt({1, 1}, {-70, -360}, {90, 90})).onClick().addListener(ui, [ui] {
    ui->ScrollList(-kScrollRows);
  });
  symbolButton(at, "ScrollDownButton", "▼", centredAt({1, 0}, {-70, 80}, {90, 90})).onClick().addListener(ui, [ui] {
    ui->ScrollList(kScrollRows);
  });
  return {&window, ui, &notice};
}
