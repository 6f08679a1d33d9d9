// The save and load window through the pointer and the keyboard, as a player uses it: picking
// up, naming and saving, the list kept in the preference "saves" (and the folder standing in
// when the preference is missing or damaged), loading, deleting and restoring from a row, and
// what the window says when something goes wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/platform/atomic_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/content/save_load_panel.h"
#include "game/localization/localization_service.h"
#include "game/persistence/save_files.h"
#include "game/persistence/save_messages.h"
#include "game/persistence/ui_save_load.h"
#include "tests/game/persistence/save_window_fixture.h"
#include "tests/game/support/mechanism_ui.h"
#include "tests/game/support/panel_driver.h"

namespace gw::test {
namespace {

// Runs its action once, in its first update.
class CallOnUpdate : public Component {
 public:
  // May be left empty, in which case the update does nothing.
  std::function<void()> action;
  void update() override {
    // The exchange empties the member before the action is called, so a later update, or one
    // reached from within the action, does not run it again.
    if (action) std::exchange(action, nullptr)();
  }
};

TEST_F(SaveWindowTest, ATypedNameIsSavedTrimmedWithUnderscoresAndShownWithSpaces) {
  pickUpTwoCubes();
  LogCapture log;
  // The outer spaces are cut and the inner one becomes an underscore in the file name, the row's
  // name and the preference; the label and the status turn it back into a space.
  typeName("  my car  ");
  click("SaveButton");
  EXPECT_TRUE(std::filesystem::exists(saveFile("my_car"))) << status();
  EXPECT_TRUE(log.contains("save:my_car"));
  EXPECT_EQ(rows(), std::vector<std::string>{"my_car"});
  EXPECT_EQ(rowLabel("my_car"), "my car");
  EXPECT_EQ(Preferences::getString("saves"), "my_car");
  EXPECT_EQ(status(), "Saved my car.") << "the save's name as the list shows it";
  // A successful save empties the field and lets the construction go, while a refused or failed
  // one keeps the text for another try.
  EXPECT_EQ(widget("SaveNameField").getComponent<InputField>()->text(), "");
  EXPECT_FALSE(store->holdsConstruction());
}

TEST_F(SaveWindowTest, SavingAgainUnderANameReplacesItAndListsItOnce) {
  pickUpTwoCubes();
  typeName("my car");
  click("SaveButton");
  ASSERT_TRUE(std::filesystem::exists(saveFile("my_car"))) << status();
  // The same construction, picked up again where it was left, saved under the same name.
  show();
  click("PickUpButton");
  ASSERT_TRUE(store->holdsConstruction()) << status();
  typeName("my car");
  click("SaveButton");
  // The backup is the first version, so its presence proves that the second save was written over
  // the first and not refused.
  EXPECT_TRUE(store->hasBackup("my_car")) << status();
  EXPECT_EQ(rows(), std::vector<std::string>{"my_car"});
  EXPECT_EQ(Preferences::getString("saves"), "my_car");
}

TEST_F(SaveWindowTest, NamesThatCannotBeSavesAreRefusedAndKeepTheTypedText) {
  pickUpTwoCubes();
  // Only a part of each message is compared. Both slashes are told of by "/", and " .. " is
  // answered with ".." in quotes, so the spaces are cut before the name is judged.
  const struct {
    const char* typed;
    const char* told;
  } cases[] = {{"   ", "Type a name"}, {"a/b", "/"},       {"a\\b", "/"},    {"a,b", "comma"},
               {".", "\".\""},         {" .. ", "\"..\""}, {"снова/да", "/"}};
  for (const auto& c : cases) {
    InputField& field = *widget("SaveNameField").getComponent<InputField>();
    // A refused name stays in the field, so it is cleared before the next one is typed.
    field.setText("");
    typeName(c.typed);
    click("SaveButton");
    EXPECT_NE(status().find(c.told), std::string::npos) << c.typed << ": " << status();
    EXPECT_EQ(field.text(), c.typed);
    EXPECT_TRUE(rows().empty()) << c.typed;
    EXPECT_TRUE(store->holdsConstruction());
  }
  // The folder itself is missing, so a name is refused before anything is created on disk.
  EXPECT_FALSE(std::filesystem::exists(SaveLoad::savesDirectory())) << "nothing was written";
}

TEST_F(SaveWindowTest, AFailedWriteIsShownAndTheTypedNameStays) {
  writeSave("car", kOneCube);
  pickUpTwoCubes();
  // The hook is asked at each named step of the write and returns an errno, or 0 to let the step
  // pass. Failing the rename stops the write at the point where the new file would take the old
  // one's place. The fixture's TearDown removes the hook, which would otherwise fail later tests'
  // writes.
  detail::setAtomicWriteFault([](std::string_view step) { return step == "rename" ? EROFS : 0; });
  typeName("car");
  click("SaveButton");
  EXPECT_NE(status().find("previous save is unchanged"), std::string::npos) << status();
  EXPECT_EQ(widget("SaveNameField").getComponent<InputField>()->text(), "car");
  EXPECT_EQ(readSave("car"), kOneCube);
}

// The reading's bounds, made small here so that two cubes go over them as 170,000 blocks would.
TEST_F(SaveWindowTest, ASaveOverTheReadingsBoundsIsRefusedShownAndLoggedAndThePreviousStays) {
  writeSave("car", kOneCube);
  pickUpTwoCubes();
  // Each case sets one bound and leaves the others at their defaults. kOneCube is 51 bytes long,
  // so a file with two cubes is over that size; and two cubes with their group and the outer
  // object are at least 4 objects, over the bound of 3.
  const struct {
    const char* bound;
    save_files::Bounds bounds;
    const char* logged;
  } cases[] = {{"size", {.fileBytes = std::string_view(kOneCube).size()}, " bytes, more than the 51 a save may have"},
               {"records", {.records = 3}, " objects, far more than any construction (at most 3)"}};
  // Typed once for all the saves below: a refusal keeps the text, so each round only has to click
  // again.
  typeName("car");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bound);
    store->bounds = c.bounds;
    LogCapture log;
    click("SaveButton");
    EXPECT_TRUE(log.contains("save refused: " + saveFile("car").string() + " would have "));
    EXPECT_TRUE(log.contains(std::string(c.logged) + "; the previous save is unchanged"));
    EXPECT_EQ(status(), "Could not write car: The file is too large to be a save. The previous save is unchanged.");
    EXPECT_EQ(readSave("car"), kOneCube);
    EXPECT_FALSE(store->hasBackup("car"));
    EXPECT_TRUE(store->holdsConstruction());
  }
  // Back to the default bounds. The same click now succeeds with the name and the construction
  // kept from the refusals, and the old save becomes the backup.
  store->bounds = {};
  click("SaveButton");
  EXPECT_EQ(status(), "Saved car.") << "the construction stayed held for a save within the bounds";
  EXPECT_TRUE(store->hasBackup("car"));
}

TEST_F(SaveWindowTest, TheListFollowsThePreferenceAndARowLoadsItsSave) {
  for (const char* name : {"a", "b", "c"}) writeSave(name, kOneCube);
  Preferences::setString("saves", "a,b,c");
  show();
  EXPECT_EQ(rows(), (std::vector<std::string>{"a", "b", "c"}));
  LogCapture log;
  // A row is named after its save and its buttons after the action and the save, so a path picks
  // out one button of one row.
  click("SaveList/b/Load b");
  EXPECT_TRUE(log.contains("load:b"));
  EXPECT_TRUE(log.contains("Load OK"));
  EXPECT_EQ(status(), "Loaded b.");
}

TEST_F(SaveWindowTest, ADamagedSaveSaysWhatIsWrongInTheWindowAndTheDetailInTheLog) {
  writeSave("broken", R"({"GroupList":[{"gParts":[{"Id":"Spaceship","piId":1}]}]})");
  // The second name has no file. It is listed all the same, because a sound preference decides the
  // rows, and the missing file only shows when it is loaded.
  Preferences::setString("saves", "broken,gone");
  show();
  LogCapture log;
  click("SaveList/broken/Load broken");
  EXPECT_NE(status().find("cannot build"), std::string::npos) << status();
  EXPECT_EQ(status().find("Spaceship"), std::string::npos) << "the file's own words stay in the log: " << status();
  EXPECT_TRUE(log.contains("\"Spaceship\", which this game does not know"));
  click("SaveList/gone/Load gone");
  EXPECT_NE(status().find("no such save"), std::string::npos) << status();
  EXPECT_EQ(rows().size(), 2u) << "a row whose save fails stays";
}

// A load error under a long name: the reason in the player's language, the JSON reader's words
// only in the log, and every line of it inside the status line's box, in the window.
TEST_F(SaveWindowTest, ALoadErrorIsInThePlayersLanguageAndWrapsInsideTheWindow) {
  const std::string name = "Мой_очень_длинный_грузовик_с_прицепом_и_краном";
  // The text breaks off inside an array, so the JSON reader fails and the reason is kNotASave.
  writeSave(name, "{\"GroupList\":[{\"gParts\":[");
  Preferences::setString("saves", name);
  // English comes last, which leaves the shared localization service in the language other tests
  // compare their texts in.
  for (const char* language : {"Russian", "French", "English"}) {
    LocalizationService::Instance()->SetLocalization(language);
    show();
    LogCapture log;
    click("SaveList/" + name + "/Load " + name);
    EXPECT_EQ(status(), save_messages::text(save_messages::kCouldNotLoad, name, save_messages::kNotASave)) << language;
    EXPECT_NE(status().find("Мой очень длинный"), std::string::npos) << "the name as the list shows it";
    EXPECT_TRUE(log.contains("failed to load: " + saveFile(name).string())) << language;
    // In the other languages the English reason must not show through; in English it is the
    // expected text.
    if (std::string_view(language) != "English") {
      EXPECT_EQ(status().find(save_messages::kNotASave.english), std::string::npos) << language << ": " << status();
    }

    Text& line = *widget("StatusText").getComponent<Text>();
    const Rect box = widget("StatusText").getComponent<RectTransform>()->rect();
    const TextLayout& laid = line.layout();
    // Without a second line the checks below would say nothing about wrapping.
    EXPECT_GT(laid.lineCount, 1) << language << ": a message this long takes more than one line";
    EXPECT_LE(laid.height, box.height) << language;
    // The pens are compared with the box in the text's own coordinates, with half a unit of slack
    // for rounding; the window is compared in screen coordinates after that.
    for (const TextLayout::Glyph& g : laid.glyphs) {
      EXPECT_GE(g.pen.x, box.xMin() - 0.5f) << language;
      EXPECT_LE(g.pen.x, box.xMax() + 0.5f) << language;
    }
    const Rect window = panel.window->getComponent<RectTransform>()->screenBounds();
    const Rect shown = widget("StatusText").getComponent<RectTransform>()->screenBounds();
    EXPECT_GE(shown.x, window.x);
    EXPECT_LE(shown.x + shown.width, window.x + window.width);
  }
}

TEST_F(SaveWindowTest, SavesInTheFolderAreListedWhenThePreferenceIsMissingOrDamaged) {
  for (const char* name : {"truck", "boat"}) writeSave(name, kOneCube);
  // Of these three only the backup gives a row. A temporary file of a write and a folder with a
  // save's ending are passed over.
  writeFile(SaveLoad::savesDirectory() / "old.json.bak", kOneCube);
  writeFile(SaveLoad::savesDirectory() / "x.json.tmp-1-2", kOneCube);
  std::filesystem::create_directory(SaveLoad::savesDirectory() / "dir.json");
  ASSERT_FALSE(Preferences::hasKey("saves"));
  show();
  // A backup without its file is a deleted save, listed after the saves.
  EXPECT_EQ(rows(), (std::vector<std::string>{"boat", "truck", "Deleted old"}));
  EXPECT_EQ(Preferences::getString("saves"), "boat,truck") << "the preference is written anew";

  // A number where a string of names belongs counts as damaged, so the folder stands in again.
  Preferences::setInt("saves", 7);
  show();
  EXPECT_EQ(rows(), (std::vector<std::string>{"boat", "truck", "Deleted old"}));

  // One impossible name makes the whole preference unsound. Its good names keep their place at the
  // front, and the folder's other saves follow, hence truck before boat.
  Preferences::setString("saves", "truck,../../etc/passwd");
  show();
  EXPECT_EQ(rows(), (std::vector<std::string>{"truck", "boat", "Deleted old"}));

  // Boat is still in the folder but not in this sound list, so it gets no row. The deleted save is
  // found by its backup and shows either way.
  Preferences::setString("saves", "truck");
  show();
  EXPECT_EQ(rows(), (std::vector<std::string>{"truck", "Deleted old"})) << "a sound preference is the list";
}

TEST_F(SaveWindowTest, DeletingTheOnlySaveEmptiesTheListAndRestoreBringsAVersionBack) {
  writeSave("car", kOneCube);
  Preferences::setString("saves", "car");
  show();
  EXPECT_FALSE(widget("SaveList/car/Restore car").activeSelf()) << "no earlier version yet";
  deleteRow("car");
  EXPECT_EQ(rows(), std::vector<std::string>{"Deleted car"});
  // The fallback "unset" tells a stored empty list from a missing key; a missing key would bring
  // the folder's saves back into the list.
  EXPECT_EQ(Preferences::getString("saves", "unset"), "");
  show();
  EXPECT_EQ(rows(), std::vector<std::string>{"Deleted car"});

  // The preference names car twice while only its backup is on disk. The row is then car's own and
  // not a deleted one, and its Restore is active because of the backup.
  Preferences::setString("saves", "car,car");
  show();
  ASSERT_TRUE(widget("SaveList/car/Restore car").activeSelf());
  click("SaveList/car/Restore car");
  EXPECT_EQ(readSave("car"), kOneCube);
}

// Delete asks on its row, and only Yes deletes; the status line names the save as its row does.
TEST_F(SaveWindowTest, DeleteAsksFirstAndNoKeepsTheSave) {
  writeSave("my_car", kOneCube);
  writeSave("boat", kOneCube);
  Preferences::setString("saves", "my_car,boat");
  show();
  LogCapture log;
  click("SaveList/my_car/Delete my_car");
  EXPECT_TRUE(widget("SaveList/my_car/Delete? my_car").activeInHierarchy());
  // The question takes the place of the row's buttons, so none of them can be clicked until it is
  // answered.
  for (const char* hidden : {"Load my_car", "Delete my_car", "Restore my_car"})
    EXPECT_FALSE(widget("SaveList/my_car/" + std::string(hidden)).activeSelf()) << hidden;
  EXPECT_TRUE(widget("SaveList/boat/Delete boat").activeSelf()) << "only the row asked about changes";
  EXPECT_EQ(status(), save_messages::text(save_messages::kDeleteQuestion, "my_car"));
  EXPECT_NE(status().find("my car"), std::string::npos) << status();
  EXPECT_TRUE(log.contains("delete?:my_car"));
  EXPECT_TRUE(std::filesystem::exists(saveFile("my_car"))) << "asking deletes nothing";

  click("SaveList/my_car/Delete? my_car/Cancel delete my_car");
  EXPECT_TRUE(log.contains("delete cancelled:my_car"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"my_car", "boat"}));
  EXPECT_TRUE(widget("SaveList/my_car/Load my_car").activeSelf());
  EXPECT_FALSE(widget("SaveList/my_car/Delete? my_car").activeSelf());
  EXPECT_EQ(readSave("my_car"), kOneCube);
  // Deleting turns the file into a backup, so a missing backup shows that no deletion was begun.
  EXPECT_FALSE(store->hasBackup("my_car"));

  deleteRow("my_car");
  EXPECT_TRUE(log.contains("delete:my_car"));
  EXPECT_FALSE(std::filesystem::exists(saveFile("my_car")));
  EXPECT_EQ(status(), save_messages::text(save_messages::kDeletedRestorable, "my_car"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"boat", "Deleted my_car"}));
  EXPECT_EQ(widget("SaveList/Deleted my_car/Name").getComponent<Text>()->text(), "my car (deleted)");
  EXPECT_EQ(Preferences::getString("saves"), "boat");

  show();
  EXPECT_FALSE(widget("SaveList/boat/Delete? boat").activeSelf()) << "a question is not asked again on opening";
}

// A deleted save stays on disk as its backup, listed as deleted across a restart of the game
// (a window and a preference read afresh), and Restore brings it back into the list and the folder.
TEST_F(SaveWindowTest, ADeletedSaveIsListedAfterARestartAndRestoreBringsItBack) {
  // Identifier 7 sets this text apart from kOneCube, so reading it back shows that this very
  // version returned.
  const std::string content = R"({"GroupList":[{"gParts":[{"Id":"Cube","piId":7}]}]})";
  writeSave("truck", content);
  Preferences::setString("saves", "truck");
  show();
  deleteRow("truck");
  ASSERT_TRUE(std::filesystem::exists(save_files::backupOf(saveFile("truck"))));

  // The restart: the old window is destroyed, with a step for it to go, the preferences are read
  // again from their file, and a new window is built. What the rows show now can only come from
  // disk.
  panel.window->setActive(false);
  gw::destroy(panel.window.get());
  t.step();
  Preferences::reload();
  panel = buildSaveLoadWindow(panelCanvas(t).transform());
  show();
  EXPECT_EQ(rows(), std::vector<std::string>{"Deleted truck"});

  LogCapture log;
  click("SaveList/Deleted truck/Restore deleted truck");
  EXPECT_TRUE(log.contains("undelete:truck"));
  EXPECT_EQ(readSave("truck"), content);
  EXPECT_FALSE(store->hasBackup("truck")) << "the backup became the save";
  EXPECT_EQ(rows(), std::vector<std::string>{"truck"});
  EXPECT_EQ(status(), save_messages::text(save_messages::kBroughtBack, "truck"));
  EXPECT_EQ(Preferences::getString("saves"), "truck");
  // Read from the file again, since the value just checked could still be only in memory.
  Preferences::reload();
  EXPECT_EQ(Preferences::getString("saves"), "truck") << "kept in the preferences file";
  click("SaveList/truck/Load truck");
  EXPECT_TRUE(log.contains("Load OK"));

  // A new save under a deleted save's name is a save again, its deleted version its backup.
  deleteRow("truck");
  // Picking up shuts the window and opens it again, so the save below goes through a list built
  // anew with the deleted truck in it.
  pickUpTwoCubes();
  typeName("truck");
  click("SaveButton");
  EXPECT_EQ(rows(), std::vector<std::string>{"truck"});
  EXPECT_TRUE(widget("SaveList/truck/Restore truck").activeSelf());
}

// Every caption shows on the frame the window opens, in the language chosen while it was shut.
TEST_F(SaveWindowTest, CaptionsShowOnTheFrameTheWindowOpens) {
  writeSave("car", kOneCube);
  Preferences::setString("saves", "car");
  for (const char* language : {"English", "French"}) {
    LocalizationService::Instance()->SetLocalization(language);
    panel.window->setActive(false);
    t.step();
    // Opened from a frame's update, as the HUD's button and the "Saves" key do, so the frame's
    // starts have already run.
    t.spawn("Opener").addComponent<CallOnUpdate>()->action = [this] { panel.window->setActive(true); };
    t.step();
    for (std::string_view caption : {"Title", "PickUpButton/Caption", "SaveButton/Caption", "SaveNameField/Placeholder",
                                     "SaveList/car/Load car/Caption", "SaveList/car/Delete car/Caption"}) {
      const std::string shown = widget(caption).getComponent<Text>()->text();
      EXPECT_FALSE(shown.empty()) << caption << " in " << language;
      // A caption made of nothing but spaces would pass as not empty, though a player sees
      // nothing.
      EXPECT_NE(shown.find_first_not_of(' '), std::string::npos) << caption;
    }
    // An exact text per language catches a caption kept from the round before.
    EXPECT_EQ(widget("SaveButton/Caption").getComponent<Text>()->text(),
              std::string(language) == "French" ? "Sauver" : "Save");
  }
  // The loop ends in French, and the service is shared, so the language is set back for the tests
  // that follow.
  LocalizationService::Instance()->SetLocalization("English");
}

TEST_F(SaveWindowTest, KeysNAndMPickUpAndDropButNotWhileANameIsTyped) {
  bs_Structure* block = twoCubesInView();
  // N picks up what the player aims at, as the window's button does: the block rises from 0.25 to
  // 1.25 and its group turns kinematic while held. M then lets it go, and the block is no longer
  // grounded.
  finger.key(KeyCode::N);
  ASSERT_TRUE(store->holdsConstruction());
  EXPECT_NEAR(block->transform().position().y, kSpot.y + 1, 1e-3f) << "lifted one unit";
  EXPECT_TRUE(block->group->_rb->isKinematic());
  finger.key(KeyCode::M);
  EXPECT_FALSE(store->holdsConstruction());
  EXPECT_FALSE(block->grounded);

  show();
  // The click gives the field the keyboard, so the same key that picked up above now only types a
  // letter.
  click("SaveNameField");
  finger.key(KeyCode::N);
  EXPECT_FALSE(store->holdsConstruction()) << "an n typed into the name is no key N";
}

TEST_F(SaveWindowTest, UnlinkSetsAConstructionUprightAndLetsItGo) {
  bs_Structure* block = twoCubesInView();
  // A tilt of 30 degrees leaves the block's up at about 0.866 along the world's. The 0.999 asked
  // for below allows less than 3 degrees, so it is met only if the construction was really set
  // upright.
  block->group->transform().rotateAround(block->transform().position(), Vec3::forward(), 30);
  t.step();
  // The aim goes to the middle of the block's tilted top face, 0.25 along its own up, because the
  // world's up would miss that point.
  aimAt(block->transform().position() + block->transform().up() * 0.25f, block->transform().up());
  tap("Unlink");
  EXPECT_FALSE(store->holdsConstruction());
  EXPECT_GT(dot(block->transform().up(), Vec3::up()), 0.999f) << "level";
  EXPECT_FALSE(block->grounded);
  EXPECT_FALSE(block->group->_rb->isKinematic());
}

TEST_F(SaveWindowTest, ALongListScrollsSoThatEveryRowCanBeReached) {
  std::string list;
  // Builds s0 to s11 with a comma before each name but the first. No files are written; the
  // preference alone makes the rows.
  for (int i = 0; i < 12; ++i) list += (i ? ",s" : "s") + std::to_string(i);
  Preferences::setString("saves", list);
  show();
  // In view means the whole height of the row lies inside the list's box, with half a pixel of
  // slack; a row cut at an edge does not count.
  const auto inView = [&](std::string_view row) {
    const Rect shown = widget("SaveList").getComponent<RectTransform>()->screenBounds();
    const Rect r = widget("SaveList/" + std::string(row)).getComponent<RectTransform>()->screenBounds();
    return r.y >= shown.y - 0.5f && r.y + r.height <= shown.y + shown.height + 0.5f;
  };
  EXPECT_TRUE(inView("s0"));
  EXPECT_FALSE(inView("s10"));
  for (int i = 0; i < 3; ++i) click("ScrollDownButton");
  EXPECT_TRUE(inView("s10"));
  EXPECT_FALSE(inView("s0"));
  // There is no file, so the load fails, but its message names the row that got the click, and
  // that is all this checks.
  click("SaveList/s10/Load s10");
  EXPECT_NE(status().find("s10"), std::string::npos) << "a scrolled row is clicked where it shows";
  // Three clicks went down, so nine up are more than the way back and show that the scrolling
  // stops at the first row.
  for (int i = 0; i < 9; ++i) click("ScrollUpButton");
  EXPECT_TRUE(inView("s0")) << "no further up than the first row";
}

// Matched on height against 1920x1080: a small laptop screen and a wide phone show it whole,
// with text no smaller than a phone can be read at.
// A row's name is read beside its buttons: none of them, nor the question a delete asks, lies
// over the name's box, in any language.
TEST_F(SaveWindowTest, ARowsNameStaysClearOfItsButtonsAndOfTheDeleteQuestion) {
  writeSave("car", kOneCube);
  // The backup beside the save makes the row's Restore active, so all three buttons are measured
  // in their places.
  writeFile(SaveLoad::savesDirectory() / "car.json.bak", kOneCube);
  Preferences::setString("saves", "car");
  for (const char* language : {"English", "Russian", "French"}) {
    LocalizationService::Instance()->SetLocalization(language);
    show();
    t.step();
    const Rect name = widget("SaveList/car/Name").getComponent<RectTransform>()->screenBounds();
    // The buttons are to the right of the name: each left edge must be at or past the name's right
    // edge, give or take half a pixel.
    const auto clearOfName = [&](std::string_view path) {
      const Rect other = widget(path).getComponent<RectTransform>()->screenBounds();
      EXPECT_GE(other.x, name.x + name.width - 0.5f) << path << " over the name in " << language;
    };
    for (std::string_view path : {"SaveList/car/Load car", "SaveList/car/Delete car", "SaveList/car/Restore car"})
      clearOfName(path);
    click("SaveList/car/Delete car");
    clearOfName("SaveList/car/Delete? car");
    // Cancelling brings the buttons back in place of the question, as the next language's round
    // needs them.
    click("SaveList/car/Delete? car/Cancel delete car");
  }
  LocalizationService::Instance()->SetLocalization("English");
}

TEST_F(SaveWindowTest, FitsAndReadsOnLandscapeScreens) {
  writeSave("car", kOneCube);
  Preferences::setString("saves", "car");
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}}) {
    UiSystem::find()->setScreenSize(screen);
    show();
    t.step();
    for (std::string_view path : {"", "PickUpButton", "SaveNameField", "SaveButton", "CloseButton", "StatusText",
                                  "SaveList/car", "SaveList/car/Load car", "SaveList/car/Delete car"}) {
      // The empty path stands for the window itself, which has no path below itself to be found
      // by.
      const Rect r = (path.empty() ? *panel.window : widget(path)).getComponent<RectTransform>()->screenBounds();
      EXPECT_GE(r.x, 0) << path << " at " << screen.x;
      EXPECT_GE(r.y, 0) << path << " at " << screen.x;
      EXPECT_LE(r.x + r.width, screen.x) << path << " at " << screen.x;
      EXPECT_LE(r.y + r.height, screen.y) << path << " at " << screen.x;
    }
    // Font sizes are in units of a screen 1080 high. At 720 the scale is two thirds, so a name
    // needs a size of 36 to reach 24 pixels; at 1080 a size of 24 is enough.
    const float scale = screen.y / 1080;
    EXPECT_GE(widget("SaveList/car/Name").getComponent<Text>()->style().fontSize * scale, 24) << screen.x;
  }
  click("CloseButton");
  EXPECT_FALSE(panel.window->activeSelf());
}

}  // namespace
}  // namespace gw::test
