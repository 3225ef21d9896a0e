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

constexpr int kLiveTextLength = 16;
// Narrower than the engine's cells, so four channels and their captions fit.
constexpr int kNarrowCellWidth = 64;
constexpr int kNarrowSpacing = 4;

} // namespace

void TTarkel70_2AT_2RForm::BuildInOutTab()
{
    TabSheet& tab = Tab(tabInOut);
    tab.plainRowsAcrossColumns();
    const std::vector<Unit> channels = repeat(variant_.channels);
    QStringList heads;
    for (const Unit& u : channels)
        heads << u.text(QStringLiteral("Канал %1"));
    const Rows inputs = tab.rows(QStringLiteral("Входы:"), heads);
    const Row measured = inputs.row(QStringLiteral("Измеренное значение:"));
    const Row inputValue = inputs.row(QStringLiteral("Входное значение:"));
    const Row signal = inputs.row(QStringLiteral("Входной сигнал:"));
    const std::vector<Cell> outputs = OutputCells(tab);

    for (const Unit& u : channels)
        tab.read(QStringList{u.key("DECIMALPOINT")}, DecimalsText).publishes(points_.Decimals(u.number()));
    ReadBuilder diag = tab.read(QStringList{QStringLiteral("DEVICEDIAG")}, StatusWordText);
    // The diagnosis word decides for each channel whether its signal is
    // read; a word that cannot be read or converted diagnoses nothing.
    const Guard diagnosis = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, StatusWordText).guard();
    for (const Unit& u : channels)
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnosis, StatusBits(ChannelDiagnosis(u.number())))
            .display(u.name("edInputValue"), signal.at(u.index()), Fixed(3))
            .maxLength(kLiveTextLength)
            .help(285)
            .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("INPUTVALUEPH"))
            .display(u.name("edInputValuePh"), inputValue.at(u.index()), points_.ValueFormat(u.number()))
            .maxLength(kLiveTextLength)
            .help(284)
            .tag(u.number());
    for (const Unit& u : channels)
        tab.read(u.key("INPUTFUNCVALUE"))
            .display(u.name("edInputFuncValue"), measured.at(u.index()), points_.ValueFormat(u.number()))
            .maxLength(kLiveTextLength)
            .help(283)
            .tag(u.number());
    if (variant_.currentsFirst) {
        BuildOutputCurrents(tab, outputs);
        BuildOutputLamps(tab, outputs);
    } else {
        BuildOutputLamps(tab, outputs);
        BuildOutputCurrents(tab, outputs);
    }
    AddColdJunctionAndDialogs(
        tab, diag, kLiveTextLength, [](TDevicePage& p) { static_cast<TTarkel70_2AT_2RForm&>(p).OpenCalibration(); },
        [](TDevicePage& p) { static_cast<TTarkel70_2AT_2RForm&>(p).OpenCheck(); });
    // Four channels and their captions share the page's width.
    if (variant_.channels > 2)
        tab.narrowColumns(kNarrowCellWidth, kNarrowSpacing);
}

std::vector<Cell> TTarkel70_2AT_2RForm::OutputCells(TabSheet& tab) const
{
    // The variant's output rows, a block of them under each row of heads;
    // a cell of every output row and column, in the variant's order.
    std::vector<Cell> cells;
    QString heading = QStringLiteral("Выходы:");
    const auto& rows = variant_.outputs;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first + 1;
        while (end < rows.size() && !(rows[end].heads && *rows[end].heads))
            ++end;
        QStringList heads;
        for (const Unit& u : repeat(variant_.channels))
            heads << QString::fromLatin1(rows[first].heads) + QString::number(u.number());
        QStringList captions;
        for (std::size_t r = first; r < end; ++r)
            captions << QString::fromUtf8(rows[r].caption);
        const Rows block = tab.rows(heading, heads, captions);
        heading.clear();
        for (std::size_t r = first; r < end; ++r)
            for (int c = 0; c < variant_.channels; ++c)
                cells.push_back(block.at(int(r - first), c));
        first = end;
    }
    return cells;
}

void TTarkel70_2AT_2RForm::BuildOutputCurrents(TabSheet& tab, const std::vector<Cell>& cells) const
{
    // In the order of their registers, whatever their places.
    std::vector<std::pair<const OutputCell*, std::size_t>> currents;
    for (std::size_t r = 0; r < variant_.outputs.size(); ++r) {
        const OutputRow& row = variant_.outputs[r];
        if (row.kind != OutputRow::Currents)
            continue;
        for (int c = 0; c < variant_.channels; ++c)
            if (row.cells.at(std::size_t(c)).name)
                currents.emplace_back(&row.cells.at(std::size_t(c)),
                                      r * std::size_t(variant_.channels) + std::size_t(c));
    }
    std::sort(currents.begin(), currents.end(),
              [](const auto& a, const auto& b) { return a.first->tag < b.first->tag; });
    for (const auto& [cell, at] : currents) {
        const OutputRow& row = variant_.outputs[at / std::size_t(variant_.channels)];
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
