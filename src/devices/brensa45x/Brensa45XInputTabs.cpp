// The Brensa-45X tabs of the analog inputs' settings, the normalising
// converters and the comparators. Each lays its four units out in two
// blocks of two columns, top and bottom, and is one declaration over the
// unit's number; the inputs' tab also hands each channel's decimal point on
// to the page, for the channel's values here and on the other tabs.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "core/registers/NumberText.h"
#include "core/registers/prDevReg.h"
#include "devices/brensa45x/Brensa45XParts.h"

#include <array>

using namespace page;
using brensa45x::bitAsShown;
using brensa45x::BlockRow;
using brensa45x::Blocks;
using brensa45x::texts;

namespace {

constexpr int kUnits = 4;
constexpr int kEntryLength = 14;
constexpr int kSensorItemsShown = 16;
// Narrow enough for two blocks of long lists to fit; the items drop down in
// full. A tab that scrolls keeps its bar's room, so the bar never hides the
// right column.
constexpr int kListCharacters = 24;

// INPUTFUNCn: the function code in the low byte; the high byte is the
// module's own and goes back as it was read.
constexpr qint64 kFunctionCode = 0xFF;
constexpr qint64 kHighByte = 0xFF00;
constexpr int kFunctions = 13;
// INPUTATTRIBn bit 0: square-root extraction.
constexpr int kSquareRootBit = 0;
// PIDATTRIBn bit 2: the converter's high alarm level; the other bits belong
// to the regulator, the timer and the program.
constexpr int kAlarmLevelBit = 2;
constexpr qint64 kWholeWord = -1;
// COMPATTRIBn bits 1 to 3: the delayed alarms; bits 0, 4 and 5 are the
// discrete output's. A write keeps the word's sixteen bits and no more.
constexpr int kStartDelayBit = 1;
constexpr int kPauseDelayBit = 2;
constexpr int kResetDelayBit = 3;
constexpr qint64 kAttribWord = 0xFFFF;

// A channel's scale takes four digits wherever its point stands; a
// configuration file may set the point too, so it may bring any of them.
constexpr double kWidestLow = -999.0;
constexpr double kWidestHigh = 9999.0;
// The set points of the converters and the comparators.
constexpr double kSetPointLow = -999.9;
constexpr double kSetPointHigh = 9999.9;

// The process values a converter or a comparator may watch, by source code.
const QStringList& sources()
{
    static const QStringList items = texts({
        "Входное значение AI1 канала 1",
        "Входное значение AI2 канала 2",
        "Входное значение AI3 канала 3",
        "Входное значение AI4 канала 4",
        "Измеренное значение FI1 канала 1",
        "Измеренное значение FI2 канала 2",
        "Измеренное значение FI3 канала 3",
        "Измеренное значение FI4 канала 4",
    });
    return items;
}

// The chosen function code into the low byte of the last read.
write::Action functionIntoLowByte(const QString& key)
{
    return {[key](TDevicePage& p, const QString& code) {
        const QString cached = p.Cached(key);
        if (cached.isEmpty())
            return false;
        return p.Write(key, QString::number(numtext::toInt64(code) | (numtext::toInt64(cached) & kHighByte)));
    }};
}

// What the function list could have written: a code of its items, the high
// byte as any module may hold it.
void functionStored(const QString& value)
{
    const qint64 word = numtext::toInt64(value);
    const qint64 code = word & kFunctionCode;
    if (word < 0 || word > (kHighByte | kFunctionCode) || code < 1 || code > kFunctions)
        throw EConvertError(QStringLiteral("значения %1 нет в списке").arg(word));
}

// A decimal point's read hands its value on only as a number of decimals,
// so a text that is none leaves the channel's format and bounds as they were.
QString decimals(const QStringList& read) { return QString::number(numtext::toInt32(read.value(0))); }

// The rows of the tab, top to bottom, in both blocks.
struct InputParametersRows {
    BlockRow sensor, filter, function, point, low, high, shift, factor, square;
};

InputParametersRows LayInputParametersRows(TabSheet& tab)
{
    InputParametersRows r;
    const Blocks blocks(tab, QStringLiteral("Канал %1"),
                        {{&r.sensor, "Тип датчика:"},
                         {&r.filter, "Фильтр:"},
                         {&r.function, "Функция преобразования AI в FI:"},
                         {&r.point, "Десятичная точка:"},
                         {&r.low, "Начало шкалы:"},
                         {&r.high, "Конец шкалы:"},
                         {&r.shift, "Сдвиг результата измерения:"},
                         {&r.factor, "Поправочный множитель:"},
                         {&r.square, "Извлечение корня:"}});
    return r;
}

// The rows of the tab, top to bottom, in both blocks.
struct ConvertersRows {
    BlockRow source, function, high, low, alarm;
};

ConvertersRows LayConvertersRows(TabSheet& tab)
{
    ConvertersRows r;
    const Blocks blocks(tab, QStringLiteral("%1"),
                        {{&r.source, "Источник сигнала:"},
                         {&r.function, "Функция преобразования:"},
                         {&r.high, "Уставка H:"},
                         {&r.low, "Уставка h:"},
                         {&r.alarm, "Аварийный уровень высокий:"}});
    return r;
}

// The rows of the tab, top to bottom, in both blocks.
struct ComparatorsRows {
    BlockRow source, function, high, low, operativeHigh, operativeLow, delayOn, delayOff, startDelay, pauseDelay,
        resetDelay;
};

ComparatorsRows LayComparatorsRows(TabSheet& tab)
{
    ComparatorsRows r;
    const Blocks blocks(tab, QStringLiteral("H%1"),
                        {{&r.source, "Источник сигнала:"},
                         {&r.function, "Функция:"},
                         {&r.high, "Уставка H:"},
                         {&r.low, "Уставка h:"},
                         {&r.operativeHigh, "Операт. уставка H:"},
                         {&r.operativeLow, "Операт. уставка h:"},
                         {&r.delayOn, "Задержка вкл, с:"},
                         {&r.delayOff, "Задержка выкл, с:"},
                         {&r.startDelay, "Отложенная сигнализация при включении:"},
                         {&r.pauseDelay, "Отложенная сигнализация при ПАУЗА:"},
                         {&r.resetDelay, "Отложенная сигнализация при СБРОС:"}});
    return r;
}

} // namespace

void TBrensa45XForm::BuildInputParametersTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls(TabLayout::BarRoom::Kept);
    const InputParametersRows r = LayInputParametersRows(tab);
    const QStringList filters = texts({"Фильтр отключен", "1 с", "2 с", "4 с", "8 с", "16 с"});
    const QStringList functions = texts({
        "Прямая трансляция",
        "Перекрёстная трансляция",
        "Отклонение прямой - парный",
        "Отклонение парный - прямой",
        "Среднее парный - прямой",
        "Отклонение прямой - среднее",
        "Отклонение парный - среднее",
        "Влажность (психрометрия)",
        "Скорость нарастания прямого",
        "Скорость нарастания парного",
        "Умножение прямого с парным",
        "Трансляция тахометра",
        "Трансляция счётчика",
    });
    const QStringList points = texts({"0000", "000,0", "00,00", "0,000"});
    // Nine reads a channel, channel by channel.
    for (const Unit& u : repeat(kUnits)) {
        const int n = u.number();
        const Format format = ChannelFormat(n);
        tab.read(u.key("SENSORTYPE"))
            .choice(u.name("cbSensor"), r.sensor.at(u), brensa45x::SensorTypes())
            .onlyWhenDiffers()
            .visibleItems(kSensorItemsShown)
            .narrow(kListCharacters)
            .help(292)
            .tag(n);
        tab.read(u.key("FILTER"))
            .choice(u.name("cbFilter"), r.filter.at(u), filters)
            .narrow(kListCharacters)
            .help(293)
            .tag(n);
        // The whole word less one is the item, so a high byte shows none.
        tab.read(u.key("INPUTFUNC"))
            .choice(u.name("cbInpFunc"), r.function.at(u), functions, Offset(1))
            .afterGoodRead()
            .writes(functionIntoLowByte(u.key("INPUTFUNC")))
            .stores(functionStored)
            .narrow(kListCharacters)
            .help(294)
            .tag(n);
        // A click inverts what the module last reported.
        tab.read(u.key("INPUTATTRIB"))
            .functionBit(u.name("chbSquare"), r.square.at(u), kSquareRootBit)
            .help(298)
            .tag(n);
        // The channel's format and scale bounds for the values read after it
        // on the same tick, and kept while the point cannot be read.
        const std::size_t channel = std::size_t(u.index());
        tab.read(QStringList{u.key("DECIMALPOINT")}, decimals)
            .publishes(DecimalPoints.at(channel))
            .publishes(ScalePoints.at(channel))
            .choice(u.name("cbDecimalPoint"), r.point.at(u), points)
            .narrow(kListCharacters)
            .help(295)
            .tag(n);
        const RangeSource scale = [this, n] { return std::optional<Range>(ScaleLimits(n)); };
        tab.read(u.key("LBT"))
            .input(u.name("edScaleLow"), r.low.at(u), scale, format)
            .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
            .help(296)
            .tag(n);
        tab.read(u.key("HBT"))
            .input(u.name("edScaleHigh"), r.high.at(u), scale, format)
            .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
            .help(297)
            .tag(n);
        tab.read(u.key("SHIFT"))
            .input(u.name("edShift"), r.shift.at(u), DecimalRange(kWidestLow, kWidestHigh), format)
            .help(296)
            .tag(n);
        // A hair beyond the shown bounds, so both pass as typed.
        tab.read(u.key("CORRFACTOR"))
            .input(u.name("edCorrFactor"), r.factor.at(u), DecimalRange(-0.99901, 1.20001), Fixed(3))
            .help(296)
            .tag(n);
    }
}

void TBrensa45XForm::BuildConvertersTab(TabSheet& tab)
{
    const ConvertersRows r = LayConvertersRows(tab);
    const std::vector<Unit> units = repeat(kUnits);
    for (const Unit& u : units)
        tab.read(u.key("CONVINPUT"))
            .choice(u.name("cbConvInput"), r.source.at(u), sources())
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("CONVREVERSE"))
            .choice(u.name("cbConvFunc"), r.function.at(u), texts({"Прямая", "Обратная"}))
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    const auto setPoint = [&](const char* stem, const char* name, const BlockRow& row, int help) {
        for (const Unit& u : units)
            tab.read(u.key(stem))
                .input(u.name(name), row.at(u), DecimalRange(kSetPointLow, kSetPointHigh), Fixed(3))
                .maxLength(kEntryLength)
                .help(help)
                .tag(u.number());
    };
    setPoint("CONVSPHH", "edConvSPHH", r.high, 236);
    setPoint("CONVSPH", "edConvSPH", r.low, 240);
    for (const Unit& u : units)
        tab.read(u.key("PIDATTRIB"))
            .functionBit(u.name("chbAlarmLevel"), r.alarm.at(u), kAlarmLevelBit)
            .writes(bitAsShown(u.key("PIDATTRIB"), kAlarmLevelBit, kWholeWord))
            .help(361)
            .tag(u.number());
}

void TBrensa45XForm::BuildComparatorsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls(TabLayout::BarRoom::Kept);
    const ComparatorsRows r = LayComparatorsRows(tab);
    const QStringList functions = texts({
        "1: Прямая с независимым заданием порогов",
        "2: Прямая с заданием центра и ширины гистерезиса",
        "3: Прямая с зад. центра от тек. уставки и ширины гист.",
        "4: Обратная с независимым заданием порогов",
        "5: Обратная с заданием центра и ширины гистерезиса",
        "6: Обратная с зад. центра от тек. уставки и ширины гист.",
        "7: В интервале с независимым заданием границ интерв.",
        "8: В интервале с заданием центра и ширины интервала",
        "9: В интервале с зад. центра от тек. уст. и ширины интерв.",
        "10: Вне интервала с независимым заданием границ",
        "11: Вне интервала с центром и ширины интервала",
        "12: Вне интервала с зад. центра от тек. уст. и шир. интерв.",
    });
    // Row by row, comparator by comparator; column Hk is comparator k.
    const std::vector<Unit> units = repeat(kUnits);
    for (const Unit& u : units)
        tab.read(u.key("COMPINPUT"))
            .choice(u.name("cbCompInputH"), r.source.at(u), sources())
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    for (const Unit& u : units)
        tab.read(u.key("COMPFUNC"))
            .choice(u.name("cbCompFuncH"), r.function.at(u), functions, Offset(1))
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    // The two set points of a row carry each other's help in the lower block.
    const auto setPoint = [&](const char* stem, const char* name, const BlockRow& row, int helpTop, int helpBottom) {
        for (const Unit& u : units)
            tab.read(u.key(stem))
                .input(u.name(name), row.at(u), DecimalRange(kSetPointLow, kSetPointHigh), Fixed(3))
                .maxLength(kEntryLength)
                .help(Blocks::onTop(u) ? helpTop : helpBottom)
                .tag(u.number());
    };
    setPoint("COMPSPHH", "edCompSPHHH", r.high, 240, 236);
    setPoint("COMPSPH", "edCompSPHH", r.low, 236, 240);
    setPoint("CURCOMPSPHH", "edCurSPHHH", r.operativeHigh, 240, 236);
    setPoint("CURCOMPSPH", "edCurSPHH", r.operativeLow, 236, 240);
    const auto delay = [&](const char* stem, const char* name, const BlockRow& row) {
        for (const Unit& u : units)
            tab.read(u.key(stem))
                .input(u.name(name), row.at(u), IntRange(0, 9999))
                .writes(write::AsInteger{})
                .maxLength(kEntryLength)
                .help(242)
                .tag(u.number());
    };
    delay("COMPDELAYON", "edCompDelayOnH", r.delayOn);
    delay("COMPDELAYOFF", "edCompDelayOffH", r.delayOff);
    // The three delayed alarms of a comparator share its word: while the
    // user is in one of them, none is refreshed.
    for (const Unit& u : units) {
        const QString key = u.key("COMPATTRIB");
        ReadBuilder word = tab.read(key);
        word.together();
        const struct {
            const char* name;
            const BlockRow& row;
            int bit;
        } flags[] = {{"chbStartDelay", r.startDelay, kStartDelayBit},
                     {"chbPauseDelay", r.pauseDelay, kPauseDelayBit},
                     {"chbResetDelay", r.resetDelay, kResetDelayBit}};
        for (const auto& f : flags)
            word.functionBit(u.name(f.name), f.row.at(u), f.bit)
                .writes(bitAsShown(key, f.bit, kAttribWord))
                .help(361)
                .tag(u.number());
    }
}
