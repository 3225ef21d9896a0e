// Metrological adjustment of the power converters: the output trimmed at
// 4 mA, 20 mA, 1 V and 10 V with the step doubled, the voltage and the
// current input taken at a zero and at two references each, the point
// staying chosen so that it can be taken again at once.

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "devices/freqpower/FreqPowerCalibration.h"
#include "devices/freqpower/FreqPowerDialogs.h"
#include "kits/converter/RmsPoints.h"

using namespace calib;

namespace {

// Between the set-up writes of an output point, and between a store and
// the enable value's reset.
constexpr int kSetUpMs = 100;
// The calibration-error flag (CALE): bit 15 of DIAGNOSTICS.
const Flag kCale = CaleFlag(1u << 15);
// The measure types of the two inputs (RMS voltage, RMS current).
constexpr int kVoltageMeasure = 4;
constexpr int kCurrentMeasure = 5;
// Commands of the input points: the zero, the middle and the upper point.
constexpr int kCmdZero = 2;
constexpr int kCmdMiddle = 53;
constexpr int kCmdUpper = 3;

// The same factor when a point is chosen and when the step edit is left;
// with no output point chosen the step goes out as typed.
const StepWrite kDoubled{false, 2.0f, std::nullopt};

using OutputSpot = RmsOutputSpot;

using InputSpot = RmsInputSpot;

// The accepted bounds are compared in single precision (0,9 and 1,1 as the
// nearest floats).
const InputSpot kInputs[] = {
    {"0 В", "lc0V", true, 2, kCmdZero},
    {"150 В", "lc150V", true, 0, kCmdMiddle, 150, "edCLBU150V", {135, 165}},
    {"400 В", "lc400V", true, 2, kCmdUpper, 400, "edCLBU400V", {300, 500}},
    {"0 А", "lc0A", false, 0, kCmdZero},
    {"1 А", "lc1A", false, 0, kCmdMiddle, 1, "edCLBU1A", {0.9f, 1.1f}},
    {"5 А", "lc5A", false, 1, kCmdUpper, 5, "edCLBU5A", {4.5f, 5.5f}},
};

Point Output(const OutputSpot& o)
{
    Trimmed trimmed{o.up, o.down, {Command(o.store).then(kSetUpMs), Enable(0), FlagClear(kCale)}};
    trimmed.step = {kDoubled, kDoubled};
    return TrimmedPoint(QString::fromUtf8(o.item), o.led,
                        {Put("OUTTYPE", o.outType).then(kSetUpMs), Enable(o.enable),
                         PutText("CLBU", StepText("edCLBUdelta", kDoubled))},
                        std::move(trimmed));
}

// The voltage channel takes its points after the restart guard.
const RmsInputs kChannels{.voltageMeasure = kVoltageMeasure,
                          .currentMeasure = kCurrentMeasure,
                          .voltageRange = "URANGE",
                          .currentRange = "IRANGE",
                          .voltageEnable = chosen::kRestartGuard,
                          .currentEnable = chosen::kCurrentChannelEnable};

} // namespace

QDialog* freqpower::MakeUlvan170Calibration(const dialogs::Context& page)
{
    Table t;
    t.formClass = QString::fromLatin1(freqpower::kUlvan170.calibration);
    t.caption = QStringLiteral("Метрологическая настройка Ulvan-170");
    for (const OutputSpot& o : kRmsOutputs)
        t.points.push_back(Output(o));
    const std::vector<Edit> edits = AddRmsInputPoints(t, kInputs, kChannels, kCale);
    t.trim = UnitlessTrim({0.5f, 500});
    t.groups = {{QStringLiteral("Измерительный канал:"), edits, {"bbInputCal", QStringLiteral("Настроить")}}};
    t.displays = {{"edVoltageRMS", QStringLiteral("Действующее знач. напряжения, В:")},
                  {"edCurrentRMS", QStringLiteral("Действующее значение тока, А:")},
                  {"edTotalPower", QStringLiteral("Полная мощность, В*А:")},
                  {"edActivePower", QStringLiteral("Активная мощность, Вт:")},
                  {"edReactivePower", QStringLiteral("Реактивная мощность, вар:")},
                  {"edCosFi", QStringLiteral("Коэффициент мощности (cos ф):")},
                  {"edModFi", QStringLiteral("Модуль угла ф, °:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    const page::StatusRule outOfRange{{{0, rsOutOfRange}}};
    t.readings = {{"VOLTAGERMS", "edVoltageRMS", 1, outOfRange},
                  {"CURRENTRMS", "edCurrentRMS", 3, outOfRange},
                  {"TOTALPOWER", "edTotalPower", 1, outOfRange},
                  {"ACTIVEPOWER", "edActivePower", 1, outOfRange},
                  {"REACTIVEPOWER", "edReactivePower", 1, outOfRange},
                  {"COSFI", "edCosFi", 3, outOfRange},
                  {"MODFI", "edModFi", 0, outOfRange},
                  {"IOUTVALUE", "edOutputC", 3}};
    t.bracket.dtr = false;
    return new TCalibrationDialog(page, t);
}
