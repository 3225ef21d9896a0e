#include "kits/singlechannel/SingleChannelParts.h"

using namespace page;

namespace singlechannel {

namespace {

constexpr int kComparators = 4;

// The controls of one comparator or discrete output: each reads and writes
// its unit's own register and carries the unit's number as its Tag.
void UnitChoice(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label,
                const QStringList& items, int help)
{
    tab.read(u.key(prefix)).choice(u.name(stem), label, items, Offset(0)).tag(u.number()).help(help);
}

void UnitDecimal(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label, int help)
{
    tab.read(u.key(prefix))
        .input(u.name(stem), label, DecimalRange(kDecimalLow, kDecimalHigh), Fixed(3))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .tag(u.number())
        .help(help);
}

void UnitDelay(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label)
{
    tab.read(u.key(prefix))
        .input(u.name(stem), label, IntRange(0, 9999))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .tag(u.number())
        .help(244);
}

QStringList comparatorFunctions()
{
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
    return tab.read(QString::fromLatin1(key)).display(name, label, std::move(format)).help(help);
}

ChoiceDecl Choice(TabSheet& tab, const char* key, const char* name, const QString& label, const QStringList& items,
                  int help)
{
    return tab.read(QString::fromLatin1(key)).choice(name, label, items, Offset(0)).help(help);
}

EntryDecl Decimal(TabSheet& tab, const char* key, const char* name, const QString& label, int help, double low,
                  double high, int decimals)
{
    return tab.read(QString::fromLatin1(key))
        .input(name, label, DecimalRange(low, high), Fixed(decimals))
        .maxLength(kEntryLength)
        .focus(Focus::Frozen)
        .help(help);
}

EntryDecl Integer(TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high, Sent sent,
                  int help)
{
    EntryDecl entry = tab.read(QString::fromLatin1(key))
                          .input(name, label, IntRange(low, high))
                          .maxLength(kEntryLength)
                          .focus(Focus::Frozen)
                          .help(help);
    if (sent == Sent::AsInteger)
        entry.writes(write::AsInteger{});
    return entry;
}

void RegulatorRows(TabSheet& tab, const QStringList& workModes)
{
    const auto integer = [&tab](const char* key, const char* name, const QString& label, int low, int high, int help) {
        Integer(tab, key, name, label, low, high, Sent::AsInteger, help);
    };
    Choice(tab, "REGULATIONMODE", "cbRegulationMode", QStringLiteral("Тип регулятора:"),
           {QStringLiteral("ПИД-регулятор"), QStringLiteral("Двухпозиционный регулятор")}, 238);
    Decimal(tab, "SETPOINT", "edSetPoint", QStringLiteral("Уставка регулятора:"), 246);
    Decimal(tab, "RAMP", "edRamp", QStringLiteral("Скорость перехода на уставку:"), 237);
    Decimal(tab, "PBAND", "edPBand", QStringLiteral("Зона пропорциональности:"), 245);
    integer("INTCOEFF", "edIntCoeff", QStringLiteral("Время интегрирования, с:"), 0, 9999, 245);
    integer("DIFFCOEFF", "edDiffCoeff", QStringLiteral("Время дифференцирования, с:"), 0, 9999, 245);
    Choice(tab, "PIDREVERSE", "cbPidReverse", QStringLiteral("Наклон характеристики регулятора:"),
           {QStringLiteral("Нагрев"), QStringLiteral("Охлаждение")}, 238);
    Decimal(tab, "PRESETPOINT", "edPreSetPoint", QStringLiteral("Предуставка:"), 241);
    Decimal(tab, "PRERAMP", "edPreRamp", QStringLiteral("Скорость перехода на предуставку:"), 236);
    Decimal(tab, "HISTERESIS", "edHisteresis", QStringLiteral("Гистерезис:"), 240);
    integer("PWMPERIOD", "edPwmPeriod", QStringLiteral("Период ШИМ:"), 0, 9999, 239);
    integer("POWERRAMP", "edPowerRamp", QStringLiteral("Время уменьшения сигнала управления:"), 0, 9999, 240);
    integer("POWERMAX", "edPowerMax", QStringLiteral("Максимальный уровень cигнала управления:"), 0, 100, 241);
    integer("POWERMIN", "edPowerMin", QStringLiteral("Минимальный уровень сигнала управления:"), 0, 100, 242);
    integer("POWERALARM", "edPowerAlarm", QStringLiteral("Аварийный уровень сигнала управления:"), 0, 100, 242);
    Choice(tab, "POWERPAUSEMODE", "cbPowerPauseMode", QStringLiteral("Поведение сигнала управления в ПАУЗА:"),
           {QStringLiteral("Текущий уровень сигнала управления"), QStringLiteral("Заданный уровень сигнала в ПАУЗА"),
            QStringLiteral("Текущий плюс поправка в ПАУЗА"), QStringLiteral("Сигнал управления включен"),
            QStringLiteral("Сигнал управления выключен")},
           238);
    integer("POWERPAUSEVALUE", "edPowerPauseValue", QStringLiteral("Уровень сигнала (или поправка) в ПАУЗА:"), -100,
            100, 242);
    Decimal(tab, "TUNINGCORRECTION", "edTuningCorrection", QStringLiteral("Уровень автонастройки:"), 242);
    Choice(tab, "WORKMODE", "cbWorkMode", QStringLiteral("Режим работы:"), workModes, 238);
    // Its bounds are exact in single precision, so 0 and 100 themselves pass.
    Decimal(tab, "POWEROUT", "edPowerOut", QStringLiteral("Выходная мощность:"), 241, 0, 100, 1);
}

void TimerRows(TabSheet& tab, const QStringList& readyStartModes)
{
    Integer(tab, "STARTTIMER", "edStartTimer", QStringLiteral("Уставка таймера пуска, мин:"), 0, 9999, Sent::AsTyped,
            229);
    Integer(tab, "DELAYTIMER", "edDelayTimer", QStringLiteral("Уставка таймера выдержки, мин:"), 0, 9999, Sent::AsTyped,
            230);
    Integer(tab, "READYTIMER", "edReadyTimer", QStringLiteral("Уставка таймера готовности, с:"), 0, 9999, Sent::AsTyped,
            231);
    Choice(tab, "DELAYTIMERSTARTMODE", "cbDelayTimerStartMode", QStringLiteral("Способ запуска таймера выдержки:"),
           {QStringLiteral("Внешним сигналом, с панели, по интерфейсу RS-485"),
            QStringLiteral("По уровню измеренного параметра"),
            QStringLiteral("По достижении текущей уставкой уровня активной уставки"),
            QStringLiteral("По срабатыванию компаратора 2"), QStringLiteral("По срабатыванию компаратора 3")},
           228);
    Decimal(tab, "DELAYTIMERSTARTVALUE", "edDelayTimerStartValue", QStringLiteral("Уровень запуска таймера выдержки:"),
            231);
    Choice(tab, "AFTERDELAYTIMER", "cbAfterDelayTimer", QStringLiteral("По окончании времени выдержки:"),
           {QStringLiteral("Продолжать работу"), QStringLiteral("Плавно отключить мощность и СТОП"),
            QStringLiteral("Плавно на предуставку и продолжать работу."),
            QStringLiteral("Плавно на предуставку, плавно откл. мощность и СТОП")},
           233);
    Choice(tab, "DELAYTIMERPAUSEMODE", "cbDelayTimerPauseMode", QStringLiteral("Таймер выдержки в состоянии ПАУЗА:"),
           {QStringLiteral("Таймер выдержки продолжает отсчет"),
            QStringLiteral("Таймер выдержки приостанавливает отсчет")},
           234);
    Choice(tab, "READYTIMERSTARTMODE", "cbReadyTimerStartMode", QStringLiteral("Способ запуска таймера готовности:"),
           readyStartModes, 228);
}

void ComparatorRows(TabSheet& tab)
{
    for (const Unit& u : repeat(kComparators)) {
        tab.heading(u.text(QStringLiteral("Компаратор %1")));
        UnitChoice(tab, u, "COMPFUNC", "cbCompFunc", QStringLiteral("Функция компаратора:"), comparatorFunctions(),
                   238);
        UnitDecimal(tab, u, "COMPHH", "edCompHH", QStringLiteral("Уставка H:"), 239);
        UnitDecimal(tab, u, "COMPH", "edCompH", QStringLiteral("Уставка h (гистерезис):"), 240);
        UnitDecimal(tab, u, "COMPPREHH", "edCompPreHH", QStringLiteral("Предуставка PH:"), 241);
        UnitDecimal(tab, u, "COMPPREH", "edCompPreH", QStringLiteral("Предуставка Ph:"), 242);
        tab.read(u.key("DELAYEDALARM"))
            .switchBox(u.name("chbDelayedAlarm"), QStringLiteral("Отложенная сигнализация"), 1, 0)
            .tag(u.number())
            .help(243);
        UnitDelay(tab, u, "COMPONDELAY", "edCompOnDelay", QStringLiteral("Задержка включения, с:"));
        UnitDelay(tab, u, "COMPOFFDELAY", "edCompOffDelay", QStringLiteral("Задержка выключения, с:"));
    }
}

} // namespace singlechannel
