#pragma once
// What the discrete modules' tabs declare alike: the channels' heads, the
// entries' ranges and the cells' sizes.

#include "core/page/PageBindings.h"
#include "core/page/Units.h"
#include "core/registers/NumberText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace discrete::parts {

using page::DecimalRange;
using page::IndexMap;
using page::Percent;
using page::Range;

inline constexpr int kLampHelp = 58;
// Narrower than the engine's cells, so four channels and their captions
// fit the smallest window.
inline constexpr int kCellWidth = 64;
inline constexpr int kWideCellWidth = 72;
// Sixteen channels side by side, each a check box or a lamp wide.
inline constexpr int kChannelCellWidth = 18;
inline constexpr int kChannelSpacing = 2;
inline constexpr int kSpacing = 4;
// The counters of a revision-17 module run over the whole unsigned 32 bits.
inline const Range kCounterBRange{0, 4294967295.0, false};
// Periods and self-return times in hundredths of a second: the module keeps
// them unsigned, so a negative entry would come back as a delay of years.
inline const Range kHundredthsRange = DecimalRange(0, 99999);

// A head or a row caption per channel, its number put in the form.
inline QStringList Heads(int channels, const char* form)
{
    QStringList heads;
    for (const page::Unit& u : page::repeat(channels))
        heads << u.text(QString::fromUtf8(form));
    return heads;
}

// Values above the last filter show as the last one.
inline IndexMap FilterMap() { return page::UpToLast(3); }

} // namespace discrete::parts
