/*
 * Turns a status word into the text a page shows: the fault's own text or a code while a tested
 * bit is set, otherwise a no-error text, with format wrappers that first parse the register's text
 * into the word.
 */
#include "core/features/SelfDiagnosis.h"

#include "core/registers/NumberText.h"

namespace page {

namespace {

QString Hex(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString SelfDiagnosisText(quint32 word, const DiagnosisBits& bits)
{
    if ((word & bits.tested) && !bits.faultText.isEmpty())
        return bits.faultText;
    // The code is masked with shown, not tested: word 0x0103 with tested 0x0001, shown 0x00FF and
    // four digits gives 0003.
    if (word & bits.tested)
        return QStringLiteral("Код ошибки: ") + Hex(word & bits.shown, bits.digits);
    if (bits.wordWhenClear)
        return QStringLiteral("Нет ошибок (") + Hex(word, bits.digits) + QStringLiteral(")");
    return QStringLiteral("Нет ошибок");
}

Format SelfDiagnosis(const DiagnosisBits& bits)
{
    return [bits](const QString& value) { return SelfDiagnosisText(numtext::toStatusWord(value), bits); };
}

Format HexWord(int digits)
{
    return [digits](const QString& value) { return Hex(numtext::toStatusWord(value), digits); };
}

} // namespace page
