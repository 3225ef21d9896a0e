// Metrological adjustment of the Ulvan-112 and Ulvan-113 unified-signal
// converters: a current or voltage output and the voltage and current
// inputs; the two differ only in their input points and the trim step.

#include "core/registers/ChosenValues.h"
#include "devices/converters/ConverterCalibration.h"

using namespace calib;
using namespace convcal;

namespace {

constexpr int kCurrentOutput = 2; // 4 ... 20 mA
constexpr int kVoltageOutput = 3;
constexpr int kVoltageInput = 0;
constexpr int kCurrentInput = 1;

std::vector<Step> OutputType(int type) { return {Put("OUTTYPE", type).then(kInputSettleMs)}; }

// The input's sensor type and sub-range, each given its time to settle.
std::vector<Step> Input(int sensorType, int subrange)
{
    return {Put("SENSORTYPE", sensorType).then(kInputSettleMs), Put("SUBRANGE", subrange).then(kInputSettleMs)};
}

Point ReferencePoint(const QString& item, const char* led, int sensorType, int subrange, const char* edit, Range range)
{
    return InputPoint(item, led, Input(sensorType, subrange), edit, range, chosen::kInputEnable, kCmdTakeReference);
}

// What both models share: the output points, the displays, the opening.
Table Unified(const QString& model)
{
    Table s;
    s.formClass = QStringLiteral("T%1CalibrateForm").arg(QString(model).remove(QLatin1Char('-')));
    s.caption = QStringLiteral("Метрологическая настройка ") + model;
    s.points = {
        Output20mA("lc20maOut", OutputType(kCurrentOutput)),
        Output4mA("lc4mA", OutputType(kCurrentOutput)),
        OutputPoint(QStringLiteral("10 В"), "lc1VOut", chosen::kVoltageOutputEnable, kCmdVoltageUp, kCmdVoltageDown,
                    kCmdVoltageStore, OutputType(kVoltageOutput)),
    };
    s.stepEdit.unit.clear();
    s.upHint = QStringLiteral("Увеличить значение");
    s.downHint = QStringLiteral("Уменьшить значение");
    s.displays = {{"edInputValue", QStringLiteral("Измеренное значение:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    s.readings = {{"INPUTVALUE", "edInputValue", 4, InputStatus()}, {"IOUT", "edOutputC", 4}};
    s.onShow = {PlainOutput(), Put("SENSORTYPE", 0).then(kInputSettleMs), Put("FILTER", 0)};
    return s;
}

const QString kVolt = QStringLiteral("В");
const QString kMillivolt = QStringLiteral("мВ");
const QString kMilliampere = QStringLiteral("мА");

Table Ulvan112Table()
{
    Table s = Unified(QStringLiteral("Ulvan-112"));
    s.points.push_back(ReferencePoint(QStringLiteral("1 В"), "lc1VIn", kVoltageInput, 0, "edCLBU1V", {0.9f, 1.1f}));
    s.points.push_back(ReferencePoint(QStringLiteral("10 В"), "lc10V", kVoltageInput, 2, "edCLBU10V", {9, 11}));
    s.points.push_back(ReferencePoint(QStringLiteral("5 мА"), "lc5mAIn", kCurrentInput, 0, "edCLBU5ma", {4.5f, 5.5f}));
    s.points.push_back(ReferencePoint(QStringLiteral("20 мА"), "lc20mAIn", kCurrentInput, 1, "edCLBU20ma", {18, 22}));
    s.groups = {InputGroup({{"edCLBU1V", Reference(1, 3), kVolt},
                            {"edCLBU10V", Reference(10, 3), kVolt},
                            {"edCLBU5ma", Reference(5, 3), kMilliampere},
                            {"edCLBU20ma", Reference(20, 3), kMilliampere}})};
    return s;
}

Table Ulvan113Table()
{
    Table s = Unified(QStringLiteral("Ulvan-113"));
    s.points.push_back(InputPoint(QStringLiteral("0 В"), "lc0VIn", Input(kVoltageInput, 0), nullptr, {0, 0},
                                  chosen::kInputEnable, kCmdTakeZero));
    s.points.push_back(ReferencePoint(QStringLiteral("100 мВ"), "lc100mVIn", kVoltageInput, 0, "edCLBU100mVIn", {90, 110}));
    s.points.push_back(ReferencePoint(QStringLiteral("1000 мВ"), "lc1VIn", kVoltageInput, 2, "edCLBU1VIn", {900, 1100}));
    s.points.push_back(ReferencePoint(QStringLiteral("5 мА"), "lc5mAIn", kCurrentInput, 0, "edCLBU5ma", {4.5f, 5.5f}));
    s.points.push_back(ReferencePoint(QStringLiteral("20 мА"), "lc20mAIn", kCurrentInput, 1, "edCLBU20ma", {18, 22}));
    s.groups = {InputGroup({{"edCLBU100mVIn", Reference(100, 1), kMillivolt},
                            {"edCLBU1VIn", Reference(1000, 1), kMillivolt},
                            {"edCLBU5ma", Reference(5, 3), kMilliampere},
                            {"edCLBU20ma", Reference(20, 3), kMilliampere}})};
    s.stepRange = {0.1f, 10};
    return s;
}

} // namespace

QDialog* convcal::MakeUlvan112Calibration(TprModel& node) { return new TCalibrationDialog(node, Ulvan112Table()); }
QDialog* convcal::MakeUlvan113Calibration(TprModel& node) { return new TCalibrationDialog(node, Ulvan113Table()); }
