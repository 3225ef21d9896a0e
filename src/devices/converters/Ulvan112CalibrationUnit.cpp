// Metrological adjustment of the Ulvan-112 unified-signal converter: a
// current or voltage output and the voltage and current inputs.

#include "devices/converters/Ulvan112CalibrationUnit.h"

#include "core/registers/ChosenValues.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace calib;

namespace converters {

namespace {

// The output type values are positions in the settings page's list, which follows register order:
// 2 is its third item, "J3: Ток 4 ... 20 мА".
constexpr int kCurrentOutput = 2; // 4 ... 20 mA
constexpr int kVoltageOutput = 3;

// The pause after the write lets the output stage settle before the point goes on; it borrows the
// input's settling time.
Steps OutputType(int type) { return {Put("OUTTYPE", type).then(kInputSettleMs)}; }

} // namespace

// A sub-range number has meaning only together with the sensor type: 0 serves the 1 V point for
// voltage but the 5 mA point for current. The type is therefore written first, and the sub-range
// follows after the pause.
Steps UnifiedInput(int sensorType, int subrange)
{
    return {Put("SENSORTYPE", sensorType).then(kInputSettleMs), Put("SUBRANGE", subrange).then(kInputSettleMs)};
}

// The edit named here must also appear in the table's input group, where its reference value and
// unit are set.
Point UnifiedReference(const QString& item, const char* led, int sensorType, int subrange, const char* edit,
                       Range range)
{
    return InputPoint(item, led, UnifiedInput(sensorType, subrange), edit, range, chosen::kInputEnable,
                      cmd::kReference);
}

// Returns a table holding the three output points but neither input points nor input groups; the
// caller adds both.
Table UnifiedTable(const char* formClass, const QString& model)
{
    Table s;
    s.formClass = QString::fromLatin1(formClass);
    s.caption = QStringLiteral("Метрологическая настройка ") + model;
    s.points = {
        Output20mA("lc20maOut", OutputType(kCurrentOutput)),
        Output4mA("lc4mA", OutputType(kCurrentOutput)),
        OutputPoint(QStringLiteral("10 В"), "lc1VOut", chosen::kVoltageOutputEnable, kCmdVoltageUp, kCmdVoltageDown,
                    kCmdVoltageStore, OutputType(kVoltageOutput)),
    };
    s.trim = UnitlessTrim();
    s.displays = {{"edInputValue", QStringLiteral("Измеренное значение:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    s.readings = {{"INPUTVALUE", "edInputValue", 4, InputStatus()}, {"IOUT", "edOutputC", 4}};
    s.saved = kChangedForWork;
    // The output points overwrite OUTTYPE, so it joins the keys saved for the work.
    s.saved.push_back("OUTTYPE");
    s.moments.opening = {PlainOutput(), Put("SENSORTYPE", 0).then(kInputSettleMs), Put("FILTER", 0)};
    return s;
}

} // namespace converters

namespace {

using namespace converters;

// Input points are appended after the shared output points. Each accepts a reference within 10 %
// of its nominal: 18 to 22 for 20 mA, 0.9 to 1.1 for 1 V.
Table Ulvan112Table()
{
    Table s = UnifiedTable(kUlvan112.calibration, QStringLiteral("Ulvan-112"));
    s.points.push_back(UnifiedReference(QStringLiteral("1 В"), "lc1VIn", kVoltageInput, 0, "edCLBU1V", {0.9f, 1.1f}));
    s.points.push_back(UnifiedReference(QStringLiteral("10 В"), "lc10V", kVoltageInput, 2, "edCLBU10V", {9, 11}));
    s.points.push_back(
        UnifiedReference(QStringLiteral("5 мА"), "lc5mAIn", kCurrentInput, 0, "edCLBU5ma", {4.5f, 5.5f}));
    s.points.push_back(UnifiedReference(QStringLiteral("20 мА"), "lc20mAIn", kCurrentInput, 1, "edCLBU20ma", {18, 22}));
    const QString volt = QStringLiteral("В");
    const QString milliampere = QStringLiteral("мА");
    s.groups = {InputGroup({{"edCLBU1V", Reference(1, 3), volt},
                            {"edCLBU10V", Reference(10, 3), volt},
                            {"edCLBU5ma", Reference(5, 3), milliampere},
                            {"edCLBU20ma", Reference(20, 3), milliampere}})};
    return s;
}

} // namespace

QDialog* converters::MakeUlvan112Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, Ulvan112Table());
}
