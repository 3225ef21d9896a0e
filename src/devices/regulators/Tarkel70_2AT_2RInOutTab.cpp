// The inputs-and-outputs tab of the regulators' page: what each channel
// measures or why it cannot, the output currents and states, the cold
// junction, and the buttons that open the calibration and check dialogs.

#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "devices/regulators/RegulatorsParts.h"
#include "kits/status/StatusWords.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace regulators;
using namespace page;

namespace {

// Bounds the live input texts, the cold junction's and the output currents alike.
constexpr int kLiveTextLength = 16;
// Narrower than the engine's cells, so four channels and their captions fit.
constexpr int kNarrowCellWidth = 64;
constexpr int kNarrowSpacing = 4;

} // namespace

// Lays out all rows before declaring the reads that fill them, so a control's place on the tab
// does not depend on when its register is read.
void TTarkel70_2AT_2RForm::BuildInOutTab()
{
    TabSheet& tab = Tab(tabInOut);
    tab.plainRowsAcrossColumns();
    const std::vector<Unit> channels = repeat(variant_.channels);
    const Rows inputs = tab.rows(QStringLiteral("Входы:"), controller::ChannelHeads(variant_.channels));
    const Row measured = inputs.row(QStringLiteral("Измеренное значение:"));
    const Row inputValue = inputs.row(QStringLiteral("Входное значение:"));
    const Row signal = inputs.row(QStringLiteral("Входной сигнал:"));
    const std::vector<Cell> outputs = OutputCells(tab);

    // Each channel's decimals are published before the input values are declared, because those
    // values are shown through points_.ValueFormat, which follows the decimal point.
    for (const Unit& u : channels)
        tab.read(QStringList{u.key("DECIMALPOINT")}, DecimalsText).publishes(points_.Decimals(u.number()));
    // Declared ahead of the input values, but its builder is used only at the end, where the cold
    // junction's controls are attached to this same status read.
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    controller::AddInputValues(
        tab, variant_.channels, {.signal = signal, .value = inputValue, .measured = measured},
        [this](int n) { return points_.ValueFormat(n); }, kLiveTextLength, false);
    // Only the order of the reads changes here; the cells already have their places.
    if (variant_.currentsFirst) {
        BuildOutputCurrents(tab, outputs);
        BuildOutputLamps(tab, outputs);
    } else {
        BuildOutputLamps(tab, outputs);
        BuildOutputCurrents(tab, outputs);
    }
    // The callbacks capture nothing and get the page as an argument; the casts rely on that page
    // being this form.
    AddColdJunctionAndDialogs(
        tab, diag, kLiveTextLength, [](TDevicePage& p) { static_cast<TTarkel70_2AT_2RForm&>(p).OpenCalibration(); },
        [](TDevicePage& p) { static_cast<TTarkel70_2AT_2RForm&>(p).OpenCheck(); });
    // Four channels and their captions share the page's width.
    if (variant_.channels > 2)
        tab.narrowColumns(kNarrowCellWidth, kNarrowSpacing);
}

// Returns the cells row by row, so row r and column c sit at r * channels + c. With 4 channels,
// row 2 and column 1 give index 9. Both output builders depend on this numbering.
std::vector<Cell> TTarkel70_2AT_2RForm::OutputCells(TabSheet& tab) const
{
    // The variant's output rows, a block of them under each row of heads;
    // a cell of every output row and column, in the variant's order.
    std::vector<Cell> cells;
    QString heading = QStringLiteral("Выходы:");
    const auto& rows = variant_.outputs;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first + 1;
        // A block runs until the next row with non-empty heads. If rows 0 and 2 have heads and row
        // 1 has none, the blocks are rows 0-1 and row 2. The first row opens a block whatever its
        // heads are, and an empty table yields no cells.
        while (end < rows.size() && !(rows[end].heads && *rows[end].heads))
            ++end;
        QStringList heads;
        for (const Unit& u : repeat(variant_.channels))
            heads << QString::fromLatin1(rows[first].heads) + QString::number(u.number());
        const Rows block = tab.rows(heading, heads);
        // Only the first block carries the section's heading.
        heading.clear();
        for (std::size_t r = first; r < end; ++r) {
            const Row row = block.row(QString::fromUtf8(rows[r].caption));
            // A cell is added even where the variant has no output, since skipping one would shift
            // the index of every later cell.
            for (int c = 0; c < variant_.channels; ++c)
                cells.push_back(row.at(c));
        }
        first = end;
    }
    return cells;
}

// Collects the named currents with their cell indexes, sorts them by tag and then declares one
// read for each.
void TTarkel70_2AT_2RForm::BuildOutputCurrents(TabSheet& tab, const std::vector<Cell>& cells) const
{
    // In the order of their registers, whatever their places.
    std::vector<std::pair<const OutputCell*, std::size_t>> currents;
    for (std::size_t r = 0; r < variant_.outputs.size(); ++r) {
        const OutputRow& row = variant_.outputs[r];
        if (row.kind != OutputRow::Currents)
            continue;
        // A cell without a name has no output and is left out. The stored pointers refer to the
        // variant's own table, which must stay unchanged until the loop below ends.
        for (int c = 0; c < variant_.channels; ++c)
            if (row.cells.at(std::size_t(c)).name)
                currents.emplace_back(&row.cells.at(std::size_t(c)),
                                      r * std::size_t(variant_.channels) + std::size_t(c));
    }
    // Sorting moves the reads, not the controls: tags 3 and 1 in cells 0 and 1 are read as 1, then
    // 3, and each still appears in its own cell.
    std::sort(currents.begin(), currents.end(),
              [](const auto& a, const auto& b) { return a.first->tag < b.first->tag; });
    for (const auto& [cell, at] : currents) {
        // Dividing the cell index by the channel count gives back the row: index 9 with 4 channels
        // is row 2.
        const OutputRow& row = variant_.outputs[at / std::size_t(variant_.channels)];
        // The register's number comes from the tag, not from the column, so a current may stand
        // under any head.
        DisplayDecl current = tab.read(Unit(cell->tag).key("OUTVALUE"))
                                  .display(cell->name, cells.at(at), Fixed(3))
                                  .maxLength(kLiveTextLength)
                                  .tag(cell->tag);
        if (row.help)
            current.help(row.help);
    }
}

void TTarkel70_2AT_2RForm::BuildOutputLamps(TabSheet& tab, const std::vector<Cell>& cells) const
{
    // Filled at the first named lamp, so a variant without lamps declares no read of DOUTS and the
    // lamps of the others share a single one.
    std::optional<ReadBuilder> states;
    for (std::size_t r = 0; r < variant_.outputs.size(); ++r) {
        const OutputRow& row = variant_.outputs[r];
        if (row.kind != OutputRow::Lamps)
            continue;
        for (int c = 0; c < variant_.channels; ++c) {
            const OutputCell& cell = row.cells.at(std::size_t(c));
            if (!cell.name)
                continue;
            if (!states)
                states = tab.read(QStringLiteral("DOUTS"));
            // The tag picks the state within DOUTS, while row and column decide only where the
            // lamp stands.
            IndicatorDecl light =
                states
                    ->indicator(cell.name, cells.at(r * std::size_t(variant_.channels) + std::size_t(c)),
                                BitSet(cell.tag))
                    .tag(cell.tag);
            if (row.help)
                light.help(row.help);
        }
    }
}
