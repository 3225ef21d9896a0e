// Verification of the power converters: the seven measured quantities, the
// output, the converter's scale and ranges live, and the output the
// converter should give for the value of the quantity the operator types.
// Opening sets the high alarm signal level (bit 0 of DEVICEFUNCTION);
// closing gives the level back.

#include "core/dialogs/CheckDialog.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/freqpower/FreqPowerCheck.h"
#include "devices/freqpower/FreqPowerParts.h"
#include "devices/freqpower/prUlvan17X.h"
#include "kits/checkparts/CheckParts.h"

#include <QComboBox>
#include <QPointer>
#include <array>

using namespace check;
using namespace freqpower;

namespace {

constexpr int kDefaultsPauseMs = 100;
constexpr quint32 kHighAlarmLevel = 1u << 0;
// The full scales of the voltage and current ranges; with no range shown
// the widest is taken.
constexpr std::array<double, 3> kVoltages{150, 300, 450};
constexpr std::array<double, 2> kCurrents{1, 5};
// The measure types: apparent, active and reactive power, cos φ, voltage, current.
constexpr int kPowerFactor = 3;
constexpr int kVoltage = 4;
constexpr int kCurrent = 5;

// The output's ends by output type: mA, then V.
const std::vector<std::pair<double, double>> kSpans = {{0, 5}, {0, 20}, {4, 20}, {0, 1}, {0, 2.5}, {0, 5}, {0, 10}};

template <std::size_t N>
double FullScale(const std::array<double, N>& scales, int range)
{
    return range >= 0 && range < int(N) ? scales[std::size_t(range)] : scales.back();
}

// The input's highest value by measure type and the ranges' positions shown.
std::optional<double> InputLimit(int measureType, int voltageRange, int currentRange)
{
    const double volts = FullScale(kVoltages, voltageRange);
    const double amperes = FullScale(kCurrents, currentRange);
    if (measureType < 0 || measureType > kCurrent)
        return std::nullopt;
    if (measureType == kPowerFactor)
        return 1.0;
    if (measureType == kVoltage)
        return volts;
    if (measureType == kCurrent)
        return amperes;
    return volts * amperes;
}

Choice Listed(const char* name, const QString& label, const QStringList& items, const char* key)
{
    return {name, label, items, key, {}, false, false, [key](int index) { return Steps{PutText(key, Number(index))}; }};
}

} // namespace

namespace freqpower {

QDialog* MakeUlvan170Check(const dialogs::Context& page)
{
    Table t;
    t.caption = QStringLiteral("Поверка Ulvan-170");
    Lists measure;
    measure.sensor = Listed("cbSensor", QStringLiteral("Тип изм. параметра:"), PowerMeasureTypes(), "MEASURETYPE");
    measure.sensor->namesSubranges = true;
    Lists lists;
    lists.outType = Listed("cbOutType", QStringLiteral("Тип выхода:"), page::OutputItems(kPowerOutputTypes), "OUTTYPE");
    const auto voltageRange = t.controls.add<QComboBox>("cbURange");
    const auto currentRange = t.controls.add<QComboBox>("cbIRange");
    lists.own = {Listed(voltageRange.name(), QStringLiteral("Диапазон напряжения:"), VoltageRanges(), "URANGE"),
                 Listed(currentRange.name(), QStringLiteral("Диапазон тока:"), CurrentRanges(), "IRANGE")};
    const page::StatusRule outOfRange{{{kOutOfRangeBit, rsOutOfRange}}};
    Values values;
    values.inputs = {
        {QStringLiteral("Действующее знач. напряжения, В:"), {"VOLTAGERMS", "edVoltageRMS", 1, outOfRange}},
        {QStringLiteral("Действующее значение тока, А:"), {"CURRENTRMS", "edCurrentRMS", 3, outOfRange}},
        {QStringLiteral("Полная мощность, В*А:"), {"TOTALPOWER", "edTotalPower", 1, outOfRange}},
        {QStringLiteral("Активная мощность, Вт:"), {"ACTIVEPOWER", "edActivePower", 1, outOfRange}},
        {QStringLiteral("Реактивная мощность, вар:"), {"REACTIVEPOWER", "edReactivePower", 1, outOfRange}},
        {QStringLiteral("Коэффициент мощности (cos ф):"), {"COSFI", "edCosFi", 3, outOfRange}},
        {QStringLiteral("Модуль угла ф, °:"), {"MODFI", "edModFi", 0, outOfRange}},
    };
    values.output = Display{QStringLiteral("Расчетное значение выхода:"), {"IOUTVALUE", "edOutputC", 3}};
    values.groupLabels = false;

    QPointer<TprUlvan17X> model(&static_cast<TprUlvan17X&>(page.node));
    Expected e;
    e.boundLabel = [model](const dlg::Host&, int sensor, bool high) {
        const QString unit = model ? model->UnitText(sensor) : QStringLiteral(":");
        return (high ? QStringLiteral("Верхняя граница") : QStringLiteral("Нижняя граница")) + unit;
    };
    e.entryLabel = QStringLiteral("Значение входа:");
    e.limit = [voltageRange, currentRange](dlg::Host& host, int sensor, int) {
        return InputLimit(sensor, voltageRange.in(host).currentIndex(), currentRange.in(host).currentIndex());
    };
    e.displayLabel = QStringLiteral("Значение выхода:");
    e.decimals = 3;
    e.spans = kSpans;
    // The values first, then the lists with the bounds after the quantity.
    // The quantity and its ranges decide what the input means; the defaults
    // change all three.
    const Own startedOver = InputStartedOverBy({QStringLiteral("cbSensor"), QStringLiteral("cbURange"),
                                                QStringLiteral("cbIRange"), QStringLiteral("bbSetDefaultValues")});
    t.panels = {values, measure, e, lists, InputTaken({.singleBounds = true}), startedOver};

    // The alarm signal's level is the check's, and goes back as it was; the
    // defaults button's level is the operator's and stays.
    t.saved = {"DEVICEFUNCTION"};
    t.moments.opening = {dlg::SetBits("DEVICEFUNCTION", kHighAlarmLevel)};

    const int pause = kDefaultsPauseMs;
    // 75,0 in the locale's form.
    const dlg::Text alarm = [](const dlg::Host&) { return numtext::fixed(75, 1); };
    t.panels.emplace_back(Buttons{
        {DefaultsButton({Put("URANGE", 2).then(pause), Put("IRANGE", 1).then(pause), Put("MEASURETYPE", 0).then(pause),
                         Put("ALERTFUNC", 0).then(pause), PutText("ALERTVALUE", alarm).then(pause),
                         Put("DEVICEFUNCTION", kHighAlarmLevel).then(pause), Put("OUTTYPE", 2)})}});
    t.names = page::AlarmNames();
    return new TCheckDialog(page, std::move(t));
}

} // namespace freqpower
