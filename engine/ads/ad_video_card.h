// AdVideoCard: the offline provider's full-screen "video", drawn by the UI toolkit on a canvas of
// its own above every other canvas, in the persistent scene. A backdrop takes every touch, so the
// game under it does not react. The card counts down in unscaled time (a paused game still plays
// its ad) while its picture animates.
//
//   kind          close button           at the end of the countdown
//   Rewarded      disabled until the end  onFinished, once
//   Interstitial  enabled from the start  onFinished, once
//
// close() (or a tap on the enabled close button) raises onClosed and destroys the card's canvas
// at the end of the frame.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace gw {

class Button;
class Image;
class RectTransform;
class Text;

enum class AdVideoKind { Rewarded, Interstitial };

// The card's words; a game in another language passes its own. "{0}" in a countdown stands for
// the whole seconds left.
struct AdCardCaptions {
  std::string rewardedTitle = "Rewarded video";
  std::string interstitialTitle = "Advertisement";
  std::string close = "Close";
  std::string rewardEarned = "Reward earned";
  std::string rewardIn = "Reward in {0} s";
  std::string endsIn = "Ends in {0} s";
};

class AdVideoCard final : public Component {
 public:
  static constexpr int kSortingOrder = 1000;

  // A new card on its own canvas; seconds below zero count as zero.
  static AdVideoCard& open(AdVideoKind kind, float seconds, AdCardCaptions captions = {});

  bool finished() const { return remaining_ <= 0; }
  bool canClose() const { return kind_ == AdVideoKind::Interstitial || finished(); }
  // False, and nothing happens, while the card may not close yet or once it has closed.
  bool close();

  UiEvent<>& onFinished() { return onFinished_; }
  UiEvent<>& onClosed() { return onClosed_; }

  // The texts on the card, as the player reads them.
  const std::string& title() const;
  const std::string& countdownText() const;
  Button& closeButton() const { return *closeButton_; }

 protected:
  void update() override;

 private:
  void build();
  void advance(float seconds);
  void finish();
  void animatePicture();
  void showCountdown();

  AdVideoKind kind_ = AdVideoKind::Rewarded;
  AdCardCaptions captions_;
  float duration_ = 0;
  float remaining_ = 0;
  float elapsed_ = 0;
  bool finishRaised_ = false;
  bool closed_ = false;
  Ref<Image> picture_;
  Ref<RectTransform> ball_;
  Ref<RectTransform> progress_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Button> closeButton_;
  Ref<Text> closeLabel_;
  UiEvent<> onFinished_;
  UiEvent<> onClosed_;
};

}  // namespace gw
