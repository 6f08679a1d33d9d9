/*
 * Loads one language's table from the resources and answers key lookups from memory. On awake a
 * language is picked and handed to SetLocalization, which reads its table and then calls the
 * subscribers, so labels that ask again get the new texts. The static key queries share readTable
 * with it, but read the file again and leave the loaded table alone.
 */
#include "game/localization/localization_service.h"

#include "engine/platform/device_language.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/platform/utf8.h"
#include "game/core/safety_action.h"
#include "game/localization/csv_reader.h"

namespace {

constexpr const char* kPreferenceKey = "localization";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Without this the three mark bytes would become part of the table's first cell.
std::string_view withoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

}  // namespace

void LocalizationService::awake() {
  const std::string device = gw::deviceLanguage();
  SetLocalization(gw::Preferences::getString(kPreferenceKey, device));
}

void LocalizationService::SetLocalization(const std::string& name) {
  // Set before reading, since LocalizationFilePath builds the path from it.
  _localization = name;
  std::optional<Table> table = readTable(LocalizationFilePath());
  if (!table && name != DefaultLocalizationName) {
    gw::logWarning("No localization table for " + name + "; using " + DefaultLocalizationName);
    _localization = DefaultLocalizationName;
    table = readTable(LocalizationFilePath());
    localizationLibrary = table.value_or(Table{});
    gw::Preferences::setString(kPreferenceKey, DefaultLocalizationName);
    raiseChanged();
  }
  if (!table)
    gw::logError("No localization table for " + std::string(DefaultLocalizationName) + "; texts show their keys");
  // With no table at all the library becomes empty, and GetTextByKey then answers with its error
  // texts.
  localizationLibrary = table.value_or(Table{});
  gw::Preferences::setString(kPreferenceKey, name);
  raiseChanged();
}

// A missing key still gives something to show: "abc" becomes "[ERROR KEY abc]", which makes the
// gap visible on the label.
std::string LocalizationService::GetTextByKey(std::string_view key) const {
  if (key.empty()) return "[EMPTY]";
  const auto found = localizationLibrary.texts.find(std::string(key));
  if (found != localizationLibrary.texts.end()) return found->second;
  return "[ERROR KEY " + std::string(key) + "]";
}

std::vector<std::string> LocalizationService::GetLocalizations() const { return localizationLibrary.order; }

std::optional<std::vector<std::string>> LocalizationService::GetLocalizationKeys() {
  std::optional<Table> table = readTable(LocalizationFilePath());
  if (!table) return std::nullopt;
  return std::move(table->order);
}

std::optional<std::map<std::string, std::string>> LocalizationService::GetLocalizationKeyValue() {
  std::optional<Table> table = readTable(LocalizationFilePath());
  if (!table) return std::nullopt;
  return std::move(table->texts);
}

// Numbers start at 1, so a holder can keep 0 for "not subscribed".
int LocalizationService::SubscribeChangeLocalization(std::function<void()> callback) {
  OnChangeLocalization.emplace_back(nextSubscription_, std::move(callback));
  return nextSubscription_++;
}

void LocalizationService::UnsubscribeChangeLocalization(int subscription) {
  std::erase_if(OnChangeLocalization, [subscription](const auto& entry) { return entry.first == subscription; });
}

// Over a copy: a label destroyed or created by a refresh changes the list for the next change.
void LocalizationService::raiseChanged() {
  // An entry unsubscribed during this pass is still called from the copy, so a callback must cope
  // with its owner being gone, as a label's does by checking its reference.
  const auto subscribers = OnChangeLocalization;
  for (const auto& [id, callback] : subscribers) SafetyAction::SafeInvoke(callback);
}

// Every row after the header, every text column: a key keeps its first text. Rows that give
// nothing usable are named in the log by their line number, so a translator finds them.
std::optional<LocalizationService::Table> LocalizationService::readTable(const std::string& resourcePath) {
  const std::optional<std::string> text = gw::Resources::loadText(resourcePath);
  if (!text) return std::nullopt;
  const CsvGrid grid = CSVReader::SplitCsvGrid(withoutByteOrderMark(*text));
  Table table;
  const std::size_t rows = grid.columns() == 0 ? 0 : grid.rows();
  std::vector<std::size_t> skipped;
  for (std::size_t row = 1; row < rows; ++row) {
    const std::string& key = grid.cell(0, row);
    bool gaveText = false, heldText = false;
    for (std::size_t column = 1; column < grid.columns(); ++column) {
      const std::string& cell = grid.cell(column, row);
      if (cell.empty()) continue;
      heldText = true;
      // The cell counts as held but not as given, so a row with text but no key, or with only
      // invalid UTF-8, gets reported.
      if (key.empty() || !gw::utf8::isValid(cell)) continue;
      // Set before the duplicate check: a repeated key is logged by name and its line is not
      // listed as skipped too.
      gaveText = true;
      if (table.texts.contains(key)) {
        gw::logError("Key " + key + " already exist");
        continue;
      }
      // For the row "a,,Hi,Hey" column 1 is empty and passed over, "Hi" is stored, and "Hey" is
      // logged as a repeated key.
      table.texts.emplace(key, cell);
      table.order.push_back(key);
    }
    if (!gaveText && (heldText || !key.empty())) skipped.push_back(row + 1);
  }
  if (!skipped.empty()) {
    std::string lines;
    for (const std::size_t line : skipped) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    gw::logWarning("Localization table " + resourcePath + ": no usable text on line(s) " + lines);
  }
  return table;
}
