#include "core/features/ClockSync.h"

#include "core/features/TimeOfDay.h"
#include "core/page/DevicePage.h"
#include "core/platform/ComputerTime.h"
#include "core/platform/Platform.h"

namespace page {

void SyncClock(TDevicePage& page, const ClockSync& sync)
{
    platform::BusyCursorGuard busy;
    page.Write(sync.enableKey, QString::number(sync.guard));
    platform::sleepMs(sync.pauseMs);
    // Taken after the guard and its pause, so only the six writes still to
    // come lie between the moment taken and the moment the clock is set.
    const QDateTime moment = platform::computerTime().now().addSecs(sync.aheadSeconds);
    WriteDateTime(page, sync.fields, moment);
    page.Write(sync.commandKey, QString::number(sync.command));
}

} // namespace page
