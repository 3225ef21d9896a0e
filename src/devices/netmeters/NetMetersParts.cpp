/*
 * Declares the tabs shared by the power-network meters' pages: each function lays out rows on a
 * TabSheet and binds their controls to registers by key. The order of read() calls is the order in
 * which the meter is asked, so where the screen needs another order the rows are laid out first
 * and filled later through at(). AOutRows and DOutRows build one output's tab from an OutputTab,
 * which turns register and control stems into full names, so one body serves meters with one
 * output or two. Captions and the delay's step follow the output's function through small
 * functions of its code. Nothing is kept here between calls but constant lists.
 */
#include "devices/netmeters/NetMetersParts.h"

#include "core/features/SelfDiagnosis.h"
#include "core/features/TimeOfDay.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "devices/netmeters/prNetMeter.h"
#include "kits/parts/PageParts.h"

using namespace page;

namespace netmeters {

namespace {

// Bits 0 to 15, the low half of a 32-bit value; CommonRows hands it to SelfDiagnosis for both of
// its masks.
constexpr quint32 kErrorBits = 0xFFFF;
constexpr int kTakeOverPauseMs = 250;
constexpr int kTakeOverCommand = 29;
// DEVICEFUNC: the current outputs take their alarm value when the watchdog trips.
constexpr int kNetAlarmBit = 3;
// OUTPARAMS: the current output's alarm level, the discrete output's alarm
// state, the delayed alarm, the averaged sources.
constexpr int kAOutHighBit = 0;
// These bits lie in the same OUTPARAMS register as the two used by AOutRows: that function binds
// bits 0 and 3, DOutRows bits 1 and 2, so no two of the four may coincide.
constexpr int kDOutOnBit = 1;
constexpr int kDelayedBit = 2;
constexpr int kAveragedBit = 3;

} // namespace

// Pads with zeros to four digits but cuts nothing: 2748 gives "0ABC", and 74565 gives the five
// digits "12345".
QString SysReqText(const QString& value)
{
    return QStringLiteral("%1").arg(numtext::toInt64(value), 4, 16, QLatin1Char('0')).toUpper();
}

// The order is part of the contract: AOutRows binds the list with Offset(1), so the entry at
// position 0 stands for code 1 and the one at position 3 for code 4. An entry put in the middle
// would shift the codes of those after it.
const QStringList& AOutFunctionItems()
{
    static const QStringList items = {QStringLiteral("1 - Управление по сети, задание тока в мА"),
                                      QStringLiteral("2 - Управление по сети, задание в % диапазона"),
                                      QStringLiteral("3 - Прямая трансляция"),
                                      QStringLiteral("4 - Обратная трансляция")};
    return items;
}

// An empty function equals no number, so an unknown function falls through to the caption without
// a unit, as the translating functions 3 and 4 do.
QStringList HostValueCaption(std::optional<qint64> function)
{
    if (function == 1)
        return {QStringLiteral("Значение выхода по сети, мА:")};
    if (function == 2)
        return {QStringLiteral("Значение выхода по сети, %:")};
    return {QStringLiteral("Значение выхода по сети:")};
}

// The codes jump from 6 to 10, so a position cannot be turned into a code by an offset: the
// seventh entry is code 10. DOutRows converts with TprNetMeter's two functions, and the order here
// must agree with them.
const QStringList& DOutFunctionItems()
{
    static const QStringList items = {QStringLiteral("1 - Управление по сети без автовозврата"),
                                      QStringLiteral("2 - Управление по сети с автовозвратом в состояние ВЫКЛ"),
                                      QStringLiteral("3 - Управление по сети с автовозвратом в состояние ВКЛ"),
                                      QStringLiteral("4 - Непрерывный ШИМ"),
                                      QStringLiteral("5 - Однократный ШИМ"),
                                      QStringLiteral("6 - Аварийная сигнализация"),
                                      QStringLiteral("10 - Компаратор: Прямая - независимые пороги"),
                                      QStringLiteral("11 - Компаратор: Обратная - независимые пороги"),
                                      QStringLiteral("12 - Компаратор: В интервал - независимые границы"),
                                      QStringLiteral("13 - Компаратор: Вне интервала - независимые границы")};
    return items;
}

// The same register value means different times: 250 is 2.50 s under function 2 but 25.0 s under
// function 10. The groups of codes must stay the same as in DelayCaption, or the caption would
// name a delay of another kind than the one scaled.
std::optional<Step> DelayStep(qint64 function)
{
    if (function == 2 || function == 3 || function == 6)
        return Step{0.01f, 2, DecimalRange(0, 10000)};
    if (function >= 10 && function <= 13)
        return Step{0.1f, 1, DecimalRange(0, 100000)};
    // Functions 1, 4 and 5, and codes not in the list, have no delay to scale.
    return std::nullopt;
}

// Comparing an empty optional with a number is simply false, but the range test below dereferences
// it and so needs its own check first.
QStringList DelayCaption(std::optional<qint64> function)
{
    if (function == 2 || function == 3 || function == 6)
        return {QStringLiteral("Задержка автовозврата, с")};
    if (function && *function >= 10 && *function <= 13)
        return {QStringLiteral("Задержка срабатывания, с")};
    return {QStringLiteral("Задержка")};
}

// A unit's position is its code in ENERGYUNITSACTIVE, and EnergyCaption indexes the list by it, so
// the order must not change.
const QStringList& ActiveEnergyUnits()
{
    static const QStringList units = {QStringLiteral("Дж"), QStringLiteral("кДж"), QStringLiteral("МДж"),
                                      QStringLiteral("кВт*ч")};
    return units;
}

const QStringList& ReactiveEnergyUnits()
{
    static const QStringList units = {QStringLiteral("вар*с"), QStringLiteral("квар*с"), QStringLiteral("Мвар*с"),
                                      QStringLiteral("квар*ч")};
    return units;
}

// The texts and units are captured by value because the returned function is called long after the
// arguments may be gone. The code is checked against the list before it is narrowed to int: with
// four units, code 1 gives the stem, the second unit and a colon, while 4, -1 or no code gives the
// plain caption exactly as passed.
CaptionsBinding::Texts EnergyCaption(const QString& plain, const QString& stem, const QStringList& units)
{
    return [plain, stem, units](std::optional<qint64> code) {
        if (code && *code >= 0 && *code < units.size())
            return QStringList{stem + units[int(*code)] + u':'};
        return QStringList{plain};
    };
}

// All boxes hang on one read of the mask, each bound to its own bit and carrying that bit as its
// Tag. The columns opened here are closed before returning, so rows declared afterwards are not
// laid out among the boxes.
ReadBuilder Situations(TabSheet& tab, const char* mask, const QString& heading, std::span<const Situation> boxes)
{
    // Bare boxes to the right of their texts, which wrap in a narrow window.
    tab.columns(heading, {QString()});
    ReadBuilder read = tab.read(QString::fromLatin1(mask));
    for (const Situation& s : boxes) {
        read.functionBit(s.name, QString::fromUtf8(s.text), s.bit).tag(s.bit);
    }
    tab.endColumns();
    return read;
}

// Rows appear in the order they are laid out, not the order they are read: the averaging box
// stands above the network value, yet its register is read after it. A BareRow therefore reserves
// the place, and the box is put there later.
void AOutRows(TabSheet& tab, const OutputTab& out, std::uint32_t takeOver, std::span<const Situation> mask)
{
    tab.compact();
    tab.scrolls();
    // Built once and used twice, so that the label is named and later found by the same text.
    const QByteArray host = out.name("lbAOutHost");
    // Kept in a variable because the captions can be tied to the function only after the label
    // they change has been named, further down.
    ChoiceDecl function =
        tab.read(out.key("AOUTFUNC"))
            .choice(out.name("cbAOutFunc"), QStringLiteral("Функция выхода:"), AOutFunctionItems(), Offset(1))
            .narrow(out.listWidth);
    tab.read(out.key("AOUTSOURCE"))
        .choice(out.name("cbAOutSource"), QStringLiteral("Источник сигнала:"), out.sources)
        .narrow(out.listWidth);
    tab.read(out.key("AOUTLOW"))
        .input(out.name("edAOutLow"), QStringLiteral("Нижняя граница преобразования:"), DecimalRange(-1e9, 1e9),
               Fixed(3));
    tab.read(out.key("AOUTHIGH"))
        .input(out.name("edAOutHigh"), QStringLiteral("Верхняя граница преобразования:"), DecimalRange(-1e9, 1e9),
               Fixed(3));
    // The output's parameters are read after the value set over the network.
    const Row averaged = BareRow(tab, QStringLiteral("Для функций трансляции использовать источники с усреднением:"));
    // One range has to serve both units, milliamperes and percent, since only the caption changes
    // with the function.
    tab.read(out.key("HOSTAOUTVALUE"))
        .input(out.name("edAOutHost"), QStringLiteral("Значение выхода по сети:"), DecimalRange(-2.5, 110), Fixed(3))
        .labelName(host.constData());
    function.captionsFollow({QString::fromLatin1(host)}, HostValueCaption)
        .captionsOnFailure(CaptionsAfterFailure::kept());
    const Row netAlarm = BareRow(tab, QStringLiteral("При срабатывании сетевого сторожевого таймера вместо текущего "
                                                     "значения установить аварийное значение токового выхода "));
    // DEVICEFUNC is named without out.key because it belongs to the whole meter: on a meter with
    // two current outputs both tabs show this same bit, each in a box with its own name.
    FunctionBitDecl alarm =
        tab.read(QStringLiteral("DEVICEFUNC")).functionBit(out.name("chbANetAlarm"), netAlarm.at(), kNetAlarmBit);
    if (out.tagged)
        alarm.tag(kNetAlarmBit);
    // Of the boxes on this tab only this one is followed by the take-over.
    alarm.followedBy(TakeOver(takeOver));
    // A single read of OUTPARAMS feeds both the averaging box and the alarm level list.
    ReadBuilder params = tab.read(out.key("OUTPARAMS"));
    FunctionBitDecl average = params.functionBit(out.name("chbAverageSource"), averaged.at(), kAveragedBit);
    if (out.tagged)
        average.tag(kAveragedBit);
    // A field one bit wide, so the list's two positions are the bit's values 0 and 1. Its Tag is
    // set whatever out.tagged says.
    params
        .bitField(out.name("cbAHiAlarm"), QStringLiteral("Состояние выхода при срабатывании аварийной сигнализации:"),
                  {QStringLiteral("Низкий"), QStringLiteral("Высокий")}, BitField{kAOutHighBit, 1, 0})
        .tag(kAOutHighBit);
    // The temporary name lives until the end of this statement, and Situations copies the mask's
    // key into a QString, so the pointer does not outlast it.
    Situations(tab, out.name("AOUTALARMMASK").constData(),
               QStringLiteral("Не переводить выход в аварийное состояние в следующих ситуациях:"), mask);
}

// The row returned is already in its place in the middle of the tab but still empty; the caller
// must put the switching box into it and then add the mask's boxes, which come below everything
// laid out here.
Row DOutRows(TabSheet& tab, TDevicePage& page, const OutputTab& out)
{
    tab.compact();
    tab.scrolls();
    const QByteArray delay = out.name("lbDOutDelay");
    ChoiceDecl function = tab.read(out.key("DOUTFUNC"))
                              .choice(out.name("cbDOutFunc"), QStringLiteral("Функция выхода:"), DOutFunctionItems(),
                                      CodeTable(TprNetMeter::CodeToIndex, TprNetMeter::IndexToCode))
                              .narrow(out.listWidth);
    tab.read(out.key("DOUTSOURCE"))
        .choice(out.name("cbDOutSource"), QStringLiteral("Источник сигнала:"), out.sources)
        .narrow(out.listWidth);
    tab.read(out.key("DOUTSS"))
        .input(out.name("edDOutSS"), QStringLiteral("Уставка S:"), DecimalRange(-1e9, 1e9), Fixed(3));
    tab.read(out.key("DOUTS"))
        .input(out.name("edDOutS"), QStringLiteral("Уставка s:"), DecimalRange(-1e9, 1e9), Fixed(3));
    tab.read(out.key("DOUTHYST"))
        .input(out.name("edDOutHyst"), QStringLiteral("Гистерезис:"), DecimalRange(0, 10000), Fixed(3));
    // The delay is read before the period, the parameters' register before
    // the fill factor.
    const Row delayed = BareRow(tab, QStringLiteral("Использовать отложенную сигнализацию для функций компаратора:"));
    // The three rows are shown as period, fill factor, delay, but filled as delay, period, fill
    // factor.
    const Rows pwm = tab.rows();
    const Row period = pwm.row("Период ШИМ, с:");
    const Row fill = pwm.row("Коэфф. заполнения ШИМ, %:");
    const Row delayRow = pwm.row("Задержка:");
    Row host = BareRow(tab, QStringLiteral("Включить выход (доступно для функций 1-3):"));
    const Row alarm = tab.rows().row("Состояние выхода при срабатывании аварийной сигнализации:");
    // The register's number means nothing without the function, so the step is looked up through
    // DelayStep from DOUTFUNC, which is declared above.
    tab.read(out.key("DOUTDELAY"))
        .stepped(out.name("edDOutDelay"), delayRow.at(), StepFollows(page, out.key("DOUTFUNC"), DelayStep))
        .labelName(delay.constData());
    function.captionsFollow({QString::fromLatin1(delay)}, DelayCaption).captionsOnFailure(CaptionsAfterFailure::kept());
    // Unlike the delay, the period is in hundredths of a second whatever the function: 150 is 1.50
    // s.
    tab.read(out.key("DOUTPWM")).stepped(out.name("edDOutPWM"), period.at(), Step{0.01f, 2, DecimalRange(0, 10000)});
    ReadBuilder params = tab.read(out.key("OUTPARAMS"));
    FunctionBitDecl delayedAlarm = params.functionBit(out.name("chbDelayedAlarm"), delayed.at(), kDelayedBit);
    if (out.tagged)
        delayedAlarm.tag(kDelayedBit);
    params
        .bitField(out.name("cbDHiAlarm"), alarm.at(), {QStringLiteral("Выкл"), QStringLiteral("Вкл")},
                  BitField{kDOutOnBit, 1, 0})
        .tag(kDOutOnBit);
    tab.read(out.key("HOSTDOUTPWM")).input(out.name("edDOutPWMHost"), fill.at(), DecimalRange(0, 100), Fixed(1));
    return host;
}

// Returns the action to run after a setting, with the enable value copied into it. The order
// matters: the enable value goes first, and the command follows only after the pause. Values are
// written as decimal text, so kPhaseTakeOver is sent as "64".
FollowUp TakeOver(std::uint32_t enable)
{
    return [enable](TDevicePage& page) {
        page.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(enable));
        platform::sleepMs(kTakeOverPauseMs);
        page.Write(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(kTakeOverCommand));
    };
}

// The cast is not checked at run time, so the lamp passed in must have been declared with a
// TLightCheck as its control.
void Colour(const IndicatorDecl& lamp, const QColor& colour)
{
    static_cast<TLightCheck*>(lamp.control())->SetOnColor(colour);
}

void InterfaceRows(TabSheet& tab)
{
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).maxLength(3);
    // The rates' codes start at 6: 9600 is code 6 and 115200, the fifth entry, is code 10.
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"),
                {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                 QStringLiteral("115200")},
                Offset(6));
    // No offset here: the position in the list is the code itself, 0 to 3.
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"),
                {QStringLiteral("8-N-1"), QStringLiteral("Четность (8-E-1)"), QStringLiteral("Нет (8-N-2)"),
                 QStringLiteral("Нечетность (8-O-1)")});
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
}

// Takes the rows in their visible order first and then declares the reads in the order the meter
// is to be asked. The situations, the column sizes and the extra diagnosis differ between pages
// and come from the caller.
void CommonRows(TabSheet& tab, std::span<const Situation> indication, int cellWidth, int cellSpacing,
                const std::function<void(ReadBuilder&)>& diagnosis)
{
    tab.compact();
    tab.scrolls();
    // The meter is asked its clock, name and version before the days it has
    // been on, and its software code last of all.
    // The time of day starts in a row of its own, and moves into the days' row.
    const Rows top = tab.rows();
    const Row days = top.row("Время во включенном состоянии:");
    const Row clockRow = top.row(QString());
    const Row name = top.row("Имя прибора:");
    const Row version = top.row("Версия ПО:");
    const Row hours = top.row("Наработка, сутки:");
    const QStringList clock = {QStringLiteral("SECS"), QStringLiteral("MINS"), QStringLiteral("HOURS")};
    // Three registers make up one field: they are read in the listed order, stopping at the first
    // that fails, and an edit is written back through the same list of keys. The control is kept
    // for the move into the days' row below.
    QWidget* time = tab.read(clock, TimeOfDayText, KeyReads::UntilFirstFailure)
                        .input("edTime", clockRow.at(), RangeSource{})
                        .writes(WritesTimeOfDay(clock))
                        .control();
    // Its row has no caption of its own: a screen reader hears which part
    // of the time it holds.
    time->setAccessibleName(kTimeOfDayName);
    tab.read(QStringLiteral("SERIALNUM")).text("edName", name.at()).maxLength(22);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", version.at());
    tab.read(QStringLiteral("OPERATINGTIME")).display("edOperationTime", hours.at()).focus(Focus::Kept);
    // The days, then the time of day, in one row.
    tab.read(QStringLiteral("DAYS"))
        .input("edDays", days.at(), IntRange(0, 65535))
        .maxLength(5)
        .unit(QStringLiteral("суток,"));
    // Finds the days' field by its name, so it must come after that field is declared.
    tab.layout().placeAfter(QStringLiteral("edDays"), time);
    // Tenths of a second: the limit of 6553.5 s is 65535 in the register, the most that 16 bits
    // hold.
    tab.read(QStringLiteral("NETTIMEOUT"))
        .stepped("edWD", QStringLiteral("Таймаут сетевого сторожевого таймера, с:"),
                 Step{0.1f, 1, DecimalRange(0, 6553.5)})
        // Room for the largest time-out with its tenths.
        .maxLength(6);
    const StatusReset statuses[] = {
        {"NETWDTSTATUS", "lcWDStatus", "bbWDStatusReset", "Статус сетевого сторожевого таймера:"},
        {"RESTARTSTATUS", "lcRestartStatus", "bbRestartStatusReset", "Статус рестарта:"},
    };
    AddStatusResets(tab, statuses, kLampHelp);
    ReadBuilder diag = tab.read(QStringLiteral("DEVICEDIAG"));
    // Calling an empty std::function throws, and the parameter is empty by default. What the
    // caller adds comes before the status text and shares its read of DEVICEDIAG.
    if (diagnosis)
        diagnosis(diag);
    diag.display("edSelfDiag", QStringLiteral("Статус самодиагностики:"), SelfDiagnosis({kErrorBits, kErrorBits}));
    // Both rows are laid out before the mask's boxes so that they stay above them, although the
    // verification code is read after the mask.
    const Rows bottom = tab.rows();
    const Row sysReq = bottom.row("Код верификации ПО:");
    const Row startDelay = bottom.row("Задержка при включении, с:");
    // Zero is refused; 255 is the most an unsigned byte holds.
    tab.read(QStringLiteral("STARTDELAY")).input("edStartDelay", startDelay.at(), IntRange(1, 255)).maxLength(5);
    Situations(tab, "INDALARMMASK", QStringLiteral("Не включать индикацию аварий в следующих ситуациях:"), indication);
    tab.read(QStringLiteral("SYSREQ")).display("edSysReq", sysReq.at(), SysReqText).focus(Focus::Kept);
    tab.narrowColumns(cellWidth, cellSpacing);
}

} // namespace netmeters
