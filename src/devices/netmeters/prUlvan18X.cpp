/*
 * Sets up the table-driven model; each variant question costs a fresh type-code read, as no answer
 * is kept.
 */
#include "devices/netmeters/prUlvan18X.h"

using namespace netmeters;

TprUlvan18X::TprUlvan18X(QObject* owner)
    : TprTableOf({Registers(), kNetMeterWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

bool TprUlvan18X::HasCurrentOutput() { return CurrentOutput(ReadTypeCode()); }

bool TprUlvan18X::HasAlarm() { return Alarm(ReadTypeCode()); }
