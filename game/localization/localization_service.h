#pragma once
// The interface's texts by key, in the current language. The language comes from the stored
// choice ("localization"), else the device's language, and falls back to English when its
// table is missing. Created by the first label that asks (or found in the scene), it survives
// scene loads; labels subscribe to hear every change of language.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/mono_singleton.h"

class LocalizationService : public MonoSingleton<LocalizationService> {
 public:
  static constexpr const char* DefaultLocalizationName = "English";
  static inline std::string LocalizationPath = "Localization/";
  static std::string LocalizationFilePath() { return LocalizationPath + _localization; }

  const std::string& Localization() const { return _localization; }
  void SetLocalization(const std::string& name);

  std::string GetTextByKey(std::string_view key) const;
  bool HasKey(std::string_view key) const { return localizationLibrary.texts.contains(std::string(key)); }
  // Keys of the loaded table in reading order.
  std::vector<std::string> GetLocalizations() const;
  // The current language's table read afresh; none when its file is missing.
  static std::optional<std::vector<std::string>> GetLocalizationKeys();
  static std::optional<std::map<std::string, std::string>> GetLocalizationKeyValue();

  // Callbacks run after every change of language, in subscription order; the number unsubscribes.
  int SubscribeChangeLocalization(std::function<void()> callback);
  void UnsubscribeChangeLocalization(int subscription);

 protected:
  void awake() override;

 private:
  struct Table {
    std::map<std::string, std::string> texts;
    std::vector<std::string> order;
  };
  static std::optional<Table> readTable(const std::string& resourcePath);
  void raiseChanged();

  static inline std::string _localization = DefaultLocalizationName;
  Table localizationLibrary;
  std::vector<std::pair<int, std::function<void()>>> OnChangeLocalization;
  int nextSubscription_ = 1;
};
