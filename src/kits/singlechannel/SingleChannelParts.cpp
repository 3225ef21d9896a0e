/*
 * Declares the rows of a single-channel regulator's tabs, from measured values to the settings of
 * inputs, outputs, timers, comparators and the regulator. Small helpers tie one register to one
 * control with its limits, format and help number, and the larger functions call them in the order
 * the rows are to stand. Some controls are placed beside an earlier one by its name: the virtual
 * inputs beside their lamps, the reset buttons beside the logger values. The earlier control must
 * therefore be declared first, under the same name. The restart and reset buttons write their
 * registers straight from their click handlers.
 */
#include "kits/singlechannel/SingleChannelParts.h"

#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

using namespace page;

namespace singlechannel {

namespace {

// The function list in DiscreteOutputRows names the outputs of four comparators as well, so a
// change of this number has to be carried over there.
constexpr int kComparators = 4;
// Written to the virtual inputs, it restarts the instrument; the virtual
// inputs themselves are cleared with it.
constexpr int kRestartCommand = 16384;

// A logger extreme is reset by writing the opposite end of the range into
// it, in the locale's form, which the register converts.
void ResetLogger(TDevicePage& p, const char* key, double value)
{
    // One decimal is kept, so -999.0 goes out as "-999,0" where the locale has a decimal comma.
    p.Write(QString::fromLatin1(key), numtext::fixed(value, 1));
}

// The controls of one comparator or discrete output: each reads and writes
// its unit's own register and carries the unit's number as its Tag.
void UnitChoice(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label,
                const QStringList& items, int help)
{
    // Offset(0) ties the register value to the item's position without a shift, so the order of
    // items is part of the protocol: moving one changes what is written for it.
    tab.read(u.key(prefix)).choice(u.name(stem), label, items, Offset(0)).tag(u.number()).help(help);
}

void UnitDecimal(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label, int help)
{
    // Each unit entry shares the general decimal limits and shows three decimals; only the
    // register, name, label and help differ between calls.
    tab.read(u.key(prefix))
        .input(u.name(stem), label, DecimalRange(kDecimalLow, kDecimalHigh), Fixed(3))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .tag(u.number())
        .help(help);
}

void UnitDelay(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label)
{
    // The help number is fixed because the on delay and the off delay, the two users of this
    // helper, share one topic.
    tab.read(u.key(prefix))
        .input(u.name(stem), label, IntRange(0, 9999))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .tag(u.number())
        .help(244);
}

QStringList comparatorFunctions()
{
    // The printed numbers start at 1 but the register values at 0, so "10:" is written as 9. The
    // list runs in four groups of four: direct, inverse, inside the interval, outside it. Within a
    // group the thresholds are independent, then centre and width, then centred on the active
    // setpoint, then on the current one. Item 11 is thus the third of the third group, 2 * 4 + 2 =
    // 10. New texts must keep these positions.
    return {QStringLiteral("1: Прямая с независимым заданием порогов"),
            QStringLiteral("2: Прямая с заданием центра и ширины гистерезиса"),
            QStringLiteral("3: Прямая с заданием центра от активной уставки и ширины гист."),
            QStringLiteral("4: Прямая с заданием центра от текущей уставки и ширины гист."),
            QStringLiteral("5: Обратная с независимым заданием порогов"),
            QStringLiteral("6: Обратная с заданием центра и ширины гистерезиса"),
            QStringLiteral("7: Обратная с заданием центра от активной уставки и ширины гист."),
            QStringLiteral("8: Обратная с заданием центра от текущей уставки и ширины гист."),
            QStringLiteral("9: В интервал с независимым заданием границ"),
            QStringLiteral("10: В интервал с заданием центра и ширины гистерезиса"),
            QStringLiteral("11: В интервал с центром от акт. уставки и интервала, гист. фикс."),
            QStringLiteral("12: В интервал с центром от тек. уставки и интервала, гист. фикс."),
            QStringLiteral("13: Вне интервала с независимым заданием границ"),
            QStringLiteral("14: Вне интервала с заданием центра и ширины гистерезиса"),
            QStringLiteral("15: Вне интервала с центром от акт. уставки и интервала, гист. фикс."),
            QStringLiteral("16: Вне интервала с центром от тек. уставки и интервала, гист. фикс.")};
}

} // namespace

DisplayDecl Display(TabSheet& tab, const char* key, const char* name, const QString& label, Format format, int help)
{
    // The declaration is returned so that a caller can add to it, as CurrentOutputValues adds a
    // guard and LoggerRows a focus rule.
    return tab.read(QString::fromLatin1(key)).display(name, label, std::move(format)).help(help);
}

ChoiceDecl Choice(TabSheet& tab, const char* key, const char* name, const QString& label, const QStringList& items,
                  int help)
{
    // As in UnitChoice, the item's position is the register value, so the texts must stand in the
    // order of the instrument's codes.
    return tab.read(QString::fromLatin1(key)).choice(name, label, items, Offset(0)).help(help);
}

EntryDecl Decimal(TabSheet& tab, const char* key, const char* name, const QString& label, int help, double low,
                  double high, int decimals)
{
    // Callers that name no limits or decimals get the defaults of the declaration. The limits
    // apply to what the user types, the decimals to how a read value is shown.
    return tab.read(QString::fromLatin1(key))
        .input(name, label, DecimalRange(low, high), Fixed(decimals))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .help(help);
}

EntryDecl Integer(TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high, Sent sent,
                  int help)
{
    // The entry is kept in a variable because its way of writing depends on sent, and the chain
    // cannot hold a condition.
    EntryDecl entry = tab.read(QString::fromLatin1(key))
                          .input(name, label, IntRange(low, high))
                          .maxLength(kEntryLength)
                          .focus(Focus::Frozen)
                          .help(help);
    // Sent::AsInteger replaces the entry's writer; with Sent::AsTyped the one that input set up
    // stays in force.
    if (sent == Sent::AsInteger)
        entry.writes(write::AsInteger{});
    return entry;
}

void InterfaceRows(TabSheet& tab, const QString& restartTip)
{
    // The hint tells the user that a typed value takes effect with Enter, which matters on this
    // tab for the network address.
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    // The register gets the position and not the speed: 9600 is written as 1 and 115200 as 5.
    Choice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"),
           {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
            QStringLiteral("57600"), QStringLiteral("115200")},
           14);
    Choice(tab, "DEVICEPARITY", "cbParity", QStringLiteral("Формат передачи:"),
           {QStringLiteral("8-N-2"), QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-O-1")}, 211);
    // The command is bit 14 alone (1 << 14 = 16384), while the boxes of DiscreteInputRows use bits
    // 0 to 3. All four of those flags are therefore zero in the value written here.
    tab.buttonRow("bbResetDevice", QStringLiteral("Перезапустить устройство:"), QStringLiteral("Перезапуск"),
                  restartTip,
                  [](TDevicePage& p) { p.Write(QStringLiteral("VIRTUALINPUTS"), QString::number(kRestartCommand)); })
        .help(224)
        .leavesFocus();
}

void AnalogValues(TabSheet& tab)
{
    // These four displays carry no guard, so they are declared alike whatever kind of signal the
    // input is set to.
    Display(tab, "INPUTVALUE", "edInputValue", QStringLiteral("Измеренное значение:"), Fixed(3), 212);
    Display(tab, "INPUTMV", "edInputmV", QStringLiteral("Напряжение, мВ:"), Fixed(3), 213);
    Display(tab, "INPUTOHM", "edInputOhm", QStringLiteral("Сопротивление, Ом:"), Fixed(3), 214);
    Display(tab, "INPUTMA", "edInputmA", QStringLiteral("Входной ток, мА:"), Fixed(3), 215);
}

void DiscreteInputRows(TabSheet& tab, const DiscreteInputs& inputs)
{
    // The texts, lamps and boxes are matched by index, and the index is also the bit number in
    // DINPUTS and in VIRTUALINPUTS. The three lists must keep the same order and four entries
    // each.
    const QStringList texts = {QStringLiteral("СТАРТ/СТОП"), QStringLiteral("ПАУЗА"), QStringLiteral("ТАЙМЕР"),
                               QStringLiteral("ПРЕДУСТАВКА")};
    const char* const lamps[] = {"lcStartStop", "lcPause", "lcTimer", "lcPreset"};
    const char* const boxes[] = {"chbVirtualStart", "chbVirtualPause", "chbVirtualTimer", "chbVirtualPreset"};
    tab.heading(QStringLiteral("Дискретные входы:"), QStringLiteral("Виртуальные входы:"));
    // One declared read feeds all four lamps, each of which looks at its own bit.
    ReadBuilder lampRead = tab.read(QStringLiteral("DINPUTS"));
    // With helpedFirst at 2, bits 0 and 1 get topic 216 and bits 2 and 3 get 217. Which state
    // lights a lamp is left to the caller through lit.
    for (int bit = 0; bit < 4; ++bit)
        lampRead.indicator(lamps[bit], texts[bit], inputs.lit(bit)).help(bit < inputs.helpedFirst ? 216 : 217);
    Display(tab, "CJCT", "edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1), 221)
        .focus(Focus::Frozen);
    // Each virtual input stands in the row of its discrete input, which
    // names it; a click flips its bit in the last read.
    ReadBuilder virtuals = tab.read(QStringLiteral("VIRTUALINPUTS"));
    for (int bit = 0; bit < 4; ++bit) {
        // The box finds its row by the lamp's name, so this loop has to come after the one that
        // makes the lamps. Its own caption is empty because the lamp's text already labels the
        // row.
        FunctionBitDecl box = virtuals.functionBit(boxes[bit], QString(), bit).beside(lamps[bit]);
        // Where the caller asks for tags, the box carries its bit number, counted from 0, unlike
        // the unit tags, which hold the unit's number.
        if (inputs.boxesTagged)
            box.focus(Focus::Ignored).tag(bit);
        box.help(243).toolTip(texts[bit]);
        // Without a caption the box would have no name for a screen reader, so it is given one
        // here; the tool tip does the same for the mouse.
        box.control()->setAccessibleName(QStringLiteral("Виртуальный вход ") + texts[bit]);
    }
}

void RegulatorValues(TabSheet& tab)
{
    // The time left comes from two registers: this one is shown as the text the instrument gives,
    // the next as a number of seconds without decimals.
    Display(tab, "ACTIVETIMER", "edActiveTimer", QStringLiteral("Время осталось активн. таймера:"), AsText(), 221);
    Display(tab, "ACTIVETIMERS", "edActiveTimerS", QStringLiteral("Время осталось акт. таймера, с:"), Fixed(0), 221);
    Display(tab, "CURRENTSP", "edCurrentSP", QStringLiteral("Текущая уставка:"), Fixed(3), 221);
    Display(tab, "ACTIVESP", "edActiveSP", QStringLiteral("Активная уставка:"), Fixed(3), 221);
    Display(tab, "CURRENTDEVIATION", "edCurrentDeviation", QStringLiteral("Текущее отклонение:"), Fixed(3), 221);
}

void CurrentOutputValues(TabSheet& tab)
{
    // The output's values mean nothing while it is switched off, so they are not read then.
    const Guard function = tab.read(QStringLiteral("IOUTFUNC")).guard(Unless([](const QString& value) {
        // A value of 0 yields rsOutputOff, which stands for the reading; another number yields no
        // text, and the guarded reads go ahead.
        return numtext::toInt64(value) == 0 ? std::optional<QString>(rsOutputOff) : std::nullopt;
    }));
    // Both displays hang on the one guard, which has to be declared before them so that its
    // register is known when they are reached.
    Display(tab, "IOUT", "edOutputmA", QStringLiteral("Выходной ток, мА:"), Fixed(3), 218).guardedBy(function);
    Display(tab, "IOUTNORM", "edOutputPerc", QStringLiteral("Выходной ток, %:"), Fixed(3), 218).guardedBy(function);
}

void InputScaleRows(TabSheet& tab)
{
    // The start and the end of the scale are separate registers, each written by its own entry, so
    // changing both takes two writes.
    Decimal(tab, "SCALEBEGIN", "edScaleLow", QStringLiteral("Масштабирование - начало шкалы:"), 229);
    Decimal(tab, "SCALEEND", "edScaleHigh", QStringLiteral("Масштабирование - конец шкалы:"), 230);
    // The position is written, not the time: "0,5" is sent as 3, and 0 switches the filter off.
    Choice(tab, "FILTER", "cbFilter", QStringLiteral("Постоянная времени фильтра, с:"),
           {QStringLiteral("0 - Фильтр отключен"), QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("0,5"),
            QStringLiteral("1,0"), QStringLiteral("2,0"), QStringLiteral("5,0"), QStringLiteral("10,0"),
            QStringLiteral("20,0"), QStringLiteral("50,0")},
           227);
    Decimal(tab, "CORRECTIONVALUE", "edCorrectionValue", QStringLiteral("Корректирующее слагаемое:"), 231);
    // The last two numbers are the register values for a checked and a cleared box.
    tab.read(QStringLiteral("SQRTENABLE"))
        .switchBox("chbSquare", QStringLiteral("Извлечение квадратного корня"), 1, 0)
        .help(232);
}

void ActiveStates(TabSheet& tab)
{
    // Logical 0 stands first, so the position written equals the active level itself. The four
    // choices share this list and differ in register and help.
    const QStringList states = {QStringLiteral("Логический 0"), QStringLiteral("Логическая 1")};
    Choice(tab, "DINPUTSTARTACTIVESTATE", "cbActiveStartStopState",
           QStringLiteral("Активное состояние входа СТАРТ/СТОП:"), states, 233);
    Choice(tab, "DINPUTPAUSEACTIVESTATE", "cbActivePauseState", QStringLiteral("Активное состояние входа ПАУЗА:"),
           states, 234);
    Choice(tab, "DINPUTTIMERACTIVESTATE", "cbActiveTimerState", QStringLiteral("Активное состояние входа ТАЙМЕР:"),
           states, 233);
    Choice(tab, "DINPUTPRESETACTIVESTATE", "cbActivePredustState",
           QStringLiteral("Активное состояние входа ПРЕДУСТАВКА:"), states, 234);
}

void OutputType(TabSheet& tab)
{
    // The ranges are written as 0, 1 and 2 from the top, so 0 ... 5 mA is 2.
    Choice(tab, "IOUTTYPE", "cbIOutType", QStringLiteral("Диапазон:"),
           {QStringLiteral("4 ... 20 мA"), QStringLiteral("0 ... 20 мA"), QStringLiteral("0 ... 5 мA")}, 247);
}

void OutputAlarmState(TabSheet& tab)
{
    // The list is the same for each output range; that the last item, written as 4, applies to 4
    // ... 20 mA is told to the user by its text alone.
    Choice(tab, "IOUTERRSTATE", "cbIOutErrState", QStringLiteral("Аварийное состояние:"),
           {QStringLiteral("Текущее значение"), QStringLiteral("Верхняя границе диапазона"),
            QStringLiteral("Нижняя граница диапазона"), QStringLiteral("Верхняя границе диапазона + 10 %"),
            QStringLiteral("Нижняя граница диапазона - 10 % (только для 4 ... 20 мА)")},
           250);
}

void DiscreteOutputRows(TabSheet& tab, int outputs)
{
    // clang-format off
    const QStringList functions = {
        QStringLiteral("Выход регулятора"),          QStringLiteral("Выход компаратора 1"),
        QStringLiteral("Выход компаратора 2"),       QStringLiteral("Выход компаратора 3"),
        QStringLiteral("Выход компаратора 4"),       QStringLiteral("Выход таймера пуска"),
        QStringLiteral("Выход таймера выдержки"),    QStringLiteral("Выход таймера готовности"),
        QStringLiteral("Функциональная сигнализация"), QStringLiteral("Управление по интерфейсу RS-485")};
    // clang-format on
    for (const Unit& u : repeat(outputs)) {
        tab.heading(u.text(QStringLiteral("Дискретный выход %1")));
        // The regulator's output is 0 and comparator n stands at position n, so comparator 3 is
        // written as 3. The timers follow at 5 to 7, signalling at 8 and control over RS-485 at 9.
        UnitChoice(tab, u, "DOUTFUNC", "cbDOutFunc", QStringLiteral("Назначение дискретного выхода:"), functions, 251);
        UnitChoice(tab, u, "DOUTINV", "cbDoutInverse", QStringLiteral("Инверсия выходного сигнала:"),
                   {QStringLiteral("Без инверсии"), QStringLiteral("С инверсией")}, 233);
        // Not reacting to an alarm is 0, so on is 1 and off is 2; off is not the zero of this
        // register.
        UnitChoice(tab, u, "DOUTERRSTATE", "cbDOutErrState", QStringLiteral("Аварийное состояние:"),
                   {QStringLiteral("Не реагировать"), QStringLiteral("Включен"), QStringLiteral("Отключен")}, 252);
    }
}

void AlarmTimers(TabSheet& tab)
{
    // The error timer accepts 0 and is written as an integer, whereas the blocking time below
    // starts at 1 and is sent as typed.
    Integer(tab, "INPUTERRTIME", "edInputErrTimer", QStringLiteral("Таймер ошибки входа, c:"), 0, 100, Sent::AsInteger,
            235);
    Integer(tab, "STARTBLOCKTIME", "edStartBlockTime", QStringLiteral("Время блокировки при включении, c:"), 1, 100,
            Sent::AsTyped, 258);
}

void LoopDiagnosisRows(TabSheet& tab)
{
    // Off is the last item and is written as 2, while 0 means that the time and the zone below are
    // set by hand.
    Choice(tab, "LOOPDIAGMODE", "cbLoopDiagMode", QStringLiteral("Контроль обрыва контура регулирования:"),
           {QStringLiteral("Задать вручную"), QStringLiteral("Выбрать автоматически"), QStringLiteral("Отключен")},
           234);
    Integer(tab, "LOOPDIAGTIME", "edLoopDiagTime", QStringLiteral("Время диагностики обрыва, c:"), 0, 9999,
            Sent::AsTyped, 258);
    // The lower bound is exact in single precision, the upper one is not.
    Decimal(tab, "LOOPDIAGRANGE", "edLoopDiagRange", QStringLiteral("Ширина зоны диагностики обрыва:"), 258, 0,
            kDecimalHigh);
}

void LoggerRows(TabSheet& tab)
{
    // LoggerResets looks for this row and the next by the names edLoggerMax and edLoggerMin, so a
    // new name has to be given in both functions.
    Display(tab, "LOGGERMAX", "edLoggerMax", QStringLiteral("Максимальное значение логгера:"), Fixed(3), 222)
        .focus(Focus::Frozen);
    Display(tab, "LOGGERMIN", "edLoggerMin", QStringLiteral("Минимальное значение логгера:"), Fixed(3), 223)
        .focus(Focus::Frozen);
    Display(tab, "DAYSONLINE", "edDaysOnline", QStringLiteral("Счетчик наработанного времени, часы:"), AsText(), 257)
        .focus(Focus::Frozen);
}

void LoggerResets(TabSheet& tab)
{
    // LoggerRows must have run on this tab before, since the button is placed beside its control.
    // The maximum gets the low end, -999.0, so a later measurement of 25.0 lies above it and can
    // become the new maximum.
    tab.buttonBeside("edLoggerMax", "bbLoggerMaxReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс максимального значения"),
                     [](TDevicePage& p) { ResetLogger(p, "LOGGERMAX", -999.0); })
        .help(224)
        .leavesFocus();
    // The minimum is reset the other way round: from 9999.0 a later, lower measurement can take
    // its place.
    tab.buttonBeside("edLoggerMin", "bbLoggerMinReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс минимального значения"),
                     [](TDevicePage& p) { ResetLogger(p, "LOGGERMIN", 9999.0); })
        .help(225)
        .leavesFocus();
}

void RegulatorRows(TabSheet& tab, const QStringList& workModes)
{
    // The whole-number rows of this function are all sent as integers; fixing that here keeps them
    // from drifting apart. TimerRows sends its numbers as typed instead.
    const auto integer = [&tab](const char* key, const char* name, const QString& label, int low, int high, int help) {
        Integer(tab, key, name, label, low, high, Sent::AsInteger, help);
    };
    // The PID regulator is 0 and the two-position one is 1. The rows below are declared for both
    // kinds and do not depend on this choice.
    Choice(tab, "REGULATIONMODE", "cbRegulationMode", QStringLiteral("Тип регулятора:"),
           {QStringLiteral("ПИД-регулятор"), QStringLiteral("Двухпозиционный регулятор")}, 238);
    Decimal(tab, "SETPOINT", "edSetPoint", QStringLiteral("Уставка регулятора:"), 246);
    Decimal(tab, "RAMP", "edRamp", QStringLiteral("Скорость перехода на уставку:"), 237);
    Decimal(tab, "PBAND", "edPBand", QStringLiteral("Зона пропорциональности:"), 245);
    integer("INTCOEFF", "edIntCoeff", QStringLiteral("Время интегрирования, с:"), 0, 9999, 245);
    integer("DIFFCOEFF", "edDiffCoeff", QStringLiteral("Время дифференцирования, с:"), 0, 9999, 245);
    // Heating is written as 0 and cooling as 1.
    Choice(tab, "PIDREVERSE", "cbPidReverse", QStringLiteral("Наклон характеристики регулятора:"),
           {QStringLiteral("Нагрев"), QStringLiteral("Охлаждение")}, 238);
    Decimal(tab, "PRESETPOINT", "edPreSetPoint", QStringLiteral("Предуставка:"), 241);
    Decimal(tab, "PRERAMP", "edPreRamp", QStringLiteral("Скорость перехода на предуставку:"), 236);
    Decimal(tab, "HISTERESIS", "edHisteresis", QStringLiteral("Гистерезис:"), 240);
    integer("PWMPERIOD", "edPwmPeriod", QStringLiteral("Период ШИМ:"), 0, 9999, 239);
    integer("POWERRAMP", "edPowerRamp", QStringLiteral("Время уменьшения сигнала управления:"), 0, 9999, 240);
    // The three levels, maximum, minimum and alarm, share the range 0 to 100, and each entry is
    // held to it separately.
    integer("POWERMAX", "edPowerMax", QStringLiteral("Максимальный уровень cигнала управления:"), 0, 100, 241);
    integer("POWERMIN", "edPowerMin", QStringLiteral("Минимальный уровень сигнала управления:"), 0, 100, 242);
    integer("POWERALARM", "edPowerAlarm", QStringLiteral("Аварийный уровень сигнала управления:"), 0, 100, 242);
    // The modes are written as 0 to 4 from the top; the second and the third are the ones that use
    // the value entered in the next row.
    Choice(tab, "POWERPAUSEMODE", "cbPowerPauseMode", QStringLiteral("Поведение сигнала управления в ПАУЗА:"),
           {QStringLiteral("Текущий уровень сигнала управления"), QStringLiteral("Заданный уровень сигнала в ПАУЗА"),
            QStringLiteral("Текущий плюс поправка в ПАУЗА"), QStringLiteral("Сигнал управления включен"),
            QStringLiteral("Сигнал управления выключен")},
           238);
    // The range reaches below zero because the same register holds either a level or, in the third
    // pause mode, a correction added to the current level: with 40 as the level, -10 would make it
    // 30.
    integer("POWERPAUSEVALUE", "edPowerPauseValue", QStringLiteral("Уровень сигнала (или поправка) в ПАУЗА:"), -100,
            100, 242);
    Decimal(tab, "TUNINGCORRECTION", "edTuningCorrection", QStringLiteral("Уровень автонастройки:"), 242);
    // The caller supplies the modes, and their positions are the register values, so its list must
    // follow the codes of its instrument.
    Choice(tab, "WORKMODE", "cbWorkMode", QStringLiteral("Режим работы:"), workModes, 238);
    // Its bounds are exact in single precision, so 0 and 100 themselves pass.
    Decimal(tab, "POWEROUT", "edPowerOut", QStringLiteral("Выходная мощность:"), 241, 0, 100, 1);
}

void TimerRows(TabSheet& tab, const QStringList& readyStartModes)
{
    // The start and delay timers are entered in minutes and the ready timer in seconds. The
    // numbers are sent without conversion, so 90 means an hour and a half in the first two and a
    // minute and a half in the third.
    Integer(tab, "STARTTIMER", "edStartTimer", QStringLiteral("Уставка таймера пуска, мин:"), 0, 9999, Sent::AsTyped,
            229);
    Integer(tab, "DELAYTIMER", "edDelayTimer", QStringLiteral("Уставка таймера выдержки, мин:"), 0, 9999, Sent::AsTyped,
            230);
    Integer(tab, "READYTIMER", "edReadyTimer", QStringLiteral("Уставка таймера готовности, с:"), 0, 9999, Sent::AsTyped,
            231);
    // These ways of starting are fixed here, while those of the ready timer come from the caller.
    Choice(tab, "DELAYTIMERSTARTMODE", "cbDelayTimerStartMode", QStringLiteral("Способ запуска таймера выдержки:"),
           {QStringLiteral("Внешним сигналом, с панели, по интерфейсу RS-485"),
            QStringLiteral("По уровню измеренного параметра"),
            QStringLiteral("По достижении текущей уставкой уровня активной уставки"),
            QStringLiteral("По срабатыванию компаратора 2"), QStringLiteral("По срабатыванию компаратора 3")},
           228);
    // This level goes with the second way of starting, by the measured value; the row is declared
    // whichever way is chosen.
    Decimal(tab, "DELAYTIMERSTARTVALUE", "edDelayTimerStartValue", QStringLiteral("Уровень запуска таймера выдержки:"),
            231);
    Choice(tab, "AFTERDELAYTIMER", "cbAfterDelayTimer", QStringLiteral("По окончании времени выдержки:"),
           {QStringLiteral("Продолжать работу"), QStringLiteral("Плавно отключить мощность и СТОП"),
            QStringLiteral("Плавно на предуставку и продолжать работу."),
            QStringLiteral("Плавно на предуставку, плавно откл. мощность и СТОП")},
           233);
    // The timer that runs on during a pause is 0, the one that stops counting is 1.
    Choice(tab, "DELAYTIMERPAUSEMODE", "cbDelayTimerPauseMode", QStringLiteral("Таймер выдержки в состоянии ПАУЗА:"),
           {QStringLiteral("Таймер выдержки продолжает отсчет"),
            QStringLiteral("Таймер выдержки приостанавливает отсчет")},
           234);
    // The positions in readyStartModes are written as they stand, so a model that lacks one way in
    // the middle of the list cannot simply leave it out.
    Choice(tab, "READYTIMERSTARTMODE", "cbReadyTimerStartMode", QStringLiteral("Способ запуска таймера готовности:"),
           readyStartModes, 228);
}

void ComparatorRows(TabSheet& tab)
{
    // Each pass makes the full set of rows for one comparator, and the unit supplies the register,
    // the control name and the tag, so no two comparators share a control.
    for (const Unit& u : repeat(kComparators)) {
        tab.heading(u.text(QStringLiteral("Компаратор %1")));
        UnitChoice(tab, u, "COMPFUNC", "cbCompFunc", QStringLiteral("Функция компаратора:"), comparatorFunctions(),
                   238);
        // The doubled letter marks the upper-case setpoint: COMPHH is H and COMPH is h, the
        // hysteresis. The next two rows repeat the pair for the preset.
        UnitDecimal(tab, u, "COMPHH", "edCompHH", QStringLiteral("Уставка H:"), 239);
        UnitDecimal(tab, u, "COMPH", "edCompH", QStringLiteral("Уставка h (гистерезис):"), 240);
        UnitDecimal(tab, u, "COMPPREHH", "edCompPreHH", QStringLiteral("Предуставка PH:"), 241);
        UnitDecimal(tab, u, "COMPPREH", "edCompPreH", QStringLiteral("Предуставка Ph:"), 242);
        // There is no unit helper for a switch, so the tag is set by hand here; without it this
        // box would be the one control of the comparator not carrying its number.
        tab.read(u.key("DELAYEDALARM"))
            .switchBox(u.name("chbDelayedAlarm"), QStringLiteral("Отложенная сигнализация"), 1, 0)
            .tag(u.number())
            .help(243);
        // Both delays are whole seconds from 0 to 9999, the limits set in UnitDelay.
        UnitDelay(tab, u, "COMPONDELAY", "edCompOnDelay", QStringLiteral("Задержка включения, с:"));
        UnitDelay(tab, u, "COMPOFFDELAY", "edCompOffDelay", QStringLiteral("Задержка выключения, с:"));
    }
}

} // namespace singlechannel
