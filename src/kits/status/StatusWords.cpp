/*
 * Works out which bits of a diagnosis word belong to an input, and turns a status word's text into
 * its unsigned decimal form.
 */
#include "kits/status/StatusWords.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

namespace page {

StatusRule ChannelDiagnosis(int input)
{
    // Input 2 gives k = 4: break is bit 4, upper limit 5, lower limit 6, short 7.
    const int k = 4 * (input - 1);
    return {{{k, rsSensorBreak}, {k + 3, rsSensorShort}, {k + 1, rsUpperLimit}, {k + 2, rsLowerLimit}}};
}

QString StatusWordText(const QStringList& texts) { return QString::number(numtext::toStatusWord(texts.value(0))); }

} // namespace page
