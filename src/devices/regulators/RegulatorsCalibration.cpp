#include "devices/regulators/RegulatorsCalibration.h"

#include "core/dialogs/CalibrationDialog.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "kits/ranges/CalibrationRanges.h"

#include <algorithm>
#include <iterator>

using namespace calib;

namespace {

// An input settles this long after its sensor type changes: a Tarkel-70's,
// and a Tarkel-71's.
constexpr int kSettleMs = 4000;
constexpr int kSettle71Ms = 8000;
// DEVICEDIAG's CALE: the regulator did not perform the last command.
constexpr quint32 kCale = 0x100;

// The sensor types the points switch an input to, as the sensor lists
// number them.
constexpr CommonRangeTypes kTypes{.mV50 = 0, .mV1000 = 1, .mA5 = 2, .mA20 = 3, .ohm100 = 5, .ohm250 = 6, .ohm500 = 7};
constexpr int kTypeThermocoupleK = 8;
// The heater variant's own list.
constexpr HighResistanceTypes kHeaterTypes{.ohm1200 = 8, .ohm2400 = 9, .ohm4800 = 10};
constexpr int kNakalThermocoupleK = 12;

RangeCalibration Regulator(const char* formClass, const char* caption,
                           std::vector<OutputChannel> outputs = {{QStringLiteral("H1"), 1}, {QStringLiteral("H2"), 2}})
{
    return regulators::RegulatorRanges(formClass, caption, std::move(outputs));
}

} // namespace

RangeCalibration regulators::RegulatorRanges(const char* formClass, const char* caption,
                                             std::vector<OutputChannel> outputs)
{
    RangeCalibration c;
    c.formClass = QString::fromLatin1(formClass);
    c.caption = QString::fromUtf8(caption);
    c.channels.inputs = {QStringLiteral("1"), QStringLiteral("2")};
    c.channels.outputs = std::move(outputs);
    c.zeroTypes = {kTypes.mV50, kTypes.mV1000, kTypes.mA20, kTypes.mA5};
    SetCommonInputs(c, kTypes, kTypeThermocoupleK);
    c.caleBit = kCale;
    c.settleMs = kSettleMs;
    return c;
}

void regulators::AddHeaterRanges(RangeCalibration& c)
{
    std::ranges::copy(HighResistanceGains(kHeaterTypes), std::back_inserter(c.gains));
    c.coldJunctionType = kNakalThermocoupleK;
}

namespace {

// The Tarkel-71's client areas: the relay one has no output part.
constexpr QSize kRelayClient71{561, 443};
constexpr QSize kCurrentClient71{561, 533};

// The Tarkel-71's dialog starts with the client area of its own dialog.
class StartingSize final : public Addition {
public:
    explicit StartingSize(QSize size) : size_(size) {}
    QSize clientSize() const override { return size_; }

private:
    QSize size_;
};

// Four inputs, each settling longer.
RangeCalibration Tarkel71(const char* formClass, const char* caption, std::vector<OutputChannel> outputs)
{
    RangeCalibration c = Regulator(formClass, caption, std::move(outputs));
    c.channels.inputs = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    c.settleMs = kSettle71Ms;
    return c;
}

QDialog* Tarkel71Dialog(const dialogs::Context& page, const RangeCalibration& c)
{
    Table t = RangeTable(c);
    t.addition = std::make_shared<StartingSize>(c.channels.outputs.empty() ? kRelayClient71 : kCurrentClient71);
    return new TCalibrationDialog(page, std::move(t));
}

} // namespace

QDialog* regulators::MakeCalibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, RangeTable(Regulator(regulators::kTarkel70_2AT_2R.calibration,
                                                             "Метрологическая настройка Tarkel-70-2АТ/2Р")));
}

QDialog* regulators::MakeNakalCalibration(const dialogs::Context& page)
{
    RangeCalibration c =
        Regulator(regulators::kTarkel70_2AT_2RNAKAL.calibration, "Метрологическая настройка Tarkel-70-2АТ/2Р (НАКАЛ)");
    regulators::AddHeaterRanges(c);
    return new TCalibrationDialog(page, RangeTable(c));
}

QDialog* regulators::MakeFourCurrentCalibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, RangeTable(Regulator(regulators::kTarkel70_2AT_2AT.calibration,
                                                             "Метрологическая настройка Tarkel-70-2АТ/2АТ",
                                                             {{QStringLiteral("H1"), 1},
                                                              {QStringLiteral("H2"), 2},
                                                              {QStringLiteral("L1"), 3},
                                                              {QStringLiteral("L2"), 4}})));
}

// No current outputs: the input points alone, the references written as typed.
QDialog* regulators::MakeRelayCalibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, RangeTable(Regulator(regulators::kTarkel70_2R_2R.calibration,
                                                             "Метрологическая настройка Tarkel-70-2Р/2Р", {})));
}

QDialog* regulators::MakeTarkel71RelayCalibration(const dialogs::Context& page)
{
    return Tarkel71Dialog(page,
                          Tarkel71(regulators::kTarkel71_4R.calibration, "Метрологическая настройка Tarkel-71-4Р", {}));
}

// The caption's "AT" is Latin, as the instrument's documents write it.
QDialog* regulators::MakeTarkel71FourCurrentCalibration(const dialogs::Context& page)
{
    return Tarkel71Dialog(page,
                          Tarkel71(regulators::kTarkel71_4AT.calibration, "Метрологическая настройка Tarkel-71-4AT",
                                   {{QStringLiteral("H1"), 1},
                                    {QStringLiteral("H2"), 2},
                                    {QStringLiteral("H3"), 3},
                                    {QStringLiteral("H4"), 4}}));
}

// H3 is the third output, whatever its place in the list.
QDialog* regulators::MakeTarkel71MixedCalibration(const dialogs::Context& page)
{
    return Tarkel71Dialog(page, Tarkel71(regulators::kTarkel71_2AT_2R.calibration,
                                         "Метрологическая настройка Tarkel-71-2АТ/2Р",
                                         {{QStringLiteral("H1"), 1}, {QStringLiteral("H3"), 3}}));
}
