#pragma once
// A time of day an instrument keeps in three registers (seconds, minutes,
// hours): how a page shows it and how its entry writes it.

#include "core/ui/PageBindings.h"

#include <QStringList>

namespace page {

// The texts of the seconds, minutes and hours, in that order, as the
// system's time text; throws EConvertError for a time that cannot be (25
// hours, a text that is no number).
QString TimeOfDayText(const QStringList& texts);

// An entry of a time of day: its seconds, minutes and hours written as
// decimal texts to the three keys in that order, each whatever became of
// the one before; throws EConvertError, before anything is written, for a
// text that is no time of day.
write::Action WritesTimeOfDay(const QStringList& secondsMinutesHours);

} // namespace page
