/*
 * Builds the tabs and switches that the converters' pages share, with the flags of one
 * Ulvan20XModel choosing the sensor list, the range tables, the decimals and the registers read.
 * PrepareShow fills the node's range tables, which RangeItems looks up, so it has to run before
 * ranges can be listed. BuildInOut declares its reads first and then attaches controls to them by
 * key. The network control switch and the compensation switch both pass the guard that
 * ServiceGuard describes.
 */
#include "devices/ulvan20x/Ulvan20XParts.h"

#include "core/features/SelfDiagnosis.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/PageControls.h"
#include "devices/ulvan20x/prUlvan20X.h"

using namespace page;
using namespace ulvan20x;

namespace {

// DIAGNOSTICS: the bits that mean a fault of the converter itself.
constexpr quint32 kFaultBits = 0x109B;
// The code the pages that name one show: the word's lower half.
constexpr quint32 kCodeBits = 0xFFFF;

const QString kOutputType = QStringLiteral("Ток 4 ... 20 мА");

// The states under the values: network control and, on the 150 series, the
// discrete output from the diagnostics word; on a thermocouple model the
// compensation, from the word read for it.
void AddStateLamps(ReadBuilder& diagnostics, ReadBuilder* compensation, bool series150)
{
    diagnostics.indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), BitSet(kNetworkControlBit));
    if (series150)
        diagnostics.indicator("lcDOut", QStringLiteral("Дискретный выход"), BitSet(kDiscreteOutputBit));
    // A null pointer leaves the lamp out. When the word was not read a second time, the builder
    // passed here is a copy of diagnostics.
    if (compensation)
        compensation->indicator("lcCJC", QStringLiteral("Компенсация термоЭДС ХС"), BitSet(kCompensationBit))
            .tag(kCompensationBit);
}

} // namespace

// Carries the same guard value as the states in Ulvan20XDialogParts.cpp, so the page's switches
// and the dialogs open the guard alike.
ServiceUnlock ulvan20x::ServiceGuard()
{
    ServiceUnlock unlock;
    unlock.value = chosen::kUlvan20XServiceGuard;
    return unlock;
}

// The two forms differ by one space: range 5 is "5:  " and its label when read, "5: " and its
// label after the operator's choice. Code that compares item texts has to use the same form on
// both sides.
QString ulvan20x::RangeItem(int number, const QString& label, MovedBy by)
{
    return QString::number(number) + (by == MovedBy::Read ? QStringLiteral(":  ") : QStringLiteral(": ")) + label;
}

TUlvan20XForm::TUlvan20XForm(TprNode& node, QWidget* host, const Ulvan20XModel& model, const FrameTabs& tabs)
    : TConverterFrame(node, host, tabs), model_(model)
{
    setObjectName(QString::fromLatin1(model.objectName));
    // The page opens its dialogs by these class names, so they have to be the names listed for the
    // same model in Ulvan20XDialogs.h.
    CalibrateFormClass = QString::fromLatin1(model.dialogs.calibration);
    CheckFormClass = QString::fromLatin1(model.dialogs.check);
}

// The cast is not checked at run time: the form may only be made for a TprUlvan20X node.
TprUlvan20X& TUlvan20XForm::Node20X() const { return static_cast<TprUlvan20X&>(Model()); }

void TUlvan20XForm::PrepareShow()
{
    // The names are needed by every model. Outside the 150 series the limits are left to
    // FillRanges, which runs when the check dialog is built.
    TprUlvan20X& node = Node20X();
    if (model_.thermocouple)
        node.InitThermocoupleRangeNames();
    else
        node.InitRtdRangeNames();
    // The check dialogs of the 150 series read the limits.
    if (model_.series150 && model_.thermocouple)
        node.InitThermocoupleRangeLimits();
    else if (model_.series150)
        node.InitRtdRangeLimits();
}

QStringList TUlvan20XForm::Sensors() const
{
    return model_.thermocouple ? TprUlvan20X::ThermocoupleSensors() : TprUlvan20X::RtdSensors();
}

// No value means the sensor type is outside the table, which includes -1 and a table not filled
// yet; an empty list means the type is known but has no labelled range. Items are numbered by
// index plus 1, so labels at indexes 0 and 2 would be numbered 1 and 3.
std::optional<QStringList> TUlvan20XForm::RangeItems(int sensor, MovedBy by) const
{
    const TprUlvan20X::RangeNames& names =
        model_.thermocouple ? Node20X().ThermocoupleRangeNames : Node20X().RtdRangeNames;
    if (sensor < 0 || std::size_t(sensor) >= names.size())
        return std::nullopt;
    QStringList items;
    const std::vector<QString>& labels = names[std::size_t(sensor)];
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (!labels[r].isEmpty())
            items << RangeItem(int(r) + 1, labels[r], by);
    return items;
}

void TUlvan20XForm::BuildInterface()
{
    InterfaceTab options;
    options.protocolShown = false;
    options.parity = QStringLiteral("8-N-1");
    options.addressShownOnly = true;
    TConverterFrame::BuildInterface(options);
}

// With withRanges the tab also reads and lists the range. A read and its control have to stand
// under the same condition, as INPUTRANGE does under withRanges and CJCTEMPERATURE under tc,
// because readOf refers to a read declared earlier.
void TUlvan20XForm::BuildInOut(bool withRanges)
{
    TabSheet& io = Tab(1);
    const bool tc = model_.thermocouple;
    // The instrument's order first; the controls are laid out after it.
    ReadBuilder diagnostics = io.read(QStringLiteral("DIAGNOSTICS"));
    // Out of range the values are not asked for: the measured value says
    // so, the input signal names the limit passed.
    const Guard status =
        diagnostics.guard(StatusBits({{{kAboveRangeBit, rsOutOfRange}, {kBelowRangeBit, rsLowerLimit}}}));
    io.read(QStringLiteral("INPUTT")).guardedBy(status);
    // The same pairs of bit and state as in MeasuredStatus and SignalStatus, which serve the
    // dialogs; a change to one belongs in the other too, or page and dialog would word the same
    // condition differently.
    io.read(QStringLiteral("INPUTMV"))
        .guardedBy(status, StatusBits({{{kAboveRangeBit, rsUpperLimit}, {kBelowRangeBit, rsLowerLimit}}}));
    io.read(QStringLiteral("MEASURETYPE"));
    if (withRanges)
        io.read(QStringLiteral("INPUTRANGE"));
    io.read(QStringLiteral("IOUTVALUE"));
    io.read(QStringLiteral("IOUTPOWER"));
    io.read(QStringLiteral("OUTTYPE"));
    if (tc)
        io.read(QStringLiteral("CJCTEMPERATURE"));
    // The 110 series reads the word again for its compensation lamp.
    ReadBuilder compensation = tc && withRanges ? io.read(QStringLiteral("DIAGNOSTICS")) : diagnostics;

    // The register counts from 1 and the list from 0, so MEASURETYPE 2 stands at position 1.
    ChoiceDecl sensor = io.readOf(QStringLiteral("MEASURETYPE"))
                            .choice("cbSensorInd", QStringLiteral("Тип датчика:"), Sensors(), Offset(1))
                            .disabled()
                            .onlyWhenDiffers();
    if (withRanges) {
        // The callback holds this, so it may be called only while the form exists. RangeItems
        // expects the type counted from 0.
        sensor.itemsFollow(
            "cbInpInd", [this](int type, MovedBy by) { return RangeItems(type, by); }, FollowedItems::Rebuilt);
        // The list starts empty because its items depend on the sensor type and come from the
        // callback above.
        io.readOf(QStringLiteral("INPUTRANGE"))
            .choice("cbInpInd", QStringLiteral("Диапазон:"), {}, Offset(1))
            .disabled()
            .whole();
    }
    io.readOf(QStringLiteral("INPUTT")).display("edTemp", QStringLiteral("Измеренное значение:"), Fixed(1));
    // Only a resistance model outside the 150 series gets 2 decimals, the others 3. The
    // signalDecimals of the check dialogs follow the same split.
    io.readOf(QStringLiteral("INPUTMV"))
        .display("edVoltage", tc ? QStringLiteral("Напряжение, мВ:") : QStringLiteral("Сопротивление, Ом:"),
                 Fixed(tc || model_.series150 ? 3 : 2))
        .labelName("lbVoltage");
    if (tc)
        io.readOf(QStringLiteral("CJCTEMPERATURE"))
            .display("edCoolJunction", QStringLiteral("Температура ХС, °C:"), Fixed(1));
    // OUTTYPE 3 is the one type listed, and the offset of 3 puts it at position 0.
    io.readOf(QStringLiteral("OUTTYPE"))
        .choice("cbOutTypeInd", QStringLiteral("Тип выхода:"), {kOutputType}, Offset(3))
        .disabled();
    // Shown as the single-precision values the instrument holds.
    io.readOf(QStringLiteral("IOUTVALUE"))
        .display("edOutputC", QStringLiteral("Расчетное значение:"), Fixed(3))
        .unit(QStringLiteral("мА"));
    io.readOf(QStringLiteral("IOUTPOWER"))
        .display("edOutputCProc", QStringLiteral("Выход:"), Fixed(1))
        .unit(QStringLiteral("%"));
    AddStateLamps(diagnostics, tc ? &compensation : nullptr, model_.series150);
    io.newButtonRow();
    AddDialogButtons(io);
}

void TUlvan20XForm::AddHostSwitch(TabSheet& tab, const Row& row)
{
    // A ticked box sends the on command and a clear one the off command. The handler captures
    // nothing and works only on the page and box handed to it.
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .functionBit("chbHost", row.across(), kNetworkControlBit)
        .writes(write::Click{[](TDevicePage& p, QWidget& box) {
            const bool on = static_cast<TCheckBox&>(box).isChecked();
            SendServiceCommand(p, ServiceGuard(), on ? service::kNetworkControlOn : service::kNetworkControlOff);
            TDevicePage::FocusParent(&box);
        }});
}

void TUlvan20XForm::AddCompensationSwitch(ReadBuilder diagnostics, const Row& row)
{
    // The box shows the reverse of the lcCJC lamp: with the bit set the lamp is lit and the box
    // clear, with the bit clear the box is ticked.
    diagnostics.functionBit("chbCJCOn", row.across(), kCompensationBit)
        .tickedWhenClear()
        .tag(kCompensationBit)
        .writes(CompensationToggle(ServiceGuard(), QStringLiteral("DIAGNOSTICS"), kCompensationBit));
}

void TUlvan20XForm::BuildGeneral(TabSheet& tab)
{
    // The length of 22 is also the string size of SERIALNUM in the register map, so the two have
    // to change together.
    SerialNumberEntry name;
    name.label = QStringLiteral("Имя прибора:");
    name.guarded = false;
    name.maxLength = 22;
    AddSerialNumber(tab, name);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:")).focus(Focus::Kept);
    // 0x109B has bits 0, 1, 3, 4, 7 and 12 set, so with faultOnly a word such as 0x0104, bits 2
    // and 8, holds no fault bit. The other pages take the whole lower half.
    const DiagnosisBits bits = model_.faultOnly
                                   ? DiagnosisBits{kFaultBits, kFaultBits, 4, false, QStringLiteral("Авария")}
                                   : DiagnosisBits{kCodeBits, kCodeBits};
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"), SelfDiagnosis(bits));
    tab.read(QStringLiteral("OPERATINGTIME"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .focus(Focus::Kept)
        .help(312);
    tab.read(QStringLiteral("VERIFYCRC"))
        .display("edVerifyCRC", QStringLiteral("Код верификации ПО:"), HexWord(4))
        .focus(Focus::Kept)
        .help(321);
}

void TUlvan20XForm::BuildService(TabSheet& tab)
{
    AddDacCodes(tab, true);
    // The captions hold Cyrillic letters and go through fromUtf8, while the register keys are
    // plain ASCII. The lambda refers to tab by reference and is used only within this method.
    const auto value = [&](const char* key, const char* name, const char* caption, Format format) {
        tab.read(QString::fromLatin1(key))
            .display(name, QString::fromUtf8(caption), std::move(format))
            .focus(Focus::Kept);
    };
    value("OFFSETU", "edOffsetU", "Смещение:", AsText());
    value("UGAIN", "edUGain", "Коэфф. усиления:", AsText());
    // These three belong to the cold junction, which only a thermocouple input has.
    if (model_.thermocouple) {
        value("CJCDIODE", "edCJCDiodeVoltage", "Напр. на датчике ХС, мВ:", Fixed(3));
        value("CJCTEMPERATURECALIBRATION", "edTCal", "Темп. калибровки, °C:", Fixed(1));
        value("CJCDIODECALIBRATION", "edVCal", "Напр. калибровки, мВ:", Fixed(3));
    }
    value("CRYSTALTEMP", "edCrystalTemp", "Температура МК, °C:", Fixed(1));
    // Neither register has a Kelvo address in the map, so on a Kelvo line they are not asked for.
    if (model_.series150) {
        value("FLOAT219", "edFloat219", "Float 219:", Fixed(10));
        value("FLOAT221", "edFloat221", "Float 221:", Fixed(10));
    }
}
