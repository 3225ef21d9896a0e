/*
 * Converts between Qt dates and times and the logger's register words, and finds a format code's
 * place in the list. Input that names no real moment gives an empty result, so the caller must
 * test before use.
 */
#include "logger/prHavro.h"

namespace logger {

std::optional<ClockWords> PackClock(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    if (!d.isValid() || !t.isValid() || d.year() < kFirstYear || d.year() > kLastYear)
        return std::nullopt;
    // 15 March 2024 packs as 15 * 2048 + 3 * 64 + 24 = 30936; the masks in UnpackClock take the
    // same bits apart again.
    return ClockWords{d.day() * 2048 + d.month() * 64 + (d.year() - kFirstYear), t.hour(),
                      MinSec(t.minute(), t.second())};
}

std::optional<QDateTime> UnpackClock(const ClockWords& words)
{
    const QDate d((words.date & 63) + kFirstYear, (words.date & 1984) >> 6, (words.date & 63488) >> 11);
    const QTime t(words.hour, (words.minSec & 65280) >> 8, words.minSec & 255);
    // The masks drop the sign and the bits above the sixteenth, so such a word could still look
    // like a real date; the range tests refuse it.
    if (!d.isValid() || !t.isValid() || words.hour < 0 || words.minSec < 0 || words.date < 0 || words.date > 0xFFFF
        || words.minSec > 0xFFFF)
        return std::nullopt;
    return QDateTime(d, t);
}

std::optional<QTime> UnpackPeriod(int hour, int minSec)
{
    if (hour < 0 || minSec < 0 || minSec > 0xFFFF)
        return std::nullopt;
    const QTime t(hour, minSec >> 8, minSec & 255);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

int FormatIndex(qint64 code)
{
    for (int i = 0; i < int(std::size(kFormatCodes)); ++i)
        if (kFormatCodes[i] == code)
            return i;
    return -1;
}

} // namespace logger

TprHavro::TprHavro(QObject* owner)
    : TprModelOf({Registers(), logger::kWritePauseMs, true, logger::map::kIdNames, logger::map::kParamNames}, owner)
{
}
