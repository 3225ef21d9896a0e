#include "core/page/AskedWrites.h"

#include "core/nodes/prModel.h"
#include "core/page/SavedSettings.h"
#include "core/platform/Platform.h"

namespace page {

namespace {

const QString kSeparator = QStringLiteral("\r\n");

} // namespace

QString UnconfirmedText(const TAskedWrites& asked, const RegisterNames& names, const Unconfirmed& also)
{
    const std::vector<AskedWrite> left = asked.Unconfirmed();
    if (left.empty())
        return {};
    QStringList lines{QStringLiteral("Прибор не подтвердил запись:")};
    for (const AskedWrite& w : left)
        lines << names.named(w.key, w.text);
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
    if (text.isEmpty())
        return false;
    platform::errorBox(nullptr, text);
    return true;
}

RegisterNames NamedBy(RegisterNames names, const TAskedWrites& asked, const QString& place, const QString& control)
{
    const QString head = place.isEmpty() ? QString() : place + QStringLiteral(": ");
    for (const AskedWrite& w : asked.Writes())
        if (names.caption(w.key).isEmpty())
            names.add(
                w.key,
                head + (IsCalibrationMode(w.key) || control.isEmpty() ? QStringLiteral("Режим настройки") : control));
    return names;
}

QStringList OpenedModes(const TAskedWrites& asked, const RegisterNames& names)
{
    QStringList lines;
    if (asked.Unconfirmed().empty())
        return lines;
    for (const AskedWrite& w : asked.Writes())
        if (w.confirmed && IsCalibrationMode(w.key) && w.text != QStringLiteral("0"))
            lines << names.named(w.key, w.text);
    return lines;
}

} // namespace page
