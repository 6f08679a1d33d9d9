// Private to the input module: the two-way table between an input enum and the names scripts and
// the bindings file use. Tables are constant data; lookups ignore ASCII case.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace gw::detail {

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

template <class Enum, std::size_t N>
class EnumNames {
 public:
  // Entries must list every value once, in the enum's order, so name() can index them.
  constexpr explicit EnumNames(std::array<std::pair<Enum, std::string_view>, N> entries) : entries_(entries) {}

  constexpr bool inEnumOrder() const {
    for (std::size_t i = 0; i < N; ++i)
      if (static_cast<std::size_t>(entries_[i].first) != i) return false;
    return true;
  }
  constexpr std::string_view name(Enum value) const { return entries_[static_cast<std::size_t>(value)].second; }
  constexpr std::optional<Enum> find(std::string_view name) const {
    for (const auto& [value, entryName] : entries_)
      if (equalsIgnoringCase(entryName, name)) return value;
    return std::nullopt;
  }

 private:
  std::array<std::pair<Enum, std::string_view>, N> entries_;
};

}  // namespace gw::detail
