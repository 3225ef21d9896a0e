#include "devices/quarda/Quarda52Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "devices/quarda/QuardaParts.h"

using namespace page;
using namespace quarda;

namespace {

constexpr int kHelp = 80;

} // namespace

TQuarda52Form::TQuarda52Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda52Form"));
    SetHelpContext(kHelp);
    Channel[0] = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT1"));
    Channel[1] = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT2"));

    AddPortTab(*this, kHelp);
    BuildInOutTab();
    BuildCountTab();
    AddComparators(AddTab(QStringLiteral("Компараторы"), kHelp, "TabSheet3"), Channel[0], Channel[1], -999);
    TabSheet& common = AddTab(QStringLiteral("Общие"), kHelp, "TabSheet5");
    AddPasswords(common);
    AddDaysOnline(common);
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda52Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), kHelp, "TabSheet4");
    enum { Counts, ResetLamps, ResetBoxes, CountLamps, Outputs, DisableLamp, DisableBox };
    const Rows rows = tab.rows(QStringLiteral("Счетчики:"), {QStringLiteral("Канал 1:"), QStringLiteral("Канал 2:")},
                               {QStringLiteral("Текущее значение:"), QStringLiteral("Состояние входа Сброс:"),
                                QStringLiteral("Виртуальный вход Сброс:"), QStringLiteral("Состояние входа:"),
                                QStringLiteral("Состояние выхода:"), QStringLiteral("Состояние входа Блокировка:"),
                                QStringLiteral("Виртуальный вход Блокировка:")});
    const std::vector<Unit> channels = repeat(2);
    for (const Unit& u : channels)
        tab.read(u.key("INCOUNT#STATE"))
            .indicator(u.name("lcInCount#State"), rows.at(CountLamps, u.index()), InputActive())
            .help(110 + u.index());
    AddDisableLamp(tab, rows.at(DisableLamp));
    for (const Unit& u : channels)
        AddResetLamp(tab, u, rows.at(ResetLamps, u.index()), 106 + u.index());
    for (const Unit& u : channels)
        AddOutputLamp(tab, u, rows.at(Outputs, u.index()), 112 + u.index());
    AddDisableBox(tab, rows.at(DisableBox));
    for (const Unit& u : channels)
        AddResetBox(tab, u, rows.at(ResetBoxes, u.index()), 108 + u.index());
    for (const Unit& u : channels)
        tab.read(u.key("COUNT"))
            .display(u.name("edCount"), rows.at(Counts, u.index()), ScaledBy(Channel[u.index()]))
            .help(104 + u.index());
}

void TQuarda52Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), kHelp, "TabSheet1");
    tab.compact();
    enum { MinPulse, Point, Direction, Front, PreDiv, ScaleMult, Low, High, BoundMode, LockTime, LockPulses };
    const Rows rows =
        tab.rows(QString(), {QStringLiteral("Канал 1:"), QStringLiteral("Канал 2:")},
                 {QStringLiteral("Минимальная длительность импульса:"), QStringLiteral("Положение десятичной точки:"),
                  QStringLiteral("Направление счета:"), QStringLiteral("Активный фронт импульса:"),
                  QStringLiteral("Предделитель:"), QStringLiteral("Масштабирующий множитель:"),
                  QStringLiteral("Нижняя граница счета:"), QStringLiteral("Верхняя граница счета:"),
                  QStringLiteral("На границе счета:"), QStringLiteral("Удержание на границах счета, с:"),
                  QStringLiteral("Удержание на границах счета, ед. счета:")});
    // Every control of the tab carries its channel; channel 2's help is
    // eleven past channel 1's. The tab reads each parameter of both
    // channels before the next.
    const std::vector<Unit> channels = repeat(2);
    const auto help = [](const Unit& u, int first) { return first + 11 * u.index(); };
    for (const Unit& u : channels)
        AddChoice(tab, u.key("ACTIVEFRONT"), u.name("cbActiveFront"), rows.at(Front, u.index()), Edges(), 1,
                  help(u, 114))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("MINPULSE"), u.name("cbMinPulse"), rows.at(MinPulse, u.index()), MinPulses(), 0,
                  help(u, 115))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("COUNTHILOWMODE"), u.name("cbCountHighLowMode"), rows.at(BoundMode, u.index()),
                  BoundModes(), 1, help(u, 122))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("PREDIV"), u.name("edPreDiv"), rows.at(PreDiv, u.index()), nullptr, 1, 9999, help(u, 116))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("DECIMALPOINT"), u.name("cbDecimalPoint"), rows.at(Point, u.index()), DecimalPoints(), 0,
                  help(u, 118))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("SCALEMULT"), u.name("edScaleMult"), rows.at(ScaleMult, u.index()), Channel[u.index()], 1,
                 9999, help(u, 117))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTLOW"), u.name("edCountLow"), rows.at(Low, u.index()), Channel[u.index()], -999, 9999,
                 help(u, 120))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTHIGH"), u.name("edCountHigh"), rows.at(High, u.index()), Channel[u.index()], 0, 9999,
                 help(u, 121))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTLOCKTIME"), u.name("edCountLockTime"), rows.at(LockTime, u.index()), Scales::Tenths(),
                 0, 999, help(u, 123))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTLOCKPULSES"), u.name("edCountLockPulses"), rows.at(LockPulses, u.index()),
                 Channel[u.index()], 0, 9999, help(u, 124))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("COUNTDIRECTION"), u.name("cbCountDirection"), rows.at(Direction, u.index()), Directions(),
                  1, help(u, 119))
            .tag(u.number());
}

QWidget* quarda::MakeQuarda52Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda52Form>(node, host);
}
