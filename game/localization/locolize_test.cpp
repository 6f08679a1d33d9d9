/*
 * Subscribes each assigned toggle to set its language, then marks the one already in force.
 * Starting the menu does not create the service, so without one no toggle is marked.
 */
#include "game/localization/locolize_test.h"

#include <array>
#include <string>
#include <utility>

#include "engine/ui/toggle.h"
#include "game/localization/localization_service.h"

void LocolizeTest::start() {
  const std::array<std::pair<gw::Toggle*, const char*>, 3> choices{
      {{Localization1.get(), "English"}, {Localization2.get(), "Russian"}, {Localization3.get(), "French"}}};
  for (const auto& [toggle, language] : choices) {
    if (!toggle) continue;
    // The listener keeps its own copy of the name, since it runs long after this loop.
    toggle->onValueChanged().addListener(this, [language = std::string(language)](bool on) {
      // A toggle going off raises the event too; the one going on picks the language.
      if (!on) return;
      if (LocalizationService* service = LocalizationService::Instance()) service->SetLocalization(language);
    });
  }
  if (!LocalizationService::IsLive()) return;
  LocalizationService* service = LocalizationService::Instance();
  for (const auto& [toggle, language] : choices)
    // Without notifying: the language is already in force, there is nothing to reload.
    if (toggle && service && service->Localization() == language) toggle->setIsOnWithoutNotify(true);
}
