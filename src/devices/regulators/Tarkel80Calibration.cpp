#include "devices/regulators/RegulatorsCalibration.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "devices/regulators/Tarkel80Dialogs.h"

#include "core/dialogs/CalibrationDialog.h"

using namespace calib;

namespace {

// The scale each range is shown in while it is adjusted, by its sensor
// type: the range itself, and 0…4 for the cold junction on type K.
// clang-format off
const std::map<int, RangeScale> kScales = {
    {0, {0, 50}},   {1, {0, 1000}}, {2, {0, 5}},     {3, {0, 20}},    {5, {0, 100}},   {6, {0, 250}},
    {7, {0, 500}},  {8, {0, 1200}}, {9, {0, 2400}},  {10, {0, 4800}}, {12, {0, 4}},
};
// clang-format on

// The instrument's list numbers its sensor types as the heater variant of
// the Tarkel-70 does. Its map has registers for four inputs, but the model
// has two: only those two are prepared, so nothing is changed, or left to
// name, on inputs the operator never sees.
QDialog* Make(const dialogs::Context& page, const char* formClass, std::vector<OutputChannel> outputs)
{
    RangeCalibration c =
        regulators::RegulatorRanges(formClass, "Метрологическая настройка Tarkel-80", std::move(outputs));
    regulators::AddHeaterRanges(c);
    c.scales = kScales;
    return new TCalibrationDialog(page, RangeTable(c));
}

} // namespace

QDialog* regulators::MakeTarkel80AnalogCalibration(const dialogs::Context& page)
{
    return Make(page, kTarkel80_2AT_2T.calibration, {{QStringLiteral("Вых. 1"), 1}, {QStringLiteral("Вых. 3"), 3}});
}

QDialog* regulators::MakeTarkel80DiscreteCalibration(const dialogs::Context& page)
{
    return Make(page, kTarkel80_2R_2R.calibration, {});
}
