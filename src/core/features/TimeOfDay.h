#pragma once
// A time of day an instrument keeps in three registers (seconds, minutes,
// hours), a date and time in six (seconds to year), or a span of whole
// seconds shown as a time of day: how a page shows it and how its entry
// writes it.

#include "core/page/PageBindings.h"

#include <QDateTime>
#include <QStringList>

namespace page {

// The texts of the seconds, minutes and hours, in that order, as the
// system's time text; throws EConvertError for a time that cannot be (25
// hours, a text that is no number).
QString TimeOfDayText(const QStringList& texts);

// The texts of the seconds, minutes, hours, day, month and year (all four
// digits), in that order, as the system's date and time text
// (timetext::DateTimeText); throws EConvertError for a moment that cannot
// be (month 13, 25 hours, a text that is no number).
QString DateTimeText(const QStringList& texts);

// Writes a date and time into six registers in the order of DateTimeText,
// each field in decimal and whatever became of the one before (the
// instrument takes each on its own).
void WriteDateTime(TDevicePage& page, const QStringList& secondsToYear, const QDateTime& value);

// An entry of a time of day: its seconds, minutes and hours written as
// decimal texts to the three keys in that order, each whatever became of
// the one before; throws EConvertError, before anything is written, for a
// text that is no time of day.
write::Action WritesTimeOfDay(const QStringList& secondsMinutesHours);
// What a screen reader calls such an entry where it stands beside the days
// of a running time, under their caption.
inline const QString kTimeOfDayName = QStringLiteral("Время во включенном состоянии: часы, минуты, секунды");

// Whole seconds shown as the time of day they reach from midnight (90 as
// 00:01:30 in a Russian locale's long format; timetext::SpanText, on the
// 24-hour clock in every locale); a value that is no whole number of
// seconds within a day does not convert.
Format SecondsAsTime();

// An entry of whole seconds typed as seconds or as a time of day: parse
// (timetext::ParseSeconds within the instrument's range, as a model gives
// it) turns the text into seconds, written to key in decimal; a text parse
// refuses throws EConvertError before anything is written.
using SecondsParser = std::function<bool(const QString& text, int& seconds)>;
write::Action WritesSeconds(const QString& key, SecondsParser parse);

// Whole minutes shown as hours and minutes of at least two digits each,
// the hours not wrapped at a day (90 as 01:30, 65535 as 1092:15).
Format MinutesAsHours();

// An entry of whole minutes typed as hours and minutes at a colon (1:30,
// 1:75 as 135): written to key in decimal when it lies within
// 0..longest; a text of another number of fields, a field that is no
// integer or a total beyond the range throws EConvertError (tooLong for
// the last) before anything is written.
write::Action WritesMinutes(const QString& key, int longest, const QString& tooLong);

} // namespace page
