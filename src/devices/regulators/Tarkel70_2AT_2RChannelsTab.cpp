// A channel tab of the regulators' page: two channels side by side, each
// with its input, its H output group and its L output group, each group a
// current output or a comparator as the variant has it. Every control
// carries its channel in Tag and writes the register of its stem and that
// number, so one declaration serves channels 1 to 4.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "core/widgets/PageControls.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"

#include <tuple>

using namespace regulators;
using namespace page;

namespace {

constexpr int kListCharacters = 16;
constexpr double kWidestLow = -999.0;
constexpr double kWidestHigh = 9999.0;

// INPUTFUNC: the input function in the low byte (from 1), square-root
// extraction in bit 8.
constexpr BitField kInputFunction{0, 8, -1};
constexpr int kSquareRootBit = 8;

const QStringList& ComparatorFunctions()
{
    static const QStringList items = Items({
        "Прямая - независимые пороги",
        "Прямая - центр и гистерезис",
        "Обратная - независимые пороги",
        "Обратная - центр и гистерезис",
        "В интервал - независимые границы",
        "В интервал - центр и гистерезис",
        "Вне интервала - независимые границы",
        "Вне интервала - центр и гистерезис",
    });
    return items;
}

} // namespace

namespace regulators {

// OUTATTRIB of a channel: its H output's fault state in bits 0-1, as a
// current output its function in bit 3 and its slope in bit 4, as a
// comparator its delayed signalling in bit 2; the L output's fault state in
// bits 8-9, as a current output its function in bit 11 and its slope in bit
// 12, as a comparator its delayed signalling in bit 10.
struct CurrentGroup {
    enum Control { Function, SetPoint, Zone, Alarm, Slope };
    // Added to the channel in the names of the function and slope lists
    // (cbCurFunc3 is channel 1's L output).
    int output;
    const char* setStem;
    const char* zoneStem;
    const char* setName;
    const char* zoneName;
    const char* alarmName;
    const char* functionCaption;
    const char* setCaption;
    const char* zoneCaption;
    const char* alarmCaption;
    const char* slopeCaption;
    BitField function;
    BitField slope;
    BitField alarm;
    std::array<int, 5> helps; // by Control
    // The rows in their places on the tab.
    std::array<Control, 5> order;
};

struct ComparatorGroup {
    const char* functionStem;
    const char* setStem;
    const char* zoneStem;
    const char* delayStem;
    const char* functionName;
    const char* setName;
    const char* zoneName;
    const char* delayName;
    const char* alarmName;
    const char* pendingName;
    const char* functionCaption;
    const char* setCaption;
    const char* zoneCaption;
    const char* delayCaption;
    const char* alarmCaption;
    const char* pendingCaption;
    BitField alarm;
    int pendingBit;
    // The function list, the two set points, the delay, the fault state, the pending box.
    std::array<int, 6> helps;
};

// The rows of an output group: a current output's in its own order, or a
// comparator's.
struct GroupRows {
    std::array<page::Row, 5> current; // by CurrentGroup::Control
    page::Row function, set, zone, delay, alarm, pending;
};

// The rows of a channel tab, made in their places: the input's, then each
// output group's.
struct ChannelRows {
    page::Row sensor, filter, function, point, low, high, square;
    std::array<GroupRows, 2> groups;
};

} // namespace regulators

namespace {

using C = CurrentGroup;

// clang-format off
constexpr CurrentGroup kCurrentH{
    0, "SPHH", "SPH", "edCompHH", "edCompH", "cbAlarmHState", "Функция\nнорм. преобр. H:", "Уставка H:",
    "Зона Pb h:", "Выход H при\nсрабатывании ФС:", "Наклон токовой\nхарактеристики H:", {3, 1, 0}, {4, 1, 0},
    {0, 2, 0}, {299, 300, 301, 302, 303}, {C::Function, C::SetPoint, C::Zone, C::Alarm, C::Slope}};
// clang-format on
// clang-format off
constexpr CurrentGroup kCurrentL{
    2, "SPLL", "SPL", "edCompLL", "edCompL", "cbAlarmLState", "Функция\nнорм. преобр. L:", "Уставка L:",
    "Зона Pb l:", "Выход L при\nсрабатывании ФС:", "Наклон токовой\nхарактеристики L:", {11, 1, 0}, {12, 1, 0},
    {8, 2, 0}, {304, 305, 306, 307, 308}, {C::SetPoint, C::Zone, C::Function, C::Slope, C::Alarm}};
// clang-format on
// clang-format off
constexpr ComparatorGroup kComparatorH{
    "OUTFUNCHH", "SPHH", "SPH", "DELAYHH", "cbCompHFunc", "edCompHH", "edCompH", "edCompHDelay", "cbAlarmHState",
    "chbPendH", "Функция комп. H:", "Уставка H:", "Уставка h:", "Задержка комп. H:", "Выход H при\nсрабатывании ФС:",
    "Отложенная сигн. H:", {0, 2, 0}, 2, {363, 364, 365, 366, 302, 367}};
// clang-format on
// clang-format off
constexpr ComparatorGroup kComparatorL{
    "OUTFUNCLL", "SPLL", "SPL", "DELAYLL", "cbCompLFunc", "edCompLL", "edCompL", "edCompLDelay", "cbAlarmLState",
    "chbPendL", "Функция комп. L:", "Уставка L:", "Уставка l:", "Задержка комп. L:", "Выход L при\nсрабатывании ФС:",
    "Отложенная сигн. L:", {8, 2, 0}, 10, {357, 358, 359, 360, 307, 361}};
// clang-format on

} // namespace

namespace {

QString CurrentCaption(const TRegulatorVariant& variant, const CurrentGroup& g, CurrentGroup::Control c);
bool AlarmList(const TRegulatorVariant& variant, const ComparatorGroup& g);

QString CurrentCaption(const TRegulatorVariant& variant, const CurrentGroup& g, CurrentGroup::Control c)
{
    switch (c) {
    case CurrentGroup::Function:
        return QString::fromUtf8(g.functionCaption);
    case CurrentGroup::SetPoint:
        return QString::fromUtf8(g.setCaption);
    case CurrentGroup::Zone:
        return QString::fromUtf8(g.zoneCaption);
    case CurrentGroup::Alarm:
        return QString::fromUtf8(g.alarmCaption);
    case CurrentGroup::Slope:
        break;
    }
    return variant.l == Output::Current || variant.settings->commonL
               ? QString::fromUtf8(g.slopeCaption)
               : QStringLiteral("Наклон токовой\nхарактеристики:");
}

// The common output L of a Tarkel-71 has the fault state of its own
// source: its comparators have none, and their bits of OUTATTRIB go back
// as they were read.
bool AlarmList(const TRegulatorVariant& variant, const ComparatorGroup& g)
{
    return &g != &kComparatorL || !variant.settings->commonL;
}

ChannelRows MakeChannelRows(const Rows& rows, const TRegulatorVariant& variant, const ChannelGroups& groups)
{
    ChannelRows r;
    r.sensor = rows.row("Тип датчика:");
    r.filter = rows.row("Фильтр:");
    r.function = rows.row("Функция:");
    r.point = rows.row("Десятичная точка:");
    r.low = rows.row("Начало шкалы:");
    r.high = rows.row("Конец шкалы:");
    r.square = rows.row("Извлечение корня:");
    for (std::size_t g = 0; g < 2; ++g) {
        GroupRows& group = r.groups.at(g);
        if (const CurrentGroup* current = groups.currents.at(g))
            for (CurrentGroup::Control c : current->order)
                group.current.at(std::size_t(c)) = rows.row(CurrentCaption(variant, *current, c));
        if (const ComparatorGroup* comparator = groups.comparators.at(g)) {
            const ComparatorGroup& k = *comparator;
            group.function = rows.row(k.functionCaption);
            group.set = rows.row(k.setCaption);
            group.zone = rows.row(k.zoneCaption);
            group.delay = rows.row(k.delayCaption);
            if (AlarmList(variant, k))
                group.alarm = rows.row(k.alarmCaption);
            group.pending = rows.row(k.pendingCaption);
        }
    }
    return r;
}

} // namespace

void TTarkel70_2AT_2RForm::BuildChannelsTab(TabSheet& tab, std::array<int, 2> channels)
{
    tab.compact();
    tab.scrolls();
    // The channels of one tab have outputs of one kind.
    ChannelGroups groups;
    const Output kinds[2] = {variant_.h.at(std::size_t(channels[0] - 1)), variant_.l};
    for (std::size_t g = 0; g < 2; ++g) {
        if (kinds[g] == Output::Current)
            groups.currents.at(g) = g == 0 ? &kCurrentH : &kCurrentL;
        else if (kinds[g] == Output::Comparator)
            groups.comparators.at(g) = g == 0 ? &kComparatorH : &kComparatorL;
    }
    // Laid out side by side, a row's caption before the first channel's
    // control; read channel by channel: the input, the H group, the
    // attributes both groups share, the L group.
    const ChannelRows rows = MakeChannelRows(tab.rows(QString(), {Unit(channels[0]).text(QStringLiteral("Канал %1")),
                                                                  Unit(channels[1]).text(QStringLiteral("Канал %1"))}),
                                             variant_, groups);
    for (int column = 0; column < 2; ++column) {
        const Unit u(channels.at(std::size_t(column)));
        BuildInputRows(tab, rows, u, column);
        BuildGroupValues(tab, rows.groups[0], u, column, groups, 0);
        ReadBuilder attrib = tab.read(u.key("OUTATTRIB"));
        for (std::size_t g = 0; g < 2; ++g) {
            if (const CurrentGroup* current = groups.currents.at(g))
                BuildCurrentAttributes(attrib, rows.groups.at(g), u, column, *current);
            if (const ComparatorGroup* comparator = groups.comparators.at(g))
                BuildComparatorAttributes(attrib, rows.groups.at(g), u, column, *comparator);
        }
        BuildGroupValues(tab, rows.groups[1], u, column, groups, 1);
    }
}

void TTarkel70_2AT_2RForm::BuildInputRows(TabSheet& tab, const ChannelRows& rows, const Unit& u, int column)
{
    QStringList functions = controller::InputFunctions(variant_.settings->sharedFunctions);
    for (const char* f : variant_.settings->inputFunctions)
        functions << QString::fromUtf8(f);
    const int n = u.number();
    ChoiceDecl sensor =
        controller::AddSensor(tab, u, rows.sensor.at(column),
                              variant_.sensors == SensorSource::Page ? PageSensors() : QStringList(), kListCharacters);
    // Without the variant no list is right: the ordinary names mean other
    // sensors on a heater instrument. Each list asks the instrument itself.
    if (variant_.sensors == SensorSource::Instrument)
        sensor.everyShow(AtShow::ItemsOf([](TprModel& model) -> std::optional<QStringList> {
            const std::optional<bool> nakal = static_cast<TprTarkel7X&>(model).ReadNakal();
            if (!nakal)
                return std::nullopt;
            return TprTarkel7X::SensorList(*nakal);
        }));
    controller::AddFilter(tab, u, rows.filter.at(column), kListCharacters);
    tab.read(u.key("INPUTFUNC"))
        .bitField(u.name("cbInpFunc"), rows.function.at(column), functions, kInputFunction)
        .narrow(kListCharacters)
        .help(294)
        .tag(n)
        .functionBit(u.name("chbSquare"), rows.square.at(column), kSquareRootBit)
        .tag(n)
        .help(298);
    // The decimal point sets the channel's format and bounds for the values
    // read after it on the same tick.
    controller::AddDecimalPoint(tab, u, rows.point.at(column), points_.Decimals(n), points_.Limits(n), kListCharacters);
    BuildChannelValue(tab, rows.low.at(column), u, "LBT", "edScaleLow", 296);
    BuildChannelValue(tab, rows.high.at(column), u, "HBT", "edScaleHigh", 297);
}

void TTarkel70_2AT_2RForm::BuildChannelValue(TabSheet& tab, const Cell& cell, const Unit& u, const char* stem,
                                             const char* name, int help)
{
    const int n = u.number();
    tab.read(u.key(stem))
        .input(u.name(name), cell, points_.ScaleRange(n), points_.ValueFormat(n))
        // A file may set the decimal point too: any bound a point gives.
        .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
        .help(HelpOf(u.name(name), help))
        .tag(n);
}

void TTarkel70_2AT_2RForm::BuildGroupValues(TabSheet& tab, const GroupRows& rows, const Unit& u, int column,
                                            const ChannelGroups& groups, int group)
{
    if (const CurrentGroup* current = groups.currents.at(std::size_t(group))) {
        const CurrentGroup& g = *current;
        BuildChannelValue(tab, rows.current[CurrentGroup::SetPoint].at(column), u, g.setStem, g.setName,
                          g.helps[CurrentGroup::SetPoint]);
        BuildChannelValue(tab, rows.current[CurrentGroup::Zone].at(column), u, g.zoneStem, g.zoneName,
                          g.helps[CurrentGroup::Zone]);
    }
    const ComparatorGroup* comparator = groups.comparators.at(std::size_t(group));
    if (!comparator)
        return;
    const ComparatorGroup& g = *comparator;
    tab.read(u.key(g.functionStem))
        .choice(u.name(g.functionName), rows.function.at(column), ComparatorFunctions(), Offset(1))
        .narrow(kListCharacters)
        .help(g.helps[0])
        .tag(u.number());
    BuildChannelValue(tab, rows.set.at(column), u, g.setStem, g.setName, g.helps[1]);
    BuildChannelValue(tab, rows.zone.at(column), u, g.zoneStem, g.zoneName, g.helps[2]);
    tab.read(u.key(g.delayStem))
        .input(u.name(g.delayName), rows.delay.at(column), IntRange(0, 9999))
        .maxLength(4)
        .help(g.helps[3])
        .tag(u.number());
}

void TTarkel70_2AT_2RForm::BuildCurrentAttributes(ReadBuilder& attrib, const GroupRows& rows, const Unit& u, int column,
                                                  const CurrentGroup& g)
{
    // The function and slope lists are named by output: cbCurFunc3 is channel 1's L output.
    const Unit output(u.number() + g.output);
    for (CurrentGroup::Control c : g.order) {
        const Cell cell = rows.current.at(std::size_t(c)).at(column);
        const auto list = [&](const QByteArray& name, const QStringList& items, BitField field) {
            attrib.bitField(name, cell, items, field).narrow(kListCharacters).help(g.helps[c]).tag(u.number());
        };
        switch (c) {
        case CurrentGroup::Function:
            list(output.name("cbCurFunc"), Items({"Функция трансляции", "Функция П-регулирования"}), g.function);
            break;
        case CurrentGroup::Alarm:
            list(u.name(g.alarmName), Items({"Без изменения", "Высокий аварийный уровень", "Низкий аварийный уровень"}),
                 g.alarm);
            break;
        case CurrentGroup::Slope:
            list(output.name("cbCurDir"), Items({"Прямой", "Обратный"}), g.slope);
            break;
        case CurrentGroup::SetPoint:
        case CurrentGroup::Zone:
            break;
        }
    }
}

void TTarkel70_2AT_2RForm::BuildComparatorAttributes(ReadBuilder& attrib, const GroupRows& rows, const Unit& u,
                                                     int column, const ComparatorGroup& g)
{
    if (AlarmList(variant_, g))
        attrib
            .bitField(u.name(g.alarmName), rows.alarm.at(column), Items({"Без изменения", "Включен", "Выключен"}),
                      g.alarm)
            .narrow(kListCharacters)
            .help(g.helps[4])
            .tag(u.number());
    attrib.functionBit(u.name(g.pendingName), rows.pending.at(column), g.pendingBit).tag(u.number()).help(g.helps[5]);
}
