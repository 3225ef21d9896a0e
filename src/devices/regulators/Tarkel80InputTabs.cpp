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
constexpr int kSensorItemsShown = 16;
constexpr double kWidestLow = -999.0;
constexpr double kWidestHigh = 9999.0;

// DOUTS: the PWM output of each loop from bit 24, the comparators H1, L1,
// H2, L2 from bit 8, the discrete outputs from bit 0 (output n at n - 1).
constexpr int kFirstPwmBit = 24;
constexpr int kFirstComparatorBit = 8;

// INPUTFUNC: the input function in the low byte (from 1), square-root
// extraction in bit 8; the bits above it are the instrument's and stay.
constexpr BitField kInputFunction{0, 8, -1};
constexpr int kSquareRootBit = 8;

QStringList ChannelHeads()
{
    QStringList heads;
    for (const Unit& u : repeat(kChannels))
        heads << u.text(QStringLiteral("Канал %1"));
    return heads;
}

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

} // namespace

void TTarkel80_2AT_2TForm::BuildInOutTab(TabSheet& tab)
{
    // The cold junction's value spans the columns of the channels and of
    // the lamps beside them; the rows scroll in a small window.
    tab.plainRowsAcrossColumns();
    tab.scrolls();
    const std::vector<Unit> channels = repeat(kChannels);
    const InOutRows rows = InOutRowsOf(tab.rows(QString(), ChannelHeads()));
    // The analog-output variant's currents of outputs 1 and 3.
    const std::vector<Unit> currents = {Unit(1), Unit(3)};
    Row currentRow;
    if (variant_.analog) {
        QStringList heads;
        for (const Unit& u : currents)
            heads << u.text(QStringLiteral("%1"));
        currentRow = tab.rows(QString(), heads).row(QStringLiteral("Выходной ток:"));
    }
    // The comparators' and the discrete outputs' lamps, each with its
    // name, side by side under their captions.
    const Rows lamps = tab.rows();
    const Row comparatorLamps = lamps.row(QStringLiteral("Выходы компараторов:"));
    const Row outputLamps = lamps.row(QStringLiteral("Дискретные выходы:"));
    // The discrete outputs the variant has, by number.
    std::vector<Unit> discrete;
    for (const Unit& u : repeat(5))
        if (!variant_.analog || (u.number() != 1 && u.number() != 3))
            discrete.push_back(u);

    for (const Unit& u : channels)
        tab.read(QStringList{u.key("DECIMALPOINT")}, DecimalsText).publishes(points_.Decimals(u.number()));
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    // The diagnosis word decides for each channel whether its signal is
    // read; a word that cannot be read or converted diagnoses nothing.
    const Guard diagnosis = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, StatusWordText).guard();
    for (const Unit& u : channels)
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnosis, StatusBits(ChannelDiagnosis(u.number())))
            .display(u.name("edInputValue"), rows.signal.at(u.index()), Fixed(3))
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("INPUTVALUEPH"))
            .display(u.name("edInputValuePh"), rows.inputValue.at(u.index()), points_.ValueFormat(u.number()))
            .maxLength(kLiveTextLength)
            .help(284)
            .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("INPUTFUNCVALUE"))
            .display(u.name("edInputFuncValue"), rows.functionValue.at(u.index()), points_.ValueFormat(u.number()))
            .maxLength(kLiveTextLength)
            .help(283)
            .tag(u.number());
    for (const Unit& u : channels) {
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
            .display(u.name("edVisValue"), rows.shownValue.at(u.index()), points_.ValueFormat(u.number()))
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(u.number());
    }
    // Each lamp carries its bit of DOUTS in Tag.
    ReadBuilder states = tab.read(QStringLiteral("DOUTS"));
    for (const Unit& u : channels) {
        const int bit = kFirstPwmBit + u.index();
        states.indicator(u.name("lcPWM"), rows.pwm.at(u.index()), BitSet(bit)).help(365).tag(bit);
    }
    for (const Lamp& l : kComparatorLamps)
        states.indicator(l.name, comparatorLamps.at(), QString::fromLatin1(l.head), BitSet(l.bit)).help(365).tag(l.bit);
    for (const Unit& u : discrete)
        states.indicator(u.name("lcDOut"), outputLamps.at(), u.text(QStringLiteral("%1")), BitSet(u.index()))
            .help(365)
            .tag(u.index());
    for (const Unit& u : channels)
        tab.read(u.key("PIDPOWER"))
            .display(u.name("edPIDPower"), rows.power.at(u.index()), Fixed(3))
            .maxLength(kLiveTextLength)
            .help(286)
            .tag(u.number());
    if (variant_.analog)
        for (int c = 0; c < int(currents.size()); ++c) {
            const Unit& u = currents.at(std::size_t(c));
            tab.read(u.key("OUTVALUE"))
                .display(u.name("edOutValue"), currentRow.at(c), Fixed(3))
                .maxLength(kLiveTextLength)
                .help(286)
                .tag(u.number());
        }
    AddColdJunctionAndDialogs(
        tab, diag, kLiveTextLength, [](TDevicePage& p) { static_cast<TTarkel80_2AT_2TForm&>(p).OpenCalibration(); },
        [](TDevicePage& p) { static_cast<TTarkel80_2AT_2TForm&>(p).OpenCheck(); });
}

void TTarkel80_2AT_2TForm::BuildInputsTab(TabSheet& tab)
{
    const InputsRows rows = InputsRowsOf(tab.rows(QString(), ChannelHeads()));
    const std::vector<Unit> channels = repeat(kChannels);
    const auto scaled = [&](const Unit& u, const char* stem, const char* name, const Row& row, int help) {
        const int n = u.number();
        tab.read(u.key(stem))
            .input(u.name(name), row.at(u.index()), points_.ScaleRange(n), points_.ValueFormat(n))
            // A file may set the decimal point too: any bound a point gives.
            .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
            .help(help)
            .tag(n);
    };
    for (const Unit& u : channels) {
        const int n = u.number();
        tab.read(u.key("SENSORTYPE"))
            .choice(u.name("cbSensor"), rows.sensor.at(u.index()), TprTarkel7X::SensorList(true))
            .onlyWhenDiffers()
            .visibleItems(kSensorItemsShown)
            .narrow(kListCharacters)
            .help(292)
            .tag(n);
        tab.read(u.key("FILTER"))
            .choice(u.name("cbFilter"), rows.filter.at(u.index()),
                    Items({"Фильтр отключен", "1 с", "2 с", "4 с", "8 с", "16 с"}))
            .narrow(kListCharacters)
            .help(293)
            .tag(n);
        tab.read(u.key("INPUTFUNC"))
            .bitField(u.name("cbInpFunc"), rows.function.at(u.index()),
                      Items({"Прямая трансляция", "Перекрёстная трансляция", "Отклонение прямой - парный",
                             "Отклонение парный - прямой", "Среднее парный - прямой", "Отклонение прямой - среднее",
                             "Отклонение парный - среднее", "Влажность (психрометрия)"}),
                      kInputFunction)
            .narrow(kListCharacters)
            .help(294)
            .tag(n)
            .functionBit(u.name("chbSquare"), rows.square.at(u.index()), kSquareRootBit)
            .help(298)
            .tag(n);
        // The decimal point sets the channel's format and bounds for the
        // values read after it on the same tick.
        tab.read(QStringList{u.key("DECIMALPOINT")}, DecimalsText)
            .publishes(points_.Decimals(n))
            .publishes(points_.Limits(n))
            .choice(u.name("cbDecimalPoint"), rows.point.at(u.index()),
                    {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")})
            .narrow(kListCharacters)
            .help(295)
            .tag(n);
        scaled(u, "LBT", "edScaleLow", rows.low, 296);
        scaled(u, "HBT", "edScaleHigh", rows.high, 297);
    }
    for (const Unit& u : channels)
        tab.read(u.key("SHIFT"))
            .input(u.name("edShift"), rows.shift.at(u.index()), DecimalRange(kWidestLow, kWidestHigh),
                   points_.ValueFormat(u.number()))
            .help(296)
            .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("CORRFACTOR"))
            .input(u.name("edCorrFactor"), rows.factor.at(u.index()),
                   u.number() == 2 ? variant_.corrFactor2 : DecimalRange(-0.99901, 1.20001), Fixed(3))
            .help(296)
            .tag(u.number());
}
