/*
 * Assembles the Tarkel-64 settings page and declares its first four tabs: interface, inputs,
 * outputs and input parameters. The constructor sets the page-wide help and protection rules, then
 * runs ten builders, six of which are defined in Tarkel64Tabs.cpp. Each builder adds one tab and
 * binds register keys to named controls, and those names are how the protection rules find their
 * buttons. MakeTarkel64Page is the entry point that creates the page.
 */
#include "devices/meters/Tarkel64Unit.h"

#include "core/features/SensorList.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/meters/MetersDialogs.h"
#include "kits/singlechannel/SingleChannelParts.h"

#include <QPushButton>
#include <QTabWidget>

using namespace page;
using namespace meters;
using namespace singlechannel;

TTarkel64Form::TTarkel64Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Tarkel64Form"));
    SetHelpContext(204);
    OwnsContextHelp = true;
    // The name must match the button declared in BuildInputsTab, which starts disabled there and
    // depends on protected mode.
    ProtectedOnly.controls = {QStringLiteral("bbCalibrate")};
    // The builders run in the order in which the tabs are added, so moving a call moves its tab.
    BuildInterfaceTab();
    BuildInputsTab();
    BuildOutputsTab();
    BuildInputParamsTab();
    BuildRegulatorTab();
    BuildTimersTab();
    BuildComparatorsTab();
    BuildOutputParamsTab();
    BuildAlarmTab();
    BuildMenuTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TTarkel64Form::BuildInterfaceTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Интерфейс связи"), 205, "pPort");
    InterfaceRows(tab, QStringLiteral("Перезапуск устройства"));
}

void TTarkel64Form::BuildInputsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы"), 206, "pInOut");
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Аналоговые входы:"));
    AnalogValues(tab);
    DiscreteInputRows(tab, {.lit = BitSet, .helpedFirst = 2, .boxesTagged = false});
    RegulatorValues(tab);
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(kTarkel64.calibration)); })
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(kTarkel64.check)); })
        .help(220);
}

void TTarkel64Form::BuildOutputsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Выходы"), 0, "Panel3");
    tab.heading(QStringLiteral("Аналоговый выход:"));
    CurrentOutputValues(tab);
    tab.heading(QStringLiteral("Дискретные выходы:"));
    // DOUTPUTS is read once for all four boxes and u.index() picks the bit of each, so the states
    // shown together come from the same value.
    ReadBuilder outputs = tab.read(QStringLiteral("DOUTPUTS"));
    for (const Unit& u : repeat(4))
        outputs.functionBit(u.name("chbDo"), u.text(QStringLiteral("Состояние выхода %1")), u.index()).help(243);
}

void TTarkel64Form::BuildInputParamsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры входов"), 207, "pInParam");
    tab.compact();
    tab.heading(QStringLiteral("Аналоговый вход"));
    Choice(tab, "INPUTTYPE", "cbSensor", QStringLiteral("Тип датчика:"), page::InputTypes(), 226);
    // The items are the four positions of the point, from no decimals to three, and their order
    // carries the register code.
    Choice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"),
           {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")}, 228);
    InputScaleRows(tab);
    tab.heading(QStringLiteral("Дискретные входы"));
    ActiveStates(tab);
}

QWidget* meters::MakeTarkel64Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TTarkel64Form>(node, host);
}
