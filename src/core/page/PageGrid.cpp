/*
 * Shows a table whose cells outside the value column are read-only, and reports what the user
 * types to onEntry. Callers number rows from 1 and Qt from 0, so the methods convert between them;
 * columns count from 0 on both sides. An edit passes through commitData, which remembers it, and
 * then closeEditor, which hands it on.
 */
#include "core/page/PageGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <algorithm>

namespace page {

namespace {

constexpr int kRowHeight = 18;

} // namespace

// The base reads spec before spec_ takes it by move, so the body must use spec_.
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
        // Columns beyond the listed widths keep Qt's default.
        if (c < int(spec_.widths.size()))
            setColumnWidth(c, spec_.widths[std::size_t(c)]);
        for (int r = 1; r <= spec_.rows; ++r) {
            auto* item = new QTableWidgetItem(c == spec_.valueColumn || !spec_.fixed ? QString() : spec_.fixed(r, c));
            if (c != spec_.valueColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            setItem(r - 1, c, item);
        }
    }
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
    // rowAt gives -1 when no row lies there, as in an empty table.
    const int top = std::max(rowAt(0), 0);
    int fullyShown = 0;
    for (int r = top; r < rowCount(); ++r) {
        if (rowViewportPosition(r) + rowHeight(r) > viewport()->height())
            break;
        ++fullyShown;
    }
    const int first = top + 1;
    // With top 4, ten rows fully shown, rowsBeyondView 2 and 20 rows, this gives {5, 16}.
    return {first, std::min(first + fullyShown - 1 + spec_.rowsBeyondView, rowCount() + 1)};
}

void TRowGrid::commitData(QWidget* editor)
{
    QTableWidget::commitData(editor);
    // The row is taken now because closing the editor may move the current cell.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        committed_ = std::make_pair(currentRow() + 1, line->text());
}

void TRowGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    // Emptied before the callback, so one commit is reported at most once.
    const auto committed = std::exchange(committed_, std::nullopt);
    if (committed && hint != QAbstractItemDelegate::RevertModelCache && onEntry)
        onEntry(committed->first, committed->second);
}

} // namespace page
