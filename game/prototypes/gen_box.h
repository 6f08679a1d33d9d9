#pragma once
// The grid prototype's box lattice: on its first frame, `coll` copies of `box` one unit apart,
// ten along z, then ten along x, then up, each named after its cell and tinted by it.
#include "engine/scene/component.h"
#include "engine/scene/template.h"

class GenBox : public gw::Component {
 public:
  gw::TemplateRef box;
  int coll = 1000;

 protected:
  void start() override;
};
