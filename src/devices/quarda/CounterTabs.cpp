/*
 * Supplies shared option texts for counters and functions that append ready-made rows to a
 * settings tab. The rows tie register keys to named widgets, while the caller passes in the scales
 * and the lower set point limit. Comparator widgets are built first and numbered afterwards,
 * because the numbering finds them by name.
 */
#include "devices/quarda/CounterTabs.h"

#include <cstring>

using namespace page;

namespace counter {

QStringList MinPulses()
{
    return {QStringLiteral("0,05 мс"), QStringLiteral("0,1 мс"), QStringLiteral("0,2 мс"), QStringLiteral("0,5 мс"),
            QStringLiteral("1 мс"),    QStringLiteral("2 мс"),   QStringLiteral("5 мс"),   QStringLiteral("10 мс"),
            QStringLiteral("20 мс"),   QStringLiteral("50 мс"),  QStringLiteral("100 мс")};
}

QStringList DecimalPoints()
{
    // The position equals the digits after the comma: 0 for "0000", 2 for "00,00".
    return {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")};
}

QStringList Edges() { return {QStringLiteral("Передний"), QStringLiteral("Задний")}; }

QStringList Directions()
{
    return {QStringLiteral("Инкрементный (увеличение)"), QStringLiteral("Декрементный (уменьшение)")};
}

QStringList BoundModes()
{
    return {QStringLiteral("Останов до внешнего сброса"), QStringLiteral("Останов на время удержания"),
            QStringLiteral("Останов на число импульсов")};
}

QStringList ResetModes()
{
    return {QStringLiteral("Запрещен"), QStringLiteral("Разрешен внешним сигналом"),
            QStringLiteral("Разрешен с передней панели"), QStringLiteral("Разрешен")};
}

QStringList Counters()
{
    return {QStringLiteral("Текущий счетчик"), QStringLiteral("Общий счетчик"), QStringLiteral("Счетчик групп")};
}

QStringList ComparatorFunctions()
{
    // Position is one less than the function number: "3" sits at position 2.
    QStringList functions;
    for (int f = 1; f <= 7; ++f)
        functions << QString::number(f);
    return functions;
}

void TagByNumber(QWidget* page, std::initializer_list<const char*> names)
{
    // The tag is the first digit in the name: in "edOut2LockTime" strcspn stops at index 5, and
    // '2' - '0' gives 2. Further digits are ignored, so each name needs a single-digit number and
    // a widget already present under page.
    for (const char* name : names)
        page->findChild<QWidget*>(QString::fromLatin1(name))
            ->setProperty("Tag", name[std::strcspn(name, "0123456789")] - '0');
}

TabSheet& AddPortTab(TDevicePage& page, int help)
{
    TabSheet& tab = page.AddTab(QStringLiteral("Интерфейс связи"), help, "TabSheet2");
    AddInterface(tab, 0);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
    return tab;
}

void AddComparators(TabSheet& tab, const Scale* first, const Scale* second, int setPointLow)
{
    // Up to endColumns() the entries alternate, comparator 1 then 2; the second of a pair has an
    // empty label because the first already names the row.
    tab.columns(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")});
    const Scale* tenths = Scales::Tenths();
    const Entry setPoints[] = {
        {"SETPOINT1", "edSetPoint1", "Уставка компаратора:", first, setPointLow, 9999, 72},
        {"SETPOINT2", "edSetPoint2", "", second, setPointLow, 9999, 73},
    };
    AddEntries(tab, setPoints);
    AddChoice(tab, "COMP1FUNC", "cbFunc1", QStringLiteral("Функция компаратора:"), ComparatorFunctions(), 1, 75);
    AddChoice(tab, "COMP2FUNC", "cbFunc2", QString(), ComparatorFunctions(), 1, 76);
    // Hold times use tenths for both comparators; holds in count units take each comparator's own
    // scale, as its set point does.
    const Entry holds[] = {
        {"OUT1LOCKTIME", "edOut1LockTime", "Удержание выхода, с:", tenths, 0, 999, 66},
        {"OUT2LOCKTIME", "edOut2LockTime", "", tenths, 0, 999, 68},
        {"OUT1LOCKPULSES", "edOut1LockPulses", "Удержание выхода, ед. счета:", first, 0, 9999, 65},
        {"OUT2LOCKPULSES", "edOut2LockPulses", "", second, 0, 9999, 67},
    };
    AddEntries(tab, holds);
    tab.endColumns();
    // Must come after the rows above, since the widgets have to exist to be found.
    TagByNumber(tab.sheet(), {"edSetPoint1", "cbFunc1", "edOut1LockTime", "edOut1LockPulses", "edSetPoint2",
                              "cbFunc2", "edOut2LockTime", "edOut2LockPulses"});
}

void AddDisableInput(TabSheet& tab)
{
    // The state shown here and the box below use separate registers.
    tab.read(QStringLiteral("INDISABLESTATE"))
        .indicator("lcInDisableState", QStringLiteral("Состояние входа Блокировка:"), InputActive())
        .help(52);
    tab.read(QStringLiteral("INDISABLE"))
        .switchBox("chbInDisable", QStringLiteral("Виртуальный вход Блокировка:"), 1, 0)
        .tickedAboveZero()
        .help(27);
}

void AddDaysOnline(TabSheet& tab)
{
    tab.read(QStringLiteral("DAYSONLINE"))
        .display("edDaysOnline", QStringLiteral("Счетчик моточасов, сутки:"))
        .help(62);
}

} // namespace counter
