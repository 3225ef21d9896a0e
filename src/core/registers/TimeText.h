#pragma once
// Times of day as the system writes and reads them: one text and one parser
// for every page that shows or takes an instrument's clock.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace timetext {

// The locale's long time format without the time zone, which no clock of an
// instrument has.
QString TimeText(const QTime& value);
// A date and time as the system shows them: the short date, a blank and
// TimeText.
QString DateTimeText(const QDateTime& value);
// A time of day typed as hours, minutes and optionally seconds (1:02:03,
// 1:02), with the locale's separator, and on a locale of the 12-hour clock
// optionally its "AM" or "PM" after a space, so that a time reads back as
// TimeText shows it; none for anything else, an impossible time (25:00:00,
// 13:00:00 PM) included.
std::optional<QTime> ParseTimeOfDay(const QString& text);

// Whole seconds within a day as hours, minutes and seconds in the fields
// and separators of the locale's long time format, but always on the
// 24-hour clock and without the zone: a span of time is no time before or
// after noon, and so reads back through ParseSeconds.
QString SpanText(int seconds);

// A span of whole seconds typed either as the seconds themselves (90) or as
// a time of day (0:01:30, with the locale's time separator; a fraction of a
// second after the locale's decimal separator goes to the nearest second,
// a half to the even one). seconds gets what the text gave: the number or
// the time's seconds; -1 for a text that is no integer, or no time of day
// (24:00:00); 0 for a text of one separator or more than two. True when
// that lies within 0..longest.
bool ParseSeconds(const QString& text, int& seconds, int longest);

// A span of whole seconds as hours, minutes and seconds of at least two
// digits each, the hours not wrapped at a day (360000 gives 100:00:00), so a
// count that runs for days reads as hours. The fields come by signed
// division: a negative span shows its sign in each field.
QString HoursText(qint64 seconds);

// Hours and minutes typed as two fields at a colon ("01:30", blanks before a
// field skipped) as minutes: hours × 60 + minutes, no range tested. Throws
// EConvertError "Неверный формат." unless there are exactly two fields, and
// the conversion error for a field that is no integer.
qint64 HourMinutes(const QString& text);

} // namespace timetext
