#include "devices/brensa/BrensaParts.h"

#include "core/ui/StatusWords.h"

namespace brensa {

page::StatusRule InputStatus(int input) { return page::ChannelDiagnosis(input); }

std::optional<Diagnosis> InputDiagnosis(quint32 word, int input)
{
    const page::StatusRule rule = InputStatus(input);
    for (const auto& [bit, text] : rule.bits)
        if (bit >= 0 && bit < 32 && (word >> bit) & 1u)
            return Diagnosis{text, rule.colour};
    return std::nullopt;
}

QString StatusWordText(const QStringList& texts) { return page::StatusWordText(texts); }

} // namespace brensa
