#pragma once
// How the prototype builders fly and look. Movement is a fixed step per frame, not scaled by the
// frame time; looking turns by the mouse's motion this frame. Angles are in degrees.
#include "engine/scene/transform.h"

// The yaw and pitch a mover's rotation shows, pitch in (-180, 180], so that a builder starts
// looking from the pose its rig was set in.
void readLook(const gw::Transform& mover, float& yaw, float& pitch);
void applyLook(gw::Transform& mover, float yaw, float pitch);

// In the mover's own axes: forward by 0.1 x forwardAmount, right by 0.1 x rightAmount; up by 0.1
// while Left Shift is held, otherwise down by 0.1 while Left Control is held.
void flyStep(gw::Transform& mover, float forwardAmount, float rightAmount);

// While the right mouse button is held: turns by twice the mouse motion and sets the mover's
// rotation. True when it was held.
bool mouseLook(gw::Transform& mover, float& yaw, float& pitch);
