#pragma once
// The adjustment of the single-channel instruments that take every point in
// their own time and report it in a state register: the input's zero and
// the gains of its voltage, current and resistance ranges, the current
// output's offset and gain, and the cold-junction sensor against a typed
// temperature. Every point is a command behind the unlock value, then the
// point's state polled until the instrument reports it done or failed. The
// models differ only in what this table's model names.

#include "core/dialogs/GuardedCommands.h"

#include <optional>

namespace calib {

struct PolledModel {
    QString formClass;
    QString caption;
    Unlock unlock;
    // What the operator is asked to set the output to (by the instrument's
    // own keys or inputs) before its offset and its gain are stored; the
    // table adds the line that asks for OK.
    QString outputOffsetPrompt;
    QString outputGainPrompt;
    // The output's read-out in edOutputmA.
    Live output;
    // The raw ADC code (ADCCODE) shown in edADC as well.
    bool adcCode = false;
    // A button of the model's own that closes the dialog.
    std::optional<Closer> closer;
};

// The instrument measures an input's reference for this long before it
// reports; a command that only stores what it already holds takes this.
inline constexpr int kPolledMeasureMs = 14000;
inline constexpr int kPolledStoreMs = 10;

Table PolledTable(const PolledModel& model);

} // namespace calib
