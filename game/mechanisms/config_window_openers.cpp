#include "game/mechanisms/config_window_openers.h"

// The interface manager owns the windows; until it lands a long press opens nothing.
void OpenRotatorConfig(bs_Rotator&) {}
void OpenMotorConfig(bs_Motor&) {}
