#include "core/registers/TimeText.h"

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

std::optional<QTime> ParseTimeOfDay(const QString& text)
{
    const QString separator = QLocale().timeFormat().contains(QLatin1Char('.')) ? QStringLiteral(".")
                                                                                 : QStringLiteral(":");
    const QStringList parts = text.trimmed().split(separator);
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
    const QTime t(fields[0], fields[1], fields[2]);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace timetext
