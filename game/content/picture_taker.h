#pragma once
// Pictures of the view for the player: the virtual button "Picture" (F12) or the pause menu's
// button writes the scene as the camera sees it, without the HUD or any window, as a PNG in the
// data folder's Pictures/, named by the local date and time. A picture that cannot be taken is
// logged with the reason and told on the notice label for a few seconds, as a saved one is.
#include <ctime>
#include <filesystem>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

class UILocalization;

class PictureTaker : public gw::Component {
 public:
  static constexpr const char* kPictureButton = "Picture";
  static constexpr const char* kSavedKey = "picture_saved";
  static constexpr const char* kFailedKey = "picture_failed";
  // Real seconds: the pause menu stops the game's clock while its button is used.
  static constexpr float kNoticeSeconds = 3;

  gw::Ref<UILocalization> notice;  // hidden while there is nothing to tell

  static std::filesystem::path picturesFolder();
  void takePicture();

 protected:
  void update() override;

 private:
  void showNotice(const char* key);
  float noticeShownFor_ = 0;
};

// gridwright-YYYY-MM-DD-HHMMSS.png in `folder`, or the first of -2, -3, ... after it that names
// nothing there yet, so no picture is ever written over another.
std::filesystem::path freePictureFile(const std::filesystem::path& folder, const std::tm& localTime);
