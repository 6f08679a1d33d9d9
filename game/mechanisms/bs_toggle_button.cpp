#include "game/mechanisms/bs_toggle_button.h"

// Nothing to flip until the button's mechanism lands.
void bs_ToggleButton::SwitchState() {}
