#include "devices/ulvan20x/Ulvan200Unit.h"

#include "core/page/ModelRegistration.h"
#include "devices/ulvan20x/Ulvan20XDialogs.h"

using namespace page;
using namespace ulvan20x;

namespace {

const Ulvan20XModel k200{.objectName = "Ulvan200Form",
                         .thermocouple = true,
                         .faultOnly = true,
                         .calibrate = kUlvan200Calibration,
                         .check = kUlvan200Check};
const Ulvan20XModel k201{.objectName = "Ulvan201Form", .calibrate = kUlvan201Calibration, .check = kUlvan201Check};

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
    QStringList captions = {QStringLiteral("Тип датчика:"),
                            QStringLiteral("Диапазон:"),
                            QStringLiteral("Нижняя граница:"),
                            QStringLiteral("Верхняя граница:"),
                            QStringLiteral("Тип выхода:"),
                            QStringLiteral("Аварийный уровень 1:"),
                            QStringLiteral("Аварийный уровень 2:"),
                            QStringLiteral("Разрешить управление выходами по сети"),
                            QStringLiteral("Выходное значение по сети:")};
    if (tc)
        captions << QStringLiteral("Отключить компенсацию термоЭДС ХС");
    const Rows rows = params.rows(captions);
    AddHostSwitch(params, rows);
    params.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", rows.at(QStringLiteral("Тип выхода:")), {QStringLiteral("Ток 4 ... 20 мА")}, Offset(3))
        .disabled();
    params.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensor", rows.at(0), Sensors(), Offset(1))
        .onlyWhenDiffers()
        .itemsFollow(
            "cbInpRange", [this](int type, MovedBy by) { return RangeItems(type, by); }, FollowedItems::Rebuilt);
    params.read(QStringLiteral("INPUTRANGE")).choice("cbInpRange", rows.at(1), {}, Offset(1)).whole();
    const auto shown = [&](const char* key, const char* name, const QString& caption) {
        params.read(QString::fromLatin1(key)).display(name, rows.at(caption), Fixed(3)).focus(Focus::Kept);
    };
    shown("SCALELOW", "edScaleLow", QStringLiteral("Нижняя граница:"));
    shown("SCALEHIGH", "edScaleHigh", QStringLiteral("Верхняя граница:"));
    shown("ALERTVALUE1", "edAlertValue1", QStringLiteral("Аварийный уровень 1:"));
    shown("ALERTVALUE2", "edAlertValue2", QStringLiteral("Аварийный уровень 2:"));
    // Only the one output type, 4...20 mA, takes a value over the network.
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", rows.at(QStringLiteral("Выходное значение по сети:")),
               RangeByChoice(*this, "cbOutType", {DecimalRange(3.6, 22)}), Fixed(3))
        .focus(Focus::Kept);
    // The word is read again for the compensation switch.
    if (tc)
        AddCompensationSwitch(params.read(QStringLiteral("DIAGNOSTICS")), rows);
}

QWidget* ulvan20x::MakeUlvan200Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan200Form>(node, host, k200);
}

QWidget* ulvan20x::MakeUlvan201Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan200Form>(node, host, k201);
}
