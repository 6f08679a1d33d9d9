// Saving never loses a save: every write goes through the atomic write, the previous version is
// kept as a backup the window can restore, and a write that fails at any step, or a process
// killed in the middle of one, leaves the previous file byte for byte.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>

#include "engine/platform/atomic_file.h"
#include "tests/game/support/save_fixture.h"

namespace gw::test {
namespace {

class SaveWriteTest : public SaveFixture {
 protected:
  static constexpr Vec3 kSpot{5.25f, 0.25f, 5.25f};
  static constexpr Vec3 kOtherSpot{5.25f, 0.25f, 9.25f};

  void TearDown() override {
    detail::setAtomicWriteFault(nullptr);
    SaveFixture::TearDown();
  }

  // n cubes in a row along +x from `start`, one group.
  void buildRow(int n, Vec3 start = kSpot) {
    hold("BlockCube");
    turnLikeTheWorld();
    bs_Structure* last = cubeOnGround(start);
    for (int i = 1; i < n; ++i) last = cubeAgainst(last->transform().position(), Vec3::right());
    t.step(5);
  }
  void pickUpRow(Vec3 start = kSpot) {
    pickUp(start);
    ASSERT_TRUE(store->holdsConstruction());
  }
  // Two rows, the first saved as "row", the second held.
  std::string saveOneHoldAnother() {
    buildRow(2);
    buildRow(3, kOtherSpot);
    pickUpRow();
    EXPECT_TRUE(store->Save("row"));
    pickUpRow(kOtherSpot);
    return readSave("row");
  }

  std::size_t temporaryFiles() const {
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SaveLoad::savesDirectory()))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++found;
    return found;
  }

  // The seam fails `step` of the n-th atomic write from now (a save with a previous version
  // makes two: the backup, then the file).
  static inline std::string_view failingStep;
  static inline int writesUntilFailure = 0;
  static int failAtStep(std::string_view step) {
    if (step == "create") --writesUntilFailure;
    return writesUntilFailure == 0 && step == failingStep ? ENOSPC : 0;
  }
  static void failAt(std::string_view step, int write) {
    failingStep = step;
    writesUntilFailure = write;
    detail::setAtomicWriteFault(&failAtStep);
  }
};

TEST_F(SaveWriteTest, SavingWritesTheFolderThenKeepsThePreviousVersionAsABackup) {
  EXPECT_FALSE(store->Save("row")) << "nothing held yet";
  EXPECT_FALSE(std::filesystem::exists(saveFile("row")));
  buildRow(2);
  pickUpRow();
  LogCapture log;
  ASSERT_TRUE(store->Save("row"));
  EXPECT_TRUE(log.contains("Save OK - " + saveFile("row").string()));
  EXPECT_FALSE(store->holdsConstruction());
  const std::string first = readSave("row");
  EXPECT_FALSE(store->hasBackup("row"));

  buildRow(3, kOtherSpot);
  pickUpRow(kOtherSpot);
  ASSERT_TRUE(store->Save("row"));
  const std::string second = readSave("row");
  EXPECT_NE(second, first);
  ASSERT_TRUE(store->hasBackup("row"));
  EXPECT_EQ(readFile(save_files::backupOf(saveFile("row"))), first);

  EXPECT_TRUE(store->Restore("row"));
  EXPECT_EQ(readSave("row"), first);
  EXPECT_EQ(readFile(save_files::backupOf(saveFile("row"))), second) << "a restore can be undone";
  EXPECT_TRUE(store->Restore("row"));
  EXPECT_EQ(readSave("row"), second);
}

// The name check accepts only what the store can write: the longest name saves, and saves again
// over its first version (the backup's temporary file has the longest name of all); one byte
// more is refused, and every refusal is logged with the name as typed.
TEST_F(SaveWriteTest, TheLongestNameSavesOverItselfAndEveryRefusalIsLogged) {
  const std::string longest(save_files::kMaxNameBytes, 'n');
  buildRow(2);
  pickUpRow();
  ASSERT_TRUE(store->Save(longest));
  buildRow(3, kOtherSpot);
  pickUpRow(kOtherSpot);
  ASSERT_TRUE(store->Save(longest)) << "the second save writes the backup too";
  EXPECT_TRUE(store->hasBackup(longest));

  buildRow(2);
  pickUpRow();
  LogCapture log;
  EXPECT_FALSE(store->Save(longest + "n"));
  EXPECT_TRUE(log.contains("save refused: '" + longest + "n': That save name is too long."));
  EXPECT_FALSE(store->Save("two\nlines"));
  EXPECT_TRUE(log.contains("save refused: 'two\\x0alines': A save name cannot contain control characters."))
      << "a typed line break cannot start a log line of its own";
}

TEST_F(SaveWriteTest, DeletingKeepsTheDeletedVersionAsTheBackup) {
  buildRow(2);
  pickUpRow();
  ASSERT_TRUE(store->Save("row"));
  const std::string saved = readSave("row");
  store->Remove("row");
  EXPECT_FALSE(std::filesystem::exists(saveFile("row")));
  EXPECT_FALSE(store->Load("row"));
  EXPECT_TRUE(store->Restore("row"));
  EXPECT_EQ(readSave("row"), saved);
  store->Remove("never saved");  // no error
}

TEST_F(SaveWriteTest, AFolderInTheWayOfASaveIsReportedAndLeftAlone) {
  buildRow(2);
  pickUpRow();
  std::filesystem::create_directories(saveFile("row"));
  const SaveLoad::Outcome outcome = store->Save("row");
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.message, save_messages::text(save_messages::kCouldNotWrite, "row", save_messages::kInTheWay));
  EXPECT_TRUE(std::filesystem::is_directory(saveFile("row")));
  EXPECT_TRUE(store->holdsConstruction());
}

struct Fault {
  const char* step;
  int write;  // 1: the backup copy, 2: the file itself
};

class SaveFaultTest : public SaveWriteTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(SaveFaultTest, AFailedWriteLeavesThePreviousSaveWholeAndSaysSo) {
  const std::string before = saveOneHoldAnother();
  failAt(GetParam().step, GetParam().write);
  LogCapture log;
  const SaveLoad::Outcome outcome = store->Save("row");
  detail::setAtomicWriteFault(nullptr);
  EXPECT_FALSE(outcome);
  EXPECT_NE(outcome.message.find("previous save is unchanged"), std::string::npos) << outcome.message;
  EXPECT_FALSE(log.contains("Save OK - "));
  EXPECT_TRUE(store->holdsConstruction()) << "the construction stays held for another try";
  EXPECT_EQ(readSave("row"), before);
  EXPECT_EQ(temporaryFiles(), 0u);
  if (store->hasBackup("row")) {
    EXPECT_EQ(readFile(save_files::backupOf(saveFile("row"))), before);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFaultTest,
                         ::testing::Values(Fault{"create", 1}, Fault{"write", 1}, Fault{"sync", 1}, Fault{"rename", 1},
                                           Fault{"create", 2}, Fault{"write", 2}, Fault{"sync", 2}, Fault{"rename", 2}),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.step) + (info.param.write == 1 ? "_backup" : "_file");
                         });

// The second rename is the file's own, after its backup copy is in place.
int killAtTheFilesRename(std::string_view step) {
  static int renames = 0;
  if (step == "rename" && ++renames == 2) std::raise(SIGKILL);
  return 0;
}

TEST_F(SaveWriteTest, AProcessKilledMidWriteLeavesThePreviousSaveWhole) {
  const std::string before = saveOneHoldAnother();
  EXPECT_EXIT(
      {
        detail::setAtomicWriteFault(&killAtTheFilesRename);
        store->Save("row");
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(readSave("row"), before);
  EXPECT_EQ(readFile(save_files::backupOf(saveFile("row"))), before);
}

}  // namespace
}  // namespace gw::test
