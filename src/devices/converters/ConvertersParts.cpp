/*
 * Builds the page parts that the converter forms share: each helper reads a register by its key
 * and ties it to a display, lamp, list, switch or entry on a tab. Three members carry state
 * between calls: the wiring list that FourWireShown tests, and the subrange list and count with
 * which RebuildSubranges renames the ranges after a sensor change. PrepareShow readies the range
 * texts that those names come from. TOssimoForm adds its fault switches and the currents beside
 * them, matched by control name. The free functions at the end supply the sensor and wiring lists,
 * whose order carries meaning.
 */
#include "devices/converters/ConvertersParts.h"

#include "core/features/SelfDiagnosis.h"
#include "core/features/Sensors.h"
#include "core/link/SerialLine.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prRangedConverter.h"

#include <QPushButton>
#include <QTabWidget>
#include <climits>

using namespace converters;
using namespace page;

TConverterForm::TConverterForm(TprNode& node, QWidget* host) : TConverterFrame(node, host)
{
    // The older converters take every service command, the restarts among
    // them, after the restart guard.
    CommandGuard = [](int command) {
        // Only these two codes get kRestartGuard; a command with any other code gets
        // kServiceEnable.
        const bool restart = command == kCmdClearRestart || command == kCmdRestart;
        return quint32{restart ? chosen::kRestartGuard : chosen::kServiceEnable};
    };
}

// Fills tab 3. The caller supplies the labels that differ between models, and one focus setting
// serves the number, version, code and sensor fields alike.
void TConverterForm::BuildStatusTab(const QString& modelText, bool sensors, quint16 selfDiagMask,
                                    const StatusTexts& texts)
{
    TabSheet& tab = Tab(3);
    const Focus focus = texts.keptWhileFocused ? Focus::Kept : Focus::Ignored;
    tab.read(QStringLiteral("SERIALNUM")).display("edSerialNum", QStringLiteral("Серийный номер:")).focus(focus);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", texts.version).focus(focus);
    tab.read(QStringLiteral("DEVICECODE"))
        .display("edDevCode", QStringLiteral("Код устройства:"), Suffix(modelText))
        .focus(focus);
    // Pass true only for a model whose table has SENSORS, such as Ulvan-110 or Ulvan-111. The
    // register holds one less than the number of types, so a value of 11 is shown as 12.
    if (sensors)
        tab.read(QStringLiteral("SENSORS"))
            .display("edSensors", QStringLiteral("Число типов датчиков:"),
                     Integer([](qint64 v) { return QString::number(v + 1); }))
            .focus(focus);
    // One reading of DIAGNOSTICS feeds both the self-diagnosis text and the restart lamp, which
    // follows bit 9.
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .display("edSelfDiag", texts.selfDiag, SelfDiagnosis({quint32(selfDiagMask), quint32(selfDiagMask)}))
        .indicator("lcRestartStatus", texts.restarted, BitSet(9));
    AddCommandButton(tab, "bbRestartStatusReset", QStringLiteral("Сброс статуса"), QStringLiteral("Сброс статуса"),
                     kCmdClearRestart);
    AddCommandButton(tab, "bbRestart", QStringLiteral("Рестарт устройства"), QStringLiteral("Рестарт устройства"),
                     kCmdRestart);
}

void TConverterForm::AddWiringShown(ReadBuilder& diagnostics)
{
    // The list is disabled, so the user can't alter the scheme shown. Its pointer is kept because
    // FourWireShown later takes the scheme from the list's current position.
    wiringShown_ = static_cast<TComboBox*>(
        diagnostics
            .bitField("cbSensorConnectionInd", QStringLiteral("Схема подключения:"), WiringSchemes(), {14, 2, -1})
            .disabled()
            .control());
}

// Tells whether the four-wire scheme is shown; if not, it puts up the caller's refusal text and
// returns false. A missing list or one with nothing selected is refused as well.
bool TConverterForm::FourWireShown(const QString& refusal) const
{
    // As last read on the input tab: the third scheme of the list.
    constexpr int kFourWire = 2;
    if (wiringShown_ && wiringShown_->currentIndex() == kFourWire)
        return true;
    platform::messageBox(nullptr, refusal, platform::MsgIcon::Warning);
    return false;
}

void TConverterForm::AddCompensationSwitch(TabSheet& tab, const char* key)
{
    // The click handler runs long after this call, so it captures its own copy of the key as a
    // QString and not the caller's pointer.
    const QString word = QString::fromLatin1(key);
    // The box sends a command rather than its bit: compensation is turned
    // the other way from what the instrument last reported. The cached
    // text stays, so the next tick shows what the instrument did.
    tab.read(word)
        .functionBit("chbCJCOn", QStringLiteral("Отключить компенсацию термоЭДС холодного спая"), kCompensationOffBit)
        .writes(write::Click{[word](TDevicePage& p, QWidget& box) {
            // Without a cached reading there is no reported state to reverse, so the click sends
            // nothing.
            const QString cached = p.Cached(word);
            if (cached.isEmpty())
                return;
            // A set bit means that compensation is off, so the click sends the command to turn it
            // on; a clear bit sends the opposite. The state of the box itself isn't consulted.
            const bool off = (numtext::toInt64(cached) >> kCompensationOffBit) & 1;
            static_cast<TConverterForm&>(p).ServiceCommand(off ? kCmdCompensationOn : kCmdCompensationOff);
            FocusParent(&box);
        }});
}

void TConverterForm::bbCalibrateClick()
{
    // The callback captures this form, so the form must still exist when the dialog runs it.
    if (RaiseDtrAfterCalibration)
        OpenDialog(CalibrateFormClass, [this] { RaiseDtr(); });
    else
        TConverterFrame::bbCalibrateClick();
}

void TConverterForm::RaiseDtr()
{
    // Does nothing when the model has no port node or the node has no COM port at the moment.
    if (auto* port = Model().PortNode(); port && port->ComPort())
        port->ComPort()->setDtr(true);
}

void TConverterForm::PrepareShow()
{
    // NameSubranges takes its names from these texts, so they have to be ready before the list is
    // named. Models of another class have none and are passed over.
    if (auto* model = qobject_cast<TprRangedConverter*>(&Model()))
        model->InitRangeTexts();
}

void TConverterForm::AddSensorAndSubrange(TabSheet& tab, const QStringList& sensors, int subranges, bool listedOnly,
                                          const SensorPlaces& places)
{
    // Kept for RebuildSubranges, which runs from the sensor list's change handler after this
    // method has returned.
    subranges_ = subranges;
    // With listedOnly, a sensor number beyond the list leaves the subranges as they are: for the
    // twelve resistance sensors, 0 to 11 rebuild them and 12 doesn't. Otherwise INT_MAX lets
    // practically every number from zero up through.
    const int listed = listedOnly ? int(sensors.size()) : INT_MAX;
    tab.read(QStringLiteral("SENSORTYPE"))
        .choice("cbSensor", places.sensor, sensors)
        .onlyWhenDiffers()
        .onChanged([this, listed](int sensor) {
            if (sensor >= 0 && sensor < listed)
                RebuildSubranges(sensor);
        });
    // Plain numbers stand in the list until a sensor change replaces them with the named ranges.
    QStringList numbers;
    for (int i = 1; i <= subranges; ++i)
        numbers << QString::number(i);
    subrangeList_ = static_cast<TComboBox*>(
        tab.read(QStringLiteral("SUBRANGE")).choice("cbSubrange", places.subrange, numbers).control());
}

void TConverterForm::RebuildSubranges(int sensorType)
{
    TComboBox* box = subrangeList_;
    if (!box)
        return;
    // Clearing the box loses the selection, so the position is saved here and put back once the
    // items exist again. A new sensor thus keeps the subrange number while its text changes.
    const int current = box->currentIndex();
    box->clear();
    // Empty items come first because NameSubranges only renames what the box already holds and
    // takes its count from there.
    for (int i = 0; i < subranges_; ++i)
        box->addItem(QString());
    NameSubranges(box, sensorType);
    box->setCurrentIndex(current);
}

void TConverterForm::NameSubranges(TComboBox* box, int sensorType) const
{
    // Leaves before updates are switched off, so a model without range texts keeps its items
    // unchanged and the box keeps repainting.
    auto* model = qobject_cast<TprRangedConverter*>(&Model());
    if (!model)
        return;
    // Holding back repaints spares the box a redraw for each renamed item; they must be switched
    // on again below.
    box->setUpdatesEnabled(false);
    // Positions count from 0 and the shown numbers from 1, so item 0 begins with "1:". The range
    // text is filled in last, so a percent sign in it can't be taken for a place marker.
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, QStringLiteral("%1:  %2").arg(i + 1).arg(model->RangeTexts.Text(sensorType, i)));
    box->setUpdatesEnabled(true);
}

void TConverterForm::AddOutputType(ReadBuilder& flags, const QString& label)
{
    // Uses the same field, {10, 2, 0}, that AddOutputIndicators shows from DEVICEFUNCTION, so
    // flags should be a reading of that register.
    flags.bitField("cbOutType", label, {QStringLiteral("4-20 mA"), QStringLiteral("0-20 mA"), QStringLiteral("0-5 mA")},
                   {10, 2, 0});
}

void TConverterForm::AddFilter(TabSheet& tab)
{
    tab.read(QStringLiteral("FILTER"))
        .choice("cbFilter", QStringLiteral("Фильтр:"),
                {QStringLiteral("0 - Фильтр отключен"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                 QStringLiteral("4"), QStringLiteral("5")});
}

namespace {
// Must list the same names in the same order as AddOutputType, or the indicator and the setting
// would name one code differently.
const QStringList kOutputTypes = {QStringLiteral("4-20 mA"), QStringLiteral("0-20 mA"), QStringLiteral("0-5 mA")};
}

StatusRule TConverterForm::InputStatus() { return {{{0, rsSensorBreak}, {1, rsUpperLimit}, {2, rsLowerLimit}}}; }

// Adds the limit error of bit 5 to the three states of InputStatus.
StatusRule TConverterForm::PositionStatus()
{
    return {{{0, rsSensorBreak}, {1, rsUpperLimit}, {2, rsLowerLimit}, {5, rsLimitError}}};
}

// Leaves out bits 1 and 2, so the upper and lower limits don't mark the absolute position.
StatusRule TConverterForm::AbsolutePositionStatus() { return {{{0, rsSensorBreak}, {5, rsLimitError}}}; }

FunctionSwitches TConverterForm::CurrentOutputSwitches()
{
    // The numbers go in by position and are all integers, so two swapped ones would still compile.
    // Bit 8 has to stay the host bit, since the lcHostInd lamp reads it too.
    return {9,
            2,
            3,
            8,
            QStringLiteral("Обратный наклон выходной токовой характеристики"),
            QStringLiteral("Нижний аварийный уровень выходного тока"),
            QStringLiteral("Управление током по сети")};
}

void TConverterForm::AddFunctionSwitches(ReadBuilder& flags, const FunctionSwitches& bits)
{
    flags.functionBit("chbScaleOff", QStringLiteral("Индикация шкалы"), bits.scaleOff)
        .functionBit("chbReverse", bits.reverseText, bits.reverse)
        .functionBit("chbLowAlarmLevel", bits.lowAlarmText, bits.lowAlarmLevel)
        .functionBit("chbHost", bits.hostText, bits.host);
}

// Only the two measured inputs depend on the status guard; the calculated current is shown without
// it. The caller names the second input because its key varies by model, INPUTOHM on Ulvan-110 and
// INPUTMV on Ulvan-111.
void TConverterForm::AddMeasuredValues(TabSheet& tab, const Guard& status, const char* inputKey, const char* inputName,
                                       const QString& inputLabel)
{
    tab.read(QStringLiteral("INPUTT"))
        .guardedBy(status)
        .display("edInputT", QStringLiteral("Измеренное значение:"), Fixed(1));
    tab.read(QString::fromLatin1(inputKey)).guardedBy(status).display(inputName, inputLabel, Fixed(3));
    tab.read(QStringLiteral("IOUT")).display("edOutputC", QStringLiteral("Расчетный ток, мА:"), Fixed(3));
}

void TConverterForm::AddOutputIndicators(TabSheet& tab)
{
    tab.read(QStringLiteral("DEVICEFUNCTION"))
        .indicator("lcHostInd", QStringLiteral("Управление током по сети"), BitSet(8))
        .bitField("cbOutTypeInd", QStringLiteral("Тип выходного сигнала:"), kOutputTypes, {10, 2, 0})
        .disabled();
}

void TConverterForm::AddHostCurrent(TabSheet& tab)
{
    // Accepts currents from 0, whereas TOssimoForm::AddCurrents starts the same register's range
    // just below 3,6.
    tab.read(QStringLiteral("IOUTHOST"))
        .input("edIOutHost", QStringLiteral("Включить ток (значение пользователя):"), DecimalRange(0, 22), Fixed(3));
}

void TConverterForm::AddDac(TabSheet& tab, bool keptWhileFocused)
{
    // Shown only, not settable. The list starts at 12 digits, so position 4 stands for 16.
    tab.read(QStringLiteral("DACCAP"))
        .choice("cbDAC", QStringLiteral("Разрядность ЦАП:"),
                {QStringLiteral("12 разрядов"), QStringLiteral("13 разрядов"), QStringLiteral("14 разрядов"),
                 QStringLiteral("15 разрядов"), QStringLiteral("16 разрядов")})
        .disabled();
    AddDacCodes(tab, keptWhileFocused);
}

namespace {

// Output currents the instrument can drive, mA; the lower bound lets an
// entered 3,6 pass in single precision.
constexpr double kLowestCurrent = 3.599999;
constexpr double kHighestCurrent = 22.0;
// Insulation threshold, kOhm.
constexpr int kLowestThreshold = 20;
constexpr int kHighestThreshold = 10000;

} // namespace

TOssimoForm::TOssimoForm(TprNode& node, QWidget* host) : TConverterForm(node, host)
{
    AddressInParentheses = true;
    // Makes bbCalibrateClick hand RaiseDtr to the calibration dialog instead of taking the base
    // class's way.
    RaiseDtrAfterCalibration = true;
    BuildInterfaceTab({QStringLiteral("9600"), 6});
}

void TOssimoForm::AddInsulation(TabSheet& io)
{
    io.read(QStringLiteral("SMARTSENSE")).display("edSmartSense", QStringLiteral("Изоляция датчика, кОм:"), Fixed(0));
}

void TOssimoForm::AddHostIndicator(TabSheet& io)
{
    // Shows the host lamp alone, without the output type list that AddOutputIndicators puts beside
    // it.
    io.read(QStringLiteral("DEVICEFUNCTION"))
        .indicator("lcHostInd", QStringLiteral("Управление током по сети"), BitSet(8));
}

void TOssimoForm::AddSwitches(ReadBuilder& flags)
{
    // Bit 3, the low alarm level in CurrentOutputSwitches, gets no switch here.
    flags.functionBit("chbSense", QStringLiteral("Контроль замыкания датчика"), 0)
        .functionBit("chbFaultLed", QStringLiteral("Отключить светодиодную индикацию аварийных ситуаций"), 1)
        .functionBit("chbReverse", QStringLiteral("Обратный наклон выходной токовой характеристики"), 2);
    // Each case's switch stands beside its current (AddCurrents).
    Tab(2).compact();
    Tab(2).heading(QStringLiteral("Включить ток (значение пользователя):"));
    // Bits 4 to 7 each enable the current of one fault and bit 8 the host's. The control names are
    // what AddCurrents uses to find the rows, so renaming a box means changing it there too.
    flags.functionBit("chbFaultBurnout", QStringLiteral("Обрыв датчика"), 4)
        .functionBit("chbFaultUpRange", QStringLiteral("Выход за верхнюю границу"), 5)
        .functionBit("chbFaultDownRange", QStringLiteral("Выход за нижнюю границу"), 6)
        .functionBit("chbFaultSmartSense", QStringLiteral("Замыкание датчика"), 7)
        .functionBit("chbHost", QStringLiteral("Управление током по сети"), 8);
}

void TOssimoForm::AddCurrents(TabSheet& params)
{
    // In single precision 3,6 becomes about 3.5999999, which is less than the double 3.6; the
    // bound of 3.599999 still admits it.
    const Range current = DecimalRange(kLowestCurrent, kHighestCurrent);
    // Each current stands beside the switch of its case.
    const auto beside = [&](const char* key, const char* entry, const char* box) {
        params.read(QString::fromLatin1(key)).input(entry, Place::InRowOf(box), current, Fixed(3));
    };
    // The calls follow the order of the switches, not of the registers: IOUTHIGH at 29 comes
    // before IOUTLOW at 27.
    beside("IOUTBURN", "edIOutBurn", "chbFaultBurnout");
    beside("IOUTHIGH", "edIOutHigh", "chbFaultUpRange");
    beside("IOUTLOW", "edIOutLow", "chbFaultDownRange");
    beside("IOUTSMART", "edIOutSmart", "chbFaultSmartSense");
    beside("IOUTHOST", "edIOutHost", "chbHost");
    // Whole kilohms from 20 to 10000, the unit in which AddInsulation shows the measured
    // insulation.
    params.read(QStringLiteral("SMARTSENSETHRESHOLD"))
        .input("edSmartSenseThreshold", QStringLiteral("Установить порог срабатывания, кОм:"),
               IntRange(kLowestThreshold, kHighestThreshold), Fixed(0));
}

void TOssimoForm::BuildOssimoStatus(const QString& modelText, quint16 selfDiagMask)
{
    StatusTexts texts;
    texts.version = QStringLiteral("Версия ПО:");
    texts.selfDiag = QStringLiteral("Статус самодиагностики:");
    texts.restarted = QStringLiteral("Статус рестарта:");
    texts.keptWhileFocused = true;
    // The sensor count can be asked for outright, as both Ossimo tables have a SENSORS row.
    BuildStatusTab(modelText, true, selfDiagMask, texts);
}

void TOssimoForm::Service(TabSheet& tab, const char* key, const char* name, const QString& label, Format format)
{
    tab.read(QString::fromLatin1(key)).display(name, label, std::move(format)).focus(Focus::Kept);
}

namespace converters {

namespace {

using sensor::Id;

// clang-format off
constexpr Id kResistanceSensors[] = {
    Id::Resistance, Id::Copper100M, Id::Copper50M, Id::Platinum100P, Id::Platinum50P,
    Id::Pt100, Id::Pt500, Id::Pt1000, Id::Nickel100, Id::Nickel500, Id::Nickel1000, Id::UserCurve,
};

// The order is part of the meaning: a name's position is its number in a SENSORTYPE list, with
// Voltage at 0, K at 1 and UserCurve at 14. Inserting an entry in the middle would shift all those
// after it.
constexpr Id kThermocoupleSensors[] = {
    Id::Voltage, Id::K, Id::L, Id::N, Id::J, Id::S, Id::R, Id::B, Id::T, Id::E, Id::A1, Id::A2, Id::A3,
    Id::Rs20, Id::UserCurve,
};

// The first item only for the converters whose documents write the last
// tungsten-rhenium couple without the dash.
constexpr sensor::Override kThermocoupleSpelling[] = {
    {Id::A3, "ВР(А-3) Вольфрам-рений"},
    {Id::K, "ХА(K) -  Хромель-алюмель"},
    {Id::S, "ПП(S) - Платина-10% Родий/Платина"},
    {Id::R, "ПП(R) - Платина-13% Родий/Платина"},
    {Id::B, "ПР(B) - Платина-30% Родий/Платина-6% Родий"},
};
// clang-format on

} // namespace

QStringList ResistanceSensors()
{
    return sensor::NumberedNames(kResistanceSensors, {.coefficients = sensor::CoefficientForm::AlphaUnit});
}

QStringList ThermocoupleSensors(bool numbered, bool dashedA3)
{
    // With dashedA3 the first override is skipped, so A3 keeps the common spelling and the other
    // four still apply. The A3 item must therefore stay first in the table.
    const std::span<const sensor::Override> own = kThermocoupleSpelling;
    const sensor::Spelling spelling{.overrides = dashedA3 ? own.subspan(1) : own};
    return numbered ? sensor::NumberedNames(kThermocoupleSensors, spelling)
                    : sensor::Names(kThermocoupleSensors, spelling);
}

QStringList WiringSchemes()
{
    // FourWireShown takes position 2 for the four-wire scheme, so the order must not change.
    return {QStringLiteral("Двухпроводная"), QStringLiteral("Трехпроводная"), QStringLiteral("Четырехпроводная")};
}

} // namespace converters
