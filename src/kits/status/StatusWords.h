#pragma once
// Status and diagnostic words as the instruments with several inputs keep
// them: read as one unsigned word, and four diagnosis bits per input in one
// word, the same rule for every page and dialog that shows them.

#include "core/page/ReadPlan.h"

#include <QString>
#include <QStringList>

namespace page {

// The rule of input n (from 1) in a diagnosis word that gives each input
// four bits from bit 4(n-1): break, upper limit, lower limit, short. A
// break wins over a short, a short over the upper limit, the upper limit
// over the lower one; the text shows in purple.
StatusRule ChannelDiagnosis(int input);

// A status word read as one register value, in the decimal text of its
// unsigned 32-bit value (bit 31 is no sign); throws EConvertError for a text
// that is no such word, so the read's controls show the error. The Combine
// of a read: tab.read(QStringList{"DEVICEDIAG"}, StatusWordText).
QString StatusWordText(const QStringList& texts);

} // namespace page
