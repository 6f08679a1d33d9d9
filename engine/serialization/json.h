// The JSON serializer for saved records (record.h): write a record as JSON text, read JSON text
// back into a record. Stateless; every call works on the caller's record and text only.
// Bad data never throws: write logs what it had to change, read returns what it refused.
#pragma once

#include <string>
#include <string_view>

#include "engine/serialization/detail/json_reader.h"
#include "engine/serialization/detail/json_writer.h"
#include "engine/serialization/detail/value_sink.h"
#include "engine/serialization/detail/value_writer.h"
#include "engine/serialization/record.h"

namespace gw::json {

// Every visited field, in visit order, never null. Floats use the shortest text that reads back
// to the identical value, with ".0" on whole numbers; the text does not depend on the locale.
template <class T>
std::string write(const T& record, JsonStyle style = JsonStyle::Indented) {
  detail::JsonWriter writer(style);
  detail::writeValue(writer, record);
  return std::move(writer).take();
}

// Fields missing from the text keep the values `out` had (pass a fresh record for defaults);
// unknown keys are skipped at any depth; a list in the text replaces the list in `out`. A
// leading byte-order mark is skipped. On failure `out` is valid but partly filled: read into a
// scratch record when the old one must survive a bad text. The caller logs the error, with the
// file's name.
template <class T>
JsonReadResult read(std::string_view text, T& out, JsonReadLimits limits = {}) {
  return detail::readInto(text, detail::sinkFor(out), limits);
}

}  // namespace gw::json
