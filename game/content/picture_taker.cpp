/*
 * Saves a picture in a fixed order: the folder is checked, the scene captured, a free name found
 * and the PNG written. The first step that fails ends the attempt with a log line and the failure
 * notice. showNotice switches the label on and update switches it off when its time is up; the two
 * share noticeShownFor_.
 */
#include "game/content/picture_taker.h"

#include <chrono>
#include <optional>
#include <string>
#include <system_error>

#include "engine/input/virtual_input.h"
#include "engine/platform/data_directory.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "game/building/bs_preview.h"
#include "game/localization/ui_localization.h"

namespace {

namespace fs = std::filesystem;

// Why pictures cannot go into `folder`, made when missing; empty when they can.
std::string folderProblem(const fs::path& folder) {
  std::error_code error;
  // The error_code forms report through `error` instead of throwing. A plain file already standing
  // at this path is caught before anything is created.
  if (fs::exists(folder, error) && !fs::is_directory(folder, error)) return folder.string() + " is not a folder";
  fs::create_directories(folder, error);
  // Asks the disk, since create_directories also returns false for a folder that was already
  // there.
  if (fs::is_directory(folder)) return "";
  return folder.string() + " could not be made: " + error.message();
}

std::tm localNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

bool nameTaken(const fs::path& file) {
  std::error_code error;
  // Looks at the link itself, not its target, so a dangling link counts as taken too.
  return fs::exists(fs::symlink_status(file, error));
}

}  // namespace

fs::path freePictureFile(const fs::path& folder, const std::tm& localTime) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "gridwright-%Y-%m-%d-%H%M%S", &localTime);
  fs::path file = folder / (std::string(stamp) + ".png");
  // The stamp counts whole seconds, so a second picture within the same second finds the plain
  // name taken and gets -2.
  for (int copy = 2; nameTaken(file); ++copy)
    file = folder / (std::string(stamp) + "-" + std::to_string(copy) + ".png");
  return file;
}

fs::path PictureTaker::picturesFolder() { return gw::dataDirectory() / "Pictures"; }

void PictureTaker::takePicture() {
  const auto failed = [this](const std::string& why) {
    gw::logWarning("No picture taken: " + why);
    showNotice(kFailedKey);
  };
  const fs::path folder = picturesFolder();
  if (const std::string problem = folderProblem(folder); !problem.empty()) return failed(problem);
  gw::RenderSystem* render = gw::RenderSystem::current();
  // The scene alone, drawn afresh: the HUD, the menus over it and the held item's preview are no
  // part of the picture.
  const PreviewLeftOut noPreview;
  // Without a render system, or with a headless one, the view stays empty and takes the failure
  // path below.
  const std::optional<gw::PixelImage> view =
      render && !render->isHeadless() ? render->captureScene() : std::optional<gw::PixelImage>();
  if (!view) return failed("nothing is drawn");
  const fs::path file = freePictureFile(folder, localNow());
  if (!gw::writePng(*view, file)) return failed(file.string() + " could not be written");
  gw::logInfo("Picture saved to " + file.string());
  showNotice(kSavedKey);
}

void PictureTaker::showNotice(const char* key) {
  UILocalization* text = notice.get();
  if (!text) return;
  text->Key = key;
  text->gameObject().setActive(true);
  if (!text->IsHasTextObject()) text->InitializeTextObject();
  text->Localize();
  // Starts the time over, so a notice replacing one still showing gets its full three seconds.
  noticeShownFor_ = 0;
}

void PictureTaker::update() {
  if (gw::VirtualInput::buttonDown(kPictureButton)) takePicture();
  UILocalization* text = notice.get();
  // The time runs only while the label is active.
  if (!text || !text->gameObject().activeSelf()) return;
  noticeShownFor_ += gw::Time::unscaledDeltaTime();
  if (noticeShownFor_ >= kNoticeSeconds) text->gameObject().setActive(false);
}
