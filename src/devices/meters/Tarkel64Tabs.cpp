// The regulator, timers, comparators, output parameters, functional alarm
// and front-panel menu of the Tarkel-64 page.

#include "core/registers/NumberText.h"
#include "devices/meters/Tarkel64Unit.h"
#include "kits/singlechannel/SingleChannelParts.h"

#include <QPushButton>
#include <utility>

using namespace page;
using namespace meters;
using namespace singlechannel;

namespace {

// The position of an item is its register code, because BuildMenuTab binds this list to every
// operative-parameter register with Offset(0). "t.End" is therefore code 0, "H1" is code 12, "Pb"
// is code 28 and the closing "no parameter" item is code 37. An item added or removed in the
// middle shifts the meaning of all codes after it, so the captions may be reworded but not
// reordered. TMeterForm's parameter lists differ in that they start at code 1.
QStringList operationalParams()
{
    return {QStringLiteral("Оставшееся время таймера t.End"),
            QStringLiteral("Уровень сигнала управления, % E.Out"),
            QStringLiteral("Отклонение от текущей уставки diF"),
            QStringLiteral("Уставка SP"),
            QStringLiteral("Предуставка P.SP"),
            QStringLiteral("Текущая уставка Ch.SP"),
            QStringLiteral("Активная уставка Ас.SP"),
            QStringLiteral("Скорость перехода на уставку S.SP"),
            QStringLiteral("Скорость перехода на предуставку S.P.SP"),
            QStringLiteral("Уставка таймера пуска t.Ini"),
            QStringLiteral("Уставка таймера выдержки t.dLY"),
            QStringLiteral("Уставка  таймера готовности t.rdY"),
            QStringLiteral("Уставки компаратора H1"),
            QStringLiteral("Уставки компаратора h1"),
            QStringLiteral("Предуставки компаратора P.H1"),
            QStringLiteral("Предуставки компаратора P.h1"),
            QStringLiteral("Уставки компаратора H2"),
            QStringLiteral("Уставки компаратора h2"),
            QStringLiteral("Предуставки компаратора P.H2"),
            QStringLiteral("Предуставки компаратора P.h2"),
            QStringLiteral("Уставки компаратора H3"),
            QStringLiteral("Уставки компаратора h3"),
            QStringLiteral("Предуставки компаратора P.H3"),
            QStringLiteral("Предуставки компаратора P.h3"),
            QStringLiteral("Уставки компаратора H4"),
            QStringLiteral("Уставки компаратора h4"),
            QStringLiteral("Предуставки компаратора P.H4"),
            QStringLiteral("Предуставки компаратора P.h4"),
            QStringLiteral("Зона пропорциональности Pb"),
            QStringLiteral("Постоянная интегрирования ti"),
            QStringLiteral("Постоянная дифференцирования td"),
            QStringLiteral("Максимальное значение логгера Hi.L"),
            QStringLiteral("Минимальное значение логгера Lo.L"),
            QStringLiteral("Выходной ток в мА Cr.A"),
            QStringLiteral("Выходной ток в % от диапазона Cr.P"),
            QStringLiteral("Положение десятичной точки _.A."),
            QStringLiteral("Счетчик наработанного времени dAYS"),
            QStringLiteral("[параметр отстутствует]")};
}

} // namespace

void TTarkel64Form::BuildRegulatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Регулятор"), 208, "pComp");
    tab.compact();
    tab.scrolls();
    // RegulatorRows is handed captions alone and no register keys, so their order in the braces is
    // what ties each text to its row.
    RegulatorRows(tab,
                  {QStringLiteral("Запуск таймера пуска\t"),
                   QStringLiteral("Запуск таймера выдержки (условный или безусловный)\t"),
                   QStringLiteral("Смена уставок на предуставки "), QStringLiteral("ПАУЗА"), QStringLiteral("СТОП"),
                   QStringLiteral("АВТО"), QStringLiteral("РУЧНОЕ"), QStringLiteral("АВТОНАСТРОЙКА")});
}

void TTarkel64Form::BuildTimersTab()
{
    // The help argument is 0 here, as on the comparator, alarm and output tabs, while the other
    // six tabs of the page take topics 205 to 210. Inserting a tab therefore renumbers nothing,
    // unlike in TMeterForm, which counts its topics up.
    TabSheet& tab = AddTab(QStringLiteral("Таймеры"), 0, "Panel2");
    TimerRows(tab, {QStringLiteral("По истечении времени выдержки"),
                    QStringLiteral("По окончании плавного снижения мощности "),
                    QStringLiteral("По истечении выдержки и достижении предуставки"),
                    QStringLiteral("По истечении выдержки и срабатыванию компаратора 3"),
                    QStringLiteral("По истечении выдержки и срабатыванию компаратора 4")});
}

void TTarkel64Form::BuildComparatorsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 0, "Panel1");
    tab.compact();
    tab.scrolls();
    ComparatorRows(tab);
}

void TTarkel64Form::BuildOutputParamsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры выходов"), 209, "pOutParam");
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Токовый выход"));
    OutputType(tab);
    // Choice takes no code offset, so the trailing 249 is the help topic and not a code. In
    // TMeterForm::AddChoice the same position is preceded by an offset, which matters when rows
    // are copied between the two pages.
    Choice(tab, "IOUTFUNC", "cbIOutFunc", QStringLiteral("Назначение токового выхода:"),
           {QStringLiteral("Отключен"), QStringLiteral("Выход ПИД-регулятора"),
            QStringLiteral("Дискретный выход регулятора"), QStringLiteral("Трансляция входного сигнала, прямая"),
            QStringLiteral("Трансляция входного сигнала, обратная")},
           249);
    OutputAlarmState(tab);
    // The count must agree with the four state boxes that BuildOutputsTab takes from DOUTPUTS.
    DiscreteOutputRows(tab, 4);
}

void TTarkel64Form::BuildAlarmTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Функциональная сигнализация"), 0, "Panel4");
    AlarmTimers(tab);
    LoopDiagnosisRows(tab);
    LoggerRows(tab);
    LoggerResets(tab);
}

void TTarkel64Form::BuildMenuTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Меню и доступ"), 210, "pCommon");
    tab.compact();
    // One pair of items serves all three access lists, so their codes keep the same meaning in the
    // three registers.
    const QStringList permissions = {QStringLiteral("Без пароля"), QStringLiteral("Защищен паролем")};
    tab.heading(QStringLiteral("Настройки доступа"), QStringLiteral("Доступ запрещен"));
    Choice(tab, "PERMISSIONSCONFIG", "cbPermissionsConfig", QStringLiteral("Доступ к меню Конфигурирование:"),
           permissions, 253);
    Choice(tab, "PERMISSIONSCONTROL", "cbPermissionsControl", QStringLiteral("Доступ к оперативным параметрам:"),
           permissions, 254);
    Choice(tab, "PERMISSIONSMODE", "cbPermissionsMode", QStringLiteral("Доступ к управлению режимом:"), permissions,
           254);
    // Each box stands under the head "Доступ запрещен" beside its list, and
    // is heard by that list's access.
    auto config = tab.read(QStringLiteral("DENYFRONTPANEL")).functionBit("chbDenyConfig", QString(), 0);
    // The string passed to beside must equal the control name given to the matching Choice above.
    // If a list is renamed, its box has to follow.
    config.beside("cbPermissionsConfig").help(243);
    // Each box is declared from the handle of the one before, so all three belong to the single
    // read of DENYFRONTPANEL. The bits run config 0, mode 1, control 2, while the lists above run
    // config, control, mode. A register value of 5, for example, has bits 0 and 2 set, which
    // belong to the configuration and operative-parameter boxes, not to the mode box.
    auto mode = config.functionBit("chbDenyMode", QString(), 1);
    mode.beside("cbPermissionsMode").help(243);
    auto control = mode.functionBit("chbDenyControl", QString(), 2);
    control.beside("cbPermissionsControl").help(243);
    // The boxes have empty captions and rely on the column head for their meaning, which a screen
    // reader would not connect with them. The accessible name joins the row's label with the
    // denial.
    config.control()->setAccessibleName(QStringLiteral("Доступ к меню Конфигурирование: запрещен"));
    mode.control()->setAccessibleName(QStringLiteral("Доступ к управлению режимом: запрещен"));
    control.control()->setAccessibleName(QStringLiteral("Доступ к оперативным параметрам: запрещен"));
    tab.heading(QStringLiteral("Состав оперативного меню"));
    const QStringList params = operationalParams();
    // Eight lists share one set of items, but each has its own register and control name, both
    // derived from the unit. The first list opens topic 255, which TMeterForm gives to its main
    // parameter, and the other seven open 256, its topic for operative parameters.
    for (const Unit& u : repeat(8, 0))
        tab.read(u.key("OPERPARAM"))
            .choice(u.name("cbOperParam"), u.text(QStringLiteral("Оперативный параметр %1:")), params, Offset(0))
            .help(u.isFirst() ? 255 : 256);
}
