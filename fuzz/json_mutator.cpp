/*
 * Turns one JSON text into a slightly different one for a fuzzer. The text is parsed into a tree,
 * the tree is flattened into a list of named places, one value is changed, and the tree is written
 * back if the result fits the size limit. The places point into the tree, so each list serves a
 * single change and is not used after it. Choices made here come from a generator started with the
 * caller's seed; the byte mutator is a callback with its own behaviour. The two functions at the
 * end work on raw buffers and decide when bytes are mutated instead.
 */
#include "fuzz/json_mutator.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <unordered_map>
#include <utility>

#include "engine/serialization/json_document.h"
#include "game/persistence/text_pieces.h"

namespace gw_fuzz {
namespace {

using Json = gw::JsonDocument;
using Random = std::minstd_rand;

// Deeper trees are left to the byte mutator: the walk and the writer recurse.
constexpr int kMaxDepth = 64;
// A string holding JSON may itself hold a string holding JSON; no further.
constexpr int kMaxTextNesting = 2;

// The later values sit on edges: 1 << 31 is one above INT32_MAX, the negative one after it is one
// below INT32_MIN, and up to 1 << 53 a double still holds every integer exactly.
constexpr std::int64_t kIntegers[] = {0,
                                      1,
                                      -1,
                                      2,
                                      3,
                                      5,
                                      6,
                                      12,
                                      255,
                                      65536,
                                      INT32_MAX,
                                      INT32_MIN,
                                      std::int64_t{1} << 31,
                                      -(std::int64_t{1} << 31) - 1,
                                      std::int64_t{1} << 53};
// Several test the narrowing to float: 1e39 and 1e300 fit a double but exceed the largest float,
// while 1e-45 and 1e-38 lie below the smallest normal one.
constexpr double kFloats[] = {0.0,   -0.0,  0.25,  0.5,   -0.5,  1.0, 22.5,         45.0, 90.0,  180.0, 270.0,
                              360.0, -90.0, 720.0, 1e-45, 1e-38, 1e6, 3.4028234e38, 1e39, -1e39, 1e300};
// Comma-separated fields: numbers and flags as written and as they should not be.
constexpr const char* kFieldTexts[] = {"0",    "0.5", "-22.5", "1E-05", "1E+07", "1E+39",   "nan", "inf",
                                       "0x10", " 7 ", "True",  "False", "TRUE",  " false ", "yes", ""};

// Gives an index in [0, count). The count must be at least 1: with 0, count - 1 wraps round and
// the index could be anything.
std::size_t pick(Random& random, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}
bool oneIn(Random& random, std::size_t count) { return pick(random, count) == 0; }
template <class T, std::size_t N>
const T& pickFrom(Random& random, const T (&values)[N]) {
  return values[pick(random, N)];
}
template <class T>
T& pickFrom(Random& random, std::vector<T>& values) {
  return values[pick(random, values.size())];
}

// A value with the name of its place: its member key, or its array's place followed by "[]".
// Values at the same place play the same part (every block's "pPosition", every "gParts[]").
struct Place {
  // Points into the parsed tree and owns nothing. Erasing from or inserting into a parent
  // container can leave it dangling.
  Json* value;
  std::string name;
};

// Lists a value before its children. A name is the nearest key and not a path, so {"a":{"b":[5]}}
// gives "", "a", "b" and "b[]", and equal keys at different depths share a name. On false the list
// is incomplete and must not be used.
bool collect(Json& value, const std::string& name, int depth, std::vector<Place>& places) {
  if (depth > kMaxDepth) return false;
  places.push_back({&value, name});
  if (value.is_object()) {
    for (auto member : value.items())
      if (!collect(member.value(), member.key(), depth + 1, places)) return false;
  } else if (value.is_array()) {
    const std::string elementName = name + "[]";
    for (Json& element : value)
      if (!collect(element, elementName, depth + 1, places)) return false;
  }
  return true;
}

// With exceptions turned off, a bad text comes back as a discarded value. A lone number or string
// is refused as well, so the root is always an object or array.
std::optional<Json> parse(std::string_view text) {
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_structured()) return std::nullopt;
  return parsed;
}

// An indent of -1 writes everything on one line. Byte mutation can leave invalid UTF-8 in a
// string, on which dump would throw by default; the replace handler writes a substitute character.
std::string write(const Json& document, int indent) {
  return document.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Makes one change to one tree. Text nested in a string gets a Mutation of its own, so the outer
// list of places stays intact while the inner tree is changed.
class Mutation {
 public:
  Mutation(const JsonMutator& mutator, Random& random) : mutator_(mutator), random_(random) {}

  // False when the tree is too deep to walk.
  bool mutate(Json& document, int textNesting) {
    std::vector<Place> places;
    // The root is itself a place, with an empty name, so after a successful walk there is at least
    // one to choose.
    if (!collect(document, "", 0, places)) return false;
    textNesting_ = textNesting;
    places_ = &places;
    Place& place = choosePlace(places);
    // When no other value shares the name, this falls through to a change by type.
    if (oneIn(random_, 6) && replaceFromSamePlace(place)) return true;
    Json& value = *place.value;
    if (value.is_number())
      mutateNumber(value);
    else if (value.is_string())
      mutateString(value);
    else if (value.is_boolean())
      mutateFlag(value);
    else if (value.is_array())
      mutateArray(value, place.name + "[]");
    else if (value.is_object())
      mutateObject(value);
    else
      value = pickFrom(random_, kIntegers);
    // True means the tree was walked, not that it differs: an empty array with no elements to
    // borrow, for one, stays as it was.
    return true;
  }

 private:
  // Lengths and numbers matter most to the reader's checks: they are picked more often.
  Place& choosePlace(std::vector<Place>& places) {
    std::vector<Place*> numbers, strings, arrays, others;
    for (Place& place : places) {
      const Json& value = *place.value;
      (value.is_number()   ? numbers
       : value.is_string() ? strings
       : value.is_array()  ? arrays
                           : others)
          .push_back(&place);
    }
    // Each kind present is entered as many times as its weight, then a place is drawn evenly
    // within the kind. With just numbers and objects the list has 3 + 1 entries, so a number is
    // chosen three times in four, however many objects there are.
    const std::pair<std::vector<Place*>*, std::size_t> weighted[] = {
        {&numbers, 3}, {&strings, 2}, {&arrays, 3}, {&others, 1}};
    std::vector<std::vector<Place*>*> kinds;
    for (auto [kind, weight] : weighted)
      if (!kind->empty()) kinds.insert(kinds.end(), weight, kind);
    return *pickFrom(random_, *pickFrom(random_, kinds));
  }

  // Passing nullptr as `other` leaves nothing out.
  std::vector<Json*> valuesAt(const std::string& name, const Json* other) const {
    std::vector<Json*> found;
    for (const Place& place : *places_)
      if (place.name == name && place.value != other) found.push_back(place.value);
    return found;
  }

  // The donor is copied before it overwrites the place, because it may lie inside the value being
  // replaced, as with an "a" nested in another "a". The root has no name and is not replaced.
  bool replaceFromSamePlace(const Place& place) {
    std::vector<Json*> others = valuesAt(place.name, place.value);
    if (others.empty() || place.name.empty()) return false;
    *place.value = Json(*pickFrom(random_, others));
    return true;
  }

  void mutateNumber(Json& number) {
    switch (pick(random_, 6)) {
      case 0: {  // ties records together: identifiers, matching positions
        // The number being changed is in this list too, so the list is not empty and the draw may
        // change nothing.
        std::vector<Json*> numbers;
        for (const Place& place : *places_)
          if (place.value->is_number()) numbers.push_back(place.value);
        number = Json(*pickFrom(random_, numbers));
        return;
      }
      case 1: number = pickFrom(random_, kIntegers); return;
      case 2: number = pickFrom(random_, kFloats); return;
      case 3:
        // The step keeps the number's kind: 7 becomes 8 or 6, and 2.5 becomes 3.0 or 2.0.
        if (number.is_number_float())
          number = number.get<double>() + (oneIn(random_, 2) ? 0.5 : -0.5);
        else
          number = number.get<std::int64_t>() + (oneIn(random_, 2) ? 1 : -1);
        return;
      // The product is a double, so an integer 7 turns into -7.0 or 14.0 and the reader meets a
      // float where an integer stood.
      case 4: number = number.get<double>() * (oneIn(random_, 2) ? -1.0 : 2.0); return;
      default: number = std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(random_); return;
    }
  }

  void mutateString(Json& string) {
    std::string text = string.get<std::string>();
    // The first character is just a cheap filter; parse decides. Text that fails to parse or is
    // too deep is treated below as an ordinary string.
    const bool holdsJson = !text.empty() && (text.front() == '{' || text.front() == '[');
    if (holdsJson && textNesting_ < kMaxTextNesting && oneIn(random_, 2)) {
      if (std::optional<Json> inner = parse(text);
          inner && Mutation(mutator_, random_).mutate(*inner, textNesting_ + 1)) {
        string = write(*inner, -1);
        return;
      }
    }
    // Two of the five draws go straight to the byte mutator, and so does the dictionary's draw
    // when the dictionary is empty.
    switch (pick(random_, 5)) {
      case 0:
        if (!mutator_.dictionary.empty()) {
          string = mutator_.dictionary[pick(random_, mutator_.dictionary.size())];
          return;
        }
        break;
      case 1: {
        std::vector<Json*> strings;
        for (const Place& place : *places_)
          if (place.value->is_string()) strings.push_back(place.value);
        string = Json(*pickFrom(random_, strings));
        return;
      }
      case 2: string = mutateFields(text); return;
      default: break;
    }
    string = mutateText(std::move(text));
  }

  // One field of a comma-separated text replaced, dropped or doubled.
  std::string mutateFields(std::string_view text) {
    // For "1,2,3" with the middle field chosen, dropping gives "1,3" and doubling gives "1,2,2,3".
    // The fields are copied so that each can change length before they are joined.
    std::vector<std::string> fields;
    for (std::string_view field : text_pieces::splitAtCommas(text)) fields.emplace_back(field);
    const std::size_t at = pick(random_, fields.size());
    switch (pick(random_, 4)) {
      case 0: fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(at)); break;
      case 1: fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), fields[at]); break;
      case 2: fields[at] = mutateText(fields[at]); break;
      default: fields[at] = pickFrom(random_, kFieldTexts); break;
    }
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i > 0 ? "," : "") + fields[i];
    return joined;
  }

  std::string mutateText(std::string text) {
    // The byte mutator works in place and needs room to grow: 10 bytes get a buffer of 36, and an
    // empty text gets 16. The second resize cuts the buffer to the length it reports.
    const std::size_t size = text.size();
    text.resize(size * 2 + 16);
    text.resize(mutator_.mutateBytes(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
    return text;
  }

  void mutateFlag(Json& flag) {
    // Half the draws flip the flag; the others change its type, to the number 1 or to a word.
    switch (pick(random_, 4)) {
      case 0: flag = 1; return;
      case 1: flag = flag.get<bool>() ? "true" : "false"; return;
      default: flag = !flag.get<bool>(); return;
    }
  }

  void mutateArray(Json& array, const std::string& elementName) {
    auto at = [&](std::size_t index) { return array.begin() + static_cast<std::ptrdiff_t>(index); };
    const std::size_t size = array.size();
    // An empty array has nothing to erase, copy or swap, so it goes directly to borrowing an
    // element. Otherwise that case takes two draws in six.
    switch (size == 0 ? 4 : pick(random_, 6)) {
      case 0: array.erase(at(pick(random_, size))); return;
      // The element is copied first, since the insertion may move the array's storage. Drawing
      // from size + 1 positions allows appending.
      case 1: array.insert(at(pick(random_, size + 1)), Json(array[pick(random_, size)])); return;
      case 2: std::swap(array[pick(random_, size)], array[pick(random_, size)]); return;
      // Keeps a prefix: cutting 5 elements at index 2 leaves 2, and at index 0 none.
      case 3: array.erase(at(pick(random_, size)), array.end()); return;
      default: {  // an element from an array at the same place elsewhere: a block of another group
        // The name matches the one collect gives to elements, so this array's own elements are
        // candidates too.
        std::vector<Json*> elements = valuesAt(elementName, nullptr);
        if (elements.empty()) return;
        const Json element = *pickFrom(random_, elements);
        array.insert(at(pick(random_, size + 1)), element);
        return;
      }
    }
  }

  void mutateObject(Json& object) {
    if (object.empty()) {
      object[pickFrom(random_, kFieldTexts)] = pickFrom(random_, kIntegers);
      return;
    }
    auto member = object.begin();
    for (std::size_t skip = pick(random_, object.size()); skip > 0; --skip) ++member;  // no offsets on members
    if (oneIn(random_, 2)) {
      object.erase(member);
      return;
    }
    // One value of each type, so the member usually ends up with a type its reader does not
    // expect.
    const Json kinds[] = {nullptr, 0, "", Json::array(), Json::object(), true};
    *member = pickFrom(random_, kinds);
  }

  const JsonMutator& mutator_;
  // Shared with nested mutations, which continue the same sequence of draws.
  Random& random_;
  // Set by mutate to its local list, so the helpers may use it only while that call runs.
  std::vector<Place>* places_ = nullptr;
  int textNesting_ = 0;
};

// A text over the limit is refused and not cut, as a cut document would no longer parse.
std::optional<std::string> fitting(std::string text, std::size_t maxSize) {
  if (text.size() > maxSize) return std::nullopt;
  return text;
}

// The caller must have checked the size, which fitting does; no terminating zero is written.
std::size_t copyOut(const std::string& text, std::uint8_t* out) {
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

}  // namespace

std::optional<std::string> JsonMutator::mutate(std::string_view text, std::size_t maxSize, unsigned seed) const {
  Random random(seed);
  std::optional<Json> document = parse(text);
  if (!document || !Mutation(*this, random).mutate(*document, 0)) return std::nullopt;
  // Saves are written indented by default and compact on request; both are read.
  return fitting(write(*document, oneIn(random, 4) ? 4 : -1), maxSize);
}

// With {"a":1,"b":2} and {"b":7,"c":3} just "b" is shared, giving {"a":1,"b":7}. Places match by
// name alone, so the new value may have another type.
std::optional<std::string> JsonMutator::crossOver(std::string_view into, std::string_view from, std::size_t maxSize,
                                                  unsigned seed) const {
  Random random(seed);
  std::optional<Json> target = parse(into);
  std::optional<Json> source = parse(from);
  std::vector<Place> targetPlaces, sourcePlaces;
  if (!target || !source || !collect(*target, "", 0, targetPlaces) || !collect(*source, "", 0, sourcePlaces))
    return std::nullopt;
  // Unnamed places are left out, so the root cannot match and the target is not replaced whole.
  std::unordered_map<std::string, std::vector<Json*>> sourceByName;
  for (const Place& place : sourcePlaces)
    if (!place.name.empty()) sourceByName[place.name].push_back(place.value);
  std::vector<Place*> shared;
  for (Place& place : targetPlaces)
    if (sourceByName.count(place.name)) shared.push_back(&place);
  if (shared.empty()) return std::nullopt;
  Place& place = *pickFrom(random, shared);
  *place.value = Json(*pickFrom(random, sourceByName[place.name]));
  return fitting(write(*target, -1), maxSize);
}

// Seed 30 goes straight to the byte mutator, seed 31 tries the tree first. The mutant is a
// separate string, so `data` still holds the original input if the tree route gives nothing.
std::size_t mutateInPlace(const JsonMutator& mutator, std::uint8_t* data, std::size_t size, std::size_t maxSize,
                          unsigned seed) {
  // Some byte-level mutants too, so the reader keeps meeting text that almost parses.
  if (seed % 10 != 0) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> mutant = mutator.mutate(text, maxSize, seed)) return copyOut(*mutant, data);
  }
  return mutator.mutateBytes(data, size, maxSize);
}

// Returns the bytes written to `out`, or 0 for no cross-over. Seed 8 goes on to parse both texts;
// 9, 10 and 11 return at once.
std::size_t crossOverInto(const JsonMutator& mutator, const std::uint8_t* into, std::size_t intoSize,
                          const std::uint8_t* from, std::size_t fromSize, std::uint8_t* out, std::size_t maxOutSize,
                          unsigned seed) {
  // libFuzzer picks a cross-over as often as a mutation, but it parses two texts: one in four
  // declines, and libFuzzer mutates instead.
  if (seed % 4 != 0) return 0;
  const std::optional<std::string> mixed =
      mutator.crossOver({reinterpret_cast<const char*>(into), intoSize},
                        {reinterpret_cast<const char*>(from), fromSize}, maxOutSize, seed);
  return mixed ? copyOut(*mixed, out) : 0;
}

}  // namespace gw_fuzz
