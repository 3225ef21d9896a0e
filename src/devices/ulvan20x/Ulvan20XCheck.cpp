// The check of the four converters: the operator picks the sensor type and
// the range, applies known signals and reads the measured value, the input
// signal and the output worked out by the instrument. The 150 series maps
// the output onto the whole range by writing the range's scale; the
// Ulvan-202 also switches its cold-junction compensation and writes its
// scale as shown. The defaults button leaves the model's factory settings.

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/ulvan20x/Ulvan20XDialogParts.h"
#include "devices/ulvan20x/Ulvan20XDialogs.h"
#include "devices/ulvan20x/Ulvan20XParts.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "kits/checkparts/CheckParts.h"

#include <QComboBox>
#include <QPointer>

using namespace check;

namespace {

// After each service command of the opening.
constexpr int kOpeningMs = 1000;
// The instrument picks the range of a new sensor type in this time.
constexpr int kRangePickMs = 500;
constexpr int kCmdCompensationOn = 20;
constexpr int kCmdCompensationOff = 21;
// What the Ulvan-202's scale entries take.
constexpr double kScaleLowest = -150;
constexpr double kScaleHighest = 2500;
// MEASURETYPE and INPUTRANGE count from 1, OUTTYPE's one type is 3.
constexpr int kFirstType = 1;
constexpr int kCurrentOutput = 3;

struct Model {
    const char* formClass;
    QString caption;
    bool thermocouple;
    bool series150;
    // The input signal's decimals.
    int signalDecimals;
    // The factory settings, in the order they are written.
    Steps defaults;
    // The compensation switch and scale entries of the Ulvan-202.
    bool switches = false;
};

TprUlvan20X& Converter(dlg::Host& host) { return static_cast<TprUlvan20X&>(host.Node()); }

// The scale of a range written to the instrument, when the range has one.
QString WriteScale(dlg::Host& host, bool thermocouple, int sensor, int range)
{
    const std::optional<std::pair<float, float>> scale =
        ulvan20x::ScaleOf(Converter(host), thermocouple, sensor, range);
    if (!scale)
        return QString();
    host.Write(QStringLiteral("SCALELOW"), numtext::general(double(scale->first)));
    host.Write(QStringLiteral("SCALEHIGH"), numtext::general(double(scale->second)));
    return QString();
}

// On opening: the sensor type and range the instrument holds give the scale.
Step ScaleAsHeld(bool thermocouple)
{
    return Act([thermocouple](dlg::Host& host) {
        QString type;
        QString range;
        qint32 t = 0;
        qint32 r = 0;
        if (!host.Read(QStringLiteral("MEASURETYPE"), type) || !host.Read(QStringLiteral("INPUTRANGE"), range)
            || !numtext::tryInt32(type, t) || !numtext::tryInt32(range, r))
            return QString();
        return WriteScale(host, thermocouple, t - kFirstType, r - kFirstType);
    });
}

// The sensor type's and the range's lists, which the scale follows.
struct ScaleLists {
    dlg::ControlRef<QComboBox> sensor;
    dlg::ControlRef<QComboBox> range;
};

// After the operator's choice: the scale of the lists' positions, once the
// last reads of the sensor type and the range gave values.
Step ScaleAsShown(bool thermocouple, const ScaleLists& lists)
{
    return Act([thermocouple, lists](dlg::Host& host) {
        if (host.Cached(QStringLiteral("MEASURETYPE")).isEmpty() || host.Cached(QStringLiteral("INPUTRANGE")).isEmpty())
            return QString();
        return WriteScale(host, thermocouple, lists.sensor.in(host).currentIndex(),
                          lists.range.in(host).currentIndex());
    });
}

Choice Listed(const char* name, const QString& label, QStringList items, const char* key, int first)
{
    Choice c{name, label, std::move(items), key, {}, false, false, {}};
    c.toIndex = [first](qint64 value) { return value - first; };
    return c;
}

Choice SensorList(const Model& m, const ScaleLists& lists)
{
    Choice c = Listed(lists.sensor.name(), QStringLiteral("Тип датчика:"),
                      m.thermocouple ? TprUlvan20X::ThermocoupleSensors() : TprUlvan20X::RtdSensors(), "MEASURETYPE",
                      kFirstType);
    c.namesSubranges = true;
    c.operatorsChoice = true;
    c.chosen = [m, lists](int index) {
        Steps steps{PutText("MEASURETYPE", dlg::Number(index + kFirstType))};
        if (m.series150)
            steps.insert(steps.end(), {dlg::Wait(kRangePickMs), dlg::Perform(dlg::Verb::ShowSubrange),
                                       ScaleAsShown(m.thermocouple, lists)});
        return steps;
    };
    return c;
}

Choice RangeList(const Model& m, const ScaleLists& lists)
{
    Choice c = Listed(lists.range.name(), QStringLiteral("Диапазон:"), {}, "INPUTRANGE", kFirstType);
    c.operatorsChoice = true;
    c.chosen = [m, lists](int index) {
        Steps steps{PutText("INPUTRANGE", dlg::Number(index + kFirstType))};
        if (m.series150)
            steps.push_back(ScaleAsShown(m.thermocouple, lists));
        return steps;
    };
    return c;
}

// A bound of the scale, shown as the converter holds it; where the
// converter switches its compensation, Enter writes it again as shown
// within the scale's range.
Own Bound(const Model& m, bool high)
{
    RegisterEntry e{high ? "SCALEHIGH" : "SCALELOW", high ? "edScaleHigh" : "edScaleLow",
                    high ? "lbScaleHigh" : "lbScaleLow",
                    high ? QStringLiteral("Верхняя граница:") : QStringLiteral("Нижняя граница:")};
    e.lowest = kScaleLowest;
    e.highest = kScaleHighest;
    e.decimals = 3;
    e.use = m.switches ? RegisterEntry::Use::Confirmed : RegisterEntry::Use::Shown;
    return EntryOfItsOwn(e);
}

Table CheckTable(TprUlvan20X& node, const Model& m)
{
    ulvan20x::FillRanges(node, m.thermocouple);
    Table t;
    t.caption = m.caption;
    const ScaleLists scaleLists{t.controls.add<QComboBox>("cbSensor"), t.controls.add<QComboBox>("cbInpRange")};
    Lists measure;
    measure.sensor = SensorList(m, scaleLists);
    Lists rangeList;
    rangeList.subrange = RangeList(m, scaleLists);
    QPointer<TprUlvan20X> converter(&node);
    rangeList.subrangeNames = WordedRanges{[converter, tc = m.thermocouple](const dlg::Host&, int sensor, NamedBy by) {
        std::optional<QStringList> items;
        if (!converter)
            return items;
        const TprUlvan20X::RangeNames& names = tc ? converter->ThermocoupleRangeNames : converter->RtdRangeNames;
        if (sensor < 0 || std::size_t(sensor) >= names.size())
            return items;
        items.emplace();
        const std::vector<QString>& labels = names[std::size_t(sensor)];
        for (std::size_t r = 0; r < labels.size(); ++r)
            if (!labels[r].isEmpty())
                items->append(ulvan20x::RangeItem(int(r) + 1, labels[r],
                                                  by == NamedBy::Tick ? page::MovedBy::Read : page::MovedBy::User));
        return items;
    }};
    Lists output;
    output.outType = Listed("cbOutType", QStringLiteral("Тип выхода:"), {QStringLiteral("Ток 4 ... 20 мА")}, "OUTTYPE",
                            kCurrentOutput);
    output.outType->disabled = true;
    const std::vector<dlg::Live> live = ulvan20x::LiveValues(m.signalDecimals);
    Values values;
    values.inputs = {
        {QStringLiteral("Измеренное значение:"), live[0]},
        {m.thermocouple ? QStringLiteral("Напряжение, мВ:") : QStringLiteral("Сопротивление, Ом:"), live[1]}};
    values.output = check::Display{QStringLiteral("Расчетное значение выхода:"), live[2]};
    // The values first, then the lists with the scale after the measure type
    // and the range last.
    t.panels = {values, measure, Bound(m, false), Bound(m, true), output, rangeList};
    if (m.switches) {
        // Named as the rest of the dialog names the compensation.
        const auto named = [](dlg::SwitchedState& state) {
            const dlg::SwitchedState compensation = ulvan20x::Compensation();
            state.caption = compensation.caption;
            state.whenOn = compensation.whenOn;
            state.whenOff = compensation.whenOff;
            state.stayed = compensation.stayed;
            state.relock = compensation.relock;
        };
        t.panels.emplace_back(
            ServiceBox{CommandBox{"chbCJCOn", "DIAGNOSTICS", ulvan20x::kCompensationBit, chosen::kUlvan20XServiceGuard,
                                  kCmdCompensationOff, kCmdCompensationOn, named},
                       QStringLiteral("Отключить компенсацию термоЭДС ХС"), true});
    }
    // Out of network control, the compensation on (every model), the
    // enable value back to 0; the 150 series maps the output onto the range
    // it finds. Nothing of it is reported; each state is read first and
    // switched only where it stands otherwise, and closing switches back
    // what the opening or the operator's box switched.
    t.moments.opening = {dlg::SwitchState(ulvan20x::NetworkControl(), false).ignoring().then(kOpeningMs),
                         dlg::SwitchState(ulvan20x::Compensation(), true).ignoring().then(kOpeningMs),
                         Enable(0).ignoring()};
    if (m.series150) {
        t.moments.opening.push_back(ScaleAsHeld(m.thermocouple));
        // The scale the opening writes goes back as it was; one the
        // operator's choice wrote stays.
        t.saved = {"SCALELOW", "SCALEHIGH"};
        // The defaults set what no page shows.
        t.names = {{"STARTDELAY", QStringLiteral("Задержка старта, с")},
                   {"DEVICEFUNC", QStringLiteral("Функция прибора")}};
    }
    // The guard locked again; a lock the converter does not confirm, once
    // the check has opened the guard, is named in the box of what closing
    // could not give back, as is a switch-back's relock.
    t.moments.closing = {Enable(0)};
    // The factory settings are named and asked for before they go out.
    Button defaults{"bbSetDefaultValues", QStringLiteral("Установить значения по умолчанию и выйти"), m.defaults, true};
    defaults.question = DefaultsQuestion(defaults.steps);
    t.panels.emplace_back(Buttons{{defaults}, true});
    return t;
}

QDialog* Make(const dialogs::Context& page, const Model& m)
{
    auto* dialog =
        new TCheckDialog(ulvan20x::Named(page, m.thermocouple), CheckTable(static_cast<TprUlvan20X&>(page.node), m));
    dialog->setObjectName(QString::fromLatin1(m.formClass));
    return dialog;
}

Steps Defaults110(int range) { return {Put("MEASURETYPE", 2), Put("INPUTRANGE", range)}; }

// The 150 series' factory settings; the thermocouple model also has its
// device function.
Steps Defaults150(bool thermocouple)
{
    const auto text = [](const char* key, const QString& value) { return PutText(key, dlg::Literal(value)); };
    Steps steps{Put("STARTDELAY", 3)};
    if (thermocouple)
        steps.push_back(Put("DEVICEFUNC", 1));
    steps.insert(steps.end(),
                 {Put("MEASURETYPE", 2), Put("INPUTRANGE", thermocouple ? 5 : 6), Put("CORRECTIONVALUE", 0),
                  Put("SCALELOW", 0), Put("SCALEHIGH", thermocouple ? 1200 : 100), Put("FILTER", 0), Put("AOUTFUNC", 1),
                  Put("DOUTFUNC", 1), Put("DOUTSS", thermocouple ? 900 : 90), Put("DOUTS", thermocouple ? 895 : 85),
                  Put("DOUTHYST", 1), Put("DOUTDELAY", 0), Put("OUTATTR", 0),
                  // In the locale's form, as the instrument's texts are converted.
                  text("ALERTVALUE1", numtext::fixed(21.5, 1)), text("ALERTVALUE2", numtext::fixed(3.6, 1))});
    return steps;
}

} // namespace

QDialog* ulvan20x::MakeUlvan200Check(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan200.check,
                       .caption = QStringLiteral("Поверка Ulvan-200"),
                       .thermocouple = true,
                       .series150 = false,
                       .signalDecimals = 3,
                       .defaults = Defaults110(5)});
}

QDialog* ulvan20x::MakeUlvan201Check(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan201.check,
                       .caption = QStringLiteral("Поверка Ulvan-201"),
                       .thermocouple = false,
                       .series150 = false,
                       .signalDecimals = 2,
                       .defaults = Defaults110(6)});
}

QDialog* ulvan20x::MakeUlvan202Check(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan202.check,
                       .caption = QStringLiteral("Поверка Ulvan-202"),
                       .thermocouple = true,
                       .series150 = true,
                       .signalDecimals = 3,
                       .defaults = Defaults150(true),
                       .switches = true});
}

QDialog* ulvan20x::MakeUlvan203Check(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan203.check,
                       .caption = QStringLiteral("Поверка Ulvan-203"),
                       .thermocouple = false,
                       .series150 = true,
                       .signalDecimals = 3,
                       .defaults = Defaults150(false)});
}
