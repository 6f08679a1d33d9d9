#pragma once
// Opening the motor and rotator windows for the connect tool's long press.
class bs_Motor;
class bs_Rotator;

void OpenRotatorConfig(bs_Rotator& target);
void OpenMotorConfig(bs_Motor& target);
