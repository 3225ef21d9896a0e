#include "core/registers/DeviceCodes.h"

#include "core/registers/NumberText.h"

#include <algorithm>

namespace devicecode {

QString Text(const QString& codeText, std::span<const Name> table)
{
    const qint32 code = numtext::toInt32(codeText);
    // A negative code shows its 32-bit pattern, as any other hexadecimal dump would.
    const QString digits = QString::number(quint32(code), 16).toUpper().rightJustified(2, u'0');
    const auto it = std::ranges::find(table, code, &Name::code);
    return digits + QStringLiteral("h: ") + (it == table.end() ? QStringLiteral("???") : QString::fromUtf8(it->model));
}

QString ReferenceOf(const QString& text)
{
    const QString digits = text.left(2);
    const auto hexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    };
    // Only two hexadecimal digits make a code; a sign or a blank does not.
    int code = 0;
    if (digits.size() == 2 && std::ranges::all_of(digits, hexDigit))
        code = digits.toInt(nullptr, 16);
    if (code == 0)
        return {};
    return numtext::fixed(code, 1);
}

} // namespace devicecode
