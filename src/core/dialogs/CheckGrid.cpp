// The check dialog of a module of several channels: its rows laid out with
// a column per channel, the tick that reads the grid's registers in their
// own order, and the operator's entries, lists and boxes.

#include "core/dialogs/CheckDialog.h"
#include "core/dialogs/DialogReads.h"
#include "core/nodes/prModel.h"
#include "core/page/InputStatus.h"
#include "core/page/PageLayout.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/CellNames.h"
#include "core/widgets/FocusLeft.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

using namespace check;

namespace {

constexpr int kCellWidth = 150;
// The property of a grid entry that keeps the text it shows of the instrument.
constexpr char kHeldText[] = "HeldText";
// The frame and the arrow of a list beside its text.
constexpr int kListAllowance = 40;

void setTag(QWidget* w, const Cell& cell)
{
    w->setObjectName(QString::fromLatin1(cell.name));
    w->setProperty("Tag", cell.tag);
    if (cell.tickedWhenClear)
        w->setProperty("TickedWhenClear", true);
    if (cell.helpContext)
        w->setProperty("HelpContext", cell.helpContext);
    if (cell.disabled)
        w->setEnabled(false);
}

} // namespace

QWidget* TCheckDialog::gridCell(const Cell& cell, QWidget* panel)
{
    const Grid& grid = *grid_;
    switch (cell.kind) {
    case CellKind::Display:
    case CellKind::Entry: {
        auto* edit = new TEdit(panel);
        setTag(edit, cell);
        edit->SetTextColour(clNavy);
        edit->setText(rsNoData);
        edit->SetMaxLength(16);
        edit->setMinimumWidth(kCellWidth);
        if (cell.kind == CellKind::Display) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::ClickFocus);
            edit->setFrame(false);
        } else {
            edit->onEnter = [this, edit] { Guarded([&] { gridEnter(edit); }); };
            edit->onEscape = [edit] { FocusParent(edit); };
            // What the entry shows of the instrument: the last value a read
            // set, or the text an Enter wrote. Left with a text no Enter
            // took (none, or one refused), the entry shows that again, so
            // that an untaken text never stands as the instrument's value,
            // also where no tick reads the register again.
            connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
                if (!edit->isModified())
                    edit->setProperty(kHeldText, text);
            });
            new FocusLeft(edit, [edit] {
                if (edit->isModified())
                    edit->setText(edit->property(kHeldText).toString());
                edit->SetRefused(false);
            });
        }
        return edit;
    }
    case CellKind::Choice: {
        auto* box = new TComboBox(panel);
        setTag(box, cell);
        box->setMaxVisibleItems(grid.visibleItems);
        fillList(box, grid.items);
        connect(box, &QComboBox::activated, this, [this, box, tag = cell.tag](int index) {
            Guarded([&] {
                if (grid_->chosen)
                    ByOperator([&] { runIgnoring(grid_->chosen(tag, index)); });
            });
            FocusParent(box);
        });
        connect(box, &TComboBox::closedUp, this, [box] { FocusParent(box); });
        return box;
    }
    case CellKind::Lamp: {
        auto* lamp = new TLightCheck(panel);
        setTag(lamp, cell);
        return lamp;
    }
    case CellKind::Box:
        break;
    }
    auto* box = new TCheckBox(QString(), panel);
    setTag(box, cell);
    box->setTristate(true);
    // Only the operator's click acts; the tick sets the box without it.
    connect(box, &QCheckBox::clicked, this, [this, box, tag = cell.tag] {
        Guarded([&] { runIgnoring(boxSteps(box->objectName(), tag)); });
        FocusParent(box);
    });
    return box;
}

void TCheckDialog::fillList(TComboBox* box, const QStringList& items)
{
    const Grid& grid = *grid_;
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    // As wide as the items a check mostly uses; the list drops down with
    // every item in full.
    int widest = 0;
    const int shown = grid.itemsInFull > 0 ? std::min(grid.itemsInFull, int(items.size())) : int(items.size());
    for (int i = 0; i < shown; ++i)
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(items[i]));
    box->setFixedWidth(widest + kListAllowance);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + kListAllowance);
}

void TCheckDialog::fillGridLists()
{
    const Grid& grid = *grid_;
    if (!grid.itemsAtOpening)
        return;
    const std::optional<QStringList> items = grid.itemsAtOpening(*this);
    for (const GridRow& row : grid.rows)
        for (const Cell& cell : row.cells)
            if (cell.kind == CellKind::Choice && cell.name)
                if (auto* box = findChild<TComboBox*>(QString::fromLatin1(cell.name))) {
                    fillList(box, items.value_or(QStringList()));
                    box->setEnabled(items.has_value());
                }
    // The lists came after the dialog took its size.
    adjustSize();
}

Steps TCheckDialog::boxSteps(const QString& name, int tag) const
{
    const Grid& grid = *grid_;
    for (const CommandBox& c : grid.commandBoxes)
        if (name == QLatin1String(c.box))
            return CommandBoxSteps(c);
    if (grid.bitBoxes)
        for (const char* box : grid.bitBoxes->boxes)
            if (name == QLatin1String(box))
                return BitBoxSteps(*grid.bitBoxes, name, tag);
    return grid.clicked ? grid.clicked(name, tag) : Steps{};
}

namespace {

// A block of rows laid out below the blocks before it; a block whose
// heading row has columns of its own spreads them over the width.
QGridLayout* newBlock(QVBoxLayout* blocks, std::vector<QGridLayout*>& grids, const GridRow& heading)
{
    auto* grid = new QGridLayout;
    blocks->addLayout(grid);
    grids.push_back(grid);
    if (heading.ownColumns)
        for (int c = 1; c <= int(heading.heads.size()); ++c)
            grid->setColumnStretch(c, 1);
    return grid;
}

// The labels stand in one column, whatever block they are in.
void alignLabels(const std::vector<QGridLayout*>& grids, const std::vector<QLabel*>& labels)
{
    int widest = 0;
    for (const QLabel* label : labels)
        widest = std::max(widest, label->sizeHint().width());
    for (QGridLayout* grid : grids)
        grid->setColumnMinimumWidth(0, widest);
}

} // namespace

QWidget* TCheckDialog::buildGrid()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pInOut"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFocusPolicy(Qt::ClickFocus);
    auto* blocks = new QVBoxLayout(panel);
    std::vector<QGridLayout*> grids;
    std::vector<QLabel*> labels;
    QGridLayout* layout = nullptr;
    int row = 0;
    // The heads over the columns, as the last heading row gave them.
    QStringList heads;
    for (const GridRow& r : grid_->rows) {
        if (!layout || r.ownColumns) {
            layout = newBlock(blocks, grids, r);
            row = 0;
        }
        if (!r.heads.isEmpty())
            heads = r.heads;
        if (r.across && !r.cells.empty()) {
            auto* box = static_cast<QCheckBox*>(gridCell(r.cells.front(), panel));
            box->setText(r.label);
            layout->addWidget(box, row++, 0, 1, 5);
            continue;
        }
        auto* label = new QLabel(r.label, panel);
        labels.push_back(label);
        layout->addWidget(label, row, 0);
        if (!r.heads.isEmpty()) {
            label->setStyleSheet(QStringLiteral("font-weight: bold"));
            for (int c = 0; c < r.heads.size(); ++c)
                layout->addWidget(new QLabel(r.heads[c], panel), row, c + 1, Qt::AlignCenter);
        }
        if (r.group)
            heads.clear();
        addGridCells(r, heads, {layout, row, label});
        // The rows of the group tell their cells apart by the group, never
        // by the heads of the columns above it.
        if (r.group)
            heads = QStringList(qsizetype(r.cells.size()), PlainCaption(r.label));
        ++row;
    }
    if (grids.size() > 1)
        alignLabels(grids, labels);
    layOutOwn({Slot::Grid, panel, nullptr, nullptr, 1, blocks});
    return panel;
}

void TCheckDialog::addGridCells(const GridRow& r, const QStringList& heads, const GridPlace& place)
{
    QWidget* panel = place.label->parentWidget();
    for (std::size_t c = 0; c < r.cells.size(); ++c) {
        if (!r.cells[c].name)
            continue;
        QWidget* w = gridCell(r.cells[c], panel);
        const bool lamp = r.cells[c].kind == CellKind::Lamp || r.cells[c].kind == CellKind::Box;
        // Named as a page names a cell: the row's caption and, for a value
        // of its own column, the column's head; the lamps and boxes of a
        // row are the bits of one word.
        w->setProperty(page::kRowCaption, r.label);
        if (!lamp)
            w->setProperty(page::kColumnHead, heads.value(qsizetype(c)));
        place.layout->addWidget(w, place.row, int(c) + 1, lamp ? Qt::AlignCenter : Qt::Alignment());
        if (c == 0)
            place.label->setBuddy(w);
        // The row's label is the first cell's alone: a screen reader tells
        // the cells apart by their columns.
        const QString head = heads.value(qsizetype(c));
        if (c > 0 || !head.isEmpty())
            NameCell(w, r.label, head);
    }
}

namespace {

// The control of a grid's read, of a kind the read shows (Kinds); a read
// of a control no cell laid out, or of another kind, stops the dialog as
// it is made, where it would otherwise bind nothing and fail at its first
// tick.
template <class... Kinds>
QWidget* CellOf(const QWidget& grid, const GridRead& read, const char* name)
{
    QWidget* w = grid.findChild<QWidget*>(QString::fromLatin1(name));
    if (!w)
        throw std::logic_error("the grid's read of " + read.key.toStdString()
                               + " names a control no cell lays out: " + name);
    if (!(dynamic_cast<Kinds*>(w) || ...))
        throw std::logic_error("the grid's read of " + read.key.toStdString()
                               + " names a control of another kind: " + name);
    return w;
}

} // namespace

void TCheckDialog::planInputs(const InputValues& in) { dlg::PlanInputs(Plan(), *this, in, fontMetrics()); }

// The grid's reads in their order: a status word guards the values after
// it that name its bits.
// Kept whole: one loop over the grid's cells in their order; each kind of cell is one branch.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void TCheckDialog::planGrid()
{
    const auto toIndex = [](qint64 value) {
        return value >= 0 && value <= std::numeric_limits<int>::max() ? int(value) : -1;
    };
    const page::IndexMap positions{toIndex, [](int index) { return qint64(index); }};
    page::Read* word = nullptr;
    if (grid_->inputs)
        planInputs(*grid_->inputs);
    for (const GridRead& r : grid_->reads) {
        if (r.shows == GridRead::Shows::StatusBits) {
            word = &Plan().add({r.key});
            continue;
        }
        if (r.shows == GridRead::Shows::Value) {
            // Each display of the value reads its register for itself.
            for (const char* name : r.controls) {
                page::Read& read = Plan().add({r.key});
                if (r.statusBits && word)
                    read.guard = page::Guard{&word->published, dlg::UnsignedStatusBits(*r.statusBits)};
                auto binding = std::make_unique<page::DisplayBinding>(
                    static_cast<TEdit*>(CellOf<TEdit>(*values_, r, name)), page::Fixed(r.decimals), false);
                binding->setFocus(r.focus);
                read.bindings.push_back(std::move(binding));
            }
            continue;
        }
        page::Read& read = Plan().add({r.key});
        if (r.enablingBit >= 0) {
            QStringList names;
            for (const char* name : r.enabled)
                names << CellOf<QWidget>(*values_, r, name)->objectName();
            read.enables.push_back(
                {names, [bit = r.enablingBit](qint64 value) { return ((value >> bit) & 1) != 0; }, std::nullopt});
        }
        for (const char* name : r.controls) {
            if (r.shows == GridRead::Shows::Position) {
                read.bindings.push_back(std::make_unique<page::ChoiceBinding>(
                    static_cast<TComboBox*>(CellOf<TComboBox>(*values_, r, name)), positions, true));
                continue;
            }
            QWidget* w = CellOf<TLightCheck, TCheckBox>(*values_, r, name);
            const int bit = w->property("Tag").toInt();
            if (auto* lamp = qobject_cast<TLightCheck*>(w))
                read.bindings.push_back(std::make_unique<page::IndicatorBinding>(
                    lamp, [bit](qint64 value) { return bit >= 0 && bit < 32 && ((value >> bit) & 1); }));
            else if (auto* box = qobject_cast<TCheckBox*>(w))
                read.bindings.push_back(
                    std::make_unique<page::FunctionBitBinding>(box, bit, box->property("TickedWhenClear").toBool()));
        }
    }
}

void TCheckDialog::gridEnter(TEdit* edit)
{
    const Grid& grid = *grid_;
    double value = 0;
    if (!numtext::tryEntryDouble(edit->text(), value) || !(grid.entryLow <= value && value <= grid.entryHigh)) {
        edit->SetRefused(true);
        platform::beep();
        return;
    }
    const QString key = grid.entryRegister ? grid.entryRegister(edit->property("Tag").toInt()) : QString();
    if (Node().Reg(key))
        ByOperator([&] { Write(key, edit->text()); });
    edit->setModified(false);
    edit->setProperty(kHeldText, edit->text());
    edit->SetRefused(false);
    FocusParent(edit);
}
