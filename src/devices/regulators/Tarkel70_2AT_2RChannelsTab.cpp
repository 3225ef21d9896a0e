// A channel tab of the regulators' page: two channels side by side, each
// with its input, its H output group and its L output group, each group a
// current output or a comparator as the variant has it. Every control
// carries its channel in Tag and writes the register of its stem and that
// number, so one declaration serves channels 1 to 4.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "core/widgets/PageControls.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"

#include <QAbstractItemView>
#include <tuple>

using namespace regulators;
using namespace page;

namespace {

constexpr int kListCharacters = 16;
constexpr int kSensorItemsShown = 16;
constexpr double kWidestLow = -999.0;
constexpr double kWidestHigh = 9999.0;

// INPUTFUNC: the input function in the low byte (from 1), square-root
// extraction in bit 8.
constexpr BitField kInputFunction{0, 8, -1};
constexpr int kSquareRootBit = 8;

QStringList Items(std::initializer_list<const char*> texts)
{
    QStringList items;
    for (const char* t : texts)
        items << QString::fromUtf8(t);
    return items;
}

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

// One row of a channel tab: the caption stands before the first channel's control.
struct Row {
    std::array<int, 2> channels;
    QString caption(int n, const char* text) const { return n == channels[0] ? QString::fromUtf8(text) : QString(); }
};

// The lists of a channel's OUTATTRIB: the first one declared reads it.
ReadBuilder attrib(TabSheet& tab, int n)
{
    const QString key = Key("OUTATTRIB", n);
    return tab.plan().find(key) ? tab.readOf(key) : tab.read(key);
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
    std::array<Control, 5> order;
    std::array<const char*, 2> reads;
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
    std::array<const char*, 4> reads;
};

} // namespace regulators

namespace {

using C = CurrentGroup;

// clang-format off
constexpr CurrentGroup kCurrentH{
    0, "SPHH", "SPH", "edCompHH", "edCompH", "cbAlarmHState", "Функция\nнорм. преобр. H:", "Уставка H:",
    "Зона Pb h:", "Выход H при\nсрабатывании ФС:", "Наклон токовой\nхарактеристики H:", {3, 1, 0}, {4, 1, 0},
    {0, 2, 0}, {299, 300, 301, 302, 303}, {C::Function, C::SetPoint, C::Zone, C::Alarm, C::Slope},
    {"SPHH", "SPH"}};
// clang-format on
// clang-format off
constexpr CurrentGroup kCurrentL{
    2, "SPLL", "SPL", "edCompLL", "edCompL", "cbAlarmLState", "Функция\nнорм. преобр. L:", "Уставка L:",
    "Зона Pb l:", "Выход L при\nсрабатывании ФС:", "Наклон токовой\nхарактеристики L:", {11, 1, 0}, {12, 1, 0},
    {8, 2, 0}, {304, 305, 306, 307, 308}, {C::SetPoint, C::Zone, C::Function, C::Slope, C::Alarm},
    {"SPLL", "SPL"}};
// clang-format on
// clang-format off
constexpr ComparatorGroup kComparatorH{
    "OUTFUNCHH", "SPHH", "SPH", "DELAYHH", "cbCompHFunc", "edCompHH", "edCompH", "edCompHDelay", "cbAlarmHState",
    "chbPendH", "Функция комп. H:", "Уставка H:", "Уставка h:", "Задержка комп. H:", "Выход H при\nсрабатывании ФС:",
    "Отложенная сигн. H:", {0, 2, 0}, 2, {363, 364, 365, 366, 302, 367}, {"OUTFUNCHH", "SPHH", "SPH", "DELAYHH"}};
// clang-format on
// clang-format off
constexpr ComparatorGroup kComparatorL{
    "OUTFUNCLL", "SPLL", "SPL", "DELAYLL", "cbCompLFunc", "edCompLL", "edCompL", "edCompLDelay", "cbAlarmLState",
    "chbPendL", "Функция комп. L:", "Уставка L:", "Уставка l:", "Задержка комп. L:", "Выход L при\nсрабатывании ФС:",
    "Отложенная сигн. L:", {8, 2, 0}, 10, {357, 358, 359, 360, 307, 361}, {"OUTFUNCLL", "SPLL", "SPL", "DELAYLL"}};
// clang-format on

} // namespace

void TTarkel70_2AT_2RForm::BuildChannelsTab(TabSheet& tab, std::array<int, 2> channels)
{
    tab.compact();
    tab.scrolls();
    tab.columns(QString(), {QStringLiteral("Канал %1").arg(channels[0]), QStringLiteral("Канал %1").arg(channels[1])});
    BuildInputRows(tab, channels);
    // The channels of one tab have outputs of one kind.
    QStringList groupReads[2];
    const Output kinds[2] = {variant_.h.at(std::size_t(channels[0] - 1)), variant_.l};
    for (int g = 0; g < 2; ++g) {
        if (kinds[g] == Output::Current) {
            const CurrentGroup& group = g == 0 ? kCurrentH : kCurrentL;
            BuildCurrentGroup(tab, channels, group);
            for (const char* stem : group.reads)
                groupReads[g] << QString::fromLatin1(stem);
        } else if (kinds[g] == Output::Comparator) {
            const ComparatorGroup& group = g == 0 ? kComparatorH : kComparatorL;
            BuildComparatorGroup(tab, channels, group);
            for (const char* stem : group.reads)
                groupReads[g] << QString::fromLatin1(stem);
        }
    }
    tab.endColumns();
    // Laid out side by side, read channel by channel: the input, the H
    // group, the attributes both groups share, the L group.
    QStringList stems{QStringLiteral("SENSORTYPE"),   QStringLiteral("FILTER"), QStringLiteral("INPUTFUNC"),
                      QStringLiteral("DECIMALPOINT"), QStringLiteral("LBT"),    QStringLiteral("HBT")};
    stems << groupReads[0] << QStringLiteral("OUTATTRIB") << groupReads[1];
    QStringList order;
    for (int n : channels)
        for (const QString& stem : stems)
            order << stem + QString::number(n);
    tab.readOrder(order);
}

void TTarkel70_2AT_2RForm::BuildInputRows(TabSheet& tab, std::array<int, 2> channels)
{
    const Row row{channels};
    QStringList functions;
    for (const char* f : variant_.settings->inputFunctions)
        functions << QString::fromUtf8(f);
    for (int n : channels)
        tab.read(Key("SENSORTYPE", n))
            .choice(Name("cbSensor", n).constData(), row.caption(n, "Тип датчика:"),
                    variant_.sensors == SensorSource::Page ? PageSensors() : QStringList())
            .onlyWhenDiffers()
            .visibleItems(kSensorItemsShown)
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("SENSORTYPE"), n})
            .help(292);
    for (int n : channels)
        tab.read(Key("FILTER", n))
            .choice(Name("cbFilter", n).constData(), row.caption(n, "Фильтр:"),
                    Items({"Фильтр отключен", "1 с", "2 с", "4 с", "8 с", "16 с"}))
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("FILTER"), n})
            .help(293);
    for (int n : channels)
        tab.read(Key("INPUTFUNC", n))
            .bitField(Name("cbInpFunc", n).constData(), row.caption(n, "Функция:"), functions, kInputFunction)
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("INPUTFUNC"), n})
            .help(294);
    // The decimal point sets the channel's format and bounds for the values
    // read after it on the same tick.
    for (int n : channels)
        tab.read(QStringList{Key("DECIMALPOINT", n)}, DecimalsText)
            .publishes(decimalPoints_.at(std::size_t(n - 1)))
            .publishes(limitPoints_.at(std::size_t(n - 1)))
            .choice(Name("cbDecimalPoint", n).constData(), row.caption(n, "Десятичная точка:"),
                    {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")})
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("DECIMALPOINT"), n})
            .help(295);
    const auto value = [this, &tab, &row](const char* stem, const char* name, const char* caption, int help) {
        for (int n : row.channels)
            tab.read(Key(stem, n))
                .input(Name(name, n).constData(), row.caption(n, caption), ChannelRange(n), ChannelFormat(n))
                .writes(write::Numbered{QString::fromLatin1(stem), n})
                // A file may set the decimal point too: any bound a point gives.
                .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
                .help(help);
    };
    value("LBT", "edScaleLow", "Начало шкалы:", 296);
    value("HBT", "edScaleHigh", "Конец шкалы:", 297);
    for (int n : channels)
        tab.readOf(Key("INPUTFUNC", n))
            .functionBit(Name("chbSquare", n).constData(), row.caption(n, "Извлечение корня:"), kSquareRootBit)
            .tag(n)
            .help(298);
}

void TTarkel70_2AT_2RForm::BuildCurrentGroup(TabSheet& tab, std::array<int, 2> channels, const CurrentGroup& g)
{
    const Row row{channels};
    const auto list = [&](CurrentGroup::Control c, const QByteArray& stem, int offset, const char* caption,
                          const QStringList& items, BitField field) {
        for (int n : channels)
            attrib(tab, n)
                .bitField(Name(stem.constData(), n + offset).constData(), row.caption(n, caption), items, field)
                .narrow(kListCharacters)
                .writes(write::Numbered{QStringLiteral("OUTATTRIB"), n})
                .help(g.helps[c]);
    };
    const auto value = [&](CurrentGroup::Control c, const char* stem, const char* name, const char* caption) {
        for (int n : channels)
            tab.read(Key(stem, n))
                .input(Name(name, n).constData(), row.caption(n, caption), ChannelRange(n), ChannelFormat(n))
                .writes(write::Numbered{QString::fromLatin1(stem), n})
                .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
                .help(g.helps[c]);
    };
    for (CurrentGroup::Control c : g.order)
        switch (c) {
        case CurrentGroup::Function:
            list(c, "cbCurFunc", g.output, g.functionCaption, Items({"Функция трансляции", "Функция П-регулирования"}),
                 g.function);
            break;
        case CurrentGroup::SetPoint:
            value(c, g.setStem, g.setName, g.setCaption);
            break;
        case CurrentGroup::Zone:
            value(c, g.zoneStem, g.zoneName, g.zoneCaption);
            break;
        case CurrentGroup::Alarm:
            list(c, g.alarmName, 0, g.alarmCaption,
                 Items({"Без изменения", "Высокий аварийный уровень", "Низкий аварийный уровень"}), g.alarm);
            break;
        case CurrentGroup::Slope:
            list(c, "cbCurDir", g.output,
                 variant_.l == Output::Current || variant_.settings->commonL ? g.slopeCaption
                                                                             : "Наклон токовой\nхарактеристики:",
                 Items({"Прямой", "Обратный"}), g.slope);
            break;
        }
}

void TTarkel70_2AT_2RForm::BuildComparatorGroup(TabSheet& tab, std::array<int, 2> channels, const ComparatorGroup& g)
{
    const Row row{channels};
    for (int n : channels)
        tab.read(Key(g.functionStem, n))
            .choice(Name(g.functionName, n).constData(), row.caption(n, g.functionCaption), ComparatorFunctions(),
                    Offset(1))
            .narrow(kListCharacters)
            .writes(write::Numbered{QString::fromLatin1(g.functionStem), n})
            .help(g.helps[0]);
    for (const auto& [stem, name, caption, help] : {std::tuple{g.setStem, g.setName, g.setCaption, g.helps[1]},
                                                    std::tuple{g.zoneStem, g.zoneName, g.zoneCaption, g.helps[2]}})
        for (int n : channels)
            tab.read(Key(stem, n))
                .input(Name(name, n).constData(), row.caption(n, caption), ChannelRange(n), ChannelFormat(n))
                .writes(write::Numbered{QString::fromLatin1(stem), n})
                .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
                .help(HelpOf(Name(name, n), help));
    for (int n : channels)
        tab.read(Key(g.delayStem, n))
            .input(Name(g.delayName, n).constData(), row.caption(n, g.delayCaption), IntRange(0, 9999))
            .maxLength(4)
            .writes(write::Numbered{QString::fromLatin1(g.delayStem), n})
            .help(g.helps[3]);
    // The common output L of a Tarkel-71 has the fault state of its own
    // source: its comparators have none, and their bits of OUTATTRIB go back
    // as they were read.
    const bool alarmList = &g != &kComparatorL || !variant_.settings->commonL;
    for (int n : channels)
        if (alarmList)
            attrib(tab, n)
                .bitField(Name(g.alarmName, n).constData(), row.caption(n, g.alarmCaption),
                          Items({"Без изменения", "Включен", "Выключен"}), g.alarm)
                .narrow(kListCharacters)
                .writes(write::Numbered{QStringLiteral("OUTATTRIB"), n})
                .help(g.helps[4]);
    for (int n : channels)
        attrib(tab, n)
            .functionBit(Name(g.pendingName, n).constData(), row.caption(n, g.pendingCaption), g.pendingBit)
            .tag(n)
            .help(g.helps[5]);
}

void TTarkel70_2AT_2RForm::FillSensorLists()
{
    if (!variant_.settings || variant_.sensors != SensorSource::Instrument)
        return;
    auto& model = static_cast<TprTarkel7X&>(Model());
    for (const std::array<int, 2>& channels : variant_.settings->channelTabs)
        for (int n : channels) {
            auto* list = findChild<TComboBox*>(QString::fromLatin1(Name("cbSensor", n)));
            if (!list)
                continue;
            // Without the variant no list is right: the ordinary names mean
            // other sensors on a heater instrument. The list stays empty
            // until the page shows again.
            const std::optional<bool> nakal = model.ReadNakal();
            list->setUpdatesEnabled(false);
            list->clear();
            if (nakal)
                list->addItems(TprTarkel7X::SensorList(*nakal));
            list->setUpdatesEnabled(true);
            list->setEnabled(nakal.has_value());
            // The items drop down in full, however narrow the list.
            list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 2 * list->view()->frameWidth());
        }
}
