#include "devices/brensa/BrensaCalibration.h"

#include "core/dialogs/CalibrationDialog.h"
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
constexpr CommonRangeTypes kTypes{.mV50 = 1, .mV1000 = 2, .mA5 = 3, .mA20 = 4, .ohm100 = 6, .ohm250 = 7, .ohm500 = 8};
constexpr int kTypeThermocoupleK = 9;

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
    c.zeroTypes = {kTypes.mV50, kTypes.mV1000, kTypes.mA20, kTypes.mA5};
    SetCommonInputs(c, kTypes, kTypeThermocoupleK);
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
