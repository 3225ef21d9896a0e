#include "devices/regulators/prTarkel7X.h"

#include "core/registers/DeviceCodes.h"
#include "core/registers/NumberText.h"

#include <QComboBox>

using namespace regulators;

namespace {

// The designations of the variants, by device code.
// clang-format off
constexpr devicecode::Name kDesignations[] = {
    {0x20, "Tarkel-70-2Р/2Р"},   {0x21, "Tarkel-70-2Т/2Р"},  {0x22, "Tarkel-70-2К/2Р"},
    {0x23, "Tarkel-70-2С/2Р"},   {0x24, "Tarkel-70-2АТ/2Р"}, {0x25, "Tarkel-70-2АТ/2АТ"},
    {0x26, "Tarkel-70-2АТ/2Р (НАКАЛ)"},
    {0x40, "Tarkel-71-4Р"},      {0x41, "Tarkel-71-4Т"},     {0x42, "Tarkel-71-4К"},
    {0x43, "Tarkel-71-4С"},      {0x44, "Tarkel-71-2АТ/2Р"}, {0x45, "Tarkel-71-4АТ"},
};
// clang-format on

const QString& OrdinaryCaption()
{
    static const QString caption = QStringLiteral("Tarkel-70-2АТ/2Р - регулятор микропроцессорный измерительный");
    return caption;
}

const QString& NakalCaption()
{
    static const QString caption =
        QStringLiteral("Tarkel-70-2АТ/2Р (НАКАЛ) - регулятор микропроцессорный измерительный");
    return caption;
}

} // namespace

TprTarkel7X::TprTarkel7X(QObject* owner)
    : TprModel({map::kMap, kRegulatorWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

QString TprTarkel7X::DeviceCodeText(const QString& codeText) { return devicecode::Text(codeText, kDesignations); }

QString TprTarkel7X::CodeTextToCLBU(const QString& text) { return devicecode::ReferenceOf(text); }

const QStringList& TprTarkel7X::SensorList(bool nakal)
{
    static const QStringList ordinary = {
        QStringLiteral("Напряжение 0…50 мВ"),
        QStringLiteral("Напряжение 0…1000 мВ"),
        QStringLiteral("Ток 0…5 мА"),
        QStringLiteral("Ток 0…20 мА"),
        QStringLiteral("Ток 4…20 мА"),
        QStringLiteral("Сопротивление 0…100 Ом"),
        QStringLiteral("Сопротивление 0…250 Ом"),
        QStringLiteral("Сопротивление 0…500 Ом"),
        QStringLiteral("ХА(K)-Хромель-алюмель"),
        QStringLiteral("ХК(L)-Хромель-копель"),
        QStringLiteral("НН(N)-Нихросил-нисил"),
        QStringLiteral("ЖК(J)-Железо-константан"),
        QStringLiteral("ПП(S)-Платина10% Родий/Платина"),
        QStringLiteral("ПП(R)-Платина13% Родий/Платина"),
        QStringLiteral("ПР(B)-Плат.30% Родий/Плат.6% Родий"),
        QStringLiteral("MK(T)-Медь/константан"),
        QStringLiteral("XKн(Е)-Хромель/константан"),
        QStringLiteral("ВР(А-1)-Вольфрам-рений"),
        QStringLiteral("ВР(А-2)-Вольфрам-рений"),
        QStringLiteral("ВР(А-3)-Вольфрам-рений"),
        QStringLiteral("100М"),
        QStringLiteral("50М"),
        QStringLiteral("100П"),
        QStringLiteral("50П"),
        QStringLiteral("Pt100"),
        QStringLiteral("ПМТ-2"),
        QStringLiteral("ПМТ-4"),
        QStringLiteral("РК-15"),
        QStringLiteral("РС-20"),
    };
    static const QStringList heater = {
        QStringLiteral("Напряжение 0…50 мВ"),
        QStringLiteral("Напряжение 0…1000 мВ"),
        QStringLiteral("Ток 0…5 мА"),
        QStringLiteral("Ток 0…20 мА"),
        QStringLiteral("Ток 4…20 мА"),
        QStringLiteral("Сопротивление 0…100 Ом"),
        QStringLiteral("Сопротивление 0…250 Ом"),
        QStringLiteral("Сопротивление 0…500 Ом"),
        QStringLiteral("Сопротивление 0…1200 Ом"),
        QStringLiteral("Сопротивление 0…2400 Ом"),
        QStringLiteral("Сопротивление 0…4800 Ом"),
        QStringLiteral("НН(N)-Нихросил-нисил"),
        QStringLiteral("ХА(K)-Хромель-алюмель, СС(I)"),
        QStringLiteral("ПП(R)-Платина13% Родий/Платина"),
        QStringLiteral("ПП(S)-Платина10% Родий/Платина"),
        QStringLiteral("ПР(B)-Плат.30% Родий/Плат.6% Родий"),
        QStringLiteral("MK(T)-Медь/константан"),
        QStringLiteral("ХК(L)-Хромель-копель"),
        QStringLiteral("XKн(Е)-Хромель/константан"),
        QStringLiteral("ЖК(J)-Железо-константан"),
        QStringLiteral("ВР(А-1)-Вольфрам-рений"),
        QStringLiteral("ВР(А-2)-Вольфрам-рений"),
        QStringLiteral("ВР(А-3)-Вольфрам-рений"),
        QStringLiteral("(C)-Вольф.-рений5%/вольф.-рений26%"),
        QStringLiteral("(M)-Никель/никель-молибден18%"),
        QStringLiteral("(P)-Платинель/платинель"),
        QStringLiteral("Pt100 (W100=1,385)"),
        QStringLiteral("Pt500 (W100=1,385)"),
        QStringLiteral("Pt1000(W100=1,385)"),
        QStringLiteral("Cu100 (W100=1,426)"),
        QStringLiteral("Cu500 (W100=1,426)"),
        QStringLiteral("Cu1000 (W100=1,426)"),
        QStringLiteral("100П (W100=1,391)"),
        QStringLiteral("500П (W100=1,391)"),
        QStringLiteral("1000П (W100=1,391)"),
        QStringLiteral("100М (W100=1,428)"),
        QStringLiteral("500М (W100=1,428)"),
        QStringLiteral("1000М (W100=1,428)"),
    };
    return nakal ? heater : ordinary;
}

void TprTarkel7X::FillSensorList(QComboBox* list)
{
    const bool nakal = IsNakal();
    if (!list)
        return;
    // The list shows the new items at once, not each as it comes.
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(SensorList(nakal));
    list->setUpdatesEnabled(true);
}

bool TprTarkel7X::IsNakal() { return GetDeviceCode() == kNakalCode; }

std::optional<bool> TprTarkel7X::ReadNakal()
{
    const std::optional<qint64> code = ReadVariant(QStringLiteral("DEVICECODE"));
    if (!code)
        return std::nullopt;
    return *code == kNakalCode;
}

int TprTarkel7X::GetDeviceCode()
{
    // A byte, asked with the retries of a parameter read; 0, which names no
    // variant, when it still cannot be read.
    return static_cast<int>(ReadVariant(QStringLiteral("DEVICECODE")).value_or(0));
}

QString TprTarkel7X::GetModelName() { return IsNakal() ? NakalCaption() : OrdinaryCaption(); }
