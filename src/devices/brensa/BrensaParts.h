#pragma once
// What the I/O modules' input diagnostics word says about one analog input.
// The calibration dialog, the live tab and the check dialog all show it the
// same way, so it is told here once.

#include "core/ui/DevicePage.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace brensa {

// The rule for analog input n (1 to 4) in INPUTDIAG, whose four bits per
// input from bit 4(n-1) are break, upper limit, lower limit and short: a
// break wins over a short, a short over the upper limit, the upper limit
// over the lower one; the text is shown in purple.
page::StatusRule InputStatus(int input);

struct Diagnosis {
    QString text;
    QColor colour;
};

// The text that replaces input n's value under the word; nothing when none
// of its bits is set.
std::optional<Diagnosis> InputDiagnosis(quint32 word, int input);

// A status word read as one register value, in the decimal text of its
// unsigned 32-bit value (bit 31 is no sign); throws EConvertError for a
// text that is no such word. Pages read DEVICEDIAG and INPUTDIAG through it.
QString StatusWordText(const QStringList& texts);

} // namespace brensa
