/*
 * Builds one settings page for two converter models, with the thermocouple flag of the
 * Ulvan20XModel deciding the compensation row, the scale bounds and whether a stored device
 * function is refused. The constructor fills six tabs by position, then hides the alarm parts by
 * the device code and turns on configuration files. BuildParameters() and BuildAlarm() bind
 * registers to fields, each with the range and number format it accepts. The two factory functions
 * at the end choose the model.
 */
#include "devices/ulvan20x/Ulvan202Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "devices/ulvan20x/Ulvan20XDialogs.h"

using namespace page;
using namespace ulvan20x;

namespace {

const Ulvan20XModel k202{.objectName = "Ulvan202Form", .thermocouple = true, .series150 = true, .dialogs = kUlvan202};
const Ulvan20XModel k203{.objectName = "Ulvan203Form", .series150 = true, .faultOnly = true, .dialogs = kUlvan203};

// The tabs keep their places (and so their refresh) whichever are shown.
FrameTabs Tabs150()
{
    FrameTabs tabs;
    tabs.captions = {QStringLiteral("Интерфейс связи"), QStringLiteral("Вход и выход"), QStringLiteral("Параметры"),
                     QStringLiteral("Сигнализация"),    QStringLiteral("Общие"),        QStringLiteral("Служебные")};
    // The names do not follow the positions: TabSheet6, the alarm tab, stands fourth, so TabSheet4
    // and TabSheet5 are reached as Tab(4) and Tab(5). Protection and hiding go by name, filling
    // goes by position, and both must agree with this order.
    tabs.names = {QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                  QStringLiteral("TabSheet6"), QStringLiteral("TabSheet4"), QStringLiteral("TabSheet5")};
    tabs.allProtected = false;
    tabs.protectedTabs = {QStringLiteral("TabSheet5")};
    return tabs;
}

// The bounds a scale and the discrete output's thresholds take.
const Range kThresholds = DecimalRange(-150, 2500);

} // namespace

TUlvan202Form::TUlvan202Form(TprNode& node, QWidget* host, const Ulvan20XModel& model)
    : TUlvan20XForm(node, host, model, Tabs150())
{
    BuildInterface();
    BuildInOut(false);
    BuildParameters();
    BuildAlarm();
    BuildGeneral(Tab(4));
    BuildService(Tab(5));
    // An instrument without a discrete output, or one that does not say,
    // shows neither the alarm tab nor the output's lamp while the page lives.
    ShowPart({QStringLiteral("TabSheet6"), QStringLiteral("lcDOut")},
             Shown::AtShow(QStringLiteral("DEVICECODE"), [](const QString* code) {
                 // Only a code that reads as the integer 1 shows the parts. A null code, a text
                 // that is no integer and any other number, such as 2, all hide them.
                 qint32 value = 0;
                 return code && numtext::tryInt32(*code, value) && value == 1;
             }));
    // The key lists are the family's; a resistance thermometer's file
    // carries no device function, whose register the model leaves alone.
    if (!model.thermocouple)
        AddStoredRule(QStringLiteral("DEVICEFUNC"),
                      [](const QString&) { throw EConvertError(QStringLiteral("у модели нет функции прибора")); });
    UseConfigFiles(confignotice::kPlain, MainTimer);
}

void TUlvan202Form::BuildParameters()
{
    TabSheet& params = Tab(2);
    params.compact();
    params.scrolls();
    const bool tc = Spec().thermocouple;
    const Rows rows = params.rows();
    // Rows are taken in the order they are to appear, apart from the binding order below: the
    // correction and the filter stand fourth and fifth but are bound last.
    const Row sensor = rows.row(QStringLiteral("Тип датчика:"));
    const Row low = rows.row(QStringLiteral("Нижняя граница:"));
    const Row high = rows.row(QStringLiteral("Верхняя граница:"));
    const Row correction = rows.row(QStringLiteral("Сдвиг измеренного значения:"));
    const Row filter = rows.row(QStringLiteral("Постоянная времени фильтра:"));
    const Row outType = rows.row(QStringLiteral("Тип выхода:"));
    const Row outFunction = rows.row(QStringLiteral("Функция токового выхода:"));
    const Row alert1 = rows.row(QStringLiteral("Аварийный уровень 1:"));
    const Row alert2 = rows.row(QStringLiteral("Аварийный уровень 2:"));
    const Row host = rows.row(QStringLiteral("Разрешить управление выходами по сети"));
    const Row outHost = rows.row(QStringLiteral("Выходное значение по сети:"));
    // Remains a default Row without a thermocouple; the switch that uses it is added under the
    // same test.
    Row compensation;
    if (tc)
        compensation = rows.row(QStringLiteral("Отключить компенсацию термоЭДС ХС"));
    AddHostSwitch(params, host);
    if (tc)
        AddCompensationSwitch(params.readOf(QStringLiteral("DIAGNOSTICS")), compensation);
    params.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", outType.at(), {QStringLiteral("Ток 4 ... 20 мА")}, Offset(3))
        .disabled();
    // No range list follows the sensor on this page, so choosing a type refills no other field.
    params.read(QStringLiteral("MEASURETYPE")).choice("cbSensor", sensor.at(), Sensors(), Offset(1)).onlyWhenDiffers();
    // The bounds depend on the input: a resistance scale may reach 4800, as the calibration writes
    // for its widest range, which fits under 5000 but not under the 2500 of a thermocouple model.
    // The thresholds in BuildAlarm() keep kThresholds on both models.
    const Range scale = tc ? kThresholds : DecimalRange(-200, 5000);
    params.read(QStringLiteral("SCALELOW")).input("edScaleLow", low.at(), scale, Fixed(3)).focus(Focus::Kept);
    params.read(QStringLiteral("SCALEHIGH")).input("edScaleHigh", high.at(), scale, Fixed(3)).focus(Focus::Kept);
    // The alarm levels and the value over the network are currents of the
    // one output type, 4...20 mA; with no type shown nothing is written.
    const auto current = [&](const char* key, const char* name, const Row& row) {
        // The limits are wider than the nominal 4...20 mA: 3.6 and 22 are accepted, 3.5 is not.
        // The list has one range because cbOutType has one item, so a second output type would
        // need a range of its own here.
        params.read(QString::fromLatin1(key))
            .input(name, row.at(), RangeByChoice(*this, "cbOutType", {DecimalRange(3.6, 22)}), Fixed(3))
            .focus(Focus::Kept);
    };
    current("ALERTVALUE1", "edAlertValue1", alert1);
    current("ALERTVALUE2", "edAlertValue2", alert2);
    current("IOUTHOSTVALUE", "edOutHost", outHost);
    // The place of an item is the register's value, with no offset: 0 is the filter off, the same
    // value the calibration writes to switch it off, 3 is 5 s and 6 is 50 s. Reordering the items
    // would change what is written.
    params.read(QStringLiteral("FILTER"))
        .choice("cbFilter", filter.at(),
                {QStringLiteral("Фильтр отключен"), QStringLiteral("1 с"), QStringLiteral("2 с"), QStringLiteral("5 с"),
                 QStringLiteral("10 с"), QStringLiteral("20 с"), QStringLiteral("50 с")});
    // Unlike the filter, this register counts from 1: direct is 1 and reverse is 2.
    params.read(QStringLiteral("AOUTFUNC"))
        .choice("cbAOutFunc", outFunction.at(),
                {QStringLiteral("Прямая трансляция"), QStringLiteral("Обратная трансляция")}, Offset(1));
    params.read(QStringLiteral("CORRECTIONVALUE"))
        .input("edCorrectionValue", correction.at(), DecimalRange(-10, 10), Fixed(1))
        .focus(Focus::Kept);
}

// The tab is filled for every instrument, with or without a discrete output; the rule set in the
// constructor then decides by DEVICECODE whether it is seen.
void TUlvan202Form::BuildAlarm()
{
    TabSheet& alarm = Tab(3);
    alarm.read(QStringLiteral("DOUTFUNC"))
        .choice("cbDOutFunc", QStringLiteral("Функция дискретного выхода:"),
                {QStringLiteral("Прямая - независимые пороги"), QStringLiteral("Обратная - независимые пороги"),
                 QStringLiteral("В интервал - независимые границы"),
                 QStringLiteral("Вне интервала - независимые границы")},
                Offset(1))
        .whole();
    // Register keys are plain ASCII and go through fromLatin1, but the captions are Cyrillic and
    // need fromUtf8, or they would come out garbled.
    const auto threshold = [&](const char* key, const char* name, const char* caption) {
        alarm.read(QString::fromLatin1(key))
            .input(name, QString::fromUtf8(caption), kThresholds, Fixed(1))
            .focus(Focus::Kept);
    };
    // The two captions differ only in the case of the letter: capital S belongs to DOUTSS and
    // small s to DOUTS, so the keys are easily swapped.
    threshold("DOUTSS", "edDOutSS", "Уставка S:");
    threshold("DOUTS", "edDOutS", "Уставка s:");
    threshold("DOUTHYST", "edDOutHyst", "Гистерезис:");
    // The instrument counts the delay in tenths of a second.
    alarm.read(QStringLiteral("DOUTDELAY"))
        .stepped("edDOutDelay", QStringLiteral("Задержка, с:"), Step{0.1F, 1, DecimalRange(0, 10000)})
        .focus(Focus::Kept);
    // The tag repeats the bit number, 2 here and 0 for HOSTDO below, so a change of the bit
    // concerns both calls.
    alarm.read(QStringLiteral("OUTATTR"))
        .functionBit("chbDelayedAlarm", QStringLiteral("Отложенная сигнализация:"), 2)
        .tag(2);
    alarm.read(QStringLiteral("HOSTDO"))
        .functionBit("chbDoutHost", QStringLiteral("Включить выход (доступно при управлении по сети):"), 0)
        .tag(0);
}

QWidget* ulvan20x::MakeUlvan202Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan202Form>(node, host, k202);
}

QWidget* ulvan20x::MakeUlvan203Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan202Form>(node, host, k203);
}
