#include "core/registers/TimeText.h"

#include "core/registers/NumberText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace timetext {

QString TimeText(const QTime& value)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale().toString(value, format.trimmed());
}

QString DateTimeText(const QDateTime& value)
{
    return QLocale().toString(value.date(), QLocale::ShortFormat) + QLatin1Char(' ') + TimeText(value.time());
}

QString SpanText(int seconds)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*(t+|AP|ap|A|a)")));
    format.replace(QLatin1Char('h'), QLatin1Char('H'));
    return QLocale().toString(QTime(0, 0).addSecs(seconds), format.trimmed());
}

namespace {

QChar TimeSeparator()
{
    return QLocale().timeFormat().contains(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char(':');
}

// The milliseconds of a fraction of a second typed after its seconds: one
// to three digits.
std::optional<int> Milliseconds(const QString& digits)
{
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;
    int ms = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        ms = ms * 10 + (c.unicode() - '0');
    }
    for (qsizetype i = digits.size(); i < 3; ++i)
        ms *= 10;
    return ms;
}

// A time of day as seconds since midnight, its fraction of a second
// rounded to the nearest, a half to the even second; -1 for no time.
int TimeSeconds(const QString& text)
{
    QString whole = text;
    int ms = 0;
    const QString decimal = QLocale().decimalPoint();
    if (const qsizetype at = text.lastIndexOf(decimal); at > text.lastIndexOf(TimeSeparator())) {
        const std::optional<int> fraction = Milliseconds(text.mid(at + decimal.size()));
        if (!fraction)
            return -1;
        ms = *fraction;
        whole = text.left(at);
    }
    const std::optional<QTime> time = ParseTimeOfDay(whole);
    if (!time)
        return -1;
    const int seconds = QTime(0, 0).secsTo(*time);
    return ms > 500 || (ms == 500 && seconds % 2 == 1) ? seconds + 1 : seconds;
}

} // namespace

bool ParseSeconds(const QString& text, int& seconds, int longest)
{
    seconds = 0;
    const qsizetype separators = text.count(TimeSeparator());
    if (separators == 0) {
        qint32 value = 0;
        seconds = numtext::tryInt32(text, value) ? value : -1;
    } else if (separators == 2) {
        seconds = TimeSeconds(text);
        // An impossible time gives none at all, not -1 seconds.
        if (seconds < 0) {
            seconds = 0;
            return false;
        }
    } else {
        return false;
    }
    return seconds >= 0 && seconds <= longest;
}

QString HoursText(qint64 seconds)
{
    const auto field = [](qint64 n) {
        const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, QLatin1Char('0'));
        return n < 0 ? QLatin1Char('-') + digits : digits;
    };
    return field(seconds / 3600) + QLatin1Char(':') + field((seconds / 60) % 60) + QLatin1Char(':')
           + field(seconds % 60);
}

qint64 HourMinutes(const QString& text)
{
    QStringList fields = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (QString& f : fields) {
        qsizetype blanks = 0;
        while (blanks < f.size() && f.at(blanks).isSpace())
            ++blanks;
        f.remove(0, blanks);
    }
    if (fields.size() != 2)
        throw EConvertError(QStringLiteral("Неверный формат."));
    return numtext::toInt64(fields.at(0)) * 60 + numtext::toInt64(fields.at(1));
}

namespace {

// The hour a 12-hour clock's text gives: a time shown with the locale's
// "AM" or "PM" reads back as the hour it shows; none for an hour the
// designator cannot have, or a designator the locale does not write.
std::optional<int> Hour24(int hour, const QString& designator)
{
    if (designator.isEmpty())
        return hour;
    const QLocale locale;
    const bool twelveHours = locale.timeFormat(QLocale::LongFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
    if (!twelveHours || hour < 1 || hour > 12)
        return std::nullopt;
    if (designator.compare(locale.amText(), Qt::CaseInsensitive) == 0)
        return hour % 12;
    if (designator.compare(locale.pmText(), Qt::CaseInsensitive) == 0)
        return hour % 12 + 12;
    return std::nullopt;
}

} // namespace

std::optional<QTime> ParseTimeOfDay(const QString& text)
{
    const QString separator = TimeSeparator();
    // What follows the time after a space: the 12-hour clock's designator.
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    const QString designator = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
    const QStringList parts = (space < 0 ? trimmed : trimmed.left(space)).split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int fields[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const QString& p = parts[i];
        fields[i] = p.toInt(&ok);
        if (!ok || p.isEmpty() || p.size() > 2 || !p.front().isDigit())
            return std::nullopt;
    }
    const std::optional<int> hour = Hour24(fields[0], designator);
    if (!hour)
        return std::nullopt;
    const QTime t(*hour, fields[1], fields[2]);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace timetext
