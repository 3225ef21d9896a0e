/*
 * Turns an instrument's device code into what is shown for it: a designation, a caption or the
 * sensor list of an input. DeviceCodeText() and CodeTextToCLBU() work on text alone, while the
 * instance methods get the code from the instrument and compare it with 0x26, the heater variant.
 * FillSensorList() and GetModelName() both branch on IsNakal(), so each call asks for the code
 * anew. The lists and captions are built once and shared by all instances.
 */
#include "devices/regulators/prTarkel7X.h"

#include "core/features/SensorList.h"
#include "core/features/Sensors.h"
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

using sensor::Id;

// The heater controller's inputs, in its own order of codes.
constexpr Id kHeaterSensors[] = {
    Id::Voltage50, Id::Voltage1000, Id::Current5, Id::Current20, Id::Current4To20,
    Id::Resistance100, Id::Resistance250, Id::Resistance500,
    Id::Resistance1200, Id::Resistance2400, Id::Resistance4800,
    Id::N, Id::K, Id::R, Id::S, Id::B, Id::T, Id::L, Id::E, Id::J, Id::A1, Id::A2, Id::A3, Id::C, Id::M, Id::P,
    Id::Pt100, Id::Pt500, Id::Pt1000, Id::Cu100, Id::Cu500, Id::Cu1000,
    Id::Platinum100P, Id::Platinum500P, Id::Platinum1000P, Id::Copper100M, Id::Copper500M, Id::Copper1000M,
};

// One code serves both the chromel-alumel and the silch-silin couple.
constexpr sensor::Override kHeaterSpelling[] = {
    {Id::K, "ХА(K)-Хромель-алюмель, СС(I)"},
    {Id::Pt1000, "Pt1000(W100=1,385)"},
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
    : TprTableOf({Registers(), kRegulatorWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

QString TprTarkel7X::DeviceCodeText(const QString& codeText) { return devicecode::Text(codeText, kDesignations); }

QString TprTarkel7X::CodeTextToCLBU(const QString& text) { return devicecode::ReferenceOf(text); }

// The first call builds both lists, whichever variant is asked for, and they last for the rest of
// the program, so the reference stays valid. An item's place stands for its sensor code: a sensor
// inserted in the middle of kHeaterSensors would shift the meaning of all items after it.
const QStringList& TprTarkel7X::SensorList(bool nakal)
{
    static const QStringList ordinary =
        sensor::Names(page::PageSensorIds(), {.couples = sensor::CoupleForm::Hyphenated});
    static const QStringList heater = sensor::Names(kHeaterSensors, {.couples = sensor::CoupleForm::Hyphenated,
                                                                     .coefficients = sensor::CoefficientForm::W100,
                                                                     .overrides = kHeaterSpelling});
    return nakal ? heater : ordinary;
}

void TprTarkel7X::FillSensorList(QComboBox* list)
{
    // The code is asked for before the null check, so a call without a list still costs a read.
    const bool nakal = IsNakal();
    if (!list)
        return;
    // The list shows the new items at once, not each as it comes.
    list->setUpdatesEnabled(false);
    // Clearing drops the current choice. Disabled updates hold back painting only, so the combo
    // box still emits its index signals while it is refilled.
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
    // 0x26 (38) gives true and 0x24 (36) gives false; a failed read has already left as nullopt,
    // which a caller must not take for false.
    return *code == kNakalCode;
}

QString TprTarkel7X::GetModelName() { return IsNakal() ? NakalCaption() : OrdinaryCaption(); }
