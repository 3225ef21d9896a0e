/*
 * Builds the converter's settings page as five tabs, tying register reads to the controls that
 * show them. The constructor names the calibration and check dialogs, then builds the tabs in
 * order, and later refreshes bring values in through the reads declared there. Writes leave by the
 * network-control box, the output-current edit and the name edit. The sensor type names the
 * sub-range items on two tabs: through SubrangeNames and LastSensorType on the input tab, through
 * a change handler and subranges_ on the parameter tab. PrepareShow resets LastSensorType, so the
 * input tab's items are named again after each showing.
 */
#include "devices/converters/Ulvan125Unit.h"

#include "core/features/SelfDiagnosis.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/prUlvan125.h"
#include "kits/service/ServiceCommands.h"

#include <QCheckBox>
#include <climits>

using namespace converters;
using namespace page;

namespace {

// The index is the sensor type as read, one less than the number in the caption: type 0 is "1:
// Напряжение", type 1 is "2: Ток". The list's size also bounds the types that may name sub-ranges,
// so a new caption here widens both checks below.
const QStringList kSensors = {QStringLiteral("1: Напряжение"), QStringLiteral("2: Ток")};
// Starting items of both sub-range boxes; they stay until a sensor type of 0 or 1 has been read
// and NameSubranges is called.
const QStringList kSubrangeNumbers = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4")};

// DIAGNOSTICS: inputs out of range, network control of the output on, the
// bits of the self-diagnosis code.
constexpr int kOutOfRangeBit = 0;
// Serves the lamp on the input tab and the check box on the parameter tab, so both follow the same
// bit, 0x0200 of the word.
constexpr int kHostBit = 9;
// Bits 0, 1 and 8. Bit 0 also drives the out-of-range lamp, while the network-control bit stays
// outside: 0x0200 masked with 0x0103 gives 0.
constexpr quint16 kSelfDiagMask = 0x0103;

// The output current commanded over the network, mA; the bounds as typed
// are accepted in single precision.
constexpr double kLowestHostCurrent = 3.6;
constexpr double kHighestHostCurrent = 22.0;

// The measured value's decimals: a current, a voltage.
constexpr int kCurrentDecimals = 3;
// The same 3 and 1 stand in Ulvan125MeasuredValue for the dialogs; change them together, or the
// page and the dialogs will show one value with different decimals.
constexpr int kVoltageDecimals = 1;

// Names the items of the input indicator after the sub-ranges of the sensor
// type read, when it changed; a type beyond the captions leaves them.
class SubrangeNames : public Binding {
public:
    // Keeps a reference to last, not a copy, so the form can force a new naming by resetting its
    // own field; the field must outlive this binding.
    SubrangeNames(TComboBox* box, int& last, std::function<void(TComboBox*, int)> name)
        : Binding(box), last_(last), name_(std::move(name))
    {
    }
    Update prepare(const QString& value) override
    {
        // Only the parsing happens here; last_ and the box are touched when the returned update
        // runs.
        const qint64 type = numtext::toInt64(value);
        return [this, type] {
            // Starting from -1, a read of 1 names the items and a second 1 stops here. A 7 is then
            // remembered but names nothing, so the next 1 differs again and renames the items.
            if (type == last_)
                return;
            // The comparison above is made in 64 bits, but last_ is an int: a value that does not
            // fit is stored as -1 instead of being cut down to what might look like a valid type.
            last_ = type < INT_MIN || type > INT_MAX ? -1 : int(type);
            if (type >= 0 && type < kSensors.size())
                name_(static_cast<TComboBox*>(control_), int(type));
        };
    }
    // A failed read keeps the item names and the remembered type, so the next good read of the
    // same type renames nothing.
    void fail() override {}

private:
    int& last_;
    std::function<void(TComboBox*, int)> name_;
};

// The sub-model as a second read of DEVICECODE tells it.
QString DeviceCodeText(int code)
{
    // Codes outside 2 to kUlvan125Last are shown in decimal and marked unknown, and no designation
    // is asked for them.
    if (code < 2 || code > kUlvan125Last)
        return QString::number(code) + QStringLiteral(" - Неизвестен");
    // Two hexadecimal digits padded with a zero, so 2 becomes 0x02. The number is filled in before
    // the designation is appended, so the designation's text takes no part in the substitution.
    return QStringLiteral("0x%1 - ").arg(code, 2, 16, QLatin1Char('0')) + Ulvan125Designation(code);
}

} // namespace

TUlvan125Form::TUlvan125Form(TprNode& node, QWidget* host) : TConverterForm(node, host)
{
    setObjectName(QStringLiteral("Ulvan125Form"));
    // Both class names are set before BuildInputTab adds the dialog buttons.
    CalibrateFormClass = QString::fromLatin1(kUlvan125.calibration);
    CheckFormClass = QString::fromLatin1(kUlvan125.check);
    BuildInterface();
    BuildInputTab();
    BuildParameterTab();
    BuildStatus();
    BuildServiceTab();
}

// The cast is unchecked: the form may only be built on a node that is a TprUlvan125.
TprUlvan125& TUlvan125Form::Converter() const { return static_cast<TprUlvan125&>(Model()); }

void TUlvan125Form::PrepareShow()
{
    TConverterForm::PrepareShow();
    // No valid type equals -1, so the first read of 0 or 1 after this names the indicator's items
    // again, even if the type is the one seen before.
    LastSensorType = -1;
}

void TUlvan125Form::BuildInterface()
{
    TabSheet& tab = Tab(0);
    tab.hint(
        QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу <Enter>. "));
    // Rows are made ahead of the reads, so the two orders are independent: the protocol is first
    // among the rows and last among the reads.
    const Rows rows = tab.rows();
    const Row protocol = rows.row(QStringLiteral("Протокол обмена:"));
    const Row address = rows.row(QStringLiteral("Сетевой адрес:"));
    const Row baud = rows.row(QStringLiteral("Скорость обмена:"));
    const Row parity = rows.row(QStringLiteral("Четность (Modbus):"));
    tab.read(QStringLiteral("DEVICEADDRESS")).display("edAddress", address.at()).maxLength(3).disabled();
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", baud.at(), {QStringLiteral("115200")}, Offset(10))
        .disabled();
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", parity.at(),
                {QStringLiteral("8-N-1"), QStringLiteral("Четность (8-E-1)"), QStringLiteral("Нет (8-N-2)"),
                 QStringLiteral("Нечетность (8-O-1)")})
        .disabled();
    // The instrument's protocol is shown; choosing another one is no command.
    tab.read(QStringLiteral("DATACOMMUNICATIONPROTOCOL"))
        .choice("cbProtocol", protocol.at(), {QStringLiteral("Modbus"), QStringLiteral("Kelvo")})
        .writes(write::Nothing{})
        .help(137);
}

void TUlvan125Form::BuildInputTab()
{
    TabSheet& io = Tab(1);
    const Rows input = io.rows(QStringLiteral("Вход:"), {});
    const Row measured = input.row(QStringLiteral("Измеренное значение:"));
    const Row inputType = input.row(QStringLiteral("Тип входа:"));
    const Rows output = io.rows(QStringLiteral("Выход:"), {});
    const Row computed = output.row(QStringLiteral("Расчетное значение:"));
    const Row outputType = output.row(QStringLiteral("Тип выхода:"));
    io.read(QStringLiteral("DIAGNOSTICS"))
        .indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), BitSet(kHostBit))
        .indicator("lcOutBreaks", QStringLiteral("Входные сигналы вне диапазона"), BitSet(kOutOfRangeBit));
    // The sub-model, read anew on every tick, says which quantity is measured.
    io.read(QStringLiteral("URMS"))
        .follows([this](TprModel&) {
            // Remembered for the formatter below, which gets only the text: it must match the
            // register chosen here, or a current would be shown with one decimal instead of three.
            currentShown_ = Converter().IsCurrentModel();
            return currentShown_ ? QStringLiteral("IRMS") : QStringLiteral("URMS");
        })
        .display("edInputValue", measured.at(),
                 [this](const QString& v) { return Fixed(currentShown_ ? kCurrentDecimals : kVoltageDecimals)(v); });
    // The sub-range is read only once the sensor type names its items.
    ReadBuilder sensor = io.read(QStringLiteral("SENSORTYPE"));
    // Tests only that a value arrived, not its range: a type beyond the captions still lets the
    // sub-range be read, and the items keep their names.
    const Guard sensorRead =
        sensor.guard([](const QString* value) { return value ? Verdict::ReadOn() : Verdict::Failed(); });
    auto* indicator = static_cast<TComboBox*>(io.read(QStringLiteral("SUBRANGE"))
                                                  .guardedBy(sensorRead)
                                                  .choice("cbSensorInd", inputType.at(), kSubrangeNumbers)
                                                  .disabled()
                                                  .control());
    // Bound last because it needs the indicator box, which exists only once the sub-range read
    // above is declared; the sensor builder is kept in a variable for this.
    sensor.bind(std::make_unique<SubrangeNames>(indicator, LastSensorType,
                                                [this](TComboBox* box, int type) { NameSubranges(box, type); }));
    io.read(QStringLiteral("IOUT")).display("edOutputC", computed.at(), Fixed(3));
    // The current outputs only: a voltage output shows no item here.
    io.read(QStringLiteral("OUTTYPE"))
        .choice(
            "cbOutTypeInd", outputType.at(),
            {QStringLiteral("Ток 0 ... 5 мА"), QStringLiteral("Ток 0 ... 20 мА"), QStringLiteral("Ток 4 ... 20 мА")})
        .disabled();
    AddDialogButtons(io);
}

void TUlvan125Form::BuildParameterTab()
{
    TabSheet& params = Tab(2);
    const Rows rows = params.rows();
    const Row sensor = rows.row(QStringLiteral("Тип датчика:"));
    const Row subrange = rows.row(QStringLiteral("Поддиапазон:"));
    const Row lowBorder = rows.row(QStringLiteral("Нижняя граница преобразования:"));
    const Row highBorder = rows.row(QStringLiteral("Верхняя граница преобразования:"));
    const Row outputType = rows.row(QStringLiteral("Тип выхода:"));
    // The box sends a command rather than its bit, whatever its outcome; the
    // next tick shows what the instrument made of it.
    params.read(QStringLiteral("DIAGNOSTICS"))
        .functionBit("chbHost", QStringLiteral("Разрешить управление выходом по сети"), kHostBit)
        .tag(kHostBit)
        .writes(write::Click{[](TDevicePage& p, QWidget& box) {
            // The box's state picks the command alone; the enable register, its guard value and
            // the command register are the same for on and off.
            const bool on = static_cast<QCheckBox&>(box).isChecked();
            SendServiceCommand(p, {"CALIBRATIONENABLE", chosen::kUlvan125ServiceGuard, "CALIBRATIONCOMMAND"},
                               on ? kCmdHostOn : kCmdHostOff);
            FocusParent(&box);
        }});
    const Row host = params.rows().row(QStringLiteral("Значение выходного тока по сети:"));
    params.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", outputType.at(),
                {QStringLiteral("Ток 0 ... 5 мА"), QStringLiteral("Ток 0 ... 20 мА"), QStringLiteral("Ток 4 ... 20 мА"),
                 QStringLiteral("Напряжение 0 ... 1 В"), QStringLiteral("Напряжение 0 ... 2,5 В"),
                 QStringLiteral("Напряжение 0 ... 5 В"), QStringLiteral("Напряжение 0 ... 10 В")})
        .disabled();
    params.read(QStringLiteral("SENSORTYPE"))
        .choice("cbSensor", sensor.at(), kSensors)
        .disabled()
        .onlyWhenDiffers()
        .onChanged([this](int type) {
            // The handler is declared before the sub-range box exists, so the pointer is null
            // until the assignment below. It renames this tab's box only and leaves LastSensorType
            // to the input tab.
            if (subranges_ && type >= 0 && type < kSensors.size())
                NameSubranges(subranges_, type);
        });
    // Kept as a member so that the sensor type's handler above can reach the box.
    subranges_ = static_cast<TComboBox*>(params.read(QStringLiteral("SUBRANGE"))
                                             .choice("cbSubrange", subrange.at(), kSubrangeNumbers)
                                             .disabled()
                                             .control());
    params.read(QStringLiteral("IOUTHOST"))
        .input("edOutHost", host.at(), DecimalRange(kLowestHostCurrent, kHighestHostCurrent), Fixed(3));
    params.read(QStringLiteral("LOWSUBRANGEBORDER")).display("edLowBorder", lowBorder.at(), Fixed(3)).disabled();
    params.read(QStringLiteral("HIGHSUBRANGEBORDER")).display("edHighBorder", highBorder.at(), Fixed(3)).disabled();
}

void TUlvan125Form::BuildStatus()
{
    TabSheet& tab = Tab(3);
    tab.read(QStringLiteral("SERIALNUM"))
        .text("edSerialNum", QStringLiteral("Имя прибора:"))
        .maxLength(14)
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            // The enable value goes out first, then the name. It is the serial guard, a separate
            // constant from the service guard used for network control.
            p.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(chosen::kUlvan125SerialGuard));
            p.Write(QStringLiteral("SERIALNUM"), text);
            return true;
        }});
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:"));
    // The sub-model is asked once more, while the user is not in the display.
    tab.read(QStringLiteral("DEVICECODE"))
        .display("edDevCode", QStringLiteral("Код устройства:"),
                 [this](const QString&) { return DeviceCodeText(Converter().GetDeviceCode()); })
        .focus(Focus::Frozen);
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"),
                 SelfDiagnosis({kSelfDiagMask, kSelfDiagMask}));
}

void TUlvan125Form::BuildServiceTab()
{
    TabSheet& service = Tab(4);
    const Rows rows = service.rows();
    const Row offsetU = rows.row(QStringLiteral("Смещение нуля АЦП по напряжению:"));
    const Row gainU = rows.row(QStringLiteral("Коэфф. наклона АЦП по напряжению:"));
    const Row offsetI = rows.row(QStringLiteral("Смещение нуля АЦП по току:"));
    const Row gainI = rows.row(QStringLiteral("Коэфф. наклона АЦП по току:"));
    const Row dac4mA = rows.row(QStringLiteral("Код ЦАП 4 мА:"));
    const Row dac20mA = rows.row(QStringLiteral("Код ЦАП 20 мА:"));
    // Offsets and DAC codes appear as read; only the two gains are formatted, to six decimals.
    service.read(QStringLiteral("OFFSETU")).display("edOffsetU", offsetU.at());
    service.read(QStringLiteral("OFFSETI")).display("edOffsetI", offsetI.at());
    service.read(QStringLiteral("UGAIN")).display("edUGain", gainU.at(), Fixed(6));
    service.read(QStringLiteral("IGAIN")).display("edIGain", gainI.at(), Fixed(6));
    service.read(QStringLiteral("DAC4MASAMPLE")).display("edDAC4mA", dac4mA.at());
    service.read(QStringLiteral("DAC20MASAMPLE")).display("edDAC20mA", dac20mA.at()).labelName("ibDAC20mA");
}

// The node must be a TprUlvan125, since the form casts it without a check.
QWidget* converters::MakeUlvan125Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan125Form>(node, host);
}
