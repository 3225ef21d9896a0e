// Metrological adjustment of the frequency converters: the output trimmed
// at 4 mA, 20 mA, 1 V and 10 V, each point's step written as the step edit
// scaled by the point's own factor. Ulvan-160 (and -161) and Ulvan-162 (and
// -163) differ only in their caption and the step they start with.

#include "devices/freqpower/FreqPowerCalibration.h"

#include "core/registers/Globals.h"
#include "devices/freqpower/FreqPowerDialogs.h"

using namespace calib;

namespace {

// The step goes to the instrument by point: leaving the step edit with no
// output point chosen writes nothing.
class StepByPoint final : public Addition {
public:
    bool stepNeedsPoint() const override { return true; }
};

// Between the output type and the point's code; between a store and the
// enable value's reset.
constexpr int kSetUpMs = 100;
// The calibration-error flag (CALE): bit 15 of DIAGNOSTICS.
const Flag kCale = CaleFlag(1u << 15);
// The output types the points adjust, in the frequency converters' list.
constexpr int kCurrent4to20 = 1;
constexpr int kVoltage0to1 = 3;
constexpr int kVoltage0to10 = 6;

// The same factor when the point is chosen and when the step edit is left.
StepRule Scaled(float factor, std::optional<float> minimum = std::nullopt)
{
    const StepWrite write{false, factor, minimum};
    return {write, write};
}

struct OutputPointSpec {
    const char* item;
    const char* led;
    int outputType;
    // The point's code: one bit per point (the documents write it 0x0010 ... 0x0080).
    std::uint32_t code;
    int up;
    int down;
    int store;
    StepRule step;
};

// The step factors: ×2,5 for the currents when chosen and when the step is
// left; the 1 V point half the step but at least 1; the 10 V point ×5.
const OutputPointSpec kPoints[] = {
    {"4 мА", "lc4ma", kCurrent4to20, 0x0010, 5, 6, 7, Scaled(2.5f)},
    {"20 мА", "lc20mA", kCurrent4to20, 0x0020, 8, 9, 10, Scaled(2.5f)},
    {"1 В", "lc1V", kVoltage0to1, 0x0040, 11, 12, 13, Scaled(0.5f, 1.0f)},
    {"10 В", "lc10V", kVoltage0to10, 0x0080, 14, 15, 16, Scaled(5.0f)},
};

Point Output(const OutputPointSpec& s)
{
    Trimmed trimmed{s.up, s.down, {Command(s.store).then(kSetUpMs), Enable(0), FlagClear(kCale)}};
    trimmed.step = s.step;
    return TrimmedPoint(QString::fromUtf8(s.item), s.led,
                        {Put("OUTTYPE", s.outputType).then(kSetUpMs), Enable(s.code),
                         PutText("CLBU", StepText("edCLBUdelta", s.step.onChoice))},
                        std::move(trimmed));
}

Table FrequencyTable(const char* formClass, const QString& model, const QString& step)
{
    Table t;
    t.formClass = QString::fromLatin1(formClass);
    t.caption = QStringLiteral("Метрологическая настройка ") + model;
    for (const OutputPointSpec& s : kPoints)
        t.points.push_back(Output(s));
    t.trim = UnitlessTrim({0.5f, 500});
    t.trim->stepEdit.text = step;
    t.addition = std::make_shared<StepByPoint>();
    t.displays = {{"edInputValueFreq", QStringLiteral("Измеренное значение частоты, Гц:")},
                  {"edInputValuePeriod", QStringLiteral("Измеренное значение периода, с:")},
                  {"edInputValuePW", QStringLiteral("Длительность импульса, с:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    const page::StatusRule outOfRange{{{0, rsOutOfRange}}};
    t.readings = {{"INPUTVALUEFREQ", "edInputValueFreq", 4, outOfRange},
                  {"INPUTVALUEPERIOD", "edInputValuePeriod", 4, outOfRange},
                  {"INPUTVALUEPW", "edInputValuePW", 4, outOfRange},
                  {"IOUTVALUE", "edOutputC", 4}};
    t.bracket.dtr = false;
    return t;
}

} // namespace

QDialog* freqpower::MakeUlvan160Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, FrequencyTable(kUlvan160.calibration, QStringLiteral("Ulvan-160"), QStringLiteral("2")));
}

QDialog* freqpower::MakeUlvan162Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, FrequencyTable(kUlvan162.calibration, QStringLiteral("Ulvan-162"), QStringLiteral("1")));
}
