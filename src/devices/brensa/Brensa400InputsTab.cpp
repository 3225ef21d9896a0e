// The discrete inputs' tab of the I/O modules' page. Four of its five
// settings are fields of registers the four inputs share (a bit or four
// bits each), so a change of one input keeps the others' fields.

#include "devices/brensa/Brensa400Unit.h"

#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

using namespace brensa;
using namespace page;

namespace {

constexpr int kListCharacters = 14;
// The filter of discrete input n is the four bits from bit 4(n-1).
constexpr int kFilterBits = 4;

const QStringList& FunctionItems()
{
    static const QStringList items = {
        QStringLiteral("Трансляция DI"),
        QStringLiteral("Логическое И DI0...DI3"),
        QStringLiteral("Логическое ИЛИ DI0...DI3"),
        QStringLiteral("Инверсия DI"),
        QStringLiteral("Логическое И-НЕ DI0...DI3"),
        QStringLiteral("Логическое ИЛИ-НЕ DI0...DI3"),
    };
    return items;
}

const QStringList& FilterItems()
{
    static const QStringList items = {QStringLiteral("Фильтр отключен"), QStringLiteral("35 мс"),
                                      QStringLiteral("70 мс"), QStringLiteral("140 мс")};
    return items;
}

// The longest period is tested as the single-precision number the module
// keeps, so 9999,9 itself is in range.
Range PeriodRange() { return DecimalRange(0, numtext::single(9999.9)); }

// The inputs stand two to a block.
constexpr int kPairs = TBrensa400Form::kInputs / 2;

// The rows of a pair of inputs.
struct InputRows {
    Row function, counting, filter, direction, front, period;
};

// Laid out in pairs side by side; a row's caption stands once, before the
// control of the pair's first input.
std::array<InputRows, kPairs> LayPairs(TabSheet& tab)
{
    std::array<InputRows, kPairs> pairs;
    for (int p = 0; p < kPairs; ++p) {
        const Rows rows = tab.rows(QString(), {Unit(2 * p + 1).text(QStringLiteral("Дискретный вход %1")),
                                               Unit(2 * p + 2).text(QStringLiteral("Дискретный вход %1"))});
        pairs.at(std::size_t(p)) = {.function = rows.row(QStringLiteral("Функция:")),
                                    .counting = rows.row(QStringLiteral("Разрешение счета:")),
                                    .filter = rows.row(QStringLiteral("Фильтр:")),
                                    .direction = rows.row(QStringLiteral("Направление счета:")),
                                    .front = rows.row(QStringLiteral("Фронт счета:")),
                                    .period = rows.row(QStringLiteral("Макс. период:"))};
    }
    return pairs;
}

} // namespace

void TBrensa400Form::BuildDiscreteInputsTab()
{
    TabSheet& tab = Tab(tabDiscreteInputs);
    tab.compact();
    const std::array<InputRows, kPairs> pairs = LayPairs(tab);
    const auto cell = [&pairs](const Unit& u, Row InputRows::*row) {
        return (pairs.at(std::size_t(u.index() / 2)).*row).at(u.index() % 2);
    };
    const std::vector<Unit> inputs = repeat(kInputs);
    // The bit fields' controls carry their bit number, the others their input.
    for (const Unit& u : inputs)
        tab.read(u.key("FUNCTIONDI"))
            .choice(u.name("cbFunctionDI"), cell(u, &InputRows::function), FunctionItems())
            .narrow(kListCharacters)
            .help(357)
            .tag(u.number());
    // One read of each shared word sets the controls of all four inputs.
    ReadBuilder counting = tab.read(QStringLiteral("COUNTERSENABLE"));
    for (const Unit& u : inputs)
        counting.functionBit(u.name("chbCountEnable"), cell(u, &InputRows::counting), u.index()).help(298);
    ReadBuilder filters = tab.read(QStringLiteral("FILTERS"));
    for (const Unit& u : inputs)
        filters
            .bitField(u.name("cbFilters"), cell(u, &InputRows::filter), FilterItems(),
                      BitField{kFilterBits * u.index(), kFilterBits})
            .narrow(kListCharacters)
            .help(293)
            .tag(u.index());
    ReadBuilder direction = tab.read(QStringLiteral("COUNTERSDIRECTION"));
    for (const Unit& u : inputs)
        direction
            .bitField(u.name("cbDirection"), cell(u, &InputRows::direction),
                      {QStringLiteral("Увеличение"), QStringLiteral("Уменьшение")}, BitField{u.index(), 1})
            .narrow(kListCharacters)
            .help(293)
            .tag(u.index());
    ReadBuilder fronts = tab.read(QStringLiteral("ACTIVEFRONTS"));
    for (const Unit& u : inputs)
        fronts
            .bitField(u.name("cbFronts"), cell(u, &InputRows::front),
                      {QStringLiteral("Передний"), QStringLiteral("Задний")}, BitField{u.index(), 1})
            .narrow(kListCharacters)
            .help(293)
            .tag(u.index());
    for (const Unit& u : inputs)
        tab.read(u.key("TMAXTACHO"))
            .input(u.name("edTmaxTaho"), cell(u, &InputRows::period), PeriodRange(), Fixed(3))
            .help(296)
            .tag(u.number());
}
