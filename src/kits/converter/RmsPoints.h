#pragma once
// The points the RMS instruments' calibrations share (the RMS converters and
// the power converters): the output's four trim points, and the input
// points, a zero or a reference on the voltage or the current input, each
// chosen by switching the input and its range, taken by the input's enable
// value and the point's command, with the prompt that names the reference
// the operator sets.

#include "core/dialogs/CalibrationTable.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace calib {

// An output trim point: the output type it switches to, its enable value
// and its commands.
struct RmsOutputSpot {
    const char* item;
    const char* led;
    int outType;
    std::uint32_t enable;
    int up;
    int down;
    int store;
};

// 4 and 20 mA, 1 and 10 V, as both instruments' output lists and commands
// number them.
inline constexpr std::array<RmsOutputSpot, 4> kRmsOutputs{{
    {"4 мА", "lc4ma", 2, 0x10, 5, 6, 7},
    {"20 мА", "lc20mA", 2, 0x20, 8, 9, 10},
    {"1 В", "lc1V", 3, 0x40, 11, 12, 13},
    {"10 В", "lc10V", 6, 0x80, 14, 15, 16},
}};

// An input point: its channel, the code its range register gets, its
// command, and its reference edit with the values it accepts (none: a zero).
struct RmsInputSpot {
    const char* item;
    const char* led;
    bool voltage;
    int range;
    int command;
    double reference = 0;
    const char* edit = nullptr;
    Range accepted = {};
};

// How an instrument switches its inputs for a point: the measure type each
// input is read as, the register each input's range is written to, and the
// enable value each input takes its points behind.
struct RmsInputs {
    int voltageMeasure;
    int currentMeasure;
    const char* voltageRange;
    const char* currentRange;
    std::uint32_t voltageEnable;
    std::uint32_t currentEnable;
};

// "Установите калибровочное напряжение 150,0 В ..." with the reference as
// the locale writes it.
QString RmsPrompt(const RmsInputSpot& spot);

// The point: the input and its range switched, the reference written (the
// voltage zero given longer to settle), then on the take the enable value,
// the command and the enable value's end, whose own answer is not checked:
// the instrument's error flag is.
Point RmsInputPoint(const RmsInputSpot& spot, const RmsInputs& inputs, const Flag& cale);

// Every spot's point added to the table in order, and the reference edits
// of those that have one: a voltage's in volts to one decimal, a current's in
// amperes to three.
std::vector<Edit> AddRmsInputPoints(Table& table, std::span<const RmsInputSpot> spots, const RmsInputs& inputs,
                                    const Flag& cale);

} // namespace calib
