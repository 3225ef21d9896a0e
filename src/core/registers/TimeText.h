#pragma once
// Times of day as the system writes and reads them: one text and one parser
// for every page that shows or takes an instrument's clock.

#include <QString>
#include <QTime>
#include <optional>

namespace timetext {

// The locale's long time format without the time zone, which no clock of an
// instrument has.
QString TimeText(const QTime& value);
// A time of day typed as hours, minutes and optionally seconds (1:02:03,
// 1:02), with the locale's separator; none for anything else, an impossible
// time (25:00:00) included.
std::optional<QTime> ParseTimeOfDay(const QString& text);

} // namespace timetext
