// The regulator, timers, comparators, output parameters, functional alarm
// and front-panel menu of the Tarkel-64 page.

#include "core/registers/NumberText.h"
#include "devices/meters/Tarkel64Unit.h"
#include "kits/singlechannel/SingleChannelParts.h"

#include <QPushButton>

using namespace page;
using namespace meters;
using namespace singlechannel;

namespace {

// The controls of one comparator or discrete output: each reads and writes
// its unit's own register and carries the unit's number as its Tag.
void UnitChoice(TabSheet& tab, const Unit& u, const char* prefix, const char* stem, const QString& label,
                const QStringList& items, int help)
{
    tab.read(u.key(prefix)).choice(u.name(stem), label, items, Offset(0)).tag(u.number()).help(help);
}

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

// A logger extreme is reset by writing the opposite end of the range into it.
void ResetLogger(TDevicePage& p, const char* key, double value)
{
    p.Write(QString::fromLatin1(key), numtext::fixed(value, 1));
}

} // namespace

void TTarkel64Form::BuildRegulatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Регулятор"), 208, "pComp");
    tab.compact();
    tab.scrolls();
    RegulatorRows(tab,
                  {QStringLiteral("Запуск таймера пуска\t"),
                   QStringLiteral("Запуск таймера выдержки (условный или безусловный)\t"),
                   QStringLiteral("Смена уставок на предуставки "), QStringLiteral("ПАУЗА"), QStringLiteral("СТОП"),
                   QStringLiteral("АВТО"), QStringLiteral("РУЧНОЕ"), QStringLiteral("АВТОНАСТРОЙКА")});
}

void TTarkel64Form::BuildTimersTab()
{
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
    Choice(tab, "IOUTTYPE", "cbIOutType", QStringLiteral("Диапазон:"),
           {QStringLiteral("4 ... 20 мA"), QStringLiteral("0 ... 20 мA"), QStringLiteral("0 ... 5 мA")}, 247);
    Choice(tab, "IOUTFUNC", "cbIOutFunc", QStringLiteral("Назначение токового выхода:"),
           {QStringLiteral("Отключен"), QStringLiteral("Выход ПИД-регулятора"),
            QStringLiteral("Дискретный выход регулятора"), QStringLiteral("Трансляция входного сигнала, прямая"),
            QStringLiteral("Трансляция входного сигнала, обратная")},
           249);
    Choice(tab, "IOUTERRSTATE", "cbIOutErrState", QStringLiteral("Аварийное состояние:"),
           {QStringLiteral("Текущее значение"), QStringLiteral("Верхняя границе диапазона"),
            QStringLiteral("Нижняя граница диапазона"), QStringLiteral("Верхняя границе диапазона + 10 %"),
            QStringLiteral("Нижняя граница диапазона - 10 % (только для 4 ... 20 мА)")},
           250);
    // clang-format off
    const QStringList functions = {
        QStringLiteral("Выход регулятора"),          QStringLiteral("Выход компаратора 1"),
        QStringLiteral("Выход компаратора 2"),       QStringLiteral("Выход компаратора 3"),
        QStringLiteral("Выход компаратора 4"),       QStringLiteral("Выход таймера пуска"),
        QStringLiteral("Выход таймера выдержки"),    QStringLiteral("Выход таймера готовности"),
        QStringLiteral("Функциональная сигнализация"), QStringLiteral("Управление по интерфейсу RS-485")};
    // clang-format on
    for (const Unit& u : repeat(4)) {
        tab.heading(u.text(QStringLiteral("Дискретный выход %1")));
        UnitChoice(tab, u, "DOUTFUNC", "cbDOutFunc", QStringLiteral("Назначение дискретного выхода:"), functions, 251);
        UnitChoice(tab, u, "DOUTINV", "cbDoutInverse", QStringLiteral("Инверсия выходного сигнала:"),
                   {QStringLiteral("Без инверсии"), QStringLiteral("С инверсией")}, 233);
        UnitChoice(tab, u, "DOUTERRSTATE", "cbDOutErrState", QStringLiteral("Аварийное состояние:"),
                   {QStringLiteral("Не реагировать"), QStringLiteral("Включен"), QStringLiteral("Отключен")}, 252);
    }
}

void TTarkel64Form::BuildAlarmTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Функциональная сигнализация"), 0, "Panel4");
    Integer(tab, "INPUTERRTIME", "edInputErrTimer", QStringLiteral("Таймер ошибки входа, c:"), 0, 100, Sent::AsInteger,
            235);
    Integer(tab, "STARTBLOCKTIME", "edStartBlockTime", QStringLiteral("Время блокировки при включении, c:"), 1, 100,
            Sent::AsTyped, 258);
    Choice(tab, "LOOPDIAGMODE", "cbLoopDiagMode", QStringLiteral("Контроль обрыва контура регулирования:"),
           {QStringLiteral("Задать вручную"), QStringLiteral("Выбрать автоматически"), QStringLiteral("Отключен")},
           234);
    Integer(tab, "LOOPDIAGTIME", "edLoopDiagTime", QStringLiteral("Время диагностики обрыва, c:"), 0, 9999,
            Sent::AsTyped, 258);
    // The lower bound is exact in single precision, the upper one is not.
    Decimal(tab, "LOOPDIAGRANGE", "edLoopDiagRange", QStringLiteral("Ширина зоны диагностики обрыва:"), 258, 0,
            kDecimalHigh);
    Display(tab, "LOGGERMAX", "edLoggerMax", QStringLiteral("Максимальное значение логгера:"), Fixed(3), 222)
        .focus(Focus::Frozen);
    Display(tab, "LOGGERMIN", "edLoggerMin", QStringLiteral("Минимальное значение логгера:"), Fixed(3), 223)
        .focus(Focus::Frozen);
    Display(tab, "DAYSONLINE", "edDaysOnline", QStringLiteral("Счетчик наработанного времени, часы:"), AsText(), 257)
        .focus(Focus::Frozen);
    tab.buttonBeside("edLoggerMax", "bbLoggerMaxReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс максимального значения"),
                     [](TDevicePage& p) { ResetLogger(p, "LOGGERMAX", -999.0); })
        .help(224)
        .leavesFocus();
    tab.buttonBeside("edLoggerMin", "bbLoggerMinReset", QStringLiteral("Сброс"),
                     QStringLiteral("Сброс минимального значения"),
                     [](TDevicePage& p) { ResetLogger(p, "LOGGERMIN", 9999.0); })
        .help(225)
        .leavesFocus();
}

void TTarkel64Form::BuildMenuTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Меню и доступ"), 210, "pCommon");
    tab.compact();
    const QStringList permissions = {QStringLiteral("Без пароля"), QStringLiteral("Защищен паролем")};
    tab.heading(QStringLiteral("Настройки доступа"), QStringLiteral("Доступ запрещен"));
    Choice(tab, "PERMISSIONSCONFIG", "cbPermissionsConfig", QStringLiteral("Доступ к меню Конфигурирование:"),
           permissions, 253);
    Choice(tab, "PERMISSIONSCONTROL", "cbPermissionsControl", QStringLiteral("Доступ к оперативным параметрам:"),
           permissions, 254);
    Choice(tab, "PERMISSIONSMODE", "cbPermissionsMode", QStringLiteral("Доступ к управлению режимом:"), permissions,
           254);
    tab.read(QStringLiteral("DENYFRONTPANEL"))
        .functionBit("chbDenyConfig", QString(), 0)
        .beside("cbPermissionsConfig")
        .help(243)
        .functionBit("chbDenyMode", QString(), 1)
        .beside("cbPermissionsMode")
        .help(243)
        .functionBit("chbDenyControl", QString(), 2)
        .beside("cbPermissionsControl")
        .help(243);
    tab.heading(QStringLiteral("Состав оперативного меню"));
    const QStringList params = operationalParams();
    for (const Unit& u : repeat(8, 0))
        tab.read(u.key("OPERPARAM"))
            .choice(u.name("cbOperParam"), u.text(QStringLiteral("Оперативный параметр %1:")), params, Offset(0))
            .help(u.isFirst() ? 255 : 256);
}
