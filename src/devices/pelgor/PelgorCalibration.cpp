#include "devices/pelgor/PelgorDialogs.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckTable.h"
#include "core/registers/NumberText.h"
#include "kits/ranges/CalibrationRanges.h"

using namespace calib;

namespace {

// An input settles this long after its sensor type changed, and the unit
// takes this long over a point before its word on it means anything.
constexpr int kSettleMs = 4000;
constexpr int kAfterCommandMs = 1500;
// DEVICEDIAGNOSTICS: the unit did not take the last point.
constexpr quint32 kCale = quint32(1) << 28;

// The sensor types the points and the opening switch to, as the page's
// sensor list numbers them, and the working types the defaults give back.
constexpr int kType50mV = 0;
constexpr int kType20mA = 3;
constexpr int kType4to20mA = 4;
constexpr int kType250Ohm = 6;
constexpr int kType100M = 20;

// Network control of the outputs, in HMICONTROL.
constexpr quint32 kNetworkControl = 0x1;

// The reference texts with their decimals in the locale's form.
Edit Reference(const char* name, double value, int decimals, const QString& unit)
{
    return {name, numtext::fixed(value, decimals), unit};
}

// What both units share: the resistance point on the first inputs, the
// zero and the gain of the unified input 4, where the zero sits second; the
// sensor types in SENSORn and CALE in DEVICEDIAGNOSTICS.
RangeCalibration Unit(const char* formClass, const char* caption, const QStringList& resistanceInputs)
{
    RangeCalibration c;
    c.formClass = QString::fromLatin1(formClass);
    c.caption = QString::fromUtf8(caption);
    c.channels.inputs = resistanceInputs + QStringList{QStringLiteral("4")};
    c.zeroAt = 1;
    c.zeroInputs = {QStringLiteral("4")};
    c.gains = {{QStringLiteral("250 Ом"), "lc250Ohm", kType250Ohm,
                Reference("edCLBU250Ohm", 250, 1, QStringLiteral("Ом")), resistanceInputs}};
    c.caleBit = kCale;
    c.settleMs = kSettleMs;
    c.keys = {"SENSOR", "DEVICEDIAGNOSTICS", 0, kAfterCommandMs};
    c.physicalValues = false;
    c.statusKey = QStringLiteral("INPUTDIAGNOSTICS");
    return c;
}

// The defaults are the unit's working state: the operator hears what they
// write first, and a No writes nothing. A write the unit refuses is said,
// and the dialog stays open to try again, rather than closing as if the
// defaults were in.
Closer Defaults(const Steps& writes, Steps first = {})
{
    Steps required = std::move(first);
    for (const Step& write : writes)
        required.push_back(write.failing(pelgor::DefaultsNotIn()));
    auto question = check::DefaultsQuestion(required);
    return {"bbSetDefaultValues",
            QStringLiteral("Восстановить значения по умолчанию и завершить настройку"),
            QStringLiteral("Вернуть рабочие типы датчиков и закрыть"),
            {},
            std::move(required),
            std::move(question)};
}

} // namespace

// Inputs 1 and 2 on resistance, input 4 on 50 mV; the defaults also take
// the outputs off the network and put the working types back.
QDialog* pelgor::MakePelgor1Calibration(const dialogs::Context& page)
{
    RangeCalibration c =
        Unit(kPelgor1.calibration, "Метрологическая настройка Pelgor-1", {QStringLiteral("1"), QStringLiteral("2")});
    c.zeroTypes = {kType50mV};
    c.gains.push_back({QStringLiteral("40 мВ"),
                       "lc50mV",
                       kType50mV,
                       Reference("edCLBU50mV", 40, 2, QStringLiteral("мВ")),
                       {QStringLiteral("4")}});
    c.openingTypes = {{1, kType250Ohm}, {2, kType250Ohm}, {3, kType250Ohm}, {4, kType50mV}};
    Table t = RangeTable(c);
    // Without the network bit known nothing of the defaults is written.
    t.closer = Defaults({Put("HOSTDISCRETEOUTPUTS", 0), PutText("HOSTPOWER", Zero(1)), Put("SENSOR1", kType100M),
                         Put("SENSOR2", kType100M), Put("SENSOR3", kType100M), Put("SENSOR4", kType50mV)},
                        {ClearBits("HMICONTROL", kNetworkControl).saying(pelgor::NetworkControlOff())});
    t.names = pelgor::NetworkValueNames();
    return new TCalibrationDialog(page, std::move(t));
}

// Input 1 on resistance, input 4 on 20 mA; it works on 4…20 mA.
QDialog* pelgor::MakePelgor2Calibration(const dialogs::Context& page)
{
    RangeCalibration c = Unit(kPelgor2.calibration, "Метрологическая настройка Pelgor-2", {QStringLiteral("1")});
    c.zeroTypes = {kType20mA};
    c.gains.push_back({QStringLiteral("20 мА"),
                       "lc50mV",
                       kType20mA,
                       Reference("edCLBU50mV", 20, 2, QStringLiteral("мА")),
                       {QStringLiteral("4")}});
    c.openingTypes = {{1, kType250Ohm}, {4, kType4to20mA}};
    Table t = RangeTable(c);
    t.closer = Defaults({Put("SENSOR1", kType100M), Put("SENSOR4", kType4to20mA)});
    return new TCalibrationDialog(page, std::move(t));
}
