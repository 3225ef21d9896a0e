#include "devices/brensa/BrensaParts.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

namespace brensa {

page::StatusRule InputStatus(int input)
{
    const int k = 4 * (input - 1);
    return {{{k, rsSensorBreak}, {k + 3, rsSensorShort}, {k + 1, rsUpperLimit}, {k + 2, rsLowerLimit}}};
}

std::optional<Diagnosis> InputDiagnosis(quint32 word, int input)
{
    const page::StatusRule rule = InputStatus(input);
    if (const auto* bit = page::FirstSetBit(rule, word))
        return Diagnosis{bit->second, rule.colour};
    return std::nullopt;
}

QString StatusWordText(const QStringList& texts)
{
    return QString::number(numtext::toStatusWord(texts.value(0)));
}

} // namespace brensa
