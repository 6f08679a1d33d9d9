/*
 * Reads the catalogue's JSON into plain entries and accepts it only if every block and tool passes
 * its checks. Reading comes first, then the blocks, the bearing index and the tools, and the first
 * problem found ends the work. The check helpers return that problem as text, with an empty string
 * meaning none. The colour parser serves both as a check here and as the converter for code that
 * later needs the channels.
 */
#include "game/content/catalogue_file.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/serialization/json.h"

namespace {

constexpr std::array kKinds = {"plain", "wheel", "seat", "button", "motor", "rotator", "bearing"};
constexpr std::array kShapes = {"box", "wedge", "cylinder"};
constexpr std::array kFaces = {"all", "negX", "posX", "negY", "posY", "negZ", "posZ"};
constexpr std::array kToolTypes = {"ConnectTool", "Hammer", "Lift", "Empty", "Paint"};
constexpr int kMaxCellsPerAxis = 8;
constexpr int kMaxWeight = 100;

// The array length is deduced, so the lists above can grow without a change here.
template <std::size_t N>
bool oneOf(const std::string& value, const std::array<const char*, N>& allowed) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

std::string blockLabel(std::size_t index, const CatalogueBlockEntry& e) {
  return "block " + std::to_string(index) + " '" + e.name + "'";
}

std::string checkBlock(std::size_t index, const CatalogueBlockEntry& e, const std::vector<CatalogueBlockEntry>& all) {
  const std::string label = blockLabel(index, e);
  if (e.name.empty()) return "block " + std::to_string(index) + " has no name";
  if (e.Id.empty()) return label + " has no Id";
  if (e.name.find(e.Id) == std::string::npos) return label + ": its name does not contain its Id '" + e.Id + "'";
  // Only earlier names are searched, so order matters. With "Slope Long" first, a later block with
  // Id "Slope" is refused; with "Slope" first, a later "Slope Long" with Id "Long" passes.
  for (std::size_t earlier = 0; earlier < index; ++earlier)
    if (all[earlier].name.find(e.Id) != std::string::npos)
      return label + ": its Id '" + e.Id + "' already occurs in the name of " + blockLabel(earlier, all[earlier]) +
             ", so saved blocks would load as that one";
  if (!oneOf(e.kind, kKinds)) return label + ": unknown kind '" + e.kind + "'";
  if (!oneOf(e.shape, kShapes)) return label + ": unknown shape '" + e.shape + "'";
  for (int axis = 0; axis < 3; ++axis) {
    const int cells = axis == 0 ? e.size.x : axis == 1 ? e.size.y : e.size.z;
    if (cells < 1 || cells > kMaxCellsPerAxis)
      return label + ": size must be 1.." + std::to_string(kMaxCellsPerAxis) + " cells per axis";
  }
  if (e.weight < 0 || e.weight > kMaxWeight) return label + ": weight must be 0.." + std::to_string(kMaxWeight);
  for (const std::string& face : e.faces)
    if (!oneOf(face, kFaces)) return label + ": unknown face '" + face + "'";
  if (!parseHexColor(e.color)) return label + ": colour '" + e.color + "' is not #rrggbb or #rrggbbaa";
  // The loader stores this count in a byte, where 256 would wrap to 0.
  if (e.videoCount < 0 || e.videoCount > 255) return label + ": videoCount must be 0..255";
  return {};
}

std::string checkCatalogue(const CatalogueFile& file) {
  if (file.blocks.empty()) return "the catalogue has no blocks";
  std::set<std::string> names;
  for (std::size_t i = 0; i < file.blocks.size(); ++i) {
    if (std::string problem = checkBlock(i, file.blocks[i], file.blocks); !problem.empty()) return problem;
    if (!names.insert(file.blocks[i].name).second) return blockLabel(i, file.blocks[i]) + ": the name is used twice";
  }
  // The bearing is named by its position in the block list, not by its Id text. The range tests
  // must come before the lookup, which would otherwise read outside the list.
  const int bearingId = file.bearingId;
  if (bearingId < 0 || bearingId >= static_cast<int>(file.blocks.size()) ||
      file.blocks[static_cast<std::size_t>(bearingId)].kind != "bearing")
    return "bearingId " + std::to_string(bearingId) + " does not name the bearing block";
  // The index is known to name a bearing by now, so a bearing at any other position is an extra
  // one.
  for (std::size_t i = 0; i < file.blocks.size(); ++i)
    if (file.blocks[i].kind == "bearing" && static_cast<int>(i) != bearingId)
      return blockLabel(i, file.blocks[i]) + " is a second bearing; only block " + std::to_string(bearingId) +
             " may be one";
  for (std::size_t i = 0; i < file.tools.size(); ++i) {
    const CatalogueToolEntry& t = file.tools[i];
    const std::string label = "tool " + std::to_string(i) + " '" + t.name + "'";
    if (t.name.empty()) return "tool " + std::to_string(i) + " has no name";
    if (!oneOf(t.type, kToolTypes)) return label + ": unknown type '" + t.type + "'";
    if (!parseHexColor(t.color)) return label + ": colour '" + t.color + "' is not #rrggbb or #rrggbbaa";
  }
  return {};
}

// Returns -1 for a character that is no hex digit, which the caller must test before combining
// digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Yields channels in 0..1, or none for malformed text. "#ff8000" gives 255, 128 and 0 over 255, so
// about 1, 0.502 and 0, and alpha keeps its default of 1.
std::optional<ParsedColor> parseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // The accepted lengths leave 6 or 8 digits after the '#', so reading in pairs never passes the
  // end or a fourth channel.
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return ParsedColor{channels[0], channels[1], channels[2], channels[3]};
}

// The result holds either the file or an error text. A file that was read but fails a check is
// dropped whole, so callers never see a partly valid catalogue.
CatalogueParseResult parseCatalogue(std::string_view text) {
  CatalogueFile file;
  const gw::json::JsonReadResult read = gw::json::read(text, file);
  if (!read.ok) return {std::nullopt, "the catalogue is not readable: " + read.error};
  if (std::string problem = checkCatalogue(file); !problem.empty()) return {std::nullopt, problem};
  return {std::move(file), {}};
}
