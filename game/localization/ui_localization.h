#pragma once
// Labels that fill themselves from the localization table: UILocalization shows the text of
// Key; UILocalizationKeys treats Key as a format whose {0}, {1}, ... take the texts of Keys.
// Both subscribe on their first frame and refresh on every change of language until destroyed.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/localization/text_object.h"

class UILocalization : public gw::Component {
 public:
  std::string Key;

  virtual void Initialize();
  virtual void Localize();
  void SetTextValue(const std::string& text);
  TextType InitializeTextObject();
  TextType GetTextType() { return InitializeTextObject(); }
  bool IsHasTextObject() const { return _textObject.has_value(); }

 protected:
  void start() override;
  void onDestroy() override;

  std::optional<TextObject> _textObject;

 private:
  int subscription_ = 0;
};

class UILocalizationKeys : public UILocalization {
 public:
  std::vector<std::string> Keys;

  void Localize() override;
  // The distinct placeholders {0}..{9} of Key, in order of first appearance.
  std::vector<std::string> GetParceKeys() const;
  // Sizes Keys to the placeholders of Key, keeping entries by position.
  void CreateLocalKeys();
};
