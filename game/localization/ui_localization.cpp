/*
 * Fills labels with localized text and refreshes them when the language changes. On start a label
 * subscribes to the service, makes its text object and calls Localize, which the subscription
 * calls again on later changes. The keyed variant overrides only that step, building its text from
 * a format and several looked-up texts. Both turn written line breaks into real ones last, just
 * before the text is set.
 */
#include "game/localization/ui_localization.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "game/localization/localization_service.h"
#include "game/localization/string_extension.h"

namespace {

// Takes a single digit only: "{7}" matches, "{12}" does not. The length check comes first and
// keeps the later reads in range.
bool isPlaceholderAt(const std::string& text, std::size_t at) {
  return at + 2 < text.size() && text[at] == '{' && std::isdigit(static_cast<unsigned char>(text[at + 1])) &&
         text[at + 2] == '}';
}

// A composite format with {n} replaced by args[n] and {{ }} by single braces. A placeholder
// without an argument stays as written (logged), where a format error would lose the label.
std::string formatWith(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    // Doubled braces are taken before placeholders, so "{{0}}" comes out as "{0}" and is not
    // filled.
    if ((c == '{' || c == '}') && at + 1 < format.size() && format[at + 1] == c) {
      out += c;
      ++at;
      continue;
    }
    if (c == '{') {
      const std::size_t close = format.find('}', at);
      const std::string index = close == std::string::npos ? "" : format.substr(at + 1, close - at - 1);
      // One to three digits, so std::stoul below can neither throw nor overflow.
      const bool numeric = !index.empty() && index.size() < 4 && std::all_of(index.begin(), index.end(), [](char d) {
        return std::isdigit(static_cast<unsigned char>(d));
      });
      if (numeric && std::stoul(index) < args.size()) {
        // The inserted text is not scanned again, so braces inside it stay as they are.
        out += args[std::stoul(index)];
        at = close;
        continue;
      }
      gw::logWarning("The label format \"" + format + "\" has no text for " +
                     format.substr(at, close == std::string::npos ? 1 : close - at + 1));
    }
    out += c;
  }
  return out;
}

}  // namespace

void UILocalization::start() {
  Initialize();
  Localize();
}

void UILocalization::Initialize() {
  if (LocalizationService* service = LocalizationService::Instance()) {
    gw::Ref<UILocalization> self(this);
    // The callback holds a reference and checks it, because a change already under way can still
    // call a label destroyed during it.
    subscription_ = service->SubscribeChangeLocalization([self] {
      if (UILocalization* label = self.get()) label->Localize();
    });
  }
  _textObject.emplace(gameObject());
}

// Does nothing until the text object exists; a Key set earlier is shown by start. IsLive is asked
// first so that a refresh does not create the service.
void UILocalization::Localize() {
  LocalizationService* service = LocalizationService::IsLive() ? LocalizationService::Instance() : nullptr;
  if (!service || !_textObject) return;
  _textObject->SetText(StringExtension::ParceNewLine(service->GetTextByKey(Key)));
}

// Lasts until the next Localize, which writes the looked-up text over it.
void UILocalization::SetTextValue(const std::string& text) {
  if (_textObject) _textObject->SetText(StringExtension::ParceNewLine(text));
}

// Makes the text object on demand, for callers that come before start.
TextType UILocalization::InitializeTextObject() {
  if (!_textObject) _textObject.emplace(gameObject());
  return _textObject->textType();
}

void UILocalization::onDestroy() {
  if (_textObject) _textObject->Delete();
  _textObject.reset();
  // 0 means never subscribed. The IsLive check keeps a label's destruction from creating a service
  // just to leave it.
  if (subscription_ && LocalizationService::IsLive())
    if (LocalizationService* service = LocalizationService::Instance())
      service->UnsubscribeChangeLocalization(subscription_);
}

void UILocalizationKeys::Localize() {
  LocalizationService* service = LocalizationService::IsLive() ? LocalizationService::Instance() : nullptr;
  if (!service || !_textObject) return;
  std::vector<std::string> texts;
  texts.reserve(Keys.size());
  for (const std::string& key : Keys) texts.push_back(service->GetTextByKey(key));
  // With Key "{0} 3 / 9" and one text "Step" the label reads "Step 3 / 9".
  _textObject->SetText(StringExtension::ParceNewLine(formatWith(Key, texts)));
}

std::vector<std::string> UILocalizationKeys::GetParceKeys() const {
  std::vector<std::string> found;
  for (std::size_t at = 0; at < Key.size(); ++at) {
    if (!isPlaceholderAt(Key, at)) continue;
    std::string placeholder = Key.substr(at, 3);
    // A repeated placeholder counts once: "{1} {0} {1}" gives "{1}", "{0}".
    if (std::find(found.begin(), found.end(), placeholder) == found.end()) found.push_back(std::move(placeholder));
  }
  return found;
}

void UILocalizationKeys::CreateLocalKeys() { Keys.resize(GetParceKeys().size()); }
