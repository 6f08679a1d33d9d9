/*
 * Requests the pointer on enable and keeps the result in request_.
 */
#include "engine/input/needs_pointer.h"

#include "engine/input/input.h"

namespace gw {

void NeedsPointer::onEnable() { request_ = Input::requestPointer(); }

}  // namespace gw
