// Writes any supported field value (field_types.h) through a JsonWriter: records as objects in
// visit order, lists as arrays, enums as their integer value, empty optionals as defaults; an empty
// Omittable member is left out.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/serialization/detail/field_types.h"
#include "engine/serialization/detail/json_writer.h"

namespace gw::detail {

template <class T>
void writeValue(JsonWriter& out, const T& value) {
  if constexpr (BoolField<T>) {
    out.writeBool(value);
  } else if constexpr (EnumField<T>) {
    writeValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IntegerField<T> && std::is_signed_v<T>) {
    out.writeInteger(value);
  } else if constexpr (IntegerField<T>) {
    out.writeUnsigned(value);
  } else if constexpr (FloatField<T>) {
    out.writeFloat(value);
  } else if constexpr (StringField<T>) {
    out.writeString(value);
  } else if constexpr (VectorField<T>) {
    out.beginArray();
    for (const auto& element : value) writeValue(out, element);
    out.endArray();
  } else if constexpr (OptionalField<T>) {
    writeValue(out, value ? *value : typename T::value_type{});
  } else if constexpr (OmittableField<T>) {
    writeValue(out, value.value);
  } else if constexpr (json::Record<T>) {
    out.beginObject();
    auto writeField = [&out](std::string_view name, const auto& field) {
      if constexpr (OmittableField<std::remove_cvref_t<decltype(field)>>)
        if (!field.value) return;
      out.key(name);
      writeValue(out, field);
    };
    // visitFields is declared non-const for reading's sake; writing only looks at the fields.
    json::visitRecordFields(const_cast<T&>(value), writeField);
    out.endObject();
  } else {
    static_assert(kUnsupportedField<T>, "field type not supported by the JSON serializer");
  }
}

}  // namespace gw::detail
