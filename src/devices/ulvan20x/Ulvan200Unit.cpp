/*
 * Builds one settings page for two converter models, which differ by the Ulvan20XModel handed to
 * the constructor. The base class receives the model and the five tabs first, and the constructor
 * then fills the tabs. BuildParameters() takes captioned rows on the third tab and binds a
 * register to each, with one more row for a thermocouple model. The two factory functions at the
 * end choose the model.
 */
#include "devices/ulvan20x/Ulvan200Unit.h"

#include "core/page/ModelRegistration.h"
#include "devices/ulvan20x/Ulvan20XDialogs.h"

using namespace page;
using namespace ulvan20x;

namespace {

const Ulvan20XModel k200{.objectName = "Ulvan200Form", .thermocouple = true, .faultOnly = true, .dialogs = kUlvan200};
const Ulvan20XModel k201{.objectName = "Ulvan201Form", .dialogs = kUlvan201};

FrameTabs Tabs110()
{
    FrameTabs tabs;
    tabs.captions = {QStringLiteral("Интерфейс связи"), QStringLiteral("Вход и выход"), QStringLiteral("Параметры"),
                     QStringLiteral("Общие"), QStringLiteral("Служебные")};
    tabs.names = {QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                  QStringLiteral("TabSheet4"), QStringLiteral("TabSheet5")};
    return tabs;
}

} // namespace

TUlvan200Form::TUlvan200Form(TprNode& node, QWidget* host, const Ulvan20XModel& model)
    : TUlvan20XForm(node, host, model, Tabs110())
{
    // Tabs are reached by position, counted from 0 in the order of Tabs110(): parameters 2,
    // general 3, service 4. A tab inserted there shifts these numbers and the one in
    // BuildParameters().
    BuildInterface();
    BuildInOut(true);
    BuildParameters();
    BuildGeneral(Tab(3));
    BuildService(Tab(4));
}

void TUlvan200Form::BuildParameters()
{
    TabSheet& params = Tab(2);
    const bool tc = Spec().thermocouple;
    const Rows rows = params.rows();
    // The rows are taken before the registers are bound, so the binding order below is free of the
    // layout: OUTTYPE is bound ahead of MEASURETYPE though its row is the fifth.
    const Row sensor = rows.row(QStringLiteral("Тип датчика:"));
    const Row range = rows.row(QStringLiteral("Диапазон:"));
    const Row low = rows.row(QStringLiteral("Нижняя граница:"));
    const Row high = rows.row(QStringLiteral("Верхняя граница:"));
    const Row outType = rows.row(QStringLiteral("Тип выхода:"));
    const Row alert1 = rows.row(QStringLiteral("Аварийный уровень 1:"));
    const Row alert2 = rows.row(QStringLiteral("Аварийный уровень 2:"));
    const Row host = rows.row(QStringLiteral("Разрешить управление выходами по сети"));
    const Row outHost = rows.row(QStringLiteral("Выходное значение по сети:"));
    // Stays a default Row on a model without a thermocouple, so it may be used only under the same
    // tc test, as at the end of this method.
    Row compensation;
    if (tc)
        compensation = rows.row(QStringLiteral("Отключить компенсацию термоЭДС ХС"));
    AddHostSwitch(params, host);
    params.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", outType.at(), {QStringLiteral("Ток 4 ... 20 мА")}, Offset(3))
        .disabled();
    params.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensor", sensor.at(), Sensors(), Offset(1))
        .onlyWhenDiffers()
        .itemsFollow(
            "cbInpRange", [this](int type, MovedBy by) { return RangeItems(type, by); }, FollowedItems::Rebuilt);
    // The list starts empty because its items depend on the sensor: the binding above has
    // RangeItems() supply them for the type in cbSensor.
    params.read(QStringLiteral("INPUTRANGE")).choice("cbInpRange", range.at(), {}, Offset(1)).whole();
    // The scale and the alarm levels are bound for display with three decimals, not as inputs; the
    // network output value below is the one number entered on this tab.
    const auto shown = [&](const char* key, const char* name, const Row& row) {
        params.read(QString::fromLatin1(key)).display(name, row.at(), Fixed(3)).focus(Focus::Kept);
    };
    shown("SCALELOW", "edScaleLow", low);
    shown("SCALEHIGH", "edScaleHigh", high);
    shown("ALERTVALUE1", "edAlertValue1", alert1);
    shown("ALERTVALUE2", "edAlertValue2", alert2);
    // Only the one output type, 4...20 mA, takes a value over the network.
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", outHost.at(), RangeByChoice(*this, "cbOutType", {DecimalRange(3.6, 22)}), Fixed(3))
        .focus(Focus::Kept);
    // The word is read again for the compensation switch.
    if (tc)
        AddCompensationSwitch(params.read(QStringLiteral("DIAGNOSTICS")), compensation);
}

QWidget* ulvan20x::MakeUlvan200Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan200Form>(node, host, k200);
}

QWidget* ulvan20x::MakeUlvan201Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan200Form>(node, host, k201);
}
