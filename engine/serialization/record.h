// Saved records: plain structs that list their saved fields once, in order, through a visitor.
// The serializer only reads and writes the visited fields; a record may carry in-memory-only
// members (caches, maps to live objects) by simply not visiting them.
#pragma once

#include <concepts>
#include <optional>
#include <string_view>

#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec3i.h"

namespace gw::json {

// A record declares its fields like this; the names are the JSON keys, the order is the file's:
//
//   struct DoorState {
//     int32_t id = 0;
//     gw::Vec3i facing;
//     template <class V> void visitFields(V& v) { v("id", id); v("facing", facing); }
//   };
//
// visitFields is not const so one declaration serves both reading and writing; writing never
// modifies the fields it is handed.

// A field added to a format after files were written: left out of the text while it holds
// nothing, so a record without it writes the very text it wrote before; read when present.
template <class T>
struct Omittable {
  std::optional<T> value;
  friend bool operator==(const Omittable&, const Omittable&) = default;
};

// Field lists for types that cannot carry a visitFields member (engine math types).
// Specialise with `template <class V> static void visit(T& value, V& visitor)`.
template <class T>
struct ExternalFields {};

template <>
struct ExternalFields<Vec2> {
  template <class V>
  static void visit(Vec2& value, V& visitor) {
    visitor("x", value.x);
    visitor("y", value.y);
  }
};

// Vec3 and Vec3i share their field names.
template <class T>
requires std::same_as<T, Vec3> || std::same_as<T, Vec3i>
struct ExternalFields<T> {
  template <class V>
  static void visit(T& value, V& visitor) {
    visitor("x", value.x);
    visitor("y", value.y);
    visitor("z", value.z);
  }
};

}  // namespace gw::json

namespace gw::detail {
struct FieldProbe {
  template <class F>
  void operator()(std::string_view, F&) {}
};
}  // namespace gw::detail

namespace gw::json {

template <class T>
concept MemberFieldList = requires(T& record, detail::FieldProbe& visitor) {
  record.visitFields(visitor);
};

template <class T>
concept ExternalFieldList = requires(T& record, detail::FieldProbe& visitor) {
  ExternalFields<T>::visit(record, visitor);
};

template <class T>
concept Record = MemberFieldList<T> || ExternalFieldList<T>;

// Calls visitor(name, field) for every saved field of record, in declaration order.
template <Record T, class Visitor>
void visitRecordFields(T& record, Visitor& visitor) {
  if constexpr (MemberFieldList<T>) {
    record.visitFields(visitor);
  } else {
    ExternalFields<T>::visit(record, visitor);
  }
}

}  // namespace gw::json
