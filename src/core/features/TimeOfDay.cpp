/*
 * Converts between register values and the times and dates a page shows, in both directions. The
 * display side checks the numbers and throws EConvertError for ones that form no time; the write
 * side parses the user's text before it writes anything, so text it refuses leaves the instrument
 * unchanged. Lists of fields or keys run from seconds upwards, the reverse of the order in which a
 * time is read.
 */
#include "core/features/TimeOfDay.h"

#include "core/page/DevicePage.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"

namespace page {

QString TimeOfDayText(const QStringList& texts)
{
    // QTime takes hours first, so the list is read backwards: the texts 5, 30, 12 make 12:30:05.
    const QTime time(numtext::toInt32(texts.value(2)), numtext::toInt32(texts.value(1)),
                     numtext::toInt32(texts.value(0)));
    if (!time.isValid())
        throw EConvertError(
            QStringLiteral("%1:%2:%3 - неверное время").arg(texts.value(2), texts.value(1), texts.value(0)));
    return timetext::TimeText(time);
}

QString DateTimeText(const QStringList& texts)
{
    // Items 3 to 5 are day, month and year: 0, 15, 8, 31, 12, 2024 make 31 December 2024,
    // 08:15:00. A day its month lacks, such as 31 February, is refused below.
    const QDate date(numtext::toInt32(texts.value(5)), numtext::toInt32(texts.value(4)),
                     numtext::toInt32(texts.value(3)));
    const QTime time(numtext::toInt32(texts.value(2)), numtext::toInt32(texts.value(1)),
                     numtext::toInt32(texts.value(0)));
    if (!date.isValid() || !time.isValid())
        throw EConvertError(
            QStringLiteral("%1.%2.%3 %4:%5:%6 - неверные дата и время")
                .arg(texts.value(3), texts.value(4), texts.value(5), texts.value(2), texts.value(1), texts.value(0)));
    return timetext::DateTimeText(QDateTime(date, time));
}

void WriteDateTime(TDevicePage& page, const QStringList& secondsToYear, const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // Must match the order of secondsToYear, since the loop pairs field and key by index.
    const int fields[] = {time.second(), time.minute(), time.hour(), date.day(), date.month(), date.year()};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        page.Write(secondsToYear.value(qsizetype(i)), QString::number(fields[i]));
}

write::Action WritesTimeOfDay(const QStringList& secondsMinutesHours)
{
    return {[keys = secondsMinutesHours](TDevicePage& page, const QString& text) {
        const std::optional<QTime> time = timetext::ParseTimeOfDay(text);
        if (!time)
            throw EConvertError(QStringLiteral("%1 - неверное время").arg(text));
        // The instrument takes each field on its own; a field refused leaves
        // the others written.
        const int fields[] = {time->second(), time->minute(), time->hour()};
        for (int i = 0; i < 3; ++i)
            page.Write(keys.value(i), QString::number(fields[i]));
        return true;
    }};
}

Format SecondsAsTime()
{
    return [](const QString& value) {
        constexpr qint64 kDay = qint64(24) * 60 * 60;
        // Read as 64 bits so that the range is checked before narrowing: 86399 passes as the last
        // second of the day, 86400 throws, and what passes fits an int.
        const qint64 seconds = numtext::toInt64(value);
        if (seconds < 0 || seconds >= kDay)
            throw EConvertError(QStringLiteral("%1 с - не время суток").arg(value));
        return timetext::SpanText(int(seconds));
    };
}

write::Action WritesSeconds(const QString& key, SecondsParser parse)
{
    // The parser is moved into the action, which runs after this call has returned. It reports
    // refusal by returning false and otherwise delivers the seconds through its second argument.
    return {[key, parse = std::move(parse)](TDevicePage& page, const QString& text) {
        int seconds = 0;
        if (!parse(text, seconds))
            throw EConvertError(QStringLiteral("%1 - неверное время").arg(text));
        return page.Write(key, QString::number(seconds));
    }};
}

Format MinutesAsHours()
{
    return [](const QString& value) {
        const qint64 minutes = numtext::toInt64(value);
        // Pads to two digits but never cuts: 125 minutes give 02:05 and 6005 give 100:05, so hours
        // may pass 24.
        const auto field = [](qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
        if (minutes < 0)
            throw EConvertError(QStringLiteral("%1 мин - не время").arg(value));
        return field(minutes / 60) + QLatin1Char(':') + field(minutes % 60);
    };
}

write::Action WritesMinutes(const QString& key, int longest, const QString& tooLong)
{
    return {[key, longest, tooLong](TDevicePage& page, const QString& text) {
        const qint64 minutes = timetext::HourMinutes(text);
        // A negative result gets the same message as a time that is too long. The limit itself is
        // allowed: with longest 1440, 1440 is written and 1441 throws.
        if (minutes < 0 || minutes > longest)
            throw EConvertError(tooLong);
        return page.Write(key, QString::number(minutes));
    }};
}

} // namespace page
