// The discrete inputs' tab of the I/O modules' page. Four of its five
// settings are fields of registers the four inputs share (a bit or four
// bits each), so a change of one input keeps the others' fields.

#include "devices/brensa/Brensa400Unit.h"

#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "kits/parts/PageParts.h"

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

} // namespace

void TBrensa400Form::BuildDiscreteInputsTab()
{
    TabSheet& tab = Tab(tabDiscreteInputs);
    tab.compact();
    // One read of the shared word sets the boxes of all four inputs.
    ReadBuilder counting = tab.read(QStringLiteral("COUNTERSENABLE"));
    for (int first : {1, 3}) {
        tab.columns(QString(), {QStringLiteral("Дискретный вход %1").arg(first),
                                QStringLiteral("Дискретный вход %1").arg(first + 1)});
        BuildDiscreteInputPair(tab, first, counting);
        tab.endColumns();
    }
    QStringList order;
    for (int n = 1; n <= kInputs; ++n)
        order << Key("FUNCTIONDI", n);
    order << QStringLiteral("COUNTERSENABLE") << QStringLiteral("FILTERS") << QStringLiteral("COUNTERSDIRECTION")
          << QStringLiteral("ACTIVEFRONTS");
    for (int n = 1; n <= kInputs; ++n)
        order << Key("TMAXTACHO", n);
    tab.readOrder(order);
}

void TBrensa400Form::BuildDiscreteInputPair(TabSheet& tab, int first, ReadBuilder& counting)
{
    const auto caption = [first](int n, const char* text) { return RowCaption(n, text, first); };
    // The reads of the shared words are made once, by the first pair.
    const auto shared = [&tab, first](const char* key) {
        return first == 1 ? tab.read(QString::fromLatin1(key)) : tab.readOf(QString::fromLatin1(key));
    };
    // The bit fields' controls carry their bit number, the others their input.
    for (int n : {first, first + 1})
        tab.read(Key("FUNCTIONDI", n))
            .choice(Name("cbFunctionDI", n).constData(), caption(n, "Функция:"), FunctionItems())
            .writes(write::Numbered{QStringLiteral("FUNCTIONDI"), n})
            .narrow(kListCharacters)
            .help(357);
    for (int n : {first, first + 1})
        counting.functionBit(Name("chbCountEnable", n).constData(), caption(n, "Разрешение счета:"), n - 1).help(298);
    ReadBuilder filters = shared("FILTERS");
    for (int n : {first, first + 1})
        filters
            .bitField(Name("cbFilters", n).constData(), caption(n, "Фильтр:"), FilterItems(),
                      BitField{kFilterBits * (n - 1), kFilterBits})
            .narrow(kListCharacters)
            .help(293)
            .tag(n - 1);
    ReadBuilder direction = shared("COUNTERSDIRECTION");
    for (int n : {first, first + 1})
        direction
            .bitField(Name("cbDirection", n).constData(), caption(n, "Направление счета:"),
                      {QStringLiteral("Увеличение"), QStringLiteral("Уменьшение")}, BitField{n - 1, 1})
            .narrow(kListCharacters)
            .help(293)
            .tag(n - 1);
    ReadBuilder fronts = shared("ACTIVEFRONTS");
    for (int n : {first, first + 1})
        fronts
            .bitField(Name("cbFronts", n).constData(), caption(n, "Фронт счета:"),
                      {QStringLiteral("Передний"), QStringLiteral("Задний")}, BitField{n - 1, 1})
            .narrow(kListCharacters)
            .help(293)
            .tag(n - 1);
    for (int n : {first, first + 1})
        tab.read(Key("TMAXTACHO", n))
            .input(Name("edTmaxTaho", n).constData(), caption(n, "Макс. период:"), PeriodRange(), Fixed(3))
            .help(296)
            .tag(n);
}
