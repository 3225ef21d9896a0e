#pragma once
// An instrument's calendar clock set from the computer's: the guard word
// into its enable register, a pause for the instrument to open its clock,
// then the computer's date and time, a little ahead to make up for the
// writes still to come, field by field, and the command that makes the
// instrument take the fields over. Nothing is checked: the page shows the
// clock as the instrument keeps it at its next ticks.

#include <QString>
#include <QStringList>

class TDevicePage;

namespace page {

struct ClockSync {
    // The enable register and the word it holds before the command.
    QString enableKey;
    quint32 guard = 0;
    // The pause after the guard's write, beyond the write's own.
    int pauseMs = 0;
    // How far ahead of the computer's clock the fields are set.
    int aheadSeconds = 0;
    // Seconds, minutes, hours, day, month and year, in the order written.
    QStringList fields;
    QString commandKey;
    int command = 0;
};

// Runs the synchronisation on the page's instrument, under the busy cursor.
void SyncClock(TDevicePage& page, const ClockSync& sync);

} // namespace page
