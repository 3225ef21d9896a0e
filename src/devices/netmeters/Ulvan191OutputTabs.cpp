// The output, common and service tabs of the three-phase meters' page. The
// two current outputs' tabs are one declaration for output 1 and 2, as are
// the two discrete outputs'.

#include "core/features/TimeOfDay.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/netmeters/NetMetersParts.h"
#include "devices/netmeters/Ulvan191Parts.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan19X.h"

#include <QLabel>

using namespace page;
using namespace netmeters;
using namespace netmeters::three;

namespace {

// These are macros rather than constants because the tables glue an output's number on by joining
// adjacent string literals, which works only on literals. They are undefined again right after the
// tables.
#define NETMETERS_WATCHDOG "Нет связи по RS-485 за время \"Таймаута\":"
#define NETMETERS_FREQ "Частота вне диапазона (45 ... 55) Гц:"
#define NETMETERS_WARNING "Выход за предупредительные границы тока или напряжения: "
#define NETMETERS_ALARM "Выход за аварийные границы тока или напряжения: "
#define NETMETERS_PHASES "Ошибка чередования фаз:"
// The text ends in a space because the output's number follows directly: NETMETERS_BORDER "2:"
// reads "... токового выхода 2:". The same holds for NETMETERS_OPEN.
#define NETMETERS_BORDER "Ошибка установки границ преобразования токового выхода "
#define NETMETERS_OPEN "Обрыв токового выхода "

// A current output's mask offers no box for its own output's faults.
// clang-format off
constexpr Situation kAOutMask[2][7] = {
    {{"chbFreqA1", NETMETERS_FREQ, 1}, {"chb1OutBorderA2", NETMETERS_BORDER "2:", 6},
     {"chb1OutOpenA2", NETMETERS_OPEN "2:", 7}, {"chbPGA1", NETMETERS_WARNING, 9}, {"chbAGA1", NETMETERS_ALARM, 8},
     {"chbNetWDTA1", NETMETERS_WATCHDOG, 15}, {"chb3PhaseErr", NETMETERS_PHASES, 14}},
    {{"chbFreqA2", NETMETERS_FREQ, 1}, {"chb1OutBorderA1", NETMETERS_BORDER "1:", 4},
     {"chb1OutOpenA1", NETMETERS_OPEN "1:", 5}, {"chbPGA2", NETMETERS_WARNING, 9}, {"chbAGA2", NETMETERS_ALARM, 8},
     {"chbNetWDTA2", NETMETERS_WATCHDOG, 15}, {"chb4PhaseErr", NETMETERS_PHASES, 14}},
};
// A discrete output can react to the faults of both current outputs, so each row has nine
// situations where a current output's has seven. Numbers 4 and 5 are the border and open faults of
// current output 1, 6 and 7 those of output 2, the same bits that BuildOutputsTab shows from
// DEVICEDIAG. Both rows keep the same order and numbers; just the control names differ.
constexpr Situation kDOutMask[2][9] = {
    {{"chb1FreqD", NETMETERS_FREQ, 1}, {"chb1OutBorderD1", NETMETERS_BORDER "1:", 4},
     {"chb1OutOpenD1", NETMETERS_OPEN "1:", 5}, {"chb1OutBorderD2", NETMETERS_BORDER "2:", 6},
     {"chb1OutOpenD2", NETMETERS_OPEN "2:", 7}, {"chb1PGD", NETMETERS_WARNING, 9}, {"chb1AGD", NETMETERS_ALARM, 8},
     {"chb1NetWDTD", NETMETERS_WATCHDOG, 15}, {"chb1PhaseErr", NETMETERS_PHASES, 14}},
    {{"chb2FreqD", NETMETERS_FREQ, 1}, {"chb2OutBorderD1", NETMETERS_BORDER "1:", 4},
     {"chb2OutOpenD1", NETMETERS_OPEN "1:", 5}, {"chb2OutBorderD2", NETMETERS_BORDER "2:", 6},
     {"chb2OutOpenD2", NETMETERS_OPEN "2:", 7}, {"chb2PGD", NETMETERS_WARNING, 9}, {"chb2AGD", NETMETERS_ALARM, 8},
     {"chb2NetWDTD", NETMETERS_WATCHDOG, 15}, {"chb2PhaseErr", NETMETERS_PHASES, 14}},
};
// There is one list here, not one per output, because the common tab is built once for the whole
// device; it carries the faults of both current outputs.
constexpr Situation kIndicationMask[] = {
    {"chbFreqInd", NETMETERS_FREQ, 1}, {"chbOutBorderInd1", NETMETERS_BORDER "1:", 4},
    {"chbOutOpenInd1", NETMETERS_OPEN "1:", 5}, {"chbOutBorderInd2", NETMETERS_BORDER "2:", 6},
    {"chbOutOpenInd2", NETMETERS_OPEN "2:", 7}, {"chbPGInd", NETMETERS_WARNING, 9}, {"chbAGInd", NETMETERS_ALARM, 8},
    {"chbNetWDTInd", NETMETERS_WATCHDOG, 15}, {"chbPhaseErr", NETMETERS_PHASES, 14},
};
// clang-format on

#undef NETMETERS_WATCHDOG
#undef NETMETERS_FREQ
#undef NETMETERS_WARNING
#undef NETMETERS_ALARM
#undef NETMETERS_PHASES
#undef NETMETERS_BORDER
#undef NETMETERS_OPEN

// The output's registers and controls by the stem and its number.
OutputTab NumberedOutput(const Unit& u, bool discrete)
{
    // The lambdas hold their own copy of the unit, so they stay valid after the caller's reference
    // is gone. A capture by reference would tie the result to the lifetime of u.
    return {.key = [u](const char* stem) { return u.key(stem); },
            .name = [u](const char* stem) { return u.name(stem); },
            .sources = SourceItems(discrete),
            .listWidth = kListWidth,
            .tagged = true};
}

} // namespace

// The unit's index picks both the tab and the row of the mask table, so it must be 0 or 1, and the
// second output's tab must directly follow tabAOut1 in the numbering.
void TUlvan191Form::BuildAOutTab(const Unit& u)
{
    // The meter's documents leave open whether, and under which value, it
    // takes the watchdog's bit over; the pair follows as for the
    // transformer bits.
    AOutRows(Tab(tabAOut1 + u.index()), NumberedOutput(u, false), chosen::kNetMeterWatchdogAlarmEnable,
             kAOutMask[u.index()]);
}

// The index selects three things at once: the tab counted from tabDOut1, the bit in HOSTDOUTVALUE
// and the row of kDOutMask. For index 1 that is the second tab, bit 1 and the "chb2..." boxes.
void TUlvan191Form::BuildDOutTab(const Unit& u)
{
    TabSheet& tab = Tab(tabDOut1 + u.index());
    // DOutRows lays out the tab and hands back the row kept for the host's box, so it has to run
    // before that box is declared.
    const Row host = DOutRows(tab, *this, NumberedOutput(u, true));
    // Each output's box is its own bit of one register.
    tab.read(QStringLiteral("HOSTDOUTVALUE")).functionBit(u.name("chbDoutHost"), host.at(), u.index()).tag(u.index());
    // The pointer from constData() lives only until the end of this statement, so Situations must
    // not keep it without copying the text.
    Situations(tab, u.name("DOUTALARMMASK").constData(),
               QStringLiteral("Не включать аварийную сигнализацию в следующих ситуациях:"), kDOutMask[u.index()]);
}

void TUlvan191Form::BuildCommonTab() { CommonRows(Tab(tabCommon), kIndicationMask, kCellWidth, kCellSpacing); }

// Rows are created top to bottom first and the reads are declared afterwards, each aimed at its
// row. This lets the read order differ from the order on screen; moving a row() call changes the
// layout, moving a read changes the order of reading.
void TUlvan191Form::BuildServiceTab()
{
    TabSheet& tab = Tab(tabService);
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    // The codes of both outputs' 4 mA are read before those of their 20 mA,
    // the channel after the codes it stands above.
    const Rows codes = tab.rows();
    struct OutputRows {
        Row dac4, dac20;
    };
    std::vector<OutputRows> outputs;
    // Units are appended in index order, so outputs[u.index()] finds the right pair later. Braced
    // initialisers run left to right, which puts 4 mA above 20 mA for each output: on screen 4,
    // 20, 4, 20.
    for (const Unit& u : repeat(2))
        outputs.push_back({.dac4 = codes.row(u.text(QStringLiteral("Код ЦАП 4 мА %1:"))),
                           .dac20 = codes.row(u.text(QStringLiteral("Код ЦАП 20 мА %1:")))});
    const Row channel = codes.row("Выбор канала:");
    const Row offsetU = codes.row("Смещение U:");
    const Row offsetI = codes.row("Смещение I:");
    const Row gainU = codes.row("К. усиления U:");
    const Row gainI = codes.row("К. усиления I:");
    const Row phaseCode = codes.row("Код фазы:");
    // Captures the tab by reference, which is enough because it is called only within this
    // function.
    const auto shown = [&tab](const QString& key, const QByteArray& name, const Row& row) {
        tab.read(key).display(name, row.at()).focus(Focus::Kept);
    };
    // Two separate loops keep the reads in the order 4 mA of both outputs, then 20 mA of both;
    // merging them would interleave the two.
    for (const Unit& u : repeat(2))
        shown(u.key("DAC4MASAMPLE"), u.name("edDAC4mA"), outputs[std::size_t(u.index())].dac4);
    for (const Unit& u : repeat(2))
        shown(u.key("DAC20MASAMPLE"), u.name("edDAC20mA"), outputs[std::size_t(u.index())].dac20);
    shown(QStringLiteral("OFFSETU"), "edOffsetU", offsetU);
    shown(QStringLiteral("OFFSETI"), "edOffsetI", offsetI);
    shown(QStringLiteral("UGAIN"), "edUGain", gainU);
    shown(QStringLiteral("IGAIN"), "edIGain", gainI);
    shown(QStringLiteral("PHASECODE"), "edPhaseCode", phaseCode);
    // The channel is the phase, plus 4 for the upper ranges; 3 is none.
    QStringList channels;
    // The ranges are the outer loop, so items 0 to 2 are phases A to C of the lower ranges and 3
    // to 5 those of the upper. The conversion below relies on this order.
    for (const char* ranges : {"(0 … 100) В и (0 … 1) A", "(0 … 500) В и (0 … 5) A"})
        for (const char* phase : {"A", "B", "C"})
            channels << QStringLiteral("Фаза ") + QLatin1String(phase) + u' ' + QString::fromUtf8(ranges);
    // Code 3 has no item, so codes above it move down by one and indexes from 3 up move back: code
    // 5 shows item 4, phase B of the upper ranges, and choosing item 4 gives 5 again. Codes 3, 7
    // and up, or negative ones give -1, no item.
    tab.read(QStringLiteral("INPUTCHANNELSELECT"))
        .choice(
            "cbChannel", channel.at(), channels,
            CodeTable([](int code) { return code >= 0 && code <= 2   ? code
                                            : code >= 4 && code <= 6 ? code - 1
                                                                     : -1; },
                      [](int index) { return index < kPhaseCount ? index : index + 1; }))
        .narrow(kListWidth);
    // A second table with a column per phase; column p belongs to phase p in both loops below.
    const Rows unscaled =
        tab.rows(QStringLiteral("Немасштабированные"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const Row voltage = unscaled.row("Напряжение действ. зн., В:");
    const Row current = unscaled.row("Ток действ. зн., А:");
    // All three voltages are read before the first current, with keys such as "URMSVALUEB" for p =
    // 1. Voltages show one decimal, currents three.
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("URMSVALUE", p)).display(PhaseName("edURMSValue", p), voltage.at(p), Fixed(1));
    for (int p = 0; p < kPhaseCount; ++p)
        tab.read(PhaseKey("IRMSVALUE", p)).display(PhaseName("edIRMSValue", p), current.at(p), Fixed(3));
    tab.narrowColumns(kCellWidth, kCellSpacing);
}
