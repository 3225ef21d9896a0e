/*
 * Sets up the model with its own parameter names; asking both variant questions reads the type
 * code twice.
 */
#include "devices/netmeters/prUlvan19X.h"

using namespace netmeters;

TprUlvan19X::TprUlvan19X(QObject* owner)
    : TprTableOf({Registers(), kNetMeterWritePauseMs, true, map::kIdNames, map::kParamNames19X}, owner)
{
}

bool TprUlvan19X::HasTwoOutputs() { return TwoOutputs(ReadTypeCode()); }

bool TprUlvan19X::HasAlarm() { return Alarm(ReadTypeCode()); }
