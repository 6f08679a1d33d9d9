#include "game/mechanisms/seat_of_player.h"

// Until the player controller lands nobody sits anywhere, and the panel shows no controls.
bs_Seat* seatOfPlayer() { return nullptr; }
