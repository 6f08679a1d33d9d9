/*
 * Each enabling takes a fresh hold with a copy of passing_.
 */
#include "engine/input/holds_input.h"

#include "engine/input/input.h"

namespace gw {

void HoldsInput::onEnable() { hold_ = Input::holdGameInput(passing_); }

}  // namespace gw
