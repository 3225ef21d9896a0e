// Metrological adjustment of the second-generation RMS converters: the
// output trimmed at 4 mA, 20 mA and two voltage points, the voltage and the
// current input taken at a zero and at their span references. One table;
// the variants differ in their voltage points, in the output type of the
// lower voltage point, in whether the trim step goes out doubled, in the
// ranges of their edits, and in what the instrument needs before it. The
// LN variants have a current output alone: the two current points, the
// step never doubled.

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"
#include "kits/converter/RmsPoints.h"

using namespace calib;
using namespace dlg;

namespace {

// Between the set-up writes of an output point.
constexpr int kSetUpMs = 100;
// Between a store's command and the end of its enable value.
constexpr int kStoreMs = 100;
// The instrument's calibration-error flag (CALE): bit 15 of DIAGNOSTICS.
const Flag kCale = CaleFlag(1u << 15);

// The enable values of the input points.
constexpr std::uint32_t kVoltageInput = 1;
constexpr std::uint32_t kCurrentInput = 2;
// Commands of the input points: the zero, the lowest span, the upper span
// and the 500 V span.
constexpr int kCmdZero = 2;
constexpr int kCmdLowSpan = 53;
constexpr int kCmdHighSpan = 3;
constexpr int kCmd500Span = 54;
constexpr int kVoltageQuantity = 0;
constexpr int kCurrentQuantity = 1;

using OutputSpot = RmsOutputSpot;
using InputSpot = RmsInputSpot;

// What sets the dialogs apart; a variant with no span points of its own or
// fewer outputs (the LN variants) fits the same table.
struct Variant {
    const char* formClass = nullptr;
    QString model;
    std::vector<OutputSpot> outputs;
    std::vector<InputSpot> inputs;
    // The trim step goes out as entered times this.
    double stepFactor = 2;
    // Leaving the step edit writes its text as typed, not the number.
    bool stepAsTyped = false;
    Range stepRange{0.5, 500};
    // One range for every edit, whatever is chosen; none: each point's own.
    std::optional<Range> entryRange;
    int voltageDecimals = 1;
    // What the instrument needs before the first refresh.
    Steps prepare;
};

Variant Dialog(const char* formClass, const QString& model, std::vector<OutputSpot> outputs,
               std::vector<InputSpot> inputs)
{
    Variant v;
    v.formClass = formClass;
    v.model = model;
    v.outputs = std::move(outputs);
    v.inputs = std::move(inputs);
    return v;
}

// A five-volt variant trims its lower voltage point at 5 V.
std::vector<OutputSpot> Outputs(bool fiveVolt)
{
    std::vector<OutputSpot> spots(kRmsOutputs.begin(), kRmsOutputs.end());
    if (fiveVolt) {
        spots[2].item = "5 В";
        spots[2].outType = 5;
    }
    return spots;
}

// The current outputs alone, of an LN variant.
std::vector<OutputSpot> CurrentOutputs()
{
    std::vector<OutputSpot> spots = Outputs(false);
    spots.resize(2);
    return spots;
}

// The voltage points of a high-voltage or a low-voltage model, the 500 V
// point on a 500 V variant, then the current points.
std::vector<InputSpot> Inputs(bool lowVoltage, bool with500)
{
    std::vector<InputSpot> spots{{"0 В", "lc0V", true, 0, kCmdZero}};
    if (lowVoltage) {
        spots.push_back({"10 В", "lc150V", true, 0, kCmdLowSpan, 10, "edCLBU150V", {9, 11}});
        spots.push_back({"50 В", "lc400V", true, 2, kCmdHighSpan, 50, "edCLBU400V", {45, 55}});
    } else {
        spots.push_back({"150 В", "lc150V", true, 0, kCmdLowSpan, 150, "edCLBU150V", {135, 165}});
        spots.push_back({"400 В", "lc400V", true, 2, kCmdHighSpan, 400, "edCLBU400V", {360, 440}});
    }
    if (with500)
        spots.push_back({"500 В", "lc500V", true, 3, kCmd500Span, 500, "edCLBU500V", {450, 550}});
    spots.push_back({"0 А", "lc0A", false, 0, kCmdZero});
    spots.push_back({"1 А", "lc1A", false, 0, kCmdLowSpan, 1, "edCLBU1A", {0.9f, 1.1f}});
    spots.push_back({"5 А", "lc5A", false, 2, kCmdHighSpan, 5, "edCLBU5A", {4.5f, 5.5f}});
    return spots;
}

Point Output(const OutputSpot& o, double stepFactor)
{
    Steps choice{Put("OUTTYPE", o.outType).then(kSetUpMs), Enable(o.enable),
                 PutText("CLBU", ScaledEdit("edCLBUdelta", stepFactor))};
    Steps store{Command(o.store).then(kStoreMs), Enable(0), FlagClear(kCale)};
    return TrimmedPoint(QString::fromUtf8(o.item), o.led, std::move(choice), Trimmed{o.up, o.down, std::move(store)});
}

// One range register serves both inputs.
const RmsInputs kInputs{.voltageMeasure = kVoltageQuantity,
                        .currentMeasure = kCurrentQuantity,
                        .voltageRange = "INPUTRANGE",
                        .currentRange = "INPUTRANGE",
                        .voltageEnable = kVoltageInput,
                        .currentEnable = kCurrentInput};

Table RmsTable(const Variant& v)
{
    Table t;
    t.formClass = QString::fromLatin1(v.formClass);
    t.caption = QStringLiteral("Метрологическая настройка ") + v.model;
    for (const OutputSpot& o : v.outputs)
        t.points.push_back(Output(o, v.stepFactor));
    const std::vector<Edit> edits = AddRmsInputPoints(t, v.inputs, kInputs, kCale);
    t.trim = UnitlessTrim(v.stepRange);
    t.trim->onExit = v.stepAsTyped ? EditText("edCLBUdelta") : ScaledEdit("edCLBUdelta", v.stepFactor);
    t.entryRange = v.entryRange;
    t.groups = {converters::InputGroup(edits)};
    t.displays = {{"edVoltageRMS", QStringLiteral("Действующее знач. напряжения, В:")},
                  {"edCurrentRMS", QStringLiteral("Действующее значение тока, А:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    const page::StatusRule outOfRange{{{0, rsOutOfRange}}};
    t.readings = {{"VOLTAGERMS", "edVoltageRMS", v.voltageDecimals, outOfRange},
                  {"CURRENTRMS", "edCurrentRMS", 3, outOfRange},
                  {"IOUTVALUE", "edOutputC", 3}};
    t.bracket.dtr = false;
    t.moments.opening = v.prepare;
    return t;
}

// The high-voltage Ulvan-14X takes its calibration with the output's low
// alarm level off, no filter and no network control of the output.
Steps Prepare14X500()
{
    return {SetBits("DEVICEFUNCTION", 1u << 0), Put("FILTER", 0),
            converters::NetworkControlOff(chosen::kRmsServiceGuard,
                                          QStringLiteral("Ошибка отключения управления по сети"))};
}

// The LN variants write the step as it stands, both when a current point
// is chosen and when the step edit is left.
Variant LNDialog(const char* formClass, const QString& model, bool lowVoltage)
{
    Variant v = Dialog(formClass, model, CurrentOutputs(), Inputs(lowVoltage, false));
    v.stepFactor = 1;
    v.stepAsTyped = true;
    if (lowVoltage) {
        v.stepRange = {0.5, 50};
        v.voltageDecimals = 2;
    }
    return v;
}

} // namespace

QDialog* converters::MakeUlvan130Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, RmsTable(Dialog(converters::kUlvan130.calibration, QStringLiteral("Ulvan-120"),
                                                        Outputs(false), Inputs(false, false))));
}

QDialog* converters::MakeUlvan132Calibration(const dialogs::Context& page)
{
    Variant v =
        Dialog(converters::kUlvan132.calibration, QStringLiteral("Ulvan-121"), Outputs(false), Inputs(true, false));
    v.stepRange = {0.5, 50};
    v.voltageDecimals = 2;
    return new TCalibrationDialog(page, RmsTable(v));
}

QDialog* converters::MakeUlvan130LNCalibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, RmsTable(LNDialog(converters::kUlvan130_LN.calibration, QStringLiteral("Ulvan-130 LN"), false)));
}

QDialog* converters::MakeUlvan132LNCalibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, RmsTable(LNDialog(converters::kUlvan132_LN.calibration, QStringLiteral("Ulvan-132 LN"), true)));
}

QDialog* converters::MakeUlvan14X50Calibration(const dialogs::Context& page)
{
    Variant v =
        Dialog(converters::kUlvan14X_50.calibration, QStringLiteral("Ulvan-121"), Outputs(true), Inputs(true, false));
    v.stepFactor = 1;
    v.stepRange = {0, 60};
    v.entryRange = Range{0, 60};
    v.voltageDecimals = 2;
    return new TCalibrationDialog(page, RmsTable(v));
}

QDialog* converters::MakeUlvan130500Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page,
                                  RmsTable(Dialog(converters::kUlvan130_500.calibration, QStringLiteral("Ulvan-120"),
                                                  Outputs(false), Inputs(false, true))));
}

QDialog* converters::MakeUlvan14X500Calibration(const dialogs::Context& page)
{
    Variant v =
        Dialog(converters::kUlvan14X_500.calibration, QStringLiteral("Ulvan-120"), Outputs(true), Inputs(false, true));
    v.stepFactor = 1;
    v.stepRange = {0, 600};
    v.entryRange = Range{0, 600};
    v.prepare = Prepare14X500();
    Table t = RmsTable(v);
    // The alarm level, the filter and the network control go back as the
    // opening found them.
    t.saved = {"DEVICEFUNCTION", "FILTER"};
    return new TCalibrationDialog(page, std::move(t));
}
