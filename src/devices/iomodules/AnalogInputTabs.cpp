/*
 * Lays out two tabs for analog inputs. Both builders first collect column heads, then make the
 * rows, then bind controls to registers cell by cell, using the column numbers the heads returned.
 * An input's index picks its row and is the tag of its lists and bound entries; on the scaling tab
 * it is also the input's bit in the switch registers.
 */
#include "devices/iomodules/AnalogInputTabs.h"

#include "core/page/PageLayout.h"

#include "core/page/Units.h"
#include "core/widgets/CellNames.h"

#include <QLabel>
#include <utility>

using namespace page;

namespace {

// Counted in characters, sign and point included: -12345.123456789 just fits.
constexpr int kLongestBound = 16;
constexpr int kBoundWidth = 64;
constexpr int kCellSpacing = 2;
// The largest bound the module takes, whose single-precision value the
// entry is tested on.
constexpr double kLargestBound = 3.4e37;

} // namespace

// The place in the list is the priority code, so the order must not change: 0 is no polling and 3
// the highest.
QStringList iomodules::ThreeRatePriorities()
{
    return {QStringLiteral("Нет опроса"), QStringLiteral("Низкий"), QStringLiteral("Средний"),
            QStringLiteral("Высокий")};
}

// Makes one row per input and three lists in it. The lists are declared by kind, all priorities
// first, then all types, then all filters, while the columns stand as type, priority, filter; the
// numbers kept from the heads put each list in its own column.
void iomodules::BuildInputParams(TabSheet& tab, const InputParams& params)
{
    ColumnHeads heads;
    const int type = heads.add("Тип датчика:");
    const int priority = heads.add("Приоритет:");
    const int filter = heads.add("Код фильтра:");
    const std::vector<Unit> units = repeat(params.inputs);
    // A row per input.
    const std::vector<Row> rows =
        rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), units, QStringLiteral("%1:"));
    // The unit's index counts from 0, as the rows do; at() throws if the two ever disagree in
    // number.
    const auto cell = [&rows](const Unit& u, int column) { return rows.at(std::size_t(u.index())).at(column); };
    for (const Unit& u : units) {
        ChoiceDecl list = tab.read(u.key("PRIOR")).choice(u.name("cbPriority"), cell(u, priority), params.priorities);
        if (params.wholeLists)
            list.whole();
        list.tag(u.index());
    }
    for (const Unit& u : units) {
        ChoiceDecl list = tab.read(u.key("INPTYPE")).choice(u.name("cbInpType"), cell(u, type), params.types);
        if (params.visibleTypes > 0)
            list.visibleItems(params.visibleTypes);
        if (params.typeCharacters > 0)
            list.narrow(params.typeCharacters);
        list.tag(u.index());
    }
    for (const Unit& u : units) {
        ChoiceDecl list = tab.read(u.key("FILTER"))
                              .choice(u.name("cbFilter"), cell(u, filter),
                                      {QStringLiteral("0 (Отключен)"), QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        if (params.wholeLists)
            list.whole();
        list.tag(u.index());
    }
}

// Builds the scaling grid: an enable bit, the source bounds, an arrow, the result bounds and,
// where asked for, a square-root bit. The switches stand in an input's lower row, while the bounds
// and arrows fill both rows.
void iomodules::BuildScaling(TabSheet& tab, const Scaling& scaling)
{
    ColumnHeads heads;
    const int enable = heads.add("Разрешение:");
    const int boundColumn = heads.add("Границы:");
    const int source = heads.add("Источник:");
    const int arrow = heads.add(QString());
    const int target = heads.add("Результат:");
    // Without the square root the column is −1, which must not reach a cell; the block that uses
    // it tests the same flag.
    const int squareRoot = scaling.squareRoot ? heads.add(QStringLiteral("Кв. корень:"), QStringLiteral("lbSqrt")) : -1;
    const Rows rows = tab.rows(QStringLiteral("Каналы:"), heads.texts(), heads.names());
    const std::vector<Unit> inputs = repeat(scaling.inputs);
    // Two rows an input: its lower bounds, then its upper ones.
    struct Bounds {
        Row lower, upper;
    };
    std::vector<Bounds> bounds;
    bounds.reserve(inputs.size());
    // The braces evaluate in order, so the lower row is made before the upper one. Eight inputs
    // give sixteen rows, and the upper row has an empty caption.
    for (const Unit& u : inputs)
        bounds.push_back({.lower = rows.row(u.text(QStringLiteral("%1:"))), .upper = rows.row(QString())});
    tab.compact();
    const auto lower = [&bounds](const Unit& u) { return bounds.at(std::size_t(u.index())).lower; };
    const auto upper = [&bounds](const Unit& u) { return bounds.at(std::size_t(u.index())).upper; };
    for (const Unit& u : inputs) {
        tab.layout().add(lower(u).at(boundColumn), new QLabel(QStringLiteral("Нижняя:"), tab.sheet()));
        tab.layout().add(upper(u).at(boundColumn), new QLabel(QStringLiteral("Верхняя:"), tab.sheet()));
        for (const Row& r : {lower(u), upper(u)})
            tab.layout().add(r.at(arrow), new QLabel(QStringLiteral("-->"), tab.sheet()));
    }
    // All the enable boxes share this one register: the input with index 0 has bit 0, the one with
    // index 7 has bit 7.
    ReadBuilder enabled = tab.read(QStringLiteral("MAPENABLE"));
    for (const Unit& u : inputs)
        enabled.functionBit(u.name("chbEnableScale"), lower(u).at(enable), u.index());
    // The bounds are written as typed, once their single-precision value
    // lies within what the module takes.
    const Range bound = DecimalRange(-kLargestBound, kLargestBound);
    // Only the lower row shows the channel, and the bound stands in a
    // label of its own: each entry is named by both, for a screen reader
    // and for a message that names its register.
    const auto entry = [&](const Unit& u, const char* stem, const char* name, const Row& row, int column,
                           const char* which) {
        // The control is taken from the end of the chain because the naming below needs the widget
        // itself.
        QWidget* edit = tab.read(u.key(stem))
                            .input(u.name(name), row.at(column), bound, scaling.bounds)
                            .maxLength(kLongestBound)
                            .tag(u.index())
                            .control();
        const QString caption = u.text(QString::fromUtf8(which));
        edit->setProperty(page::kRowCaption, caption);
        // The column head is read back from the edit's own property, so this has to follow the
        // declaration that puts the edit in its cell.
        NameCell(edit, caption, edit->property(page::kColumnHead).toString());
    };
    for (const Unit& u : inputs) {
        // Source and result entries of a row share the same caption; the column head tells them
        // apart.
        entry(u, "LBS", "edLMarginSource", lower(u), source, "Нижняя граница %1");
        entry(u, "HBS", "edHMarginSource", upper(u), source, "Верхняя граница %1");
        entry(u, "LBT", "edLMarginTarget", lower(u), target, "Нижняя граница %1");
        entry(u, "HBT", "edHMarginTarget", upper(u), target, "Верхняя граница %1");
    }
    if (scaling.squareRoot) {
        ReadBuilder root = tab.read(QStringLiteral("SQRT"));
        for (const Unit& u : inputs)
            root.functionBit(u.name("chbSqrt"), lower(u).at(squareRoot), u.index());
    }
    // Six columns and their heads fit the smallest window.
    tab.narrowColumns(kBoundWidth, kCellSpacing);
}
