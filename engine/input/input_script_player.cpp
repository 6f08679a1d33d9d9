#include "engine/input/input_script_player.h"

#include <utility>

namespace gw {

InputScriptPlayer::InputScriptPlayer(InputScript script, std::int64_t startFrame, RawInputState& raw,
                                     VirtualInputState& virtualInput)
    : script_(std::move(script)), startFrame_(startFrame), raw_(raw), feed_(&virtualInput) {}

void InputScriptPlayer::playUpTo(std::int64_t worldFrame) {
  while (next_ < script_.events.size() && startFrame_ + script_.events[next_].frame <= worldFrame)
    play(script_.events[next_++].action);
}

void InputScriptPlayer::play(const ScriptAction& action) {
  struct Visitor {
    RawInputState& raw;
    VirtualInputFeed& feed;
    void operator()(const ScriptButton& b) const { b.press ? feed.press(b.name) : feed.release(b.name); }
    void operator()(const ScriptKey& k) const { k.press ? raw.pressKey(k.key) : raw.releaseKey(k.key); }
    void operator()(const ScriptMouseButton& m) const {
      m.press ? raw.pressMouseButton(m.button) : raw.releaseMouseButton(m.button);
    }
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
