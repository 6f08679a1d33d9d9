#pragma once
// A language menu: three toggles for English, Russian and French. Switching one on changes the
// language at once; the toggle of the language in force starts on.
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace gw {
class Toggle;
}

class LocolizeTest : public gw::Component {
 public:
  gw::Ref<gw::Toggle> Localization1;  // English
  gw::Ref<gw::Toggle> Localization2;  // Russian
  gw::Ref<gw::Toggle> Localization3;  // French

 protected:
  void start() override;
};
