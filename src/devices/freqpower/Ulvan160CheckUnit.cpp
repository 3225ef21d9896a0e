// Verification of the frequency converters: the three measured quantities,
// the output and the converter's scale live, the scale bounds written from
// the dialog, and the output the converter should give for an input the
// operator types. Opening sets the low alarm signal level (bit 0 of
// DEVICEFUNCTION clear); closing beeps and gives the level back. Ulvan-160
// (and -161) and Ulvan-162 (and -163) differ in their caption, the analog
// frequency's range, whether the measure type is chosen here, and the
// input and defaults they start from.

#include "core/dialogs/CheckDialog.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/freqpower/FreqPowerCheck.h"
#include "devices/freqpower/FreqPowerParts.h"
#include "devices/freqpower/prUlvan16X.h"
#include "kits/checkparts/CheckParts.h"

#include <QPointer>

using namespace check;
using namespace freqpower;

namespace {

struct FrequencyCheck {
    QString caption;
    bool mainsFrequency;
    // The input the dialog opens with, and the defaults' upper bound.
    double input;
    int defaultMeasureType;
};

constexpr int kDefaultsPauseMs = 100;
// DEVICEFUNCTION: clear for the low level of the alarm signal.
constexpr quint32 kHighAlarmLevel = 1u << 0;
constexpr int kAnalogFrequency = 7;
// The measure types whose scale is in tenths of a millisecond, entered in seconds.
constexpr double kTenthsMsPerSecond = 10000;
const std::vector<double> kFactors = {1, kTenthsMsPerSecond, 1, kTenthsMsPerSecond, 1, kTenthsMsPerSecond, 1,
                                      1, kTenthsMsPerSecond, 1};
// The highest value by measure type: hertz and tenths of a millisecond up
// to 10000, seconds up to 100.
constexpr double kWide = 10000;
constexpr double kSeconds = 100;
// The mains models' analog frequency reaches 100 Hz.
constexpr double kMains = 100;
const std::vector<double> kLimits = {kWide, kWide, kSeconds, kWide, kSeconds, kWide, kSeconds, kWide, kWide, kSeconds};

// The output's ends by output type: mA, then V.
const std::vector<std::pair<double, double>> kSpans = {{0, 20}, {4, 20}, {0, 5}, {0, 1}, {0, 2.5}, {0, 5}, {0, 10}};

std::optional<double> LimitOf(int measureType, double analogFrequency)
{
    if (measureType < 0 || measureType >= int(kLimits.size()))
        return std::nullopt;
    return measureType == kAnalogFrequency ? analogFrequency : kLimits[std::size_t(measureType)];
}

Table FrequencyCheckTable(TprUlvan16X& node, const FrequencyCheck& variant)
{
    Table t;
    t.caption = variant.caption;
    Lists measure;
    measure.sensor = Choice{"cbSensor",
                            QStringLiteral("Тип входа:"),
                            FrequencyMeasureTypes(variant.mainsFrequency),
                            "MEASURETYPE",
                            {},
                            variant.mainsFrequency,
                            true,
                            [](int index) { return Steps{PutText("MEASURETYPE", Number(index))}; }};
    Lists outType;
    outType.outType = Choice{"cbOutType",
                             QStringLiteral("Тип выхода:"),
                             page::OutputItems(kFrequencyOutputTypes),
                             "OUTTYPE",
                             {},
                             false,
                             false,
                             [](int index) { return Steps{PutText("OUTTYPE", Number(index))}; }};
    const page::StatusRule outOfRange{{{kOutOfRangeBit, rsOutOfRange}}};
    Values values;
    values.inputs = {
        {QStringLiteral("Измеренное значение частоты, Гц:"), {"INPUTVALUEFREQ", "edInputValueFreq", 4, outOfRange}},
        {QStringLiteral("Измеренное значение периода, с:"), {"INPUTVALUEPERIOD", "edInputValuePeriod", 4, outOfRange}},
        {QStringLiteral("Длительность импульса, с:"), {"INPUTVALUEPW", "edInputValuePW", 4, outOfRange}}};
    values.output = Display{QStringLiteral("Расчетное значение выхода:"), {"IOUTVALUE", "edOutputC", 4}};
    values.groupLabels = false;

    QPointer<TprUlvan16X> model(&node);
    const double analog = variant.mainsFrequency ? kMains : kWide;
    Expected e;
    e.boundLabel = [model](const dlg::Host&, int sensor, bool high) {
        const QString unit = model ? model->UnitText(sensor) : QStringLiteral(":");
        return (high ? QStringLiteral("Верхняя граница") : QStringLiteral("Нижняя граница")) + unit;
    };
    e.boundLimit = [analog](const dlg::Host&, int sensor) { return LimitOf(sensor, analog); };
    e.entryLabel = QStringLiteral("Значение входа:");
    // The input of the analog frequency is not bound to the scale's range.
    e.limit = [](dlg::Host&, int sensor, int) { return LimitOf(sensor, kWide); };
    e.displayLabel = QStringLiteral("Значение выхода:");
    e.decimals = 4;
    e.spans = kSpans;
    // The values first, then the lists with the bounds between them. The
    // input is a frequency whatever the input type: no choice starts it over.
    t.panels = {values, measure, e, outType, InputTaken({variant.input, kFactors, true})};

    // The alarm signal's level is the check's, and goes back as it was; the
    // defaults button's level is the operator's and stays.
    t.saved = {"DEVICEFUNCTION"};
    t.moments.opening = {dlg::ClearBits("DEVICEFUNCTION", kHighAlarmLevel)};
    t.moments.closing = {dlg::Beep()};

    const int pause = kDefaultsPauseMs;
    // Decimal texts in the locale's form.
    const auto decimal = [](double value) {
        return dlg::Text([value](const dlg::Host&) { return numtext::fixed(value, 1); });
    };
    t.panels.emplace_back(Buttons{{DefaultsButton(
        {Put("MEASURETYPE", variant.defaultMeasureType).then(pause), Put("OUTTYPE", 0).then(pause),
         PutText("SCALELOW", decimal(0)).then(pause), PutText("SCALEHIGH", decimal(variant.input)).then(pause),
         Put("DEVICEFUNCTION", kHighAlarmLevel).then(pause), Put("ALERTFUNC", 0).then(pause),
         PutText("ALERTVALUE", decimal(75))})}});
    t.names = page::AlarmNames();
    return t;
}

} // namespace

namespace freqpower {

QDialog* MakeUlvan160Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, FrequencyCheckTable(static_cast<TprUlvan16X&>(page.node),
                                                      {QStringLiteral("Поверка Ulvan-160"), false, kWide, 0}));
}

QDialog* MakeUlvan162Check(const dialogs::Context& page)
{
    return new TCheckDialog(page,
                            FrequencyCheckTable(static_cast<TprUlvan16X&>(page.node),
                                                {QStringLiteral("Поверка Ulvan-162"), true, kMains, kAnalogFrequency}));
}

} // namespace freqpower
