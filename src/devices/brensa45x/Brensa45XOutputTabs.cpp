// The Brensa-45X outputs' live tabs: the current outputs with the
// regulators and converters that can drive them, and the module's discrete
// signals as lamps.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "devices/brensa45x/Brensa45XParts.h"
#include "kits/status/StatusWords.h"

using namespace page;

namespace {

constexpr int kChannels = 4;
constexpr int kDisplayLength = 16;
constexpr int kValueHelp = 286;
constexpr int kListHelp = 238;
constexpr int kLampHelp = 365;
// Four columns beside the captions in the smallest window: a value of
// nine characters fits a cell, a work mode shows whole in its tooltip.
constexpr int kCellWidth = 64;
constexpr int kCellSpacing = 3;
constexpr int kModeCharacters = 2;

// The rows of the current outputs' tab, top to bottom.
struct AnalogRows {
    Row workMode, setPoint, deviation, signalMilliamps, signalPercent, converterDeviation, converterMilliamps,
        converterPercent, outputMilliamps, outputPercent;
};

struct LiveValue {
    const char* stem;
    const char* name;
    Row AnalogRows::*row;
    int decimals;
};

// In the order the module is read, each stem for channels 1 to 4; the
// work modes come last.
// clang-format off
constexpr LiveValue kLiveValues[] = {
    {"PIDPOWER", "edPIDPower", &AnalogRows::outputPercent, 0},
    {"OUTVALUE", "edOutValue", &AnalogRows::outputMilliamps, 3},
    {"PIDCURSP", "edPidCurSP", &AnalogRows::setPoint, 3},
    {"PIDDIFFSTATE", "edPidDiffState", &AnalogRows::deviation, 3},
    {"PIDIOUT", "edPidIOut", &AnalogRows::signalMilliamps, 3},
    {"PIDEOUT", "edEoutPID", &AnalogRows::signalPercent, 1},
    {"CONVCURDIFF", "edConvCurDiff", &AnalogRows::converterDeviation, 3},
    {"CONVIOUT", "edConvIout", &AnalogRows::converterMilliamps, 3},
    {"CONVCURPCNT", "edConvCurPcnt", &AnalogRows::converterPercent, 3},
};
// clang-format on

// The rows of the discrete signals' tab, top to bottom.
struct SignalRows {
    Row pwm, timerOrProgram, readyTimer, alarm, comparators, outputs;
};

// A row of four lamps, channel 1's at its first bit.
struct LampRow {
    const char* stem;
    Row SignalRows::*row;
    int firstBit;
};
// clang-format off
constexpr LampRow kLampRows[] = {
    {"lcPWM", &SignalRows::pwm, 24},
    {"lcTP", &SignalRows::timerOrProgram, 28},
    {"lcRT", &SignalRows::readyTimer, 16},
    {"lcH", &SignalRows::comparators, 8},
    {"lcDOut", &SignalRows::outputs, 0},
};
// clang-format on
constexpr int kAlarmBit = 12;

} // namespace

void TBrensa45XForm::BuildAnalogOutputsTab(TabSheet& tab)
{
    const std::vector<Unit> channels = repeat(kChannels);
    tab.compact();
    tab.scrolls();
    const Rows block = tab.rows(QString(), controller::ChannelHeads(kChannels));
    const AnalogRows rows{.workMode = block.row(QStringLiteral("Режим работы регулятора:")),
                          .setPoint = block.row(QStringLiteral("Текущая уставка ПИД:")),
                          .deviation = block.row(QStringLiteral("Рассогласование ПИД:")),
                          .signalMilliamps = block.row(QStringLiteral("Сигнал управления ПИД, мА:")),
                          .signalPercent = block.row(QStringLiteral("Сигнал управления ПИД, %:")),
                          .converterDeviation = block.row(QStringLiteral("Рассогласование НП:")),
                          .converterMilliamps = block.row(QStringLiteral("Выходной сигнал НП, мА:")),
                          .converterPercent = block.row(QStringLiteral("Выходной сигнал НП, %:")),
                          .outputMilliamps = block.row(QStringLiteral("Выходной ток, мА:")),
                          .outputPercent = block.row(QStringLiteral("Выходной ток, %:"))};
    // Live values: shown as read even while the user is in one.
    for (const LiveValue& v : kLiveValues)
        for (const Unit& u : channels)
            tab.read(u.key(v.stem))
                .display(u.name(v.name), (rows.*v.row).at(u.index()), Fixed(v.decimals))
                .inWindowText()
                .maxLength(kDisplayLength)
                .help(kValueHelp)
                .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("WORKMODE"))
            .choice(u.name("cbWorkModeState"), rows.workMode.at(u.index()), brensa45x::WorkModes())
            .disabled()
            .narrow(kModeCharacters)
            .fixedWidth(kCellWidth)
            .help(kListHelp)
            .tag(u.number());
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

void TBrensa45XForm::BuildDiscreteOutputsTab(TabSheet& tab)
{
    const Rows block = tab.rows(QString(), controller::ChannelHeads(kChannels));
    const SignalRows rows{.pwm = block.row(QStringLiteral("Сигналы ПИД-регулятора (ШИМ):")),
                          .timerOrProgram = block.row(QStringLiteral("Таймер ВЫДЕРЖКИ/выполнения ПРОГРАММЫ:")),
                          .readyTimer = block.row(QStringLiteral("Таймер ГОТОВНОСТИ:")),
                          .alarm = block.row(QStringLiteral("Функциональная сигнализация:")),
                          .comparators = block.row(QStringLiteral("Сигналы компараторов:")),
                          .outputs = block.row(QStringLiteral("Дискретные выходы:"))};
    // One word, unsigned: the last timer's bit is bit 31. A word that
    // cannot be read or is no such number greys every lamp.
    ReadBuilder word = tab.read(QStringList{QStringLiteral("DOUTS")}, StatusWordText);
    const auto lamp = [](IndicatorDecl decl, int bit) { decl.help(kLampHelp).tag(bit); };
    for (const LampRow& r : kLampRows) {
        // The functional alarm's one lamp stands between the ready timers
        // and the comparators.
        if (r.row == &SignalRows::comparators)
            lamp(word.indicator("lcFS", rows.alarm.at(), BitSet(kAlarmBit)), kAlarmBit);
        for (const Unit& u : repeat(kChannels)) {
            const int bit = r.firstBit + u.index();
            const Cell cell = (rows.*r.row).at(u.index());
            // The comparators' lamps carry their names, H1 to H4.
            lamp(r.row == &SignalRows::comparators
                     ? word.indicator(u.name(r.stem), cell, u.text(QStringLiteral("H%1")), BitSet(bit))
                     : word.indicator(u.name(r.stem), cell, BitSet(bit)),
                 bit);
        }
    }
}
