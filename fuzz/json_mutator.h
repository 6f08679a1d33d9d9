#pragma once
// Structure-aware mutation of JSON text for libFuzzer's custom mutator and cross-over. The text
// is parsed, one value in its tree is changed (a number, a string, an array's length or order, a
// member dropped, a value swapped for another from the same place elsewhere) and the tree is
// written back, so most mutants still parse and reach the code behind the reader. Strings that
// hold JSON are mutated as JSON, and comma-separated strings field by field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw_fuzz {

// libFuzzer's byte mutator (LLVMFuzzerMutate): changes data[0, size) in place, up to maxSize
// bytes, and returns the new size.
using ByteMutator = std::size_t (*)(std::uint8_t* data, std::size_t size, std::size_t maxSize);

struct JsonMutator {
  ByteMutator mutateBytes;
  // Texts a string may become, such as the names a reader looks up.
  std::vector<std::string> dictionary;

  // None when `text` is not a JSON object or array, or the mutant is longer than maxSize.
  std::optional<std::string> mutate(std::string_view text, std::size_t maxSize, unsigned seed) const;
  // `into` with one value replaced by a value found at the same place in `from`; none when the
  // two have no such place in common or either does not parse.
  std::optional<std::string> crossOver(std::string_view into, std::string_view from, std::size_t maxSize,
                                       unsigned seed) const;
};

// The libFuzzer entry points over a mutator: a mutant that does not fit, or an input that does
// not parse, falls back to the byte mutator.
std::size_t mutateInPlace(const JsonMutator& mutator, std::uint8_t* data, std::size_t size, std::size_t maxSize,
                          unsigned seed);
std::size_t crossOverInto(const JsonMutator& mutator, const std::uint8_t* into, std::size_t intoSize,
                          const std::uint8_t* from, std::size_t fromSize, std::uint8_t* out, std::size_t maxOutSize,
                          unsigned seed);

}  // namespace gw_fuzz
