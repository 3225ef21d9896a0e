/*
 * Supplies the controls that the Ossimo-1 and Ossimo-2 pages have in common, bound to register
 * keys both models possess. The constructor sets the frame's options and builds the interface tab;
 * the derived constructors then call the Add functions in the order the controls should appear.
 * AddSwitches must run before AddCurrents, because the current inputs are placed beside switches
 * found by name.
 */
#include "devices/converters/OssimoFrame.h"

using namespace page;

namespace {

// Output currents the instrument can drive, mA; the lower bound lets an
// entered 3,6 pass in single precision.
constexpr double kLowestCurrent = 3.599999;
constexpr double kHighestCurrent = 22.0;
// Insulation threshold, kOhm.
constexpr int kLowestThreshold = 20;
constexpr int kHighestThreshold = 10000;

} // namespace

TOssimoForm::TOssimoForm(TprNode& node, QWidget* host)
    : TConverterForm(node, host)
{
    AddressInParentheses = true;
    // The calibration handlers finish with DTR lowered, so the page asks for it to be raised again
    // afterwards.
    RaiseDtrAfterCalibration = true;
    BuildInterfaceTab({QStringLiteral("9600"), 6});
}

void TOssimoForm::AddInsulation(TabSheet& io)
{
    io.read(QStringLiteral("SMARTSENSE")).display("edSmartSense", QStringLiteral("Изоляция датчика, кОм:"), Fixed(0));
}

void TOssimoForm::AddHostIndicator(TabSheet& io)
{
    // Bit 8 is the one chbHost sets in AddSwitches; the two must change together.
    io.read(QStringLiteral("DEVICEFUNCTION")).indicator("lcHostInd", QStringLiteral("Управление током по сети"), BitSet(8));
}

void TOssimoForm::AddSwitches(ReadBuilder& flags)
{
    // Bit 3 gets no control here, and the caller adds the wiring field to the same word where the
    // model has one.
    flags.functionBit("chbSense", QStringLiteral("Контроль замыкания датчика"), 0)
        .functionBit("chbFaultLed", QStringLiteral("Отключить светодиодную индикацию аварийных ситуаций"), 1)
        .functionBit("chbReverse", QStringLiteral("Обратный наклон выходной токовой характеристики"), 2);
    // Each case's switch stands beside its current (AddCurrents).
    Tab(2).compact();
    // The heading has to precede the five fault and network switches, since controls are laid out
    // in the order they are added.
    Tab(2).heading(QStringLiteral("Включить ток (значение пользователя):"));
    flags.functionBit("chbFaultBurnout", QStringLiteral("Обрыв датчика"), 4)
        .functionBit("chbFaultUpRange", QStringLiteral("Выход за верхнюю границу"), 5)
        .functionBit("chbFaultDownRange", QStringLiteral("Выход за нижнюю границу"), 6)
        .functionBit("chbFaultSmartSense", QStringLiteral("Замыкание датчика"), 7)
        .functionBit("chbHost", QStringLiteral("Управление током по сети"), 8);
}

void TOssimoForm::AddCurrents(TabSheet& params)
{
    // In single precision 3.6 becomes about 3.5999999, which is below the double 3.6 but above
    // 3.599999, so it is accepted.
    const Range current = DecimalRange(kLowestCurrent, kHighestCurrent);
    // The second name must match a switch made in AddSwitches: here bit 4 enables the current held
    // in IOUTBURN.
    params.read(QStringLiteral("IOUTBURN")).inputBeside("edIOutBurn", "chbFaultBurnout", current, Fixed(3));
    params.read(QStringLiteral("IOUTHIGH")).inputBeside("edIOutHigh", "chbFaultUpRange", current, Fixed(3));
    params.read(QStringLiteral("IOUTLOW")).inputBeside("edIOutLow", "chbFaultDownRange", current, Fixed(3));
    params.read(QStringLiteral("IOUTSMART")).inputBeside("edIOutSmart", "chbFaultSmartSense", current, Fixed(3));
    params.read(QStringLiteral("IOUTHOST")).inputBeside("edIOutHost", "chbHost", current, Fixed(3));
    // The register holds a float, but the entry is limited to whole numbers from 20 to 10000.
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
    BuildStatusTab(modelText, true, selfDiagMask, texts);
}

void TOssimoForm::Service(TabSheet& tab, const char* key, const char* name, const QString& label, Format format)
{
    // The format is taken by value, so it can be moved on into the display.
    tab.read(QString::fromLatin1(key)).display(name, label, std::move(format)).keptWhileFocused();
}
