#include "kits/status/StatusWords.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

namespace page {

StatusRule ChannelDiagnosis(int input)
{
    const int k = 4 * (input - 1);
    return {{{k, rsSensorBreak}, {k + 3, rsSensorShort}, {k + 1, rsUpperLimit}, {k + 2, rsLowerLimit}}};
}

QString StatusWordText(const QStringList& texts) { return QString::number(numtext::toStatusWord(texts.value(0))); }

namespace {

QString Hex(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString SelfDiagnosisText(quint32 word, quint32 errorBits, int digits)
{
    if (word & errorBits)
        return QStringLiteral("Код ошибки: ") + Hex(word & errorBits, digits);
    return QStringLiteral("Нет ошибок (") + Hex(word, digits) + QStringLiteral(")");
}

Format SelfDiagnosis(quint32 errorBits, int digits)
{
    return [errorBits, digits](const QString& value) {
        return SelfDiagnosisText(numtext::toStatusWord(value), errorBits, digits);
    };
}

} // namespace page
