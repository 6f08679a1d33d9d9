#pragma once
// The seat the player sits in, or none: what the seat controls panel is built for.
class bs_Seat;

bs_Seat* seatOfPlayer();
