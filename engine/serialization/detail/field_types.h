// The field types the JSON serializer knows, as concepts shared by its writing and reading
// halves. Anything else in a visitFields list stops the build with a static_assert.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serialization/record.h"

namespace gw::detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class T>
struct IsOmittable : std::false_type {};
template <class V>
struct IsOmittable<json::Omittable<V>> : std::true_type {};

template <class T>
concept BoolField = std::same_as<T, bool>;
template <class T>
concept CharacterField = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;
// int8_t and uint8_t are numbers; char and its kin are not, and are not supported.
template <class T>
concept IntegerField = std::integral<T> && !BoolField<T> && !CharacterField<T>;
// Read as any value of the underlying type: give saved enums a fixed underlying type
// (enum class, or `: int32_t`) so every such value is a valid enum value.
template <class T>
concept EnumField = std::is_enum_v<T>;
template <class T>
concept FloatField = std::same_as<T, float> || std::same_as<T, double>;
template <class T>
concept StringField = std::same_as<T, std::string>;
// std::vector<bool> hands out proxies instead of bools, so it is not a list field.
template <class T>
concept VectorField = IsVector<T>::value && !std::same_as<typename T::value_type, bool>;
// Never written as null: an empty optional is written as a default value.
template <class T>
concept OptionalField = IsOptional<T>::value;

// A record's member left out of the text while empty (json::Omittable).
template <class T>
concept OmittableField = IsOmittable<T>::value;

template <class T>
inline constexpr bool kUnsupportedField = false;

}  // namespace gw::detail
