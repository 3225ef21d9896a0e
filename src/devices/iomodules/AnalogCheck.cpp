/*
 * Prepares an analog module for its check. AnalogCheckSettings lists the registers involved, gives
 * the value to force on each by its key, and hands over UnreadSettings to word the notice.
 * RetriedWrite stands apart, as a step for single writes.
 */
#include "devices/iomodules/AnalogCheck.h"

namespace {

constexpr int kPriorityHighest = 3;

} // namespace

QString iomodules::UnreadSettings(const dlg::Host& host, const QStringList& unread)
{
    QStringList named;
    for (const QString& key : unread)
        named << host.Opener().names.name(key);
    return QStringLiteral("Не удалось прочитать: %1.\r\nЭти настройки модуля не изменены и не будут восстанавливаться.")
        .arg(named.join(QStringLiteral(", ")));
}

check::Step iomodules::RetriedWrite(const QString& key, qint64 value)
{
    return dlg::PutText(key, dlg::Number(value)).retried().ignoring();
}

check::Forced iomodules::AnalogCheckSettings(int inputs)
{
    check::Forced f;
    f.keys.push_back(QStringLiteral("MAPENABLE"));
    for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
        for (int n = 1; n <= inputs; ++n)
            f.keys.push_back(QString::fromLatin1(stem) + QString::number(n));
    f.valueOf = [](const QString& key) -> std::optional<QString> {
        if (key.startsWith(QLatin1String("PRIOR")))
            return QString::number(kPriorityHighest);
        // The type is among the listed keys but gets no forced value.
        if (key.startsWith(QLatin1String("INPTYPE")))
            return std::nullopt;
        // MAPENABLE and the FILTER keys end here.
        return QStringLiteral("0");
    };
    f.notice = UnreadSettings;
    return f;
}
