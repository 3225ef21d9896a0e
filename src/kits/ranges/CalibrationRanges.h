#pragma once
// The adjustment of instruments whose inputs are calibrated range by range
// (the I/O modules, the regulators): each input point switches the chosen
// input to the range's sensor type, lets it settle, writes the reference,
// then the mode word and the point's command, and reads the calibration
// error flag of DEVICEDIAG; the current outputs are trimmed and stored. A
// model gives its sensor codes, its flag and its settling time; the rest of
// the dialog is this table's.

#include "core/dialogs/CalibrationTable.h"

#include <map>

namespace calib {

// The scale an instrument shows a range in (LBT and HBT of the input),
// which it needs written for the range to be taken right.
struct RangeScale {
    double low;
    double high;
};

// A gain point: its item, its LEDs' prefix, the sensor type of its range
// and its reference edit.
struct RangeGain {
    QString item;
    const char* led;
    int sensorType;
    Edit reference;
};

struct RangeCalibration {
    QString formClass;
    QString caption;
    // The inputs of cbChannel and the outputs the trim may choose (none:
    // no output trim).
    Channels channels;
    // The ranges zeroed, in the instrument's order; the input is left on
    // the first, whatever became of them.
    std::vector<int> zeroTypes;
    std::vector<RangeGain> gains;
    // The sensor type the cold junction is taken on, and its reference.
    int coldJunctionType = 0;
    Edit coldJunctionReference;
    // DEVICEDIAG's flag of a point the instrument refused.
    quint32 caleBit = 0;
    // The time an input needs after its sensor type changed.
    int settleMs = 0;
    // The scale each range's switch writes after the settle and before the
    // reference, by the range's sensor type; empty: the model has none, and
    // a switch writes the type and the reference alone. A model with scales
    // has one for every range it switches to.
    std::map<int, RangeScale> scales;
    // The inputs the opening prepares (filters off, direct translation);
    // empty: those of cbChannel.
    QStringList setUpInputs;
};

Table RangeTable(const RangeCalibration& calibration);

// The chosen input switched to the sensor type, settled for settleMs and
// given the scale (when there is one) and the reference.
Step SetCalRange(int settleMs, int type, Text reference, std::optional<RangeScale> scale = std::nullopt);
// The mode word and the command, then the instrument's word on them; the
// first failure ends it.
Step SendCalCommand(quint32 caleBit, Text mode, int command);

} // namespace calib
