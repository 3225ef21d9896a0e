// Metrological adjustment of the Ulvan-120 and Ulvan-121 RMS converters:
// the output trimmed at 4 mA, 20 mA, 1 V and 10 V, the voltage and the
// current input taken at a zero and two references each. The two dialogs
// differ in their upper voltage points and in the ranges of their edits.

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace calib;

namespace {

// The enable codes and commands the instrument takes for each point.
constexpr std::uint8_t kEnable4mA = 8;
constexpr std::uint8_t kEnable20mA = 12;
constexpr std::uint8_t kEnable1V = 128;
constexpr std::uint8_t kEnable10V = 132;
constexpr std::uint8_t kEnableVoltageIn = 16;
constexpr std::uint8_t kEnableCurrentIn = 32;
constexpr int kCmdLowReference = 4;
constexpr int kCmdHighReference = 3;

// The output types the output points adjust: 0 ... 20 mA and 0 ... 10 V.
constexpr int kCurrentOutput = 1;
constexpr int kVoltageOutput = 6;
// The input points take the highest sub-range of their sensor type.
constexpr int kTopSubrange = 2;
constexpr int kVoltageInput = 0;
constexpr int kCurrentInput = 1;
constexpr int kRectangularWindow = 0;
constexpr int kHannWindow = 1;

// Between the set-up writes of a point.
constexpr int kSetUpMs = 100;
// Between the enable value, the command and the status of a take.
constexpr int kTakeStepMs = 1000;
// Between a store's command and its status.
constexpr int kStoreMs = 500;
// The instrument's calibration-error flag (CALE): bit 13 of DIAGNOSTICS.
const Flag kCale = CaleFlag(1u << 13);

struct ReferencePoint {
    QString item;
    const char* led;
    const char* edit;
    double value;
    Range range;
};

// What sets the two dialogs apart.
struct Variant {
    const char* formClass;
    QString model;
    ReferencePoint lowVoltage;
    ReferencePoint highVoltage;
    // Every edit's range, whatever point is chosen; none: each point's own.
    std::optional<Range> entryRange;
};

Point Output(const QString& item, const char* led, std::uint8_t enable, int up, int down, int store, int type)
{
    return OutputPoint(item, led, enable, up, down, StoreSteps(store, kStoreMs, kCale),
                       {Put("OUTTYPE", type).then(kSetUpMs)});
}

QString promptText(bool voltage, double value)
{
    const QString what = voltage ? QStringLiteral("калибровочное напряжение ") : QStringLiteral("калибровочный ток ");
    return QStringLiteral("Установите ") + what + numtext::fixed(value, 1)
           + (voltage ? QStringLiteral(" В") : QStringLiteral(" А")) + QStringLiteral("\r\nи нажмите OK");
}

// An input point: the sensor type's top sub-range with its window, the
// reference (none at a zero), then the operator's prompt and the take.
Point Input(const QString& item, const char* led, bool voltage, int command, double value, const char* edit = nullptr,
            Range range = {})
{
    Steps choice{Put("SENSORTYPE", voltage ? kVoltageInput : kCurrentInput).then(kSetUpMs),
                 Put("SUBRANGE", kTopSubrange).then(kSetUpMs),
                 Put("WINFUNC", edit ? kHannWindow : kRectangularWindow).then(kSetUpMs)};
    if (edit)
        choice.push_back(PutText("CLBU", EditText(edit)).then(kSetUpMs));
    return PromptedPoint(item, led, std::move(choice), promptText(voltage, value), {edit, range},
                         {Enable(voltage ? kEnableVoltageIn : kEnableCurrentIn).then(kTakeStepMs),
                          Command(command).then(kTakeStepMs), FlagClear(kCale)});
}

Point Input(const ReferencePoint& r, bool voltage, int command)
{
    return Input(r.item, r.led, voltage, command, r.value, r.edit, r.range);
}

Table RmsTable(const Variant& v)
{
    using namespace converters;
    const ReferencePoint low{QStringLiteral("1 А"), "lc1A", "edCLBU1A", 1, {0.9f, 1.1f}};
    const ReferencePoint high{QStringLiteral("5 А"), "lc5A", "edCLBU5A", 5, {4.5f, 5.5f}};
    Table t;
    t.formClass = QString::fromLatin1(v.formClass);
    t.caption = QStringLiteral("Метрологическая настройка ") + v.model;
    // clang-format off
    t.points = {
        Output(QStringLiteral("4 мА"), "lc4ma", kEnable4mA, cmd::k4mAUp, cmd::k4mADown, cmd::k4mAStore, kCurrentOutput),
        Output(QStringLiteral("20 мА"), "lc20mA", kEnable20mA, cmd::k20mAUp, cmd::k20mADown, cmd::k20mAStore, kCurrentOutput),
        Output(QStringLiteral("1 В"), "lc1V", kEnable1V, kCmdVoltageUp, kCmdVoltageDown, kCmdVoltageStore, kVoltageOutput),
        Output(QStringLiteral("10 В"), "lc10V", kEnable10V, kCmd10VUp, kCmd10VDown, kCmd10VStore, kVoltageOutput),
        Input(QStringLiteral("0 В"), "lc0V", true, cmd::kZero, 0),
        Input(v.lowVoltage, true, kCmdLowReference),
        Input(v.highVoltage, true, kCmdHighReference),
        Input(QStringLiteral("0 А"), "lc0A", false, cmd::kZero, 0),
        Input(low, false, kCmdLowReference),
        Input(high, false, kCmdHighReference),
    };
    // clang-format on
    t.trim = UnitlessTrim({0.5f, 500});
    t.entryRange = v.entryRange;
    const QString volt = QStringLiteral("В");
    const QString ampere = QStringLiteral("А");
    t.groups = {InputGroup({{v.lowVoltage.edit, converters::Reference(v.lowVoltage.value, 3), volt},
                            {v.highVoltage.edit, converters::Reference(v.highVoltage.value, 3), volt},
                            {low.edit, converters::Reference(low.value, 3), ampere},
                            {high.edit, converters::Reference(high.value, 3), ampere}})};
    t.displays = {{"edInputValue", QStringLiteral("Измеренное значение:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    t.readings = {{"INPUTVALUE", "edInputValue", 4, {{{1, rsUpperLimit}}}}, {"IOUT", "edOutputC", 4}};
    t.bracket.dtr = false;
    // What the adjustment sets for its points goes back as it was.
    t.saved = {"DEVICEFUNCTION", "SENSORTYPE", "SUBRANGE", "WINFUNC", "OUTTYPE"};
    t.moments.opening = {PlainOutput(), Put("SENSORTYPE", kVoltageInput).then(kInputSettleMs),
                         Put("WINFUNC", kRectangularWindow)};
    return t;
}

} // namespace

QDialog* converters::MakeUlvan120Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, RmsTable({kUlvan120.calibration,
                                                  QStringLiteral("Ulvan-120"),
                                                  {QStringLiteral("100 В"), "lc100V", "edCLBU100V", 100, {90, 110}},
                                                  {QStringLiteral("400 В"), "lc400V", "edCLBU400V", 400, {360, 440}},
                                                  std::nullopt}));
}

QDialog* converters::MakeUlvan121Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, RmsTable({kUlvan121.calibration,
                                                  QStringLiteral("Ulvan-121"),
                                                  {QStringLiteral("10 В"), "lc10Vin", "edCLBU10V", 10, {}},
                                                  {QStringLiteral("50 В"), "lc50V", "edCLBU50V", 50, {}},
                                                  Range{0, 5000}}));
}
