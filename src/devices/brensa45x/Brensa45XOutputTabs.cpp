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

QStringList ChannelHeads()
{
    QStringList heads;
    for (const Unit& u : repeat(kChannels))
        heads << u.text(QStringLiteral("Канал %1"));
    return heads;
}

// The rows of the current outputs' tab, top to bottom.
enum AnalogRow {
    kWorkMode,
    kSetPoint,
    kDeviation,
    kSignalMilliamps,
    kSignalPercent,
    kConverterDeviation,
    kConverterMilliamps,
    kConverterPercent,
    kOutputMilliamps,
    kOutputPercent,
};

struct LiveValue {
    const char* stem;
    const char* name;
    AnalogRow row;
    int decimals;
};

// In the order the module is read, each stem for channels 1 to 4; the
// work modes come last.
// clang-format off
constexpr LiveValue kLiveValues[] = {
    {"PIDPOWER", "edPIDPower", kOutputPercent, 0},
    {"OUTVALUE", "edOutValue", kOutputMilliamps, 3},
    {"PIDCURSP", "edPidCurSP", kSetPoint, 3},
    {"PIDDIFFSTATE", "edPidDiffState", kDeviation, 3},
    {"PIDIOUT", "edPidIOut", kSignalMilliamps, 3},
    {"PIDEOUT", "edEoutPID", kSignalPercent, 1},
    {"CONVCURDIFF", "edConvCurDiff", kConverterDeviation, 3},
    {"CONVIOUT", "edConvIout", kConverterMilliamps, 3},
    {"CONVCURPCNT", "edConvCurPcnt", kConverterPercent, 3},
};
// clang-format on

// The rows of the discrete signals' tab, top to bottom.
enum SignalRow { kPwm, kTimerOrProgram, kReadyTimer, kAlarm, kComparators, kOutputs };

// A row of four lamps, channel 1's at its first bit.
struct LampRow {
    const char* stem;
    SignalRow row;
    int firstBit;
};
// clang-format off
constexpr LampRow kLampRows[] = {
    {"lcPWM", kPwm, 24},
    {"lcTP", kTimerOrProgram, 28},
    {"lcRT", kReadyTimer, 16},
    {"lcH", kComparators, 8},
    {"lcDOut", kOutputs, 0},
};
// clang-format on
constexpr int kAlarmBit = 12;

} // namespace

void TBrensa45XForm::BuildAnalogOutputsTab(TabSheet& tab)
{
    const std::vector<Unit> channels = repeat(kChannels);
    tab.compact();
    tab.scrolls();
    const Rows rows = tab.rows(QString(), ChannelHeads(),
                               {QStringLiteral("Режим работы регулятора:"), QStringLiteral("Текущая уставка ПИД:"),
                                QStringLiteral("Рассогласование ПИД:"), QStringLiteral("Сигнал управления ПИД, мА:"),
                                QStringLiteral("Сигнал управления ПИД, %:"), QStringLiteral("Рассогласование НП:"),
                                QStringLiteral("Выходной сигнал НП, мА:"), QStringLiteral("Выходной сигнал НП, %:"),
                                QStringLiteral("Выходной ток, мА:"), QStringLiteral("Выходной ток, %:")});
    // Live values: shown as read even while the user is in one.
    for (const LiveValue& v : kLiveValues)
        for (const Unit& u : channels)
            tab.read(u.key(v.stem))
                .display(u.name(v.name), rows.at(v.row, u.index()), Fixed(v.decimals))
                .inWindowText()
                .maxLength(kDisplayLength)
                .help(kValueHelp)
                .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("WORKMODE"))
            .choice(u.name("cbWorkModeState"), rows.at(kWorkMode, u.index()), brensa45x::WorkModes())
            .disabled()
            .narrow(kModeCharacters)
            .fixedWidth(kCellWidth)
            .help(kListHelp)
            .tag(u.number());
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

void TBrensa45XForm::BuildDiscreteOutputsTab(TabSheet& tab)
{
    const Rows rows = tab.rows(QString(), ChannelHeads(),
                               {QStringLiteral("Сигналы ПИД-регулятора (ШИМ):"),
                                QStringLiteral("Таймер ВЫДЕРЖКИ/выполнения ПРОГРАММЫ:"),
                                QStringLiteral("Таймер ГОТОВНОСТИ:"), QStringLiteral("Функциональная сигнализация:"),
                                QStringLiteral("Сигналы компараторов:"), QStringLiteral("Дискретные выходы:")});
    // One word, unsigned: the last timer's bit is bit 31. A word that
    // cannot be read or is no such number greys every lamp.
    ReadBuilder word = tab.read(QStringList{QStringLiteral("DOUTS")}, StatusWordText);
    const auto lamp = [](IndicatorDecl decl, int bit) { decl.help(kLampHelp).tag(bit); };
    for (const LampRow& r : kLampRows) {
        // The functional alarm's one lamp stands between the ready timers
        // and the comparators.
        if (r.row == kComparators)
            lamp(word.indicator("lcFS", rows.at(kAlarm, 0), BitSet(kAlarmBit)), kAlarmBit);
        for (const Unit& u : repeat(kChannels)) {
            const int bit = r.firstBit + u.index();
            const Cell cell = rows.at(r.row, u.index());
            // The comparators' lamps carry their names, H1 to H4.
            lamp(r.row == kComparators
                     ? word.indicator(u.name(r.stem), cell, u.text(QStringLiteral("H%1")), BitSet(bit))
                     : word.indicator(u.name(r.stem), cell, BitSet(bit)),
                 bit);
        }
    }
}
