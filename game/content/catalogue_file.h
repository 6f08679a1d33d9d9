#pragma once
// The catalogue data file (assets/catalogue.json): every block and tool the game offers, in
// catalogue order. Read and checked here; block_templates turns the entries into templates.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec3i.h"

struct CatalogueBlockEntry {
  std::string name;            // the record's identity; must contain Id
  std::string Id;              // written to saved files
  std::string shortName;       // caption in the catalogue window
  std::string kind = "plain";  // plain, wheel, seat, button, motor, rotator, bearing
  std::string shape = "box";   // box, wedge, cylinder
  gw::Vec3i size{1, 1, 1};
  std::int32_t weight = 1;
  std::vector<std::string> faces{"all"};  // connector faces of every cell: "all" or negX ... posZ
  std::string color = "#b0b0b0";
  bool reward = false;
  std::int32_t videoCount = 0;

  template <class V>
  void visitFields(V& v) {
    v("name", name);
    v("Id", Id);
    v("shortName", shortName);
    v("kind", kind);
    v("shape", shape);
    v("size", size);
    v("weight", weight);
    v("faces", faces);
    v("color", color);
    v("reward", reward);
    v("videoCount", videoCount);
  }
};

struct CatalogueToolEntry {
  std::string name;
  std::string shortName;
  std::string type;  // ConnectTool, Hammer, Lift, Empty, Paint
  std::string color = "#b0b0b0";

  template <class V>
  void visitFields(V& v) {
    v("name", name);
    v("shortName", shortName);
    v("type", type);
    v("color", color);
  }
};

struct CatalogueFile {
  std::int32_t bearingId = 12;
  std::vector<CatalogueBlockEntry> blocks;
  std::vector<CatalogueToolEntry> tools;

  template <class V>
  void visitFields(V& v) {
    v("bearingId", bearingId);
    v("blocks", blocks);
    v("tools", tools);
  }
};

struct CatalogueParseResult {
  std::optional<CatalogueFile> file;
  std::string error;  // names the entry at fault
};

CatalogueParseResult parseCatalogue(std::string_view text);

// "#rrggbb" or "#rrggbbaa" as 0..1 floats; none when malformed.
struct ParsedColor {
  float r, g, b, a;
};
std::optional<ParsedColor> parseHexColor(std::string_view text);
