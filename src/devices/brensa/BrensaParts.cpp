/*
 * Turns the input diagnostics word into the text and colour of the first set bit found for one
 * input.
 */
#include "devices/brensa/BrensaParts.h"

#include "kits/status/StatusWords.h"

namespace brensa {

std::optional<Diagnosis> InputDiagnosis(quint32 word, int input)
{
    const page::StatusRule rule = page::ChannelDiagnosis(input);
    if (const auto* bit = page::FirstSetBit(rule, word))
        return Diagnosis{bit->second, rule.colour};
    return std::nullopt;
}

} // namespace brensa
