/*
 * Shows registers as rows of a table, keeps the rows in view up to date and sends the user's edits
 * back as writes. On a tick the part asks the grid for its range of rows, reads their registers
 * and puts the formatted values into the value column. An edit goes the other way: commitData
 * keeps the row and the text, closeEditor passes them to onEntry, and PartEntry gets a function
 * that turns them into a write. The spec and the callbacks number rows from 1 while Qt counts from
 * 0, so cell access shifts by one.
 */
#include "kits/rowgrid/RowGrid.h"

#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace page {

namespace {

constexpr int kRowHeight = 18;

// Case is ignored, so a key from a configuration file finds its row however its letters are
// written.
bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The grid's share in the page's tick, writes and stored rules.
class RowGridPart : public PagePart {
public:
    explicit RowGridPart(TRowGrid* grid) : grid_(grid) {}

    void tick(TDevicePage& page) override
    {
        // The QPointer becomes null once Qt has deleted the grid, so a part that outlives its
        // widget does nothing.
        if (!grid_)
            return;
        const RowGridSpec& spec = grid_->spec();
        // The range may end at rows + 1, so spec.key must accept that number too. If it names a
        // register there, the value is read but setCell finds no item and drops the text.
        const auto [first, last] = grid_->rowsToRead();
        for (int row = first; row <= last; ++row) {
            // An open cell editor keeps its row, and every other, as it is.
            if (grid_->Editing())
                return;
            TprDevReg* reg = page.Reg(spec.key(row));
            if (!reg)
                continue;
            // The result of the read is not tested here; whatever text the register then holds
            // goes to format, and text that does not convert shows as rsError.
            page.Model().ReadReg(reg);
            try {
                grid_->setCell(row, spec.valueColumn, spec.format(reg->Value));
            } catch (const EConvertError&) {
                grid_->setCell(row, spec.valueColumn, rsError);
                // Skipping shown leaves the marker in the other column as the last good read set
                // it.
                continue;
            }
            if (spec.shown)
                spec.shown(*grid_, row);
        }
    }

    bool showsKey(const QString& key) const override
    {
        if (!grid_)
            return false;
        for (int row = 1; row <= grid_->spec().rows; ++row)
            if (sameKey(grid_->spec().key(row), key))
                return true;
        return false;
    }

    void checkStored(const QString& key, const QString& value) const override
    {
        if (!grid_)
            return;
        const RowGridSpec& spec = grid_->spec();
        // Without a stores rule the loop ends before its first pass. It does not stop at a match,
        // so rows that share a key each run the rule.
        for (int row = 1; spec.stores && row <= spec.rows; ++row)
            if (sameKey(spec.key(row), key))
                spec.stores(value);
    }

private:
    QPointer<TRowGrid> grid_;
};

// What an entry in the row writes: none when the text is refused (a beep;
// the cell keeps the typed text until its row is read again) or the model
// has no register of the row.
std::optional<PartWrite> entryOf(TDevicePage& page, const RowGridSpec& spec, int row, const QString& text)
{
    QString value;
    try {
        value = spec.entry(text);
    } catch (const std::exception&) {
        platform::beep();
        return std::nullopt;
    }
    // The text is converted before the register is looked up, so a bad text beeps even in a row
    // the model lacks, while a missing register is passed over silently.
    const QString key = spec.key(row);
    if (!page.Reg(key))
        return std::nullopt;
    return PartWrite{key, value};
}

} // namespace

TRowGrid* AddRowGrid(TabSheet& tab, const ControlName& name, RowGridSpec spec)
{
    // The sheet is the Qt parent and deletes the grid; the part and the handler only point to it.
    auto* grid = new TRowGrid(std::move(spec), tab.sheet());
    grid->setObjectName(name.text());
    tab.layout().stretch(grid);
    tab.addPart(std::make_unique<RowGridPart>(grid));
    TDevicePage* p = &tab.page();
    grid->onEntry = [p, grid](int row, const QString& text) {
        // The inner function holds text by reference, so it may run only while this call lasts.
        p->PartEntry(grid, [p, grid, row, &text] { return entryOf(*p, grid->spec(), row, text); });
    };
    return grid;
}

TRowGrid::TRowGrid(RowGridSpec spec, QWidget* parent)
    : QTableWidget(spec.rows, int(spec.headers.size()), parent), spec_(std::move(spec))
{
    setHorizontalHeaderLabels(spec_.headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    for (int c = 0; c < columnCount(); ++c) {
        if (c < int(spec_.widths.size()))
            setColumnWidth(c, spec_.widths[std::size_t(c)]);
        for (int r = 1; r <= spec_.rows; ++r) {
            // An item is made for every cell because setCell changes existing items and creates
            // none.
            auto* item = new QTableWidgetItem(c == spec_.valueColumn || !spec_.fixed ? QString() : spec_.fixed(r, c));
            if (c != spec_.valueColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            setItem(r - 1, c, item);
        }
    }
    // The last column takes the room left over, whatever width the spec gave it.
    horizontalHeader()->setStretchLastSection(true);
}

QString TRowGrid::cell(int row, int column) const
{
    const QTableWidgetItem* i = item(row - 1, column);
    return i ? i->text() : QString();
}

void TRowGrid::setCell(int row, int column, const QString& text)
{
    if (QTableWidgetItem* i = item(row - 1, column))
        i->setText(text);
}

void TRowGrid::setHeader(int column, const QString& text)
{
    if (QTableWidgetItem* h = horizontalHeaderItem(column))
        h->setText(text);
}

std::pair<int, int> TRowGrid::rowsToRead() const
{
    // rowAt gives -1 when no row lies at the top edge, as in an empty table; counting then starts
    // from index 0.
    const int top = std::max(rowAt(0), 0);
    int fullyShown = 0;
    for (int r = top; r < rowCount(); ++r) {
        if (rowViewportPosition(r) + rowHeight(r) > viewport()->height())
            break;
        ++fullyShown;
    }
    const int first = top + 1;
    // With rows 18 pixels high, a viewport of 100 and index 4 at the top, five rows fit whole (90
    // pixels). That gives first = 5 and last = 5 + 5 - 1 + 2 = 11, unless the table ends sooner.
    return {first, std::min(first + fullyShown - 1 + spec_.rowsBeyondView, rowCount() + 1)};
}

void TRowGrid::commitData(QWidget* editor)
{
    QTableWidget::commitData(editor);
    // The row is taken now because closing the editor can move the current cell to the next one.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        committed_ = std::make_pair(currentRow() + 1, line->text());
}

void TRowGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    // The kept entry is cleared before onEntry runs, so one commit is handed on at most once, and
    // a cancelled edit leaves nothing for the next.
    const auto committed = std::exchange(committed_, std::nullopt);
    if (committed && hint != QAbstractItemDelegate::RevertModelCache && onEntry)
        onEntry(committed->first, committed->second);
}

} // namespace page
