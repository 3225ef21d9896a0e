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
using brensa45x::Items;

namespace {

constexpr int kUnits = 4;
constexpr int kEntryLength = 14;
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

// The comparators' delays, in seconds.
constexpr int kLongestDelay = 9999;

// The process values a converter or a comparator may watch, by source code.
const QStringList& sources()
{
    static const QStringList items = Items({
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
    const QStringList functions = controller::InputFunctions(10)
                                  + Items({
                                      "Умножение прямого с парным",
                                      "Трансляция тахометра",
                                      "Трансляция счётчика",
                                  });
    // Nine reads a channel, channel by channel.
    for (const Unit& u : repeat(kUnits)) {
        const int n = u.number();
        const Format format = ChannelFormat(n);
        controller::AddSensor(tab, u, r.sensor.at(u), brensa45x::SensorTypes(), kListCharacters);
        controller::AddFilter(tab, u, r.filter.at(u), kListCharacters);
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
        controller::AddDecimalPoint(tab, u, r.point.at(u), DecimalPoints.at(channel), ScalePoints.at(channel),
                                    kListCharacters);
        const RangeSource scale = [this, n] { return std::optional<Range>(ScaleLimits(n)); };
        controller::AddScaleBound(tab, u, "LBT", "edScaleLow", r.low.at(u), scale, format, 296);
        controller::AddScaleBound(tab, u, "HBT", "edScaleHigh", r.high.at(u), scale, format, 297);
        controller::AddShift(tab, u, r.shift.at(u), format);
        controller::AddCorrection(tab, u, r.factor.at(u), controller::CorrectionRange());
    }
}

void TBrensa45XForm::BuildConvertersTab(TabSheet& tab)
{
    const ConvertersRows r = LayConvertersRows(tab);
    const std::vector<Unit> units = repeat(kUnits);
    for (const Unit& u : units)
        controller::AddSource(tab, u.key("CONVINPUT"), u.name("cbConvInput"), r.source.at(u), sources(),
                              kListCharacters, u.number());
    for (const Unit& u : units)
        tab.read(u.key("CONVREVERSE"))
            .choice(u.name("cbConvFunc"), r.function.at(u), Items({"Прямая", "Обратная"}))
            .narrow(kListCharacters)
            .help(238)
            .tag(u.number());
    const auto setPoint = [&](const char* stem, const char* name, const BlockRow& row, int help) {
        for (const Unit& u : units)
            controller::AddSetPoint(tab, u.key(stem), u.name(name), row.at(u), kEntryLength, help, u.number());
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
    // Row by row, comparator by comparator; column Hk is comparator k.
    const std::vector<Unit> units = repeat(kUnits);
    for (const Unit& u : units)
        controller::AddSource(tab, u.key("COMPINPUT"), u.name("cbCompInputH"), r.source.at(u), sources(),
                              kListCharacters, u.number());
    for (const Unit& u : units)
        controller::AddComparatorFunction(tab, u.key("COMPFUNC"), u.name("cbCompFuncH"), r.function.at(u),
                                          kListCharacters, u.number());
    // The two set points of a row carry each other's help in the lower block.
    const auto setPoint = [&](const char* stem, const char* name, const BlockRow& row, int helpTop, int helpBottom) {
        for (const Unit& u : units)
            controller::AddSetPoint(tab, u.key(stem), u.name(name), row.at(u), kEntryLength,
                                    Blocks::onTop(u) ? helpTop : helpBottom, u.number());
    };
    setPoint("COMPSPHH", "edCompSPHHH", r.high, 240, 236);
    setPoint("COMPSPH", "edCompSPHH", r.low, 236, 240);
    setPoint("CURCOMPSPHH", "edCurSPHHH", r.operativeHigh, 240, 236);
    setPoint("CURCOMPSPH", "edCurSPHH", r.operativeLow, 236, 240);
    const auto delay = [&](const char* stem, const char* name, const BlockRow& row) {
        for (const Unit& u : units)
            controller::AddDelay(tab, u.key(stem), u.name(name), row.at(u), kLongestDelay, kEntryLength, u.number());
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
