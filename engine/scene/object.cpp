/*
 * Numbers objects upward from 1 and holds the shared flag that makes their Refs read null once
 * they are dead.
 */
#include "engine/scene/object.h"

namespace gw {
namespace {
std::int32_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() { markDead(); }

const std::shared_ptr<detail::Liveness>& Object::liveness() const {
  if (!liveness_) liveness_ = std::make_shared<detail::Liveness>();
  return liveness_;
}

void Object::markDead() {
  dead_ = true;
  if (liveness_) liveness_->alive = false;
}

}  // namespace gw
