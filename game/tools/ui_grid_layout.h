#pragma once
// Lays the children of its widget out in rows of `columns` cells, left to right from the top
// left corner, once per frame before drawing. Children on their way out (destroyed this frame)
// or hidden take no cell, so a list rebuilt in place shows only its new entries.
#include "engine/math/vec2.h"
#include "engine/scene/component.h"

class uiGridLayout : public gw::Component {
 public:
  gw::Vec2 cellSize{120, 120};
  gw::Vec2 spacing{10, 10};
  int columns = 6;

 protected:
  void lateUpdate() override;
};
