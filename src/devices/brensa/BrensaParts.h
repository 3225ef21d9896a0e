#pragma once
// What the I/O modules' input diagnostics word says about one analog input,
// by core's rule of four diagnosis bits per input (page::ChannelDiagnosis);
// the pages and dialogs read the word unsigned (page::StatusWordText).

#include "kits/status/StatusWords.h"

#include <QColor>
#include <QString>
#include <optional>

namespace brensa {

struct Diagnosis {
    QString text;
    QColor colour;
};

// The text that replaces input n's value under the word; nothing when none
// of its bits is set.
std::optional<Diagnosis> InputDiagnosis(quint32 word, int input);

} // namespace brensa
