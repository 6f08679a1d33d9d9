/*
 * Plays a script's events into the raw device state and the virtual feed through one cursor that
 * only moves forward. playUpTo hands each due event to play, which has placed turn a widget name
 * into a position and then dispatches on the kind of action. The first event whose widget cannot
 * be acted on sets a flag that ends playback for good, while the effects of earlier events stay.
 */
#include "engine/input/input_script_player.h"

#include <string>
#include <utility>

#include "engine/platform/log.h"

namespace gw {
namespace {

// Shown would fall to the default as well, but placed returns before asking about a widget it can
// reach.
std::string whyNotShown(const WidgetLookup& found) {
  switch (found.result) {
    case WidgetLookup::Result::Hidden: return "it is hidden";
    case WidgetLookup::Result::Covered: return "it is under the open window '" + found.coveringWindow + "'";
    default: return "there is no such widget";
  }
}

}  // namespace

// `raw` is held by reference and the feed is given the address of `virtualInput`, so both must
// outlive the player.
InputScriptPlayer::InputScriptPlayer(InputScript script, std::int64_t startFrame, RawInputState& raw,
                                     VirtualInputState& virtualInput)
    : script_(std::move(script)), startFrame_(startFrame), raw_(raw), feed_(&virtualInput) {}

void InputScriptPlayer::playUpTo(std::int64_t worldFrame, const WidgetLocator* widgets) {
  // With startFrame_ 100, an event of frame 1 is due at world frame 101. Because the test is <=,
  // events of skipped frames are caught up in one call. Stopping at the first event not yet due
  // relies on the list being sorted by frame. The cursor moves before the event plays, so if the
  // last one fails, finished() and failed() are both true.
  while (!failed_ && next_ < script_.events.size() && startFrame_ + script_.events[next_].frame <= worldFrame)
    play(script_.events[next_++], widgets);
}

std::optional<ScriptPointer> InputScriptPlayer::placed(const ScriptEvent& event, const ScriptPointer& pointer,
                                                       const WidgetLocator* widgets) const {
  if (pointer.widget.empty()) return pointer;
  const WidgetLookup found = widgets ? widgets->locateWidget(pointer.widget) : WidgetLookup{};
  // Lifting or moving a finger on a widget a window has since covered is no tap on it.
  const bool reachable = found.result == WidgetLookup::Result::Shown ||
                         (found.result == WidgetLookup::Result::Covered && pointer.type != PointerEventType::Down);
  if (reachable) {
    ScriptPointer atWidget = pointer;
    atWidget.position = found.centre;
    return atWidget;
  }
  const std::string where = "input script " + (script_.source.empty() ? std::string("(text)") : script_.source);
  const std::string problem = widgets ? whyNotShown(found) : "there is no UI to find it in";
  // The frame logged is the script's own count: world frame 105 after a start at 100 reads as 5.
  logError(where + " line " + std::to_string(event.line) + ": cannot act on widget '" + pointer.widget + "' at frame " +
           std::to_string(event.frame) + ": " + problem + "; the script stops");
  return std::nullopt;
}

void InputScriptPlayer::play(const ScriptEvent& event, const WidgetLocator* widgets) {
  // Only a finger at a widget plays other than written: the rest play without a copy.
  std::optional<ScriptAction> atWidget;
  if (const ScriptPointer* pointer = std::get_if<ScriptPointer>(&event.action); pointer && !pointer->widget.empty()) {
    std::optional<ScriptPointer> placedPointer = placed(event, *pointer, widgets);
    if (!placedPointer) {
      failed_ = true;
      return;
    }
    atWidget = std::move(*placedPointer);
  }
  // Both sides are lvalues, so this binds without a copy; `atWidget` has to live until the visit
  // is over.
  const ScriptAction& action = atWidget ? *atWidget : event.action;
  // A new alternative in ScriptAction does not compile until it gets an overload here.
  struct Visitor {
    RawInputState& raw;
    VirtualInputFeed& feed;
    void operator()(const ScriptButton& b) const { b.press ? feed.press(b.name) : feed.release(b.name); }
    void operator()(const ScriptKey& k) const { k.press ? raw.pressKey(k.key) : raw.releaseKey(k.key); }
    void operator()(const ScriptMouseButton& m) const {
      m.press ? raw.pressMouseButton(m.button) : raw.releaseMouseButton(m.button);
    }
    void operator()(const ScriptGamepadButton& b) const { raw.scriptGamepadButton(b.button, b.press); }
    void operator()(const ScriptGamepadAxis& a) const { raw.scriptGamepadAxis(a.axis, a.value); }
    void operator()(const ScriptAxis& a) const { feed.setAxis(a.name, a.value); }
    void operator()(const ScriptMouseMove& m) const { raw.moveMouseTo(m.position); }
    void operator()(const ScriptPointer& p) const {
      switch (p.type) {
        case PointerEventType::Down: raw.beginTouch(p.id, p.position); break;
        case PointerEventType::Move: raw.moveTouch(p.id, p.position); break;
        case PointerEventType::Up: raw.endTouch(p.id, p.position); break;
      }
    }
    void operator()(const ScriptText& t) const { raw.typeText(t.text); }
  };
  std::visit(Visitor{raw_, feed_}, action);
}

}  // namespace gw
