// Metrological adjustment of the Brensa-45X: the range-by-range calibration
// over the module's sensor codes, each range shown in its own scale while
// it is taken, the four current outputs trimmed on the analog variant.

#include "devices/brensa45x/Brensa45XDialogs.h"

#include "core/dialogs/CalibrationDialog.h"
#include "kits/ranges/CalibrationRanges.h"

#include <algorithm>
#include <iterator>

using namespace calib;
using brensa45x::Outputs;

namespace {

// An input settles this long after its sensor type changes.
constexpr int kSettleMs = 4000;
// DEVICEDIAG's CALE: the module refused the last point or store.
constexpr quint32 kCale = 0x1000;

// The sensor types the points switch an input to, as the module's list
// numbers them.
constexpr CommonRangeTypes kTypes{.mV50 = 1, .mV1000 = 2, .mA5 = 3, .mA20 = 4, .ohm100 = 6, .ohm250 = 7, .ohm500 = 8};
constexpr HighResistanceTypes kHighTypes{.ohm1200 = 9, .ohm2400 = 10, .ohm4800 = 11};
constexpr int kTypeThermocoupleK = 13;

// Each range is shown in its own span while it is taken, the cold junction
// in 0…4 on type K.
// clang-format off
const std::map<int, RangeScale> kScales = {
    {kTypes.mV50, {0, 50}},            {kTypes.mV1000, {0, 1000}},        {kTypes.mA5, {0, 5}},
    {kTypes.mA20, {0, 20}},            {kTypes.ohm100, {0, 100}},         {kTypes.ohm250, {0, 250}},
    {kTypes.ohm500, {0, 500}},         {kHighTypes.ohm1200, {0, 1200}},   {kHighTypes.ohm2400, {0, 2400}},
    {kHighTypes.ohm4800, {0, 4800}},   {kTypeThermocoupleK, {0, 4}},
};
// clang-format on

Table Module(const char* formClass, const char* caption, Outputs outputs)
{
    RangeCalibration c;
    c.formClass = QString::fromLatin1(formClass);
    c.caption = QString::fromUtf8(caption);
    for (int n = 1; n <= 4; ++n) {
        c.channels.inputs << QString::number(n);
        if (outputs == Outputs::Current)
            c.channels.outputs.push_back({QStringLiteral("Вых. %1").arg(n), n});
    }
    // The input is left on 50 mV whatever became of the zeros.
    c.zeroTypes = {kTypes.mV50, kTypes.mV1000, kTypes.mA20};
    SetCommonInputs(c, kTypes, kTypeThermocoupleK);
    std::ranges::copy(HighResistanceGains(kHighTypes), std::back_inserter(c.gains));
    c.caleBit = kCale;
    c.settleMs = kSettleMs;
    c.scales = kScales;
    return RangeTable(c);
}

} // namespace

QDialog* brensa45x::MakeBrensa450Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, Module(kBrensa450.calibration, "Метрологическая настройка Brensa-450", Outputs::Current));
}

// The discrete-output variants' dialog names the first of them until the
// page's pick names the module's own.
QDialog* brensa45x::MakeBrensa451Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(
        page, Module(kBrensa451.calibration, "Метрологическая настройка Brensa-451", Outputs::Discrete));
}
