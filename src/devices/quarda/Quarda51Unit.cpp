#include "devices/quarda/Quarda51Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"

using namespace page;
using namespace quarda;

TQuarda51Form::TQuarda51Form(TprNode& node, QWidget* host) : TGroupCounterForm(node, host, "Quarda51Form", 7)
{
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    AddPortTab(*this, 20);
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda51Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 21, "TabSheet4");
    AddCounters(tab);
    AddThreeResets(tab);
    AddDisableInput(tab);
    tab.read(QStringLiteral("INCOUNTSTATE"))
        .indicator("lcInCountState", QStringLiteral("Состояние входа Счет:"), InputActive())
        .help(53);
    AddOutputLamps(tab);
    tab.endColumns();
    tab.readOrder({QStringLiteral("INCOUNTSTATE"), QStringLiteral("INDISABLESTATE"), QStringLiteral("INRESET1STATE"),
                   QStringLiteral("INRESET2STATE"), QStringLiteral("INRESET3STATE"), QStringLiteral("OUT1STATE"),
                   QStringLiteral("OUT2STATE"), QStringLiteral("INDISABLE"), QStringLiteral("INRESET1"),
                   QStringLiteral("INRESET2"), QStringLiteral("INRESET3")});
}

void TQuarda51Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 22, "TabSheet1");
    tab.compact();
    AddChoice(tab, "ACTIVEFRONT", "cbActiveFront", QStringLiteral("Активный фронт импульса:"), Edges(), 1, 25);
    AddMinPulse(tab);
    AddScaling(tab);
    AddDecimalPoint(tab);
    AddChoice(tab, "COUNTDIRECTION", "cbCountDirection", QStringLiteral("Направление счета:"), Directions(), 1, 44);
    AddBounds(tab);
    AddChoice(tab, "RESETMODE", "cbResetMode", QStringLiteral("Режим сброса с прибора:"), ResetModes(), 0, 51);
    tab.readOrder({QStringLiteral("ACTIVEFRONT"), QStringLiteral("MINPULSE"), QStringLiteral("COUNTDIRECTION"),
                   QStringLiteral("COUNTHILOWMODE"), QStringLiteral("RESETMODE"), QStringLiteral("PREDIV"),
                   QStringLiteral("DECIMALPOINT")});
}

QWidget* quarda::MakeQuarda51Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda51Form>(node, host);
}
