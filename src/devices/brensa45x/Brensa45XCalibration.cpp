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
constexpr int kType50mV = 1;
constexpr int kType1000mV = 2;
constexpr int kType5mA = 3;
constexpr int kType20mA = 4;
constexpr int kType100Ohm = 6;
constexpr int kType250Ohm = 7;
constexpr int kType500Ohm = 8;
constexpr int kType1200Ohm = 9;
constexpr int kType2400Ohm = 10;
constexpr int kType4800Ohm = 11;
constexpr int kTypeThermocoupleK = 13;

// Each range is shown in its own span while it is taken, the cold junction
// in 0…4 on type K.
// clang-format off
const std::map<int, RangeScale> kScales = {
    {kType50mV, {0, 50}},      {kType1000mV, {0, 1000}},   {kType5mA, {0, 5}},
    {kType20mA, {0, 20}},      {kType100Ohm, {0, 100}},    {kType250Ohm, {0, 250}},
    {kType500Ohm, {0, 500}},   {kType1200Ohm, {0, 1200}},  {kType2400Ohm, {0, 2400}},
    {kType4800Ohm, {0, 4800}}, {kTypeThermocoupleK, {0, 4}},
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
    c.zeroTypes = {kType50mV, kType1000mV, kType20mA};
    c.gains = CommonGains({.mV50 = kType50mV,
                           .mV1000 = kType1000mV,
                           .mA5 = kType5mA,
                           .mA20 = kType20mA,
                           .ohm100 = kType100Ohm,
                           .ohm250 = kType250Ohm,
                           .ohm500 = kType500Ohm});
    std::ranges::copy(HighResistanceGains({.ohm1200 = kType1200Ohm, .ohm2400 = kType2400Ohm, .ohm4800 = kType4800Ohm}),
                      std::back_inserter(c.gains));
    c.coldJunctionType = kTypeThermocoupleK;
    c.coldJunctionReference = ColdJunctionReference();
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
