// Verification of the second-generation RMS converters: Ulvan-130 and
// Ulvan-131, Ulvan-132 and Ulvan-133, and the Ulvan-14X group. One table:
// the measured values, the conversion bounds and the output live, and the
// output the instrument should give for a reference input the operator
// types. Opening switches the low alarm signal level off (and the group's
// filter), and closing gives both back.

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersCheck.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "kits/checkparts/CheckParts.h"
#include "kits/converter/ConverterFrame.h"

#include <QPointer>
#include <array>

using namespace check;
using namespace converters;

namespace {

enum class RmsCheck { Ulvan130, Ulvan132, Ulvan14X };

constexpr int kDefaultsPauseMs = 100;

// Four voltage ranges (a 500 V or high-voltage instrument), as the
// instrument told when the dialog showed.
constexpr dlg::Value<bool> kFourVoltageRanges{"fourVoltageRanges"};

const QStringList kOutputTypes = {QStringLiteral("Ток 0 ... 5 мА"),         QStringLiteral("Ток 0 ... 20 мА"),
                                  QStringLiteral("Ток 4 ... 20 мА"),        QStringLiteral("Напряжение 0 ... 1 В"),
                                  QStringLiteral("Напряжение 0 ... 2,5 В"), QStringLiteral("Напряжение 0 ... 5 В"),
                                  QStringLiteral("Напряжение 0 ... 10 В")};

// The output's low and high end by output type: mA, then V.
const std::vector<std::pair<double, double>> kSpans = {{0, 5}, {0, 20}, {4, 20}, {0, 1}, {0, 2.5}, {0, 5}, {0, 10}};

// The highest reference input of a range; a range beyond the list takes its last.
using Limits = std::array<double, 4>;
constexpr Limits kHighVoltage{150, 300, 400, 500};
constexpr Limits kLowVoltage{10, 25, 50, 50};
constexpr Limits kCurrent{1.0, 2.5, 5.0, 5.0};

double Limit(const Limits& limits, int range)
{
    return limits[std::size_t(range >= 0 && range < int(limits.size()) ? range : int(limits.size()) - 1)];
}

// The reference input's highest value by quantity and range.
std::function<double(dlg::Host&, int, int)> InputLimit(RmsCheck kind)
{
    return [kind](dlg::Host& host, int sensor, int range) {
        if (sensor == rqCurrent)
            return Limit(kCurrent, range);
        if (sensor != rqVoltage)
            return kind == RmsCheck::Ulvan132 ? 50.0 : 500.0;
        bool high = kind == RmsCheck::Ulvan130;
        // The group's model is asked anew on every entry.
        if (kind == RmsCheck::Ulvan14X)
            high = static_cast<TprUlvan14X&>(host.Node()).IsHighVoltage();
        return Limit(high ? kHighVoltage : kLowVoltage, range);
    };
}

Step TrimOutputTypes(const dlg::ControlRef<TComboBox>& list)
{
    return Act([list](dlg::Host& host) {
        TComboBox& box = list.in(host);
        QStringList items = kOutputTypes;
        static_cast<TprUlvan13X&>(host.Node()).TrimOutTypeList(items);
        if (box.count() != items.size()) {
            box.clear();
            box.addItems(items);
            box.setCurrentIndex(-1);
        }
        return QString();
    });
}

Table RmsCheckTable(TprRmsConverter& node, RmsCheck kind)
{
    const bool group = kind == RmsCheck::Ulvan14X;
    QPointer<TprRmsConverter> model(&node);
    Table t;
    Values values;
    Lists lists;
    Lists output;
    Lists rangeList;
    // The dialog names the model it checks, as the tree does.
    t.caption = CheckCaption(node);
    if (kind == RmsCheck::Ulvan130)
        t.captionAtShow = [caption = t.caption](dlg::Host& host) {
            host.values().set(kFourVoltageRanges, static_cast<TprUlvan13X&>(host.Node()).Is500());
            return caption;
        };
    if (group)
        t.captionAtShow = [caption = t.caption](dlg::Host& host) {
            host.values().set(kFourVoltageRanges, static_cast<TprUlvan14X&>(host.Node()).IsHighVoltage());
            return caption;
        };
    lists.sensor = Choice{"cbSensor",
                          group ? QStringLiteral("Тип измеряемого параметра:") : QStringLiteral("Тип изм. параметра:"),
                          {QStringLiteral("Напряжение"), QStringLiteral("Ток")},
                          "MEASURETYPE",
                          {},
                          false,
                          true,
                          [](int index) { return Steps{PutText("MEASURETYPE", Number(index))}; }};
    const QStringList ranges =
        kind == RmsCheck::Ulvan132
            ? QStringList{QStringLiteral("0 … 10 В"), QStringLiteral("0 … 25 В"), QStringLiteral("0 … 50 В")}
            : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    rangeList.subrange = Choice{"cbInpRange", QStringLiteral("Диапазон:"),
                                ranges,       "INPUTRANGE",
                                {},           false,
                                false,        [](int index) { return Steps{PutText("INPUTRANGE", Number(index))}; }};
    NumberedRanges names{
        [model](int sensor, int range) { return model ? model->RangeTexts.Text(sensor, range) : QString(); }};
    if (kind != RmsCheck::Ulvan132)
        names.count = [](const dlg::Host& host, int sensor) {
            return sensor == rqVoltage && host.values().get(kFourVoltageRanges) ? 4 : 3;
        };
    rangeList.subrangeNames = names;
    const dlg::ControlRef<TComboBox> outType = t.controls.add<TComboBox>("cbOutType");
    output.outType =
        Choice{outType.name(), QStringLiteral("Тип выхода:"), kOutputTypes, "OUTTYPE", {}, false, false, [](int index) {
                   return Steps{PutText("OUTTYPE", Number(index))};
               }};
    const page::StatusRule outOfRange{{{0, QStringLiteral("Вне диапазона")}}};
    values.inputs = {{QStringLiteral("Действующее знач. напряжения, В:"),
                      {"VOLTAGERMS", "edVoltageRMS", kind == RmsCheck::Ulvan132 ? 2 : 1, outOfRange}},
                     {QStringLiteral("Действующее значение тока, А:"), {"CURRENTRMS", "edCurrentRMS", 3, outOfRange}}};
    values.output = Display{QStringLiteral("Расчетное значение выхода:"), {"IOUTVALUE", "edOutputC", 3}};
    values.groupLabels = false;

    Expected e;
    const QString low = group ? QStringLiteral("Нижняя граница преобразования") : QStringLiteral("Нижняя граница");
    const QString high = group ? QStringLiteral("Верхняя граница преобразования") : QStringLiteral("Верхняя граница");
    e.boundLabel = [model, low, high](const dlg::Host&, int sensor, bool upper) {
        const QString unit = model ? model->UnitText(sensor) : QStringLiteral(":");
        return (upper ? high : low) + unit;
    };
    e.entryLabel = QStringLiteral("Значение входа:");
    e.limit = InputLimit(kind);
    e.displayLabel = QStringLiteral("Значение выхода:");
    e.spans = kSpans;
    // The values first, then the lists with the bounds after the measure type
    // and the range last. What the input means follows the measure type and
    // the range.
    const Own startedOver = InputStartedOverBy({QStringLiteral("cbSensor"), QStringLiteral("cbInpRange")});
    t.panels = {values, lists, e, output, rangeList, startedOver};

    // The low alarm signal level off (bit 0 set); the group's filter off and
    // its output back from the network too. The first failure ends it. The
    // level and the filter go back as they were on closing, unless the
    // defaults button made the level the operator's.
    t.saved = {"DEVICEFUNCTION"};
    if (group)
        t.saved.push_back("FILTER");
    if (!group)
        t.moments.opening.push_back(TrimOutputTypes(outType));
    t.moments.opening.push_back(dlg::SetBits("DEVICEFUNCTION", 1u << 0));
    if (group) {
        t.moments.opening.push_back(Put("FILTER", 0));
        t.moments.opening.push_back(converters::NetworkControlOff(
            chosen::kRmsServiceGuard, QStringLiteral("Ошибка отключения управления по сети")));
    }

    const int pause = kDefaultsPauseMs;
    // 75,0 in the locale's form.
    const dlg::Text alarm = [](const dlg::Host&) { return numtext::fixed(75, 1); };
    const dlg::Text widest = [](const dlg::Host& host) {
        return QString::number(host.values().get(kFourVoltageRanges) ? 3 : 2);
    };
    Steps defaults;
    if (group)
        defaults = {Put("MEASURETYPE", 0).then(pause), PutText("INPUTRANGE", widest).then(pause)};
    else
        defaults = {Put("INPUTRANGE", 2).then(pause), Put("MEASURETYPE", 0).then(pause)};
    defaults.insert(defaults.end(), {Put("ALERTFUNC", 0).then(pause), PutText("ALERTVALUE", alarm).then(pause),
                                     Put("DEVICEFUNCTION", 1).then(pause), Put("OUTTYPE", 2)});
    t.panels.emplace_back(Buttons{{DefaultsButton(std::move(defaults))}});
    t.names = page::AlarmNames();
    return t;
}

} // namespace

namespace converters {

QDialog* MakeUlvan130Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, RmsCheckTable(static_cast<TprRmsConverter&>(page.node), RmsCheck::Ulvan130));
}

QDialog* MakeUlvan132Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, RmsCheckTable(static_cast<TprRmsConverter&>(page.node), RmsCheck::Ulvan132));
}

QDialog* MakeUlvan14XCheck(const dialogs::Context& page)
{
    return new TCheckDialog(page, RmsCheckTable(static_cast<TprRmsConverter&>(page.node), RmsCheck::Ulvan14X));
}

} // namespace converters
