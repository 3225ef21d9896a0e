/*
 * Builds the page parts that the frequency and power converter pages have in common, on top of the
 * converter frame. A page's constructor calls the protected builders with its own tab, types and
 * rows, and they attach fields, switches and commands to it. Choices that act on the converter end
 * in ServiceCommand, while the guard a command needs is settled once, in the constructor. The free
 * functions supply lists in which an item's position is the code held in the register.
 */
#include "devices/freqpower/FreqPowerParts.h"

#include "core/features/SelfDiagnosis.h"
#include "core/page/PageDeclaration.h"
#include "core/registers/ChosenValues.h"

using namespace freqpower;
using namespace page;

TFreqPowerForm::TFreqPowerForm(TprNode& node, QWidget* host) : TConverterFrame(node, host)
{
    // A restart wants the restart guard; network control of the output and
    // the latch reset want the network guard.
    CommandGuard = [](int command) {
        // Any command other than the restart falls to the network guard, so a new command that
        // needs another guard must be told apart here.
        return command == kCmdRestart ? quint32{chosen::kRestartGuard} : quint32{chosen::kNetworkGuard};
    };
}

namespace freqpower {

InterfaceTab FrequencyInterface(const QString& parity)
{
    constexpr int kProtocolHelp = 372;
    constexpr int kAddressDigits = 3;
    InterfaceTab options;
    options.parity = parity;
    options.protocolHelp = kProtocolHelp;
    options.addressLength = kAddressDigits;
    return options;
}

QStringList FrequencyMeasureTypes(bool mainsFrequency)
{
    // The scale ranges of the page and the limits of the check are indexed by the same ten codes,
    // so an item added or moved here must be moved there too. Only code 7, the analog frequency,
    // depends on the model.
    return {
        QStringLiteral("Частота цифрового сигнала 0,02 … 10000 Гц"),
        QStringLiteral("Длит. полож. имп. цифрового сигн. малая 0,0001 … 1 с"),
        QStringLiteral("Длит. полож. имп. цифрового сигн. большая 1 … 99  с"),
        QStringLiteral("Длит. отриц. имп. цифрового сигн. малая 0,0001 … 1 с"),
        QStringLiteral("Длит. отриц. имп. цифрового сигн. большая 1 … 99  с"),
        QStringLiteral("Период цифрового сигнала малый 0,0001 … 1 с"),
        QStringLiteral("Период цифрового сигнала большой 1 … 99 с"),
        mainsFrequency ? QStringLiteral("Частота аналогового сигнала 0,02 … 100 Гц")
                       : QStringLiteral("Частота аналогового сигнала 0,02 … 10000 Гц"),
        QStringLiteral("Период аналогового сигнала малый 0,0001 … 1 с"),
        QStringLiteral("Период аналогового сигнала большой 1 … 99 с"),
    };
}

QStringList PowerMeasureTypes()
{
    return {
        QStringLiteral(".S. - Полная мощность"),
        QStringLiteral(".P. - Активная мощность"),
        QStringLiteral(".q. - Реактивная мощность"),
        QStringLiteral(".C. - Коэффициент мощности (cos ф)"),
        QStringLiteral(".U. - Действующее значение напряжения"),
        QStringLiteral(".I. - Действующее значение тока"),
    };
}

QStringList VoltageRanges()
{
    return {QStringLiteral("0 … 150 В"), QStringLiteral("0 … 300 В"), QStringLiteral("0 … 450 В")};
}

QStringList CurrentRanges() { return {QStringLiteral("0 … 1 А"), QStringLiteral("0 … 5 А")}; }

} // namespace freqpower

void TFreqPowerForm::AddOutputType(TabSheet& tab, std::span<const OutputType> types, const Place& place)
{
    tab.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", place, OutputItems(types))
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            // The result of the write is kept before the restart, so the caller learns whether the
            // type was written and not how the restart went. The cast holds because the tab
            // belongs to this form.
            const bool written = p.Write(QStringLiteral("OUTTYPE"), text);
            static_cast<TFreqPowerForm&>(p).ServiceCommand(kCmdRestart);
            return written;
        }});
}

void TFreqPowerForm::AddHostSwitch(TabSheet& tab)
{
    tab.commandBox("chbHost", QStringLiteral("Разрешить управление выходами по сети"),
                   [](TDevicePage& p, bool checked) {
                       static_cast<TFreqPowerForm&>(p).ServiceCommand(checked ? kCmdHostOn : kCmdHostOff);
                   });
}

void TFreqPowerForm::BuildStatusTab(quint16 shownBits)
{
    TabSheet& tab = Tab(3);
    AddSerialNumber(tab, {QStringLiteral("Имя прибора:"), false});
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:")).focus(Focus::Kept);
    tab.read(QStringLiteral("DIAGNOSTICS"))
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"), SelfDiagnosis({kSelfDiagMask, shownBits}));
}

namespace {

// The threshold goes up to 99,99, tested in single precision.
constexpr double kPercentHigh = static_cast<double>(99.99f);
// DEVICEFUNCTION: clear for the low level of the alarm signal.
constexpr int kHighAlarmLevelBit = 0;

} // namespace

TFreqPowerForm::AlarmRows TFreqPowerForm::MakeAlarmRows(const Rows& rows)
{
    // The function's row is made first so that it stands above the threshold's.
    const Row function = rows.row(kAlarmFunctionCaption);
    return {function, rows.row(QStringLiteral("Порог сигнализации, %:"))};
}

// Needs rows from MakeAlarmRows made on the same tab. The upper bound is the float 99.99 widened
// to double, about 99.989998, which is what a typed 99.99 becomes once rounded to single
// precision.
void TFreqPowerForm::AddAlarm(TabSheet& tab, const AlarmRows& rows)
{
    AddAlarmFunction(tab, rows.function.at());
    tab.read(QStringLiteral("ALERTVALUE"))
        .input("edAlertValue", rows.threshold.at(), DecimalRange(0, kPercentHigh), Fixed(2));
}

QString TFreqPowerForm::AlarmLevelText() { return QStringLiteral("Низкий уровень аварийного сигнала"); }

void TFreqPowerForm::AddAlarmLevel(TabSheet& tab, const std::optional<Row>& row)
{
    // The box is inverted: DEVICEFUNCTION 0x0000 shows it ticked (low level), 0x0001 shows it
    // clear. With a row given, the row's own caption is the box's text, so the caller makes that
    // row with AlarmLevelText.
    ReadBuilder read = tab.read(QStringLiteral("DEVICEFUNCTION"));
    (row ? read.functionBit("chbLowAlarmLevel", row->across(), kHighAlarmLevelBit)
         : read.functionBit("chbLowAlarmLevel", AlarmLevelText(), kHighAlarmLevelBit))
        .tickedWhenClear()
        .tag(kHighAlarmLevelBit);
}
