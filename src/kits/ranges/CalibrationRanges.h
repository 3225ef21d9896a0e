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
#include <utility>

namespace calib {

// The scale an instrument shows a range in (LBT and HBT of the input),
// which it needs written for the range to be taken right.
struct RangeScale {
    double low;
    double high;
};

// A gain point: its item, its LEDs' prefix, the sensor type of its range
// and its reference edit; the inputs it is taken on (empty: every one).
struct RangeGain {
    QString item;
    const char* led;
    int sensorType;
    Edit reference;
    QStringList inputs = {};
};

// The registers and pauses a model's range switch and command go by.
struct RangeKeys {
    // The sensor type of input n is the stem followed by n.
    const char* sensorStem = "SENSORTYPE";
    // The status word that holds the calibration-error flag.
    const char* flagKey = "DEVICEDIAG";
    // Before the command (after the mode word, where there is one), and
    // after the command before its flag is read.
    int beforeCommandMs = 0;
    int afterCommandMs = 0;
    // The register the point's command is written to.
    const char* commandKey = "CALIBRATIONCOMMAND";
};

// The ranges the universal inputs share, by the sensor type a model's list
// gives each: their items, LEDs and reference edits at their nominal values.
struct CommonRangeTypes {
    int mV50;
    int mV1000;
    int mA5;
    int mA20;
    int ohm100;
    int ohm250;
    int ohm500;
};
// The same for the high resistances (1200, 2400 and 4800 Ohm).
struct HighResistanceTypes {
    int ohm1200;
    int ohm2400;
    int ohm4800;
};
std::vector<RangeGain> CommonGains(const CommonRangeTypes& types);
std::vector<RangeGain> HighResistanceGains(const HighResistanceTypes& types);
struct RangeCalibration {
    QString formClass;
    QString caption;
    // The inputs of cbChannel and the outputs the trim may choose (none:
    // no output trim).
    Channels channels;
    // The ranges zeroed, in the instrument's order; the input is left on
    // the first, whatever became of them. The zero's place among the
    // points, and the inputs it is taken on (empty: every one).
    std::vector<int> zeroTypes;
    std::size_t zeroAt = 0;
    QStringList zeroInputs;
    std::vector<RangeGain> gains;
    // The sensor type the cold junction is taken on, and its reference
    // (no edit: the model has no cold-junction point).
    int coldJunctionType = 0;
    Edit coldJunctionReference{nullptr, {}, {}};
    RangeKeys keys;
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
    // The model's opening instead: these inputs (by number) switched to
    // these sensor types in order, the first failure stopping it. Their
    // types are what the dialog then gives back.
    std::vector<std::pair<int, int>> openingTypes;
    // The refresh shows each input's signal, and its physical value where
    // the model has one, unless the status word's bits say why not.
    bool physicalValues = true;
    QString statusKey = QStringLiteral("INPUTDIAG");
};

Table RangeTable(const RangeCalibration& calibration);

// The ranges the universal inputs share, as gains in place of any the
// calibration had, and their cold junction, taken on the model's sensor
// type for it against a reference edit at its nominal 23 °C.
void SetCommonInputs(RangeCalibration& c, const CommonRangeTypes& types, int coldJunctionType);

// The chosen input switched to the sensor type, settled for settleMs and
// given the scale (when there is one) and the reference.
Step SetCalRange(int settleMs, int type, Text reference, std::optional<RangeScale> scale = std::nullopt,
                 const char* sensorStem = "SENSORTYPE");
// The mode word and the command, then the instrument's word on them; the
// first failure ends it. Without a mode (an empty Text) the instrument is
// armed by steps of the model's own, and the command follows the pause
// alone.
Step SendCalCommand(quint32 caleBit, Text mode, int command, const RangeKeys& keys = {});

} // namespace calib
