#include "core/page/AskedWrites.h"

#include "core/nodes/prModel.h"
#include "core/page/SavedSettings.h"
#include "core/platform/Platform.h"

#include <exception>
#include <optional>

namespace page {

namespace {

const QString kSeparator = QStringLiteral("\r\n");

// The line of registers one control shows together (RegisterNames::Joined)
// where the request wrote each of them: the value asked as the control
// shows it, the keys the instrument did not confirm in brackets. None where
// the request wrote only some of them or their texts make no value.
std::optional<QString> JoinedLine(const TAskedWrites& asked, const RegisterNames::Joined& joined)
{
    QStringList texts;
    QStringList left;
    for (const QString& key : joined.keys) {
        const AskedWrite* w = asked.Find(key);
        if (!w)
            return std::nullopt;
        texts << w->text;
        if (!asked.Confirmed(key))
            left << key;
    }
    try {
        return joined.caption + QStringLiteral(" (") + left.join(QStringLiteral(", ")) + QStringLiteral(") = ")
               + joined.combine(texts);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A line each for the writes the instrument did not confirm.
QStringList LeftLines(const TAskedWrites& asked, const RegisterNames& names)
{
    QStringList lines;
    for (const AskedWrite& w : asked.Unconfirmed()) {
        const RegisterNames::Joined* joined = names.joined(w.key);
        const std::optional<QString> line = joined ? JoinedLine(asked, *joined) : std::nullopt;
        if (line)
            lines << *line;
        else
            lines << names.named(w.key, w.text);
    }
    lines.removeDuplicates();
    return lines;
}

// The enable values other than 0 the request wrote and the instrument
// confirmed, a line each.
QStringList EnableValues(const TAskedWrites& asked, const RegisterNames& names)
{
    QStringList lines;
    for (const AskedWrite& w : asked.Writes())
        if (w.confirmed && IsCalibrationMode(w.key) && w.text != QStringLiteral("0"))
            lines << names.named(w.key, w.text);
    return lines;
}

} // namespace

QString UnconfirmedText(const TAskedWrites& asked, const RegisterNames& names, const Unconfirmed& also)
{
    if (asked.Unconfirmed().empty())
        return {};
    QStringList lines{QStringLiteral("Прибор не подтвердил запись:")};
    lines << LeftLines(asked, names);
    QStringList mayHold = also.mayHold;
    mayHold.removeDuplicates();
    if (!mayHold.isEmpty())
        lines << (also.mayHoldHead.isEmpty() ? QStringLiteral("В приборе могут остаться значения:") : also.mayHoldHead)
              << mayHold;
    return lines.join(kSeparator);
}

bool TellUnconfirmed(const TAskedWrites& asked, const RegisterNames& names, const Unconfirmed& also)
{
    if (asked.Told())
        return false;
    const QString text = UnconfirmedText(asked, names, also);
    if (!text.isEmpty())
        platform::errorBox(nullptr, text);
    // The silence the operator was warned of is what the command does.
    if (const AskedWrite* silenced = asked.Silenced())
        platform::infoBox(nullptr, SilencedText(asked, names, *silenced));
    return !text.isEmpty();
}

QString SilencedText(const TAskedWrites& asked, const RegisterNames& names, const AskedWrite& silenced)
{
    const QString warned = asked.Warned() ? QStringLiteral(", как и предупреждалось") : QString();
    // Its echo tells that the instrument took it: what follows is what the
    // command does.
    if (silenced.confirmed)
        return QStringList{QStringLiteral("Прибор принял команду: ") + names.name(silenced.key),
                           QStringLiteral("По сети прибор больше не ответит") + warned + QLatin1Char('.')}
            .join(kSeparator);
    QStringList lines{QStringLiteral("Команда отправлена: ") + names.name(silenced.key),
                      QStringLiteral("Ответа нет") + warned
                          + QStringLiteral(". Так бывает, когда прибор выполнил команду и отключился от сети, но "
                                           "так же выглядит и обрыв связи до команды: выполнена ли она, "
                                           "неизвестно.")};
    // Should the line have died right before the command, the enable value
    // it was unlocked with stays, as a write that went no further.
    const QStringList modes = EnableValues(asked, names);
    if (!modes.isEmpty())
        lines << QStringLiteral("Если связь прервалась до команды, в приборе может остаться:") << modes;
    return lines.join(kSeparator);
}

RegisterNames NamedBy(RegisterNames names, const TAskedWrites& asked, const QString& place, const QString& control)
{
    const QString head = place.isEmpty() ? QString() : place + QStringLiteral(": ");
    for (const AskedWrite& w : asked.Writes()) {
        const QString by = IsCalibrationMode(w.key) ? QStringLiteral("Режим настройки") : control;
        if (names.caption(w.key).isEmpty() && !by.isEmpty())
            names.add(w.key, head + by);
    }
    return names;
}

QStringList OpenedModes(const TAskedWrites& asked, const RegisterNames& names)
{
    return asked.Unconfirmed().empty() ? QStringList() : EnableValues(asked, names);
}

} // namespace page
