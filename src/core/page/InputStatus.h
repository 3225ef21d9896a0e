#pragma once
// What a module of several inputs shows in place of an input's measured
// value: the first rule that holds for the input (switched off, then the
// flags of its bounds or its sensor, each with its text and colour), and
// otherwise the value, in a form chosen by the input's type. The same
// pieces serve the pages and the dialogs that show the inputs: the reads
// that gather the masks, the judge each input's value read follows, and
// the form that follows another read of the tick.

#include "core/page/ReadPlan.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace page {

// A mask of the registers that hold code, bit i for the i-th register; one
// that did not answer, or whose text is no integer, leaves its bit clear
// (an input whose priority is unknown counts as polled).
PartialCombine MaskOfCode(qint64 code);
// The registers side by side, bits wide each, the first lowest; one that
// did not answer, or whose text is no integer, gives zero for its bits (a
// failed word of flags raises none).
PartialCombine Words(int bits);

struct InputRule {
    // This tick's mask of the inputs switched off (MaskOfCode), bit n - 1
    // for input n; none read: every input counts as switched on.
    const Published* switchedOff = nullptr;
    QString offText;
    QColor offColour;
    struct Flag {
        // The input's bit in the guarding read's value: offset + n - 1.
        int offset = 0;
        QString text;
        QColor colour;
    };
    // Tested in order after the switch.
    std::vector<Flag> flags;
};

// The judge of the value read of input n (from 1), guarded by the read of
// the flags (Words): the first rule that holds shows its text in its
// colour and the value is not read; none holds: the value is read.
Judge InputStatus(const InputRule& rule, int input);

class DisplayDecl;

// Marks a display whose "Н/Д" after a failed read keeps the colour it had
// (a status text's included), so that a flag shown a moment ago is still
// told by its colour; a good value shows in the values' colour again. The
// display's binding heeds the mark (kFailureKeepsColour).
DisplayDecl& KeepColourOnFailure(DisplayDecl& display);
inline constexpr const char* kFailureKeepsColour = "FailureKeepsColour";

// The form of a value that follows what another read of this tick
// published (an input's type): pick gets that value, or none after a
// failed read or when it was not read on this tick.
Format FormatByRead(const Published& read, std::function<Format(const QString* value)> pick);

} // namespace page
