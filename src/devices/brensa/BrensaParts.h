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

// The rule for analog input n (1 to 4) in INPUTDIAG: core's rule of four
// diagnosis bits per input (page::ChannelDiagnosis).
page::StatusRule InputStatus(int input);

struct Diagnosis {
    QString text;
    QColor colour;
};

// The text that replaces input n's value under the word; nothing when none
// of its bits is set.
std::optional<Diagnosis> InputDiagnosis(quint32 word, int input);

// DEVICEDIAG and INPUTDIAG read as unsigned words (page::StatusWordText).
QString StatusWordText(const QStringList& texts);

} // namespace brensa
