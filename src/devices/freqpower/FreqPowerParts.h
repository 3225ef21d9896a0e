#pragma once
// What the frequency and power converter pages share over the core's
// converter frame: the commands behind their guards, the interface tab with
// its one parity item, and the status tab.

#include "kits/converter/ConverterFrame.h"
#include "kits/parts/PageParts.h"

#include <optional>
#include <span>

namespace freqpower {

// Commands of the pages, each after its guard in CALIBRATIONENABLE.
using page::kCmdHostOff;
using page::kCmdHostOn;
using page::kCmdLatchReset;
using page::kCmdRestart;

// The bits of DIAGNOSTICS the status tab tests for an error.
inline constexpr quint16 kSelfDiagMask = 0x3547;
// DIAGNOSTICS: the input out of range, the output broken, the alarm on, its relay.
inline constexpr int kOutOfRangeBit = 0;
inline constexpr int kOutputBreakBit = 1;
inline constexpr int kAlarmBit = 2;
inline constexpr int kRelayBit = 3;

inline constexpr int kLatchResetHelp = 224;

// The interface tab: the protocol (help 372), an address of up to three
// digits, 115200 baud, and the one frame format.
page::InterfaceTab FrequencyInterface(const QString& parity = QStringLiteral("Нет"));

// The frequency converters' measure types in code order; the mains models'
// analog frequency reaches 100 Hz, not 10 kHz.
QStringList FrequencyMeasureTypes(bool mainsFrequency);
// The frequency converters' output types in code order with the range of a
// value set over the network. Every page of the family lists these types
// and the calibration takes code 1 as 4 to 20 mA, so every page takes
// these ranges.
inline constexpr page::OutputType kFrequencyOutputTypes[] = {
    {"Ток 0 ... 20 мА", 0, 22},       {"Ток 4 ... 20 мА", 3.6, 22},     {"Ток 0 ... 5 мА", 0, 5.5},
    {"Напряжение 0 ... 1 В", 0, 1.2}, {"Напряжение 0 ... 2,5 В", 0, 3}, {"Напряжение 0 ... 5 В", 0, 5.5},
    {"Напряжение 0 ... 10 В", 0, 12},
};

// The power converters' measure types and input ranges in code order.
QStringList PowerMeasureTypes();
QStringList VoltageRanges();
QStringList CurrentRanges();
// The power converters' output types (0 is 0 ... 5 mA here), with the
// range of a value set over the network.
inline constexpr page::OutputType kPowerOutputTypes[] = {
    {"Ток 0 ... 5 мА", 0, 5.5},       {"Ток 0 ... 20 мА", 0, 21.5},       {"Ток 4 ... 20 мА", 3.6, 21.5},
    {"Напряжение 0 ... 1 В", 0, 1.2}, {"Напряжение 0 ... 2,5 В", 0, 2.7}, {"Напряжение 0 ... 5 В", 0, 5.5},
    {"Напряжение 0 ... 10 В", 0, 12},
};

} // namespace freqpower

class TFreqPowerForm : public TConverterFrame {
    Q_OBJECT
public:
    TFreqPowerForm(TprNode& node, QWidget* host);

protected:
    // The name the user gives the instrument, its firmware and its
    // self-diagnosis: the word tested with kSelfDiagMask and shown masked
    // with shownBits.
    void BuildStatusTab(quint16 shownBits);
    // The output type: a choice writes it, then restarts the converter
    // whether the write succeeded or not. It stands under its caption, or
    // where the place says.
    void AddOutputType(page::TabSheet& tab, std::span<const page::OutputType> types,
                       const page::Place& place = "Тип выхода:");
    // Network control of the output, shown as the user last clicked it:
    // the network guard, then command 30 when ticked, 31 when not.
    void AddHostSwitch(page::TabSheet& tab);
    // The rows of the alarm's function and threshold, made under the rows
    // laid out so far, for AddAlarm.
    struct AlarmRows {
        page::Row function;
        page::Row threshold;
    };
    static AlarmRows MakeAlarmRows(const page::Rows& rows);
    void AddAlarm(page::TabSheet& tab, const AlarmRows& rows);
    // The box of the alarm signal's low level, which every model has: in a
    // row of its own, or across a row made with its text.
    static QString AlarmLevelText();
    void AddAlarmLevel(page::TabSheet& tab, const std::optional<page::Row>& row = std::nullopt);
};
