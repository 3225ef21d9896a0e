#include "devices/iomodules/prBrensa413.h"

using namespace iomodules;

// One list whatever the firmware.
TprBrensa413::TprBrensa413(QObject* owner)
    : TprIoModule(map::kBrensa413, map::kIdNames413, {map::kBrensa413Keys, {}}, kTypeCode, owner)
{
}
