#include "devices/brensa/BrensaCalibration.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/NumberText.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/BrensaDialogs.h"
#include "kits/ranges/CalibrationRanges.h"

#include <string_view>

using namespace brensa;
using namespace calib;

namespace {

// The models' output points as the dialog lists them.
enum class Outputs { All, FirstAndThird, None };

// The input stage settles this long after its sensor type changes.
constexpr int kSettleMs = 8000;
// DEVICEDIAG's CALE: the module refused the point.
constexpr quint32 kCale = 0x10000;

// Sensor types the points switch the input to.
constexpr int kType50mV = 1;
constexpr int kType1000mV = 2;
constexpr int kType5mA = 3;
constexpr int kType20mA = 4;
constexpr int kType100Ohm = 6;
constexpr int kType250Ohm = 7;
constexpr int kType500Ohm = 8;
constexpr int kTypeThermocoupleK = 9;

// The reference texts with their decimals in the locale's form.
Edit Reference(const char* name, double value, int decimals, const QString& unit)
{
    return {name, numtext::fixed(value, decimals), unit};
}

std::vector<RangeGain> Gains()
{
    const QString mV = QStringLiteral("мВ");
    const QString mA = QStringLiteral("мА");
    const QString ohm = QStringLiteral("Ом");
    return {{QStringLiteral("50 мВ"), "lc50mV", kType50mV, Reference("edCLBU50mV", 50, 2, mV)},
            {QStringLiteral("1000 мВ"), "lc1V", kType1000mV, Reference("edCLBU1V", 1000, 0, mV)},
            {QStringLiteral("5 мА"), "lc5mAIn", kType5mA, Reference("edCLBU5ma", 5, 3, mA)},
            {QStringLiteral("20 мА"), "lc20mAIn", kType20mA, Reference("edCLBU20ma", 20, 3, mA)},
            {QStringLiteral("100 Ом"), "lc100Ohm", kType100Ohm, Reference("edCLBU100Ohm", 100, 1, ohm)},
            {QStringLiteral("250 Ом"), "lc250Ohm", kType250Ohm, Reference("edCLBU250Ohm", 250, 1, ohm)},
            {QStringLiteral("500 Ом"), "lc500Ohm", kType500Ohm, Reference("edCLBU500Ohm", 500, 1, ohm)}};
}

Table table(const QString& formClass, const QString& caption, Outputs outputs)
{
    RangeCalibration c;
    c.formClass = formClass;
    c.caption = caption;
    const QStringList four = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    c.channels.inputs = four;
    // The module's outputs are named by their numbers.
    for (const int n : outputs == Outputs::All             ? std::vector<int>{1, 2, 3, 4}
                       : outputs == Outputs::FirstAndThird ? std::vector<int>{1, 3}
                                                           : std::vector<int>{})
        c.channels.outputs.push_back({QString::number(n), n});
    c.zeroTypes = {kType50mV, kType1000mV, kType20mA, kType5mA};
    c.gains = Gains();
    c.coldJunctionType = kTypeThermocoupleK;
    c.coldJunctionReference = Reference("edCLBUCJC", 23, 1, QStringLiteral("°C"));
    c.caleBit = kCale;
    c.settleMs = kSettleMs;
    return RangeTable(c);
}

} // namespace

QDialog* brensa::MakeCalibration(const dialogs::Context& page, const TBrensaVariant& variant)
{
    const struct {
        const char* formClass;
        const char* caption;
        Outputs outputs;
    } models[] = {
        {kBrensa400.calibration, "Метрологическая настройка Brensa-400", Outputs::All},
        {kBrensa401.calibration, "Метрологическая настройка Brensa-401", Outputs::FirstAndThird},
        {kBrensa402.calibration, "Метрологическая настройка Brensa-402", Outputs::None},
    };
    for (const auto& m : models)
        if (std::string_view(m.formClass) == variant.dialogs.calibration)
            return new TCalibrationDialog(
                page, table(QString::fromLatin1(m.formClass), QString::fromUtf8(m.caption), m.outputs));
    return nullptr;
}
