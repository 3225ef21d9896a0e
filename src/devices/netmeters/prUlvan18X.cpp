#include "devices/netmeters/prUlvan18X.h"

using namespace netmeters;

TprUlvan18X::TprUlvan18X(QObject* owner)
    : TprNetMeter({map::kUlvan18X, kNetMeterWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

bool TprUlvan18X::HasCurrentOutput()
{
    const int code = ReadTypeCode();
    return code == kUlvan181Alarm || code == kUlvan181;
}

bool TprUlvan18X::HasAlarm()
{
    const int code = ReadTypeCode();
    return code == kUlvan181Alarm || code == kUlvan180Alarm;
}
