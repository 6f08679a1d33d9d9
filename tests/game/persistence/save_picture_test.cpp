// The pictures of saves: what a row shows for a save with a picture beside it, without one (a
// headless save, an older file) and with one that does not read, and the picture following its
// version through replacing, deleting and restoring as the JSON and its backup do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/preferences.h"
#include "engine/render/image.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/persistence/save_files.h"
#include "tests/game/persistence/save_window_fixture.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

PixelImage filled(int width, int height, Rgba8 colour) {
  PixelImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  return image;
}

class SavePictureTest : public SaveWindowTest {
 protected:
  const Sprite* rowPicture(std::string_view row) {
    return widget("SaveList/" + std::string(row) + "/Picture").getComponent<Image>()->sprite().get();
  }
  static void writePicture(std::string_view name, const PixelImage& image) {
    ASSERT_TRUE(writePng(image, SaveLoad::pictureFile(name)));
  }
  static fs::path pictureBackup(std::string_view name) { return save_files::backupOf(SaveLoad::pictureFile(name)); }
};

TEST_F(SavePictureTest, AHeadlessSaveHasNoPictureAndItsRowShowsThePlaceholder) {
  pickUpTwoCubes();
  LogCapture log;
  typeName("car");
  click("SaveButton");
  ASSERT_TRUE(fs::exists(saveFile("car"))) << status();
  EXPECT_FALSE(fs::exists(SaveLoad::pictureFile("car")));
  EXPECT_TRUE(log.contains("no picture for the save car"));
  ASSERT_NE(rowPicture("car"), nullptr);
  EXPECT_EQ(rowPicture("car")->name(), "NoPicture");
}

TEST_F(SavePictureTest, ARowShowsThePictureBesideItsSave) {
  writeSave("car", kOneCube);
  writeSave("old", kOneCube);
  writePicture("car", filled(4, 2, {200, 10, 10, 255}));
  Preferences::setString("saves", "car,old");
  show();
  const Sprite* picture = rowPicture("car");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name(), "Picture car");
  EXPECT_EQ(picture->width(), 4);
  EXPECT_EQ(picture->height(), 2);
  EXPECT_EQ(picture->pixels()[0], 200);
  EXPECT_EQ(rowPicture("old")->name(), "NoPicture") << "an older save without a picture";
}

TEST_F(SavePictureTest, APictureThatDoesNotReadShowsThePlaceholderAndIsLogged) {
  writeSave("car", kOneCube);
  writeFile(SaveLoad::pictureFile("car"), "\x89PNG but not really");
  Preferences::setString("saves", "car");
  LogCapture log;
  show();
  EXPECT_EQ(rowPicture("car")->name(), "NoPicture");
  EXPECT_TRUE(log.contains("car.png")) << "the log names the picture";
}

TEST_F(SavePictureTest, APictureFollowsItsVersionAsTheBackupDoes) {
  writeSave("car", kOneCube);
  writePicture("car", filled(4, 2, {200, 10, 10, 255}));
  twoCubesInView();

  // Replaced by a save with no picture: the old picture goes with the old version.
  pickUp(kSpot);
  ASSERT_TRUE(store->Save("car"));
  EXPECT_FALSE(fs::exists(SaveLoad::pictureFile("car")));
  EXPECT_TRUE(fs::exists(pictureBackup("car")));

  // Restoring swaps the pictures as it swaps the versions, and back.
  ASSERT_TRUE(store->Restore("car"));
  EXPECT_TRUE(fs::exists(SaveLoad::pictureFile("car")));
  EXPECT_FALSE(fs::exists(pictureBackup("car")));
  EXPECT_EQ(readSave("car"), kOneCube);
  ASSERT_TRUE(store->Restore("car"));
  EXPECT_FALSE(fs::exists(SaveLoad::pictureFile("car")));
  EXPECT_TRUE(fs::exists(pictureBackup("car")));
  ASSERT_TRUE(store->Restore("car"));

  // Deleting keeps the picture with the deleted version; a new save of the name leaves both.
  store->Remove("car");
  EXPECT_FALSE(fs::exists(SaveLoad::pictureFile("car")));
  EXPECT_TRUE(fs::exists(pictureBackup("car")));
  pickUp(kSpot);
  ASSERT_TRUE(store->Save("car"));
  EXPECT_TRUE(fs::exists(pictureBackup("car"))) << "the deleted version keeps its picture";
  EXPECT_EQ(readFile(save_files::backupOf(saveFile("car"))), kOneCube);
}

// A deleted save's row shows the picture of the version it deleted, which Restore brings back with it.
TEST_F(SavePictureTest, ADeletedSaveShowsItsPictureAndRestoreBringsItBack) {
  writeSave("car", kOneCube);
  writePicture("car", filled(4, 2, {200, 10, 10, 255}));
  Preferences::setString("saves", "car");
  show();
  deleteRow("car");
  ASSERT_NE(rowPicture("Deleted car"), nullptr);
  EXPECT_EQ(rowPicture("Deleted car")->name(), "Picture car");
  click("SaveList/Deleted car/Restore deleted car");
  EXPECT_TRUE(fs::exists(SaveLoad::pictureFile("car")));
  EXPECT_EQ(rowPicture("car")->name(), "Picture car");
}

TEST(SavePictureThumbnail, EachPixelAveragesThePixelsItCovers) {
  PixelImage frame = filled(4, 2, {0, 0, 0, 255});
  for (int i : {0, 4}) frame.rgba[static_cast<std::size_t>(i)] = 200;  // the two left pixels of row 0
  const PixelImage thumbnail = scaledImage(frame, 2, 1);
  ASSERT_EQ(thumbnail.width, 2);
  ASSERT_EQ(thumbnail.height, 1);
  EXPECT_EQ(thumbnail.pixel(0, 0), (Rgba8{100, 0, 0, 255}));
  EXPECT_EQ(thumbnail.pixel(1, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_TRUE(scaledImage(PixelImage{}, 2, 1).empty());
  const std::optional<std::string> png = encodePng(thumbnail);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(1, 3), "PNG");
}

}  // namespace
}  // namespace gw::test
