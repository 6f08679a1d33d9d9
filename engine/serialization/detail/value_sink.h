// Destinations for parsed JSON values. A Sink is a typed field of the record being read with
// its type erased, so the one parser in json_reader.cpp can fill any record. A sink points into
// that record and stays valid while the part of the record holding it is not reallocated.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/serialization/detail/field_types.h"

namespace gw::detail {

// One scalar value as the parser saw it.
struct ScalarToken {
  enum class Kind { Null, Boolean, Integer, Unsigned, Number, String };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;
  std::uint64_t unsignedInteger = 0;
  std::string_view numberText{};  // Number: its JSON text, with a fraction, an exponent or too
                                  // many digits for 64 bits
  std::string* string = nullptr;  // String: a sink may move from it
};

struct SinkOps;

struct Sink {
  const SinkOps* ops = nullptr;
  void* target = nullptr;
  explicit operator bool() const { return ops != nullptr; }
};

// What one field type can take. An operation is null when the type cannot take that kind of
// value; the parser then reports "expected <expected>, got ...".
struct SinkOps {
  std::string_view expected;  // "an integer", "an object", ...
  // Stores the value; returns an empty text on success, else what is wrong with the value.
  std::string (*takeScalar)(void* target, ScalarToken& token) = nullptr;
  // Start of an object or array: returns the sink that receives its members or elements.
  Sink (*openObject)(void* target) = nullptr;
  Sink (*openArray)(void* target) = nullptr;
  // The sink for one member of an open object; an empty sink for a key the record lacks.
  Sink (*member)(void* target, std::string_view key) = nullptr;
  // Appends a default element to an open array and returns its sink.
  Sink (*nextElement)(void* target) = nullptr;
};

// Scalar conversions; each returns an empty text on success, else the reason.
std::string takeBool(bool& field, const ScalarToken& token);
std::string takeString(std::string& field, ScalarToken& token);
std::string takeFloat(float& field, const ScalarToken& token);
std::string takeFloat(double& field, const ScalarToken& token);
// Why `token` does not fit an integer field holding [min, max].
std::string integerError(const ScalarToken& token, std::int64_t min, std::uint64_t max);
std::string expectedButGot(std::string_view expected, const ScalarToken& token);

template <IntegerField T>
std::string takeInteger(T& field, const ScalarToken& token) {
  using Kind = ScalarToken::Kind;
  if (token.kind == Kind::Integer && std::in_range<T>(token.integer)) {
    field = static_cast<T>(token.integer);
    return {};
  }
  if (token.kind == Kind::Unsigned && std::in_range<T>(token.unsignedInteger)) {
    field = static_cast<T>(token.unsignedInteger);
    return {};
  }
  return integerError(token, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

template <class T>
Sink sinkFor(T& value);

template <class T>
T& as(void* target) {
  return *static_cast<T*>(target);
}

template <json::Record T>
Sink findMember(T& record, std::string_view key) {
  Sink found;
  auto match = [&](std::string_view name, auto& field) {
    if (!found && name == key) found = sinkFor(field);
  };
  json::visitRecordFields(record, match);
  return found;
}

template <class T>
constexpr SinkOps makeOps();

template <class T>
inline constexpr SinkOps kOps = makeOps<T>();

// An optional's sink is made when its value turns up in the text, so emplacing it then is
// exactly "present in the file".
template <class T>
Sink sinkFor(T& value) {
  if constexpr (OptionalField<T>) {
    return sinkFor(value.emplace());
  } else if constexpr (OmittableField<T>) {
    return sinkFor(value.value);
  } else {
    return {&kOps<T>, &value};
  }
}

template <class T>
constexpr SinkOps makeOps() {
  if constexpr (BoolField<T>) {
    return {.expected = "a boolean",
            .takeScalar = [](void* t, ScalarToken& token) { return takeBool(as<T>(t), token); }};
  } else if constexpr (EnumField<T>) {
    return {.expected = "an integer", .takeScalar = [](void* t, ScalarToken& token) {
              std::underlying_type_t<T> value{};
              std::string error = takeInteger(value, token);
              if (error.empty()) as<T>(t) = static_cast<T>(value);
              return error;
            }};
  } else if constexpr (IntegerField<T>) {
    return {.expected = "an integer",
            .takeScalar = [](void* t, ScalarToken& token) { return takeInteger(as<T>(t), token); }};
  } else if constexpr (FloatField<T>) {
    return {.expected = "a number",
            .takeScalar = [](void* t, ScalarToken& token) { return takeFloat(as<T>(t), token); }};
  } else if constexpr (StringField<T>) {
    return {.expected = "a string",
            .takeScalar = [](void* t, ScalarToken& token) { return takeString(as<T>(t), token); }};
  } else if constexpr (VectorField<T>) {
    // Reading replaces the list; elements are appended as the array is parsed.
    return {.expected = "an array",
            .openArray =
                [](void* t) {
                  as<T>(t).clear();
                  return Sink{&kOps<T>, t};
                },
            .nextElement =
                [](void* t) {
                  T& list = as<T>(t);
                  list.emplace_back();
                  return sinkFor(list.back());
                }};
  } else if constexpr (json::Record<T>) {
    return {.expected = "an object",
            .openObject =
                [](void* t) {
                  return Sink{&kOps<T>, t};
                },
            .member = [](void* t, std::string_view key) { return findMember(as<T>(t), key); }};
  } else {
    static_assert(kUnsupportedField<T>, "field type not supported by the JSON serializer");
  }
}

}  // namespace gw::detail
