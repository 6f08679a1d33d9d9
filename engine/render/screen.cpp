/*
 * The size lives in two file-local ints; setScreenSize raises each to at least 1, so dividing by
 * either is always defined.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/render/detail/screen_size.h"

namespace gw {
namespace {

int screenWidth = 1280;
int screenHeight = 720;

}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void detail::setScreenSize(int width, int height) {
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
}

}  // namespace gw
