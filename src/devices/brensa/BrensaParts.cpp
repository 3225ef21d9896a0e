#include "devices/brensa/BrensaParts.h"

#include "core/ui/StatusWords.h"

namespace brensa {

page::StatusRule InputStatus(int input) { return page::ChannelDiagnosis(input); }

std::optional<Diagnosis> InputDiagnosis(quint32 word, int input)
{
    const page::StatusRule rule = InputStatus(input);
    if (const auto* bit = page::FirstSetBit(rule, word))
        return Diagnosis{bit->second, rule.colour};
    return std::nullopt;
}

QString StatusWordText(const QStringList& texts) { return page::StatusWordText(texts); }

} // namespace brensa
