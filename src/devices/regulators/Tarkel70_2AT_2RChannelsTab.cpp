// A channel tab of the regulators' page: two channels side by side, each
// with its input, its H output group and its L output group. Every control
// carries its channel in Tag and writes the register of its stem and that
// number, so one declaration serves channels 1 to 4.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "core/ui/PageControls.h"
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
// extraction in bit 8; OUTATTRIB: the H output's fault state in bits 0-1,
// its function in bit 3, its slope in bit 4, the L output's fault state in
// bits 8-9, its delayed signalling in bit 10.
constexpr BitField kInputFunction{0, 8, -1};
constexpr int kSquareRootBit = 8;
constexpr BitField kAlarmH{0, 2, 0};
constexpr BitField kCurrentFunction{3, 1, 0};
constexpr BitField kCurrentSlope{4, 1, 0};
constexpr BitField kAlarmL{8, 2, 0};
constexpr int kPendingLBit = 10;

QStringList Items(std::initializer_list<const char*> texts)
{
    QStringList items;
    for (const char* t : texts)
        items << QString::fromUtf8(t);
    return items;
}

const QStringList& InputFunctions()
{
    static const QStringList items = Items({
        "Прямая трансляция", "Перекрёстная трансляция", "Отклонение прямой - парный", "Отклонение парный - прямой",
        "Среднее парный - прямой", "Отклонение прямой - среднее", "Отклонение парный - среднее",
        "Влажность (психрометрия)", "Скорость нарастания прямого", "Скорость нарастания парного",
        "Умножение прямой - парный", "Угл. потенциал, метод 1 (20% CO)", "Угл. потенциал, метод 1 (23% CO)",
        "Угл. потенциал, метод 2 (20% CO)", "Угл. потенциал, метод 3 (20% CO)",
    });
    return items;
}

const QStringList& ComparatorFunctions()
{
    static const QStringList items = Items({
        "Прямая - независимые пороги", "Прямая - центр и гистерезис", "Обратная - независимые пороги",
        "Обратная - центр и гистерезис", "В интервал - независимые границы", "В интервал - центр и гистерезис",
        "Вне интервала - независимые границы", "Вне интервала - центр и гистерезис",
    });
    return items;
}

// One row of a channel tab: the caption stands before the first channel's control.
struct Row {
    std::array<int, 2> channels;
    QString caption(int n, const char* text) const { return n == channels[0] ? QString::fromUtf8(text) : QString(); }
};

} // namespace

void TTarkel70_2AT_2RForm::BuildChannelsTab(TabSheet& tab, std::array<int, 2> channels)
{
    tab.compact();
    tab.scrolls();
    tab.columns(QString(), {QStringLiteral("Канал %1").arg(channels[0]), QStringLiteral("Канал %1").arg(channels[1])});
    BuildInputRows(tab, channels);
    BuildCurrentH(tab, channels);
    BuildComparatorL(tab, channels);
    tab.endColumns();
    // Laid out side by side, read channel by channel.
    QStringList order;
    for (int n : channels)
        for (const char* stem : {"SENSORTYPE", "FILTER", "INPUTFUNC", "DECIMALPOINT", "LBT", "HBT", "SPHH", "SPH",
                                 "OUTATTRIB", "OUTFUNCLL", "SPLL", "SPL", "DELAYLL"})
            order << Key(stem, n);
    tab.readOrder(order);
}

void TTarkel70_2AT_2RForm::BuildInputRows(TabSheet& tab, std::array<int, 2> channels)
{
    const Row row{channels};
    const QStringList functions = InputFunctions().mid(0, variant_.settings->inputFunctions);
    for (int n : channels)
        tab.read(Key("SENSORTYPE", n))
            .choice(Name("cbSensor", n).constData(), row.caption(n, "Тип датчика:"), {})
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

void TTarkel70_2AT_2RForm::BuildCurrentH(TabSheet& tab, std::array<int, 2> channels)
{
    const Row row{channels};
    for (int n : channels)
        tab.read(Key("OUTATTRIB", n))
            .bitField(Name("cbCurFunc", n).constData(), row.caption(n, "Функция\nнорм. преобр. H:"),
                      Items({"Функция трансляции", "Функция П-регулирования"}), kCurrentFunction)
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("OUTATTRIB"), n})
            .help(299);
    for (const auto& [stem, name, caption, help] :
         {std::tuple{"SPHH", "edCompHH", "Уставка H:", 300}, std::tuple{"SPH", "edCompH", "Зона Pb h:", 301}})
        for (int n : channels)
            tab.read(Key(stem, n))
                .input(Name(name, n).constData(), row.caption(n, caption), ChannelRange(n), ChannelFormat(n))
                .writes(write::Numbered{QString::fromLatin1(stem), n})
                .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
                .help(help);
    for (int n : channels)
        tab.readOf(Key("OUTATTRIB", n))
            .bitField(Name("cbAlarmHState", n).constData(), row.caption(n, "Выход H при\nсрабатывании ФС:"),
                      Items({"Без изменения", "Высокий аварийный уровень", "Низкий аварийный уровень"}), kAlarmH)
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("OUTATTRIB"), n})
            .help(302);
    for (int n : channels)
        tab.readOf(Key("OUTATTRIB", n))
            .bitField(Name("cbCurDir", n).constData(), row.caption(n, "Наклон токовой\nхарактеристики:"),
                      Items({"Прямой", "Обратный"}), kCurrentSlope)
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("OUTATTRIB"), n})
            .help(303);
}

void TTarkel70_2AT_2RForm::BuildComparatorL(TabSheet& tab, std::array<int, 2> channels)
{
    const Row row{channels};
    for (int n : channels)
        tab.read(Key("OUTFUNCLL", n))
            .choice(Name("cbCompLFunc", n).constData(), row.caption(n, "Функция комп. L:"), ComparatorFunctions(),
                    Offset(1))
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("OUTFUNCLL"), n})
            .help(357);
    for (const auto& [stem, name, caption, help] :
         {std::tuple{"SPLL", "edCompLL", "Уставка L:", 358}, std::tuple{"SPL", "edCompL", "Уставка l:", 359}})
        for (int n : channels)
            tab.read(Key(stem, n))
                .input(Name(name, n).constData(), row.caption(n, caption), ChannelRange(n), ChannelFormat(n))
                .writes(write::Numbered{QString::fromLatin1(stem), n})
                .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
                .help(help);
    for (int n : channels)
        tab.read(Key("DELAYLL", n))
            .input(Name("edCompLDelay", n).constData(), row.caption(n, "Задержка комп. L:"), IntRange(0, 9999))
            .maxLength(4)
            .writes(write::Numbered{QStringLiteral("DELAYLL"), n})
            .help(360);
    for (int n : channels)
        tab.readOf(Key("OUTATTRIB", n))
            .bitField(Name("cbAlarmLState", n).constData(), row.caption(n, "Выход L при\nсрабатывании ФС:"),
                      Items({"Без изменения", "Включен", "Выключен"}), kAlarmL)
            .narrow(kListCharacters)
            .writes(write::Numbered{QStringLiteral("OUTATTRIB"), n})
            .help(307);
    for (int n : channels)
        tab.readOf(Key("OUTATTRIB", n))
            .functionBit(Name("chbPendL", n).constData(), row.caption(n, "Отложенная сигн. L:"), kPendingLBit)
            .tag(n)
            .help(361);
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
