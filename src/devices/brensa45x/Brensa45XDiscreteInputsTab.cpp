// The Brensa-45X discrete inputs' settings: filters, functions, counters
// and tachometers.

#include "devices/brensa45x/Brensa45XUnit.h"

#include "devices/brensa45x/Brensa45XParts.h"

#include <vector>

using namespace page;
using brensa45x::bitAsShown;
using brensa45x::BlockRow;
using brensa45x::Blocks;
using brensa45x::Items;

namespace {

constexpr int kInputs = 4;
// DIFILTER holds a filter code per input, four bits each from bit 0 up.
constexpr int kFilterWidth = 4;
// COUNTENABLE is the counters' word alone: a box keeps every other bit.
constexpr qint64 kWholeWord = -1;
// Narrow lists leave the captions room for two lines; the items drop
// down in full.
constexpr int kListCharacters = 16;
// The tachometer's longest period the module takes, in seconds.
constexpr int kLongestTachoPeriod = 32768;

// The functions of input n: the plain and the inverted translation name
// the input itself; the logic over all four is alike for each.
QStringList functions(const Unit& u)
{
    return {u.text(QStringLiteral("Трансляция DI%1")),   QStringLiteral("Логическое 'И' DI1…DI4"),
            QStringLiteral("Логическое 'ИЛИ' DI1…DI4"),  u.text(QStringLiteral("Инверсия DI%1")),
            QStringLiteral("Логическое 'И-НЕ' DI1…DI4"), QStringLiteral("Логическое 'ИЛИ-НЕ' DI1…DI4 ")};
}

// The rows of the tab, top to bottom, in both blocks.
struct DiscreteInputParametersRows {
    BlockRow filter, function, countEnable, direction, edge, tacho;
};

DiscreteInputParametersRows LayDiscreteInputParametersRows(TabSheet& tab)
{
    DiscreteInputParametersRows r;
    const Blocks blocks(tab, QStringLiteral("Канал %1"),
                        {{&r.filter, "Фильтр DI:"},
                         {&r.function, "Функция преобразования DI в FDI"},
                         {&r.countEnable, "Разрешение счета:"},
                         {&r.direction, "Направление счета:"},
                         {&r.edge, "Фронт счета:"},
                         {&r.tacho, "Максимальный период тахометра, с:"}});
    return r;
}

} // namespace

void TBrensa45XForm::BuildDiscreteInputParametersTab(TabSheet& tab)
{
    const DiscreteInputParametersRows r = LayDiscreteInputParametersRows(tab);
    const std::vector<Unit> inputs = repeat(kInputs);
    const auto input = [&](int n) -> const Unit& { return inputs.at(std::size_t(n - 1)); };

    // The controls of a shared word are left alone together while the user
    // is in any of them, and each writes its bits into the word as last read.
    const auto fieldPerInput = [&](const char* key, const char* stem, const BlockRow& row, const QStringList& items,
                                   int width, int help) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        word.together();
        for (const Unit& u : inputs)
            word.bitField(u.name(stem), row.at(u), items, BitField{width * u.index(), width})
                .narrow(kListCharacters)
                .help(help)
                .tag(u.index());
    };
    const auto function = [&](const Unit& u) {
        tab.read(u.key("DIFUNC"))
            .choice(u.name("cbInpFuncDI"), r.function.at(u), functions(u))
            .afterGoodRead()
            .narrow(kListCharacters)
            .help(294)
            .tag(u.number());
    };
    const auto tacho = [&](const Unit& u) {
        tab.read(u.key("TMAXTACHO"))
            .input(u.name("edMaxTacho"), r.tacho.at(u), IntRange(0, kLongestTachoPeriod))
            .help(296)
            .tag(u.number());
    };

    // The module's order of reads, not the tab's order of rows.
    fieldPerInput("DIFILTER", "cbFilterDI", r.filter, Items({"Фильтр отключен", "35 мс", "70 мс", "140 мс"}),
                  kFilterWidth, 293);
    function(input(3));
    function(input(4));
    ReadBuilder counting = tab.read(QStringLiteral("COUNTENABLE"));
    counting.together();
    for (const Unit& u : inputs)
        counting.functionBit(u.name("chbCountEnable"), r.countEnable.at(u), u.index())
            .writes(bitAsShown(QStringLiteral("COUNTENABLE"), u.index(), kWholeWord))
            .help(298)
            .tag(u.index());
    fieldPerInput("COUNTDIRECTION", "cbCountDir", r.direction, Items({"Увеличение", "Уменьшение"}), 1, 293);
    fieldPerInput("COUNTFRONT", "cbCountFront", r.edge, Items({"Фронт", "Спад"}), 1, 294);
    tacho(input(3));
    tacho(input(4));
    function(input(1));
    function(input(2));
    tacho(input(1));
    tacho(input(2));
}
