// Metrological adjustment of the Ulvan-111 thermocouple converter: the
// output, the millivolt input and the cold-junction sensor. Its points stay
// armed: every refresh writes the chosen point's set-up again.

#include "core/registers/ChosenValues.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/ConvertersParts.h"

using namespace calib;
using namespace converters;

namespace {

// The voltage sensor type, the first thermocouple type and the 0 ... +50 mV sub-range.
constexpr int kVoltage = 0;
constexpr int kThermocouple = 1;
constexpr int kFiftyMillivolts = 4;

} // namespace

Table converters::ThermocoupleCalibration(const QString& formClass, const QString& caption, const char* compensationKey)
{
    Table s;
    s.formClass = formClass;
    s.caption = caption;
    const Range anyEntry{0, 75};
    Point zero = InputPoint(QStringLiteral("0 мВ"), "lc0mV",
                            {Put("SENSORTYPE", kVoltage), Put("SUBRANGE", kFiftyMillivolts), PutText("CLBU", Zero(1))},
                            nullptr, anyEntry, chosen::kInputEnable, cmd::kZero);
    Point coldJunction = InputPoint(QStringLiteral("Колба"), "lcCJC",
                                    {Put("SENSORTYPE", kThermocouple), Put("SUBRANGE", kFiftyMillivolts)}, "edCLBUCJC",
                                    anyEntry, chosen::kColdJunctionEnable, cmd::kColdJunction);
    auto& cjcTake = std::get<Commanded>(coldJunction.kind);
    cjcTake.button = "bbCJCCal";
    cjcTake.reference.coldJunction = true;
    s.points = {
        Output20mA("lc20ma"),
        Output4mA("lc4mA"),
        zero,
        InputPoint(QStringLiteral("50 мВ"), "lc50mV", {Put("SENSORTYPE", kVoltage), Put("SUBRANGE", kFiftyMillivolts)},
                   "edCLBUvoltage", anyEntry, chosen::kInputEnable, cmd::kReference),
        coldJunction,
    };
    s.groups = {InputGroup({{"edCLBUvoltage", Reference(50, 3), QStringLiteral("мВ")}}),
                {QStringLiteral("Холодный спай:"),
                 {{"edCLBUCJC", Reference(20, 1), QStringLiteral("°C")}},
                 {"bbCJCCal", QStringLiteral("Настроить")}}};
    s.displays = {{"edInputT", QStringLiteral("Измеренное значение:")},
                  {"edInputmV", QStringLiteral("Напряжение, мВ:")},
                  {"edOutputC", QStringLiteral("Расчетный ток, мА:")}};
    s.readings = {
        {"INPUTT", "edInputT", 1, InputStatus()}, {"INPUTMV", "edInputmV", 3, InputStatus()}, {"IOUT", "edOutputC", 3}};
    // The cold-junction compensation must be on while the input is adjusted.
    s.saved = kChangedForWork;
    // It goes back off where it was off once the closing has disabled
    // calibration.
    s.moments.opening = {PlainOutput(), CompensationOn(compensationKey), Put("FILTER", 0)};
    s.trim->stepRange = anyEntry;
    s.entryRange = anyEntry;
    // The cold junction's own button takes it whatever is chosen.
    StayArmed(s, {.ownButtons = {"lcCJC"}});
    return s;
}

QDialog* converters::MakeUlvan111Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, ThermocoupleCalibration(QString::fromLatin1(kUlvan111.calibration),
                                                                QStringLiteral("Метрологическая настройка Ulvan-111"),
                                                                "DIAGNOSTICS"));
}
