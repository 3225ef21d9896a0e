// The regulator, timers, comparators, current output, discrete outputs and
// functional alarm of the Brensa-440 page.

#include "devices/brensa44x/Brensa440Unit.h"
#include "devices/brensa44x/Brensa44XParts.h"
#include "kits/singlechannel/SingleChannelParts.h"

using namespace page;
using namespace brensa44x;
using namespace singlechannel;

namespace {

constexpr int kOutputs = 6;

void UnitChoice(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label,
                const QStringList& items, int help)
{
    tab.read(u.key(prefix)).choice(u.name(stem), label, items, Offset(0)).tag(u.number()).help(help);
}

} // namespace

void TBrensa440Form::BuildRegulatorTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    RegulatorRows(tab, {QStringLiteral("Запуск таймера пуска\t"),
                        QStringLiteral("Запуск таймера выдержки (условный или безусловный)\t"),
                        QStringLiteral("Смена уставок на предуставки "), QStringLiteral("ПАУЗА"),
                        QStringLiteral("СТОП"), QStringLiteral("АВТО"), QStringLiteral("РУЧНОЕ"),
                        QStringLiteral("АВТОНАСТРОЙКА"), QStringLiteral("Плавное снижение мощности")});
}

void TBrensa440Form::BuildTimersTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    // The module's list ends in an empty item.
    TimerRows(tab, {QStringLiteral("По истечении времени выдержки"),
                    QStringLiteral("По окончании плавного снижения мощности "),
                    QStringLiteral("По истечении выдержки и достижении предуставки"),
                    QStringLiteral("По истечении выдержки и срабатыванию компаратора 3"),
                    QStringLiteral("По истечении выдержки и срабатыванию компаратора 4"), QString()});
}

void TBrensa440Form::BuildComparatorsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    ComparatorRows(tab);
}

void TBrensa440Form::BuildCurrentOutputTab(TabSheet& tab)
{
    OutputType(tab);
    Choice(tab, "IOUTFUNC", "cbIOutFunc", QStringLiteral("Назначение токового выхода:"),
           {QStringLiteral("Отключен"), QStringLiteral("Выход ПИД-регулятора"),
            QStringLiteral("Дискретный выход регулятора"), QStringLiteral("Трансляция входного сигнала, прямая"),
            QStringLiteral("Трансляция входного сигнала, обратная"), QStringLiteral("Управление по сети")},
           249);
    OutputAlarmState(tab);
    OutputHost(tab, QStringLiteral("Значение при управлении током по сети:"), 22);
}

void TBrensa440Form::BuildDiscreteOutputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    // clang-format off
    const QStringList functions = {
        QStringLiteral("Выход регулятора"),          QStringLiteral("Выход компаратора 1"),
        QStringLiteral("Выход компаратора 2"),       QStringLiteral("Выход компаратора 3"),
        QStringLiteral("Выход компаратора 4"),       QStringLiteral("Выход таймера пуска"),
        QStringLiteral("Выход таймера выдержки"),    QStringLiteral("Выход таймера готовности"),
        QStringLiteral("Функциональная сигнализация"), QStringLiteral("Управление по интерфейсу RS-485")};
    // clang-format on
    for (const Unit& u : repeat(kOutputs)) {
        tab.heading(u.text(QStringLiteral("Дискретный выход %1")));
        UnitChoice(tab, u, "DOUTFUNC", "cbDOutFunc", QStringLiteral("Назначение дискретного выхода:"), functions, 251);
        UnitChoice(tab, u, "DOUTINV", "cbDoutInverse", QStringLiteral("Инверсия выходного сигнала:"),
                   {QStringLiteral("Без инверсии"), QStringLiteral("С инверсией")}, 233);
        UnitChoice(tab, u, "DOUTERRSTATE", "cbDOutErrState", QStringLiteral("Аварийное состояние:"),
                   {QStringLiteral("Не реагировать"), QStringLiteral("Включен"), QStringLiteral("Отключен")}, 252);
    }
}

void TBrensa440Form::BuildAlarmTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    AlarmTimers(tab);
    Choice(tab, "LOOPDIAGMODE", "cbLoopDiagMode", QStringLiteral("Контроль обрыва контура регулирования:"),
           {QStringLiteral("Задать вручную"), QStringLiteral("Выбрать автоматически"), QStringLiteral("Отключен")},
           234);
    Integer(tab, "LOOPDIAGTIME", "edLoopDiagTime", QStringLiteral("Время диагностики обрыва, c:"), 0, 9999,
            Sent::AsTyped, 258);
    Decimal(tab, "LOOPDIAGRANGE", "edLoopDiagRange", QStringLiteral("Ширина зоны диагностики обрыва:"), 258, 0,
            kDecimalHigh);
    LoggerAndErrors(tab);
}
