// The regulator, timers, comparators, current output, discrete outputs and
// functional alarm of the Brensa-440 page.

#include "devices/brensa44x/Brensa440Unit.h"
#include "devices/brensa44x/Brensa44XParts.h"
#include "kits/singlechannel/SingleChannelParts.h"

using namespace page;
using namespace brensa44x;
using namespace singlechannel;

namespace {

// Matches the families DOUTFUNC1 to DOUTFUNC6, DOUTINV1 to DOUTINV6 and DOUTERRSTATE1 to
// DOUTERRSTATE6 in the Brensa-440's register table. A higher count needs rows in that map first.
constexpr int kOutputs = 6;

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
    // The order of the items carries meaning beyond this tab. The calibration dialog treats
    // IOUTFUNC 0 as the output switched off, which is the first item here, and the check dialog
    // writes 5 to put the output under network control, which is the last. Moving or inserting an
    // item would break that agreement.
    Choice(tab, "IOUTFUNC", "cbIOutFunc", QStringLiteral("Назначение токового выхода:"),
           {QStringLiteral("Отключен"), QStringLiteral("Выход ПИД-регулятора"),
            QStringLiteral("Дискретный выход регулятора"), QStringLiteral("Трансляция входного сигнала, прямая"),
            QStringLiteral("Трансляция входного сигнала, обратная"), QStringLiteral("Управление по сети")},
           249);
    OutputAlarmState(tab);
    // The value is typed in milliamperes here, and 22 is the same top the check dialog gives the
    // Brensa-440. The Brensa-441 passes 110 because its value is a percentage.
    OutputHost(tab, QStringLiteral("Значение при управлении током по сети:"), 22);
}

void TBrensa440Form::BuildDiscreteOutputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    DiscreteOutputRows(tab, kOutputs);
}

void TBrensa440Form::BuildAlarmTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    AlarmTimers(tab);
    // Stands on this page and not on the Brensa-441's, since the LOOPDIAG registers belong to the
    // Brensa-440 alone.
    LoopDiagnosisRows(tab);
    LoggerAndErrors(tab);
}
