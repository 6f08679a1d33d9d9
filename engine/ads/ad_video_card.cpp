/*
 * Runs a full-screen card made of UI widgets as a countdown timer. open() sets the kind, captions
 * and duration before build(), which reads them, and showCountdown() can run only after build()
 * has made the widgets it writes to. From then on update() passes each frame's time to advance(),
 * which lowers remaining_ and redraws the picture, bar and text from it. Whether the card is
 * finished, and whether a rewarded one may close, is worked out from remaining_ on demand, while
 * finishRaised_ and closed_ keep each event to a single raise.
 */
#include "engine/ads/ad_video_card.h"

#include <algorithm>
#include <cmath>

#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal_window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"

namespace gw {
namespace {

constexpr Color kBackdrop{0.02f, 0.02f, 0.04f, 0.92f};
constexpr Color kCardFill{0.13f, 0.15f, 0.2f, 1};
constexpr Color kTextColor{0.96f, 0.97f, 1, 1};
constexpr Color kProgressTrack{1, 1, 1, 0.25f};
constexpr Color kProgressFill{1, 0.8f, 0.2f, 1};
constexpr Color kButtonFill{0.25f, 0.5f, 0.95f, 1};
// The button's disabled tint greys its fill only; its label fades with it by this much.
constexpr float kDisabledLabelAlpha = 0.35f;
// The picture fades between these as the video plays.
constexpr Color kPictureFrom{0.15f, 0.45f, 0.8f, 1};
constexpr Color kPictureTo{0.85f, 0.3f, 0.45f, 1};

constexpr Vec2 kCardSize{1100, 660};
constexpr Vec2 kPictureSize{1020, 380};
constexpr float kBallSide = 90;
constexpr float kProgressHeight = 12;
constexpr float kBallCyclesPerSecond = 0.5f;

RectLayout centred(Vec2 offset, Vec2 size) { return RectLayout::centredAt({0.5f, 0.5f}, offset, size); }

Image& filled(GameObject& widget, Color color) {
  auto* image = widget.addComponent<Image>();
  image->setColor(color);
  return *image;
}

Text& label(GameObject& widget, float size, TextAnchor alignment) {
  auto* text = widget.addComponent<Text>();
  text->setFontSize(size);
  text->setAlignment(alignment);
  text->setColor(kTextColor);
  // Touches pass through text, so a tap on the close button's caption lands on the button beneath
  // it.
  text->setRaycastTarget(false);
  return *text;
}

std::string withSeconds(const std::string& caption, int seconds) {
  std::string text = caption;
  // Only the first "{0}" is replaced, and a caption without one is returned unchanged: "Ends in
  // {0} s" with 5 gives "Ends in 5 s".
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
  return text;
}

}  // namespace

AdVideoCard& AdVideoCard::open(AdVideoKind kind, float seconds, AdCardCaptions captions) {
  Canvas& canvas = createCanvas("AdVideo");
  canvas.setSortingOrder(kSortingOrder);
  canvas.setMatchWidthOrHeight(1);
  dontDestroyOnLoad(&canvas.gameObject());
  auto* card = canvas.gameObject().addComponent<AdVideoCard>();
  card->kind_ = kind;
  card->captions_ = std::move(captions);
  // With zero seconds the card counts as finished at once, yet onFinished waits for the first
  // advance(), so the caller can still subscribe after open() returns.
  card->duration_ = std::max(seconds, 0.0f);
  card->remaining_ = card->duration_;
  card->build();
  card->showCountdown();
  // The live window over everything: "Back" closes it as its Close button does, once it may.
  canvas.gameObject().addComponent<ModalWindow>()->setCloseButton(card->closeButton_.get());
  return *card;
}

void AdVideoCard::build() {
  GameObject& backdrop = createWidget("Backdrop", &transform(), RectLayout::stretch());
  filled(backdrop, kBackdrop);

  GameObject& cardPanel = createWidget("Card", &backdrop.transform(), centred({}, kCardSize));
  filled(cardPanel, kCardFill);

  // Offsets are from the card's centre, y upwards: the top edge is at 330, so the picture starts
  // at 230 and its centre lies at 230 - 190 = 40.
  const float pictureTop = kCardSize.y / 2 - 100;
  GameObject& picture =
      createWidget("Picture", &cardPanel.transform(), centred({0, pictureTop - kPictureSize.y / 2}, kPictureSize));
  picture_ = &filled(picture, kPictureFrom);
  picture_->setRaycastTarget(false);
  GameObject& ball = createWidget("Ball", &picture.transform(), centred({}, {kBallSide, kBallSide}));
  filled(ball, Color::white()).setRaycastTarget(false);
  ball_ = ball.getComponent<RectTransform>();

  // A video's progress bar along the foot of the picture.
  GameObject& track =
      createWidget("ProgressTrack", &picture.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kProgressHeight}});
  filled(track, kProgressTrack).setRaycastTarget(false);
  // Anchored and pivoted on the track's left edge with no width, so the bar grows rightwards as
  // animatePicture() widens it.
  GameObject& bar = createWidget("Progress", &track.transform(), {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  filled(bar, kProgressFill).setRaycastTarget(false);
  progress_ = bar.getComponent<RectTransform>();

  GameObject& title = createWidget("Title", &cardPanel.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-80, 60}});
  title_ = &label(title, 44, TextAnchor::MiddleLeft);
  title_->setText(kind_ == AdVideoKind::Rewarded ? captions_.rewardedTitle : captions_.interstitialTitle);

  const float footY = -kCardSize.y / 2 + 80;
  GameObject& countdown = createWidget("Countdown", &cardPanel.transform(), centred({-250, footY}, {520, 80}));
  countdown_ = &label(countdown, 40, TextAnchor::MiddleLeft);

  GameObject& close = createWidget("CloseButton", &cardPanel.transform(), centred({400, footY}, {220, 90}));
  filled(close, kButtonFill);
  closeButton_ = close.addComponent<Button>();
  // The local variable close hides the method of that name here, hence the explicit this.
  closeButton_->onClick().addListener(this, [this] { this->close(); });
  GameObject& closeLabel = createWidget("Label", &close.transform(), RectLayout::stretch());
  closeLabel_ = &label(closeLabel, 40, TextAnchor::MiddleCenter);
  closeLabel_->setText(captions_.close);
}

void AdVideoCard::update() { advance(Time::unscaledDeltaTime()); }

void AdVideoCard::advance(float seconds) {
  // The canvas outlives close() until the end of the frame, so an update may still arrive after
  // closing.
  if (closed_) return;
  elapsed_ += seconds;
  remaining_ = std::max(remaining_ - seconds, 0.0f);
  animatePicture();
  showCountdown();
  // Raised last, so listeners find the final text and an enabled button, and may call close()
  // themselves.
  if (finished() && !finishRaised_) finish();
}

void AdVideoCard::finish() {
  finishRaised_ = true;
  onFinished_.invoke();
}

void AdVideoCard::animatePicture() {
  // A zero duration counts as fully played, which avoids dividing by zero. With 7.5 of 30 seconds
  // left, played is 0.75 and the bar is 765 wide.
  const float played = duration_ > 0 ? 1 - remaining_ / duration_ : 1;
  picture_->setColor(lerp(kPictureFrom, kPictureTo, played));
  // The ball swings from side to side for as long as the card is up.
  const float swing = std::sin(elapsed_ * kBallCyclesPerSecond * 2 * 3.14159265f);
  // The reach is (1020 - 90) / 2 = 465 either way, which stops the ball's edge exactly at the
  // picture's edge.
  ball_->setAnchoredPosition({swing * (kPictureSize.x - kBallSide) / 2, 0});
  progress_->setSizeDelta({played * kPictureSize.x, 0});
}

void AdVideoCard::showCountdown() {
  closeButton_->setInteractable(canClose());
  closeLabel_->setColor(kTextColor.withAlpha(canClose() ? 1 : kDisabledLabelAlpha));
  if (finished()) {
    countdown_->setText(kind_ == AdVideoKind::Rewarded ? captions_.rewardEarned : "");
    return;
  }
  // Rounded up, so 0.2 seconds left reads as 1; zero is never shown because the finished case has
  // already returned.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  countdown_->setText(withSeconds(kind_ == AdVideoKind::Rewarded ? captions_.rewardIn : captions_.endsIn, seconds));
}

bool AdVideoCard::close() {
  if (closed_ || !canClose()) return false;
  // Set before the listeners run, so one that calls close() again gets false instead of a second
  // onClosed.
  closed_ = true;
  onClosed_.invoke();
  // The card is a component of the canvas object itself, so destroying that object takes every
  // widget with it.
  destroy(&gameObject());
  return true;
}

const std::string& AdVideoCard::title() const { return title_->text(); }
const std::string& AdVideoCard::countdownText() const { return countdown_->text(); }

}  // namespace gw
