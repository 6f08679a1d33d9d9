#include "game/mechanisms/bs_seat.h"

// Seats take nobody until their mechanism lands; the player stays walking.
bool bs_Seat::PlayerEnter(gw::GameObject&) { return false; }

void bs_Seat::PlayerExit(gw::GameObject&) {}
