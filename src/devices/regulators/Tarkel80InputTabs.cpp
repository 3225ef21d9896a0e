// The Tarkel-80 page's two input tabs: what the channels measure, the
// displayed parameters, the PID outputs and the output states live, and
// each channel's sensor, filter, function, decimal point and scale. Every
// control of a channel carries its number in Tag and writes the register of
// its stem and that number.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"
#include "kits/status/StatusWords.h"

#include <optional>
#include <vector>

using namespace regulators;
using namespace page;

namespace {

constexpr int kChannels = 2;
constexpr int kLiveTextLength = 16;
constexpr int kListCharacters = 18;
constexpr int kShownCharacters = 14;

// DOUTS: the PWM output of each loop from bit 24, the comparators H1, L1,
// H2, L2 from bit 8, the discrete outputs from bit 0 (output n at n - 1).
constexpr int kFirstPwmBit = 24;
constexpr int kFirstComparatorBit = 8;

// INPUTFUNC: the input function in the low byte (from 1), square-root
// extraction in bit 8; the bits above it are the instrument's and stay.
constexpr BitField kInputFunction{0, 8, -1};
constexpr int kSquareRootBit = 8;

struct Lamp {
    const char* name;
    const char* head;
    int bit;
};
constexpr Lamp kComparatorLamps[] = {
    {"lcH1", "H1", kFirstComparatorBit},
    {"lcL1", "L1", kFirstComparatorBit + 1},
    {"lcH2", "H2", kFirstComparatorBit + 2},
    {"lcL2", "L2", kFirstComparatorBit + 3},
};

// The rows of the tab, top to bottom.
struct InOutRows {
    Row functionValue, inputValue, signal, shown, shownValue, pwm, power;
};

InOutRows InOutRowsOf(const Rows& rows)
{
    return {.functionValue = rows.row(QStringLiteral("Измеренное значение (FI):")),
            .inputValue = rows.row(QStringLiteral("Входное значение (AI):")),
            .signal = rows.row(QStringLiteral("Входной сигнал (мВ, мА, Ом):")),
            .shown = rows.row(QStringLiteral("Отображаемый параметр:")),
            .shownValue = rows.row(QStringLiteral("Значение отобр. параметра:")),
            .pwm = rows.row(QStringLiteral("Выходы ПИД:")),
            .power = rows.row(QStringLiteral("Выходная мощность, %:"))};
}

// The rows of the tab, top to bottom.
struct InputsRows {
    Row sensor, filter, function, point, low, high, shift, factor, square;
};

InputsRows InputsRowsOf(const Rows& rows)
{
    return {.sensor = rows.row(QStringLiteral("Тип датчика:")),
            .filter = rows.row(QStringLiteral("Фильтр:")),
            .function = rows.row(QStringLiteral("Функция:")),
            .point = rows.row(QStringLiteral("Десятичная точка:")),
            .low = rows.row(QStringLiteral("Начало шкалы:")),
            .high = rows.row(QStringLiteral("Конец шкалы:")),
            .shift = rows.row(QStringLiteral("Слагаемое к результату измерения:")),
            .factor = rows.row(QStringLiteral("Поправочный коэффициент:")),
            .square = rows.row(QStringLiteral("Извлечение корня:"))};
}

// The analog-output variant's currents of outputs 1 and 3.
std::vector<Unit> Currents() { return {Unit(1), Unit(3)}; }

// The row of the currents, a column an output.
Row CurrentRow(TabSheet& tab)
{
    QStringList heads;
    for (const Unit& u : Currents())
        heads << u.text(QStringLiteral("%1"));
    return tab.rows(QString(), heads).row(QStringLiteral("Выходной ток:"));
}

// The comparators' and the discrete outputs' lamps, each with its name,
// side by side under their captions.
struct LampRows {
    Row comparators, outputs;
};

LampRows LampRowsOf(const Rows& rows)
{
    return {.comparators = rows.row(QStringLiteral("Выходы компараторов:")),
            .outputs = rows.row(QStringLiteral("Дискретные выходы:"))};
}

// What each channel shows on the instrument, and its value.
void AddShownValues(TabSheet& tab, const InOutRows& rows, const ChannelPoints& points)
{
    for (const Unit& u : repeat(kChannels)) {
        tab.read(u.key("VISSELECT"))
            .choice(
                u.name("cbVisSelect"), rows.shown.at(u.index()),
                Items({"Рассогласование ПИД (в ед. вел.)", "Уровень мощности ПИД (%)",
                       "Уровень выходного сигнала ПИД (мА)", "Текущая уставка ПИД", "Рассогласование НП (в ед. вел.)",
                       "Уровень выходного сигнала НП (%)", "Уровень выходного сигнала НП (мА)"}))
            .narrow(kShownCharacters)
            .help(238)
            .tag(u.number());
        tab.read(u.key("VISVALUE"))
            .display(u.name("edVisValue"), rows.shownValue.at(u.index()), points.ValueFormat(u.number()))
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(u.number());
    }
}

// The lamps of the PWM outputs, the comparators and the discrete outputs
// the variant has, each carrying its bit of DOUTS in Tag.
void AddStates(TabSheet& tab, const InOutRows& rows, const LampRows& lamps, bool analog)
{
    ReadBuilder states = tab.read(QStringLiteral("DOUTS"));
    for (const Unit& u : repeat(kChannels)) {
        const int bit = kFirstPwmBit + u.index();
        states.indicator(u.name("lcPWM"), rows.pwm.at(u.index()), BitSet(bit)).help(365).tag(bit);
    }
    for (const Lamp& l : kComparatorLamps)
        states.indicator(l.name, lamps.comparators.at(), QString::fromLatin1(l.head), BitSet(l.bit))
            .help(365)
            .tag(l.bit);
    for (const Unit& u : repeat(5))
        if (!analog || (u.number() != 1 && u.number() != 3))
            states.indicator(u.name("lcDOut"), lamps.outputs.at(), u.text(QStringLiteral("%1")), BitSet(u.index()))
                .help(365)
                .tag(u.index());
}

// Each loop's power, and the analog-output variant's currents.
void AddPowers(TabSheet& tab, const InOutRows& rows, const Row& currentRow, bool analog)
{
    for (const Unit& u : repeat(kChannels))
        tab.read(u.key("PIDPOWER"))
            .display(u.name("edPIDPower"), rows.power.at(u.index()), Fixed(3))
            .maxLength(kLiveTextLength)
            .help(286)
            .tag(u.number());
    if (!analog)
        return;
    const std::vector<Unit> currents = Currents();
    for (std::size_t c = 0; c < currents.size(); ++c) {
        const Unit& u = currents.at(c);
        tab.read(u.key("OUTVALUE"))
            .display(u.name("edOutValue"), currentRow.at(int(c)), Fixed(3))
            .maxLength(kLiveTextLength)
            .help(286)
            .tag(u.number());
    }
}

} // namespace

void TTarkel80_2AT_2TForm::BuildInOutTab(TabSheet& tab)
{
    // The cold junction's value spans the columns of the channels and of
    // the lamps beside them; the rows scroll in a small window.
    tab.plainRowsAcrossColumns();
    tab.scrolls();
    const InOutRows rows = InOutRowsOf(tab.rows(QString(), controller::ChannelHeads(kChannels)));
    const Row currentRow = variant_.analog ? CurrentRow(tab) : Row();
    const LampRows lamps = LampRowsOf(tab.rows());
    for (const Unit& u : repeat(kChannels))
        tab.read(QStringList{u.key("DECIMALPOINT")}, DecimalsText).publishes(points_.Decimals(u.number()));
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    controller::AddInputValues(
        tab, kChannels, {.signal = rows.signal, .value = rows.inputValue, .measured = rows.functionValue},
        [this](int n) { return points_.ValueFormat(n); }, kLiveTextLength, false);
    AddShownValues(tab, rows, points_);
    AddStates(tab, rows, lamps, variant_.analog);
    AddPowers(tab, rows, currentRow, variant_.analog);
    AddColdJunctionAndDialogs(
        tab, diag, kLiveTextLength, [](TDevicePage& p) { static_cast<TTarkel80_2AT_2TForm&>(p).OpenCalibration(); },
        [](TDevicePage& p) { static_cast<TTarkel80_2AT_2TForm&>(p).OpenCheck(); });
}

void TTarkel80_2AT_2TForm::BuildInputsTab(TabSheet& tab)
{
    const InputsRows rows = InputsRowsOf(tab.rows(QString(), controller::ChannelHeads(kChannels)));
    const std::vector<Unit> channels = repeat(kChannels);
    for (const Unit& u : channels) {
        const int n = u.number();
        const int column = u.index();
        controller::AddSensor(tab, u, rows.sensor.at(column), TprTarkel7X::SensorList(true), kListCharacters);
        controller::AddFilter(tab, u, rows.filter.at(column), kListCharacters);
        tab.read(u.key("INPUTFUNC"))
            .bitField(u.name("cbInpFunc"), rows.function.at(column), controller::InputFunctions(8), kInputFunction)
            .narrow(kListCharacters)
            .help(294)
            .tag(n)
            .functionBit(u.name("chbSquare"), rows.square.at(column), kSquareRootBit)
            .help(298)
            .tag(n);
        // The decimal point sets the channel's format and bounds for the
        // values read after it on the same tick.
        controller::AddDecimalPoint(tab, u, rows.point.at(column), points_.Decimals(n), points_.Limits(n),
                                    kListCharacters);
        controller::AddScaleBound(tab, u, "LBT", "edScaleLow", rows.low.at(column), points_.ScaleRange(n),
                                  points_.ValueFormat(n), 296);
        controller::AddScaleBound(tab, u, "HBT", "edScaleHigh", rows.high.at(column), points_.ScaleRange(n),
                                  points_.ValueFormat(n), 297);
    }
    for (const Unit& u : channels)
        controller::AddShift(tab, u, rows.shift.at(u.index()), points_.ValueFormat(u.number()));
    for (const Unit& u : channels)
        controller::AddCorrection(tab, u, rows.factor.at(u.index()),
                                  u.number() == 2 ? variant_.corrFactor2 : controller::CorrectionRange());
}
