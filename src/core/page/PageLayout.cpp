#include "core/page/PageLayout.h"

#include "core/widgets/CellNames.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/WrapLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace page {

namespace {

constexpr int kControlWidth = 190;
// A cell's row of lamps, each with its text (TabLayout::addToStrip).
constexpr const char* kStrip = "LampStrip";
constexpr int kCompactSpacing = 2;
constexpr int kCellWidth = 80;

// Scrolls over rows as tall as their wrapped captions need at the width
// the area gives them, so a narrow window wraps them instead of cutting them.
class RowsArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        fitRows();
    }
    // A tab laid out while hidden had no widths for its captions yet.
    void showEvent(QShowEvent* event) override
    {
        QScrollArea::showEvent(event);
        fitRows();
    }

private:
    void fitRows()
    {
        QWidget* rows = widget();
        if (!rows || !rows->layout())
            return;
        // Lay the rows out at the area's width, then let every wrapped
        // caption claim the lines it needs there.
        const int width = viewport()->width();
        int height = rows->height();
        // Heights claimed at an earlier width no longer hold.
        for (QLabel* label : rows->findChildren<QLabel*>())
            label->setMinimumHeight(0);
        // Taller captions move the rows, which settle in a pass or two.
        for (int pass = 0; pass < 3; ++pass) {
            rows->resize(width, height);
            rows->layout()->activate();
            for (QLabel* label : rows->findChildren<QLabel*>())
                if (label->wordWrap())
                    label->setMinimumHeight(std::max(0, label->heightForWidth(label->width())));
            // The nested layouts learn of the new heights only when asked again.
            for (QLayout* layout : rows->findChildren<QLayout*>())
                layout->invalidate();
            rows->layout()->invalidate();
            rows->layout()->activate();
            height = std::max(rows->layout()->minimumSize().height(), viewport()->height());
        }
        rows->setMinimumHeight(rows->layout()->minimumSize().height());
        rows->resize(width, height);
    }
};

} // namespace

Place Place::InRowOf(const char* checkBox)
{
    Place place;
    place.rowOwner_ = QString::fromLatin1(checkBox);
    return place;
}

// What a block of rows keeps for the cells declared after it.
struct RowsBlock {
    TabLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    QString tab;
    int firstRow = 0;
    QStringList captions;
    QStringList heads;
    std::vector<QLabel*> labels;
};

namespace {

// The blocks of rows of a tab, in their places from the top, kept by the
// tab's sheet.
class RowsBlocks : public QObject {
public:
    std::vector<std::shared_ptr<RowsBlock>> blocks;

    static RowsBlocks& of(QWidget* sheet)
    {
        static const QString name = QStringLiteral("rowsBlocks");
        if (auto* held = sheet->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return *static_cast<RowsBlocks*>(held);
        auto* made = new RowsBlocks(sheet);
        made->setObjectName(name);
        return *made;
    }

private:
    explicit RowsBlocks(QObject* parent) : QObject(parent) {}
};

} // namespace

namespace {

std::logic_error NoCell(const RowsBlock& b, const std::string& what)
{
    return std::logic_error("tab " + b.tab.toStdString() + ": " + what);
}

} // namespace

Cell Rows::at(int row, int column) const
{
    if (!block_)
        throw std::logic_error("a cell of rows never laid out");
    if (row < 0 || row >= count() || column < 0 || column >= columns())
        throw NoCell(*block_, "rows of " + std::to_string(count()) + " by " + std::to_string(columns())
                                  + " have no cell " + std::to_string(row) + ", " + std::to_string(column));
    return Cell{block_, row, column};
}

Row Rows::row(const QString& caption) const
{
    if (!block_)
        throw std::logic_error("a row of rows never laid out");
    block_->layout->addRowCaption(*block_, caption);
    return Row(block_, count() - 1);
}

Cell Row::at(int column) const { return Rows(block_).at(row_, column); }

Cell Row::across() const
{
    const Cell cell = at();
    return Cell{cell.block, cell.row, 0, true};
}

int Rows::count() const { return block_ ? int(block_->captions.size()) : 0; }

int Rows::columns() const { return block_ ? std::max<int>(1, int(block_->heads.size())) : 0; }

TabLayout::TabLayout(QWidget* sheet) : sheet_(sheet)
{
    sheet_->setFocusPolicy(Qt::ClickFocus);
    column_ = new QVBoxLayout(sheet_);
    auto* body = new QWidget(sheet_);
    grid_ = new QGridLayout(body);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setColumnMinimumWidth(1, kControlWidth);
    column_->addWidget(body, 0, Qt::AlignLeft | Qt::AlignTop);
    column_->addStretch(1);
}

void TabLayout::add(const Place& place, QWidget* control)
{
    if (const Cell* cell = place.cell()) {
        addToCell(*cell, control);
        return;
    }
    if (!place.inRowOf()) {
        addRow(place.caption(), control);
        return;
    }
    if (!placeBeside(place.rowOwner(), control)) {
        const std::string name = control->objectName().toStdString();
        delete control;
        throw std::logic_error(name + " is to stand beside " + place.rowOwner().toStdString()
                               + ", which the tab does not have");
    }
}

void TabLayout::addRow(const QString& caption, QWidget* control)
{
    if (section_ >= 0) {
        addStacked(caption, control);
        return;
    }
    if (columns_ > 0) {
        addCell(caption, control);
        return;
    }
    // A long caption takes a second line on a narrow page.
    auto* l = new TWrapLabel(caption, sheet_);
    l->setBuddy(control);
    grid_->addWidget(l, row_, 0);
    if (across_) {
        grid_->addWidget(control, row_++, 1, 1, spanned_);
        plain_.push_back(control);
    } else {
        grid_->addWidget(control, row_++, 1);
    }
    control->setMinimumWidth(kControlWidth);
}

void TabLayout::plainRowsAcrossColumns() { across_ = true; }

void TabLayout::columns(const QString& heading, const QStringList& heads, const QStringList& headNames)
{
    columns_ = int(heads.size());
    heads_ = heads;
    widestColumns_ = std::max(widestColumns_, columns_);
    cell_ = 0;
    // The heads take the room; the row labels wrap.
    grid_->setColumnMinimumWidth(1, 0);
    grid_->addWidget(new TWrapLabel(heading, sheet_), row_, 0);
    for (int c = 0; c < columns_; ++c) {
        auto* head = new QLabel(heads[c], sheet_);
        head->setObjectName(headNames.value(c));
        grid_->addWidget(head, row_, c + 1);
    }
    ++row_;
    if (!across_ || columns_ <= spanned_)
        return;
    spanned_ = columns_;
    for (QWidget* control : plain_) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid_->getItemPosition(grid_->indexOf(control), &row, &column, &rowSpan, &columnSpan);
        grid_->removeWidget(control);
        grid_->addWidget(control, row, 1, 1, spanned_);
    }
}

namespace {

// What a screen reader calls a cell: its row and its column where it stands
// under a head or its row's caption labels another cell; a box or a button
// keeps its own text.
void NameForReader(QWidget* control, const QString& row, const QString& head, bool labelled)
{
    if (const auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty())
        return;
    if (!labelled || !head.isEmpty())
        NameCell(control, row, head);
}

} // namespace

void TabLayout::addCell(const QString& caption, QWidget* control)
{
    const bool labelled = !caption.isEmpty() || cell_ == 0 || cell_ > columns_;
    if (labelled) {
        auto* l = new TWrapLabel(caption, sheet_);
        l->setBuddy(control);
        grid_->addWidget(l, row_++, 0);
        cell_ = 1;
        rowCaption_ = caption;
    }
    // What names the cell where a message must name it (RegisterNames).
    control->setProperty(kRowCaption, rowCaption_);
    control->setProperty(kColumnHead, heads_.value(cell_ - 1));
    NameForReader(control, rowCaption_, heads_.value(cell_ - 1), labelled);
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
        control->setMinimumWidth(kCellWidth);
        grid_->addWidget(control, row_ - 1, cell_++);
    } else {
        grid_->addWidget(control, row_ - 1, cell_++, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void TabLayout::rowFrom(const QString& caption, int emptyCells)
{
    if (columns_ == 0 || emptyCells < 0 || emptyCells >= columns_)
        throw std::logic_error("tab " + sheet_->objectName().toStdString() + " has no column "
                               + std::to_string(emptyCells + 1) + " to start a row in");
    grid_->addWidget(new TWrapLabel(caption, sheet_), row_++, 0);
    cell_ = 1 + emptyCells;
    rowCaption_ = caption;
}

Rows TabLayout::rows(const QString& heading, const QStringList& heads, const QStringList& headNames)
{
    if (section_ >= 0)
        throw std::logic_error("tab " + sheet_->objectName().toStdString() + ": rows are laid out outside sections");
    if (!heads.isEmpty())
        columns(heading, heads, headNames);
    else if (!heading.isEmpty())
        this->heading(heading);
    auto block = std::make_shared<RowsBlock>();
    block->layout = this;
    block->grid = grid_;
    block->tab = sheet_->objectName();
    block->firstRow = row_;
    block->heads = heads;
    RowsBlocks::of(sheet_).blocks.push_back(block);
    endColumns();
    return Rows(std::move(block));
}

void TabLayout::addRowCaption(RowsBlock& b, const QString& caption)
{
    // What the tab laid out after the block would stand between its rows.
    if (b.grid != grid_ || row_ != b.firstRow + int(b.captions.size()))
        throw NoCell(b,
                     "row \"" + caption.toStdString() + "\" is made after other controls were laid out below its rows");
    auto* l = new TWrapLabel(caption, sheet_);
    grid_->addWidget(l, row_++, 0);
    b.captions << caption;
    b.labels.push_back(l);
}

namespace {

// The controls of a block's cells that the keyboard reaches, row by row.
std::vector<QWidget*> focusableCells(const RowsBlock& b)
{
    std::vector<QWidget*> cells;
    const int columns = std::max<int>(1, int(b.heads.size()));
    for (int row = 0; row < int(b.captions.size()); ++row)
        for (int column = 1; column <= columns; ++column) {
            QLayoutItem* item = b.grid->itemAtPosition(b.firstRow + row, column);
            QWidget* control = item ? item->widget() : nullptr;
            if (control && control->focusPolicy() != Qt::NoFocus)
                cells.push_back(control);
        }
    return cells;
}

// The keyboard walks the cells of rows row by row, as it walks rows laid
// out with their controls, whatever order the controls were declared in.
// Each block's cells follow what the keyboard reached before its first
// caption, which was laid out before the block: a control of the tab, or
// the cells of the block before, but no cell of its own or of a later
// block, which may have been declared before.
void chainRows(QWidget* sheet)
{
    const std::vector<std::shared_ptr<RowsBlock>>& blocks = RowsBlocks::of(sheet).blocks;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const RowsBlock& b = *blocks[k];
        if (b.labels.empty())
            continue;
        // A row a box lies across has no caption of its own any more; the
        // captions were laid out together, so any left marks the block.
        const auto first = std::find_if(b.labels.begin(), b.labels.end(), [](const QLabel* l) { return l; });
        if (first == b.labels.end())
            continue;
        std::vector<QWidget*> later;
        for (std::size_t j = k; j < blocks.size(); ++j)
            for (QWidget* w : focusableCells(*blocks[j]))
                later.push_back(w);
        QWidget* previous = nullptr;
        for (QWidget* w = (*first)->previousInFocusChain(); w && w != *first; w = w->previousInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus && std::find(later.begin(), later.end(), w) == later.end()) {
                previous = w;
                break;
            }
        for (QWidget* control : focusableCells(b)) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

} // namespace

void TabLayout::addToCell(const Cell& cell, QWidget* control)
{
    RowsBlock& b = *cell.block;
    if (cell.across) {
        addAcross(b, cell, control);
        return;
    }
    const int row = b.firstRow + cell.row;
    const int column = 1 + cell.column;
    if (b.grid->itemAtPosition(row, column)) {
        const std::string name = control->objectName().toStdString();
        delete control;
        throw NoCell(b, name + " is put into cell " + std::to_string(cell.row) + ", " + std::to_string(cell.column)
                            + ", which another control holds");
    }
    QLabel* caption = b.labels[std::size_t(cell.row)];
    // The first control of a row is what its caption's mnemonic reaches.
    if (!caption->buddy())
        caption->setBuddy(control);
    // What names the cell where a message must name it (RegisterNames).
    control->setProperty(kRowCaption, b.captions.value(cell.row));
    control->setProperty(kColumnHead, b.heads.value(cell.column));
    NameForReader(control, b.captions.value(cell.row), b.heads.value(cell.column), caption->buddy() == control);
    const bool value = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control);
    // A lamp or a box keeps to the left of its cell, as under heads.
    const bool mark =
        qobject_cast<TLightCheck*>(control) || qobject_cast<QCheckBox*>(control) || control->property(kStrip).toBool();
    if (b.heads.isEmpty()) {
        const Qt::Alignment align = mark ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::Alignment();
        if (!mark)
            control->setMinimumWidth(kControlWidth);
        // Rows without heads are plain rows: on a tab whose plain rows lie
        // across the columns, theirs do too.
        b.grid->addWidget(control, row, column, 1, across_ ? spanned_ : 1, align);
        if (across_)
            plain_.push_back(control);
    } else if (value) {
        control->setMinimumWidth(kCellWidth);
        b.grid->addWidget(control, row, column);
    } else {
        b.grid->addWidget(control, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    }
    chainRows(sheet_);
}

void TabLayout::addToStrip(const Cell& cell, QWidget* lampWithText)
{
    RowsBlock& b = *cell.block;
    QLayoutItem* item = b.grid->itemAtPosition(b.firstRow + cell.row, 1 + cell.column);
    QWidget* strip = item ? item->widget() : nullptr;
    if (item && !(strip && strip->property(kStrip).toBool())) {
        delete lampWithText;
        throw NoCell(b, "a lamp is put into cell " + std::to_string(cell.row) + ", " + std::to_string(cell.column)
                            + ", which another control holds");
    }
    if (!strip) {
        strip = new QWidget(sheet_);
        strip->setProperty(kStrip, true);
        auto* lamps = new QHBoxLayout(strip);
        lamps->setContentsMargins(0, 0, 0, 0);
        lamps->addStretch(1);
        addToCell(cell, strip);
    }
    auto* lamps = static_cast<QHBoxLayout*>(strip->layout());
    lamps->insertWidget(lamps->count() - 1, lampWithText);
}

void TabLayout::addAcross(RowsBlock& b, const Cell& cell, QWidget* control)
{
    const int row = b.firstRow + cell.row;
    QLabel*& caption = b.labels[std::size_t(cell.row)];
    const int columns = std::max<int>(1, int(b.heads.size()));
    bool taken = !caption;
    for (int column = 1; column <= columns; ++column)
        taken = taken || b.grid->itemAtPosition(row, column);
    auto* box = qobject_cast<QCheckBox*>(control);
    if (taken || !box) {
        const std::string name = control->objectName().toStdString();
        delete control;
        throw NoCell(b, name + (box ? " is put across row " : " is no check box to lie across row ")
                            + std::to_string(cell.row) + (box ? ", where another control stands" : ""));
    }
    // The box's text takes the caption's place, as in a row of its own.
    box->setText(b.captions.value(cell.row));
    box->setProperty(kRowCaption, box->text());
    b.grid->removeWidget(caption);
    delete caption;
    caption = nullptr;
    b.grid->addWidget(box, row, 0, 1, 2);
    chainRows(sheet_);
}

void TabLayout::openRow(QGridLayout* grid, int row)
{
    struct Moved {
        QLayoutItem* item;
        int row, column, rows, columns;
    };
    std::vector<Moved> moved;
    for (int i = grid->count() - 1; i >= 0; --i) {
        Moved m{nullptr, 0, 0, 0, 0};
        grid->getItemPosition(i, &m.row, &m.column, &m.rows, &m.columns);
        if (m.row < row)
            continue;
        m.item = grid->takeAt(i);
        moved.push_back(m);
    }
    for (const Moved& m : moved)
        grid->addItem(m.item, m.row + 1, m.column, m.rows, m.columns, m.item->alignment());
    for (const std::shared_ptr<RowsBlock>& b : RowsBlocks::of(sheet_).blocks)
        if (b->grid == grid && b->firstRow >= row)
            ++b->firstRow;
    if (grid_ == grid && row_ >= row)
        ++row_;
    if (tabGrid_ == grid && tabRow_ >= row)
        ++tabRow_;
    for (auto& [sectionGrid, next] : sectionGrids_)
        if (sectionGrid == grid && next >= row)
            ++next;
}

int TabLayout::section(const QString& heading, const char* name)
{
    if (!sections_) {
        sections_ = new QWidget(sheet_);
        auto* row = new QHBoxLayout(sections_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        addWide(sections_);
        tabGrid_ = grid_;
        tabRow_ = row_;
    }
    auto* box = new QGroupBox(heading, sections_);
    if (name)
        box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(kCompactSpacing);
    static_cast<QHBoxLayout*>(sections_->layout())->addWidget(box, 1, Qt::AlignTop);
    sectionGrids_.emplace_back(grid, 0);
    toSection(int(sectionGrids_.size()) - 1);
    return section_;
}

void TabLayout::toSection(int number)
{
    if (number < 0 || number >= int(sectionGrids_.size()))
        throw std::logic_error("tab " + sheet_->objectName().toStdString() + " has no section "
                               + std::to_string(number));
    if (section_ >= 0)
        sectionGrids_[std::size_t(section_)].second = row_;
    section_ = number;
    grid_ = sectionGrids_[std::size_t(number)].first;
    row_ = sectionGrids_[std::size_t(number)].second;
}

void TabLayout::endSections()
{
    if (section_ < 0)
        return;
    sectionGrids_[std::size_t(section_)].second = row_;
    section_ = -1;
    grid_ = tabGrid_;
    row_ = tabRow_;
    // Sections declared later stand in a row of their own.
    sections_ = nullptr;
    sectionGrids_.clear();
}

void TabLayout::addStacked(const QString& caption, QWidget* control)
{
    auto* l = new TWrapLabel(caption, sheet_);
    l->setBuddy(control);
    if (qobject_cast<QCheckBox*>(control)) {
        // A check box stands after its caption, on the caption's line.
        auto* line = new QWidget(sheet_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(l);
        row->addWidget(control);
        row->addStretch(1);
        grid_->addWidget(line, row_++, 0);
        return;
    }
    grid_->addWidget(l, row_++, 0);
    grid_->addWidget(control, row_++, 0);
}

void TabLayout::addWide(QWidget* control) { grid_->addWidget(control, row_++, 0, 1, 2); }

QWidget* TabLayout::buttonRow()
{
    if (!buttons_) {
        buttons_ = new QWidget(sheet_);
        auto* row = new QHBoxLayout(buttons_);
        row->setContentsMargins(0, 8, 0, 0);
        row->addStretch(1);
        addWide(buttons_);
    }
    return buttons_;
}

void TabLayout::addButton(QWidget* button)
{
    auto* row = static_cast<QHBoxLayout*>(buttons_->layout());
    row->insertWidget(row->count() - 1, button);
}

void TabLayout::newGrid()
{
    if (section_ >= 0 || sheet_->findChild<QScrollArea*>(QStringLiteral("sbRows"), Qt::FindDirectChildrenOnly))
        throw std::logic_error("tab " + sheet_->objectName().toStdString()
                               + ": a grid of its own is laid out outside sections, before the tab scrolls");
    endColumns();
    auto* body = new QWidget(sheet_);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(grid_->horizontalSpacing());
    grid->setVerticalSpacing(grid_->verticalSpacing());
    // Right under the grid before it: what the tab holds below its rows
    // (buttons, hints, a table) stays below.
    column_->insertWidget(column_->indexOf(grid_->parentWidget()) + 1, body, 0, Qt::AlignLeft | Qt::AlignTop);
    grid_ = grid;
    row_ = 0;
}

void TabLayout::compact()
{
    grid_->setVerticalSpacing(kCompactSpacing);
    column_->setContentsMargins(column_->contentsMargins().left(), kCompactSpacing, column_->contentsMargins().right(),
                                kCompactSpacing);
}

void TabLayout::scrolls(BarRoom room)
{
    if (auto* existing = sheet_->findChild<QScrollArea*>(QStringLiteral("sbRows"), Qt::FindDirectChildrenOnly)) {
        if (room == BarRoom::Kept)
            existing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return;
    }
    QWidget* body = grid_->parentWidget();
    auto* area = new RowsArea(sheet_);
    area->setObjectName(QStringLiteral("sbRows"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (room == BarRoom::Kept)
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setFocusPolicy(Qt::NoFocus);
    delete column_->replaceWidget(body, area);
    // The area takes the height the trailing stretch held.
    for (int i = column_->count() - 1; i >= 0; --i)
        if (column_->itemAt(i)->spacerItem())
            delete column_->takeAt(i);
    column_->setStretchFactor(area, 1);
    column_->setAlignment(area, Qt::Alignment());
    auto* rows = new QWidget;
    auto* inner = new QVBoxLayout(rows);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(body);
    inner->addStretch(1);
    area->setWidget(rows);
}

void TabLayout::heading(const QString& text)
{
    auto* l = new TWrapLabel(text, sheet_);
    addWide(l);
}

void TabLayout::heading(const QString& text, const QString& besideText)
{
    grid_->addWidget(new TWrapLabel(text, sheet_), row_, 0, 1, 2);
    grid_->addWidget(new TWrapLabel(besideText, sheet_), row_++, 2);
}

bool TabLayout::placeBeside(const QString& rowOwner, QWidget* control)
{
    auto* owner = sheet_->findChild<QCheckBox*>(rowOwner);
    const int index = owner ? grid_->indexOf(owner) : -1;
    if (index < 0)
        return false;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Only a box that has its row to itself gives up the caption's place.
    if (columnSpan != 2)
        return false;
    grid_->removeWidget(owner);
    grid_->addWidget(owner, row, 0);
    // On a tab whose plain rows lie across the columns, this one does too.
    grid_->addWidget(control, row, 1, 1, across_ ? spanned_ : 1);
    if (across_)
        plain_.push_back(control);
    control->setMinimumWidth(kControlWidth);
    // The box's text stands as the control's caption, heard as its value.
    control->setProperty(kRowCaption, owner->text());
    NameForReader(control, owner->text(), QStringLiteral("значение"), false);
    return true;
}

bool TabLayout::placeAfter(const QString& rowOwner, QWidget* control)
{
    const QWidget* owner = sheet_->findChild<QWidget*>(rowOwner);
    int index = -1;
    for (int i = 0; owner && i < grid_->count() && index < 0; ++i) {
        const QWidget* w = grid_->itemAt(i)->widget();
        if (w && w != control && (w == owner || w->isAncestorOf(owner)))
            index = i;
    }
    if (index < 0)
        return false;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid_->removeWidget(control);
    // To the right of whatever the row already holds beside its control.
    int free = 2;
    while (grid_->itemAtPosition(row, free))
        ++free;
    grid_->addWidget(control, row, free);
    control->setProperty(kRowCaption, owner->property(kRowCaption));
    return true;
}

void TabLayout::narrowColumns(int cellWidth, int spacing)
{
    for (QLineEdit* edit : sheet_->findChildren<QLineEdit*>())
        edit->setMinimumWidth(cellWidth);
    const QMargins margins = column_->contentsMargins();
    column_->setContentsMargins(spacing, margins.top(), 0, margins.bottom());
    // The columns and their captions share the tab's width: the rows
    // across the tab (buttons, a lamp) span every column.
    for (QGridLayout* grid : sheet_->findChildren<QGridLayout*>()) {
        grid->setHorizontalSpacing(spacing);
        grid->setColumnMinimumWidth(1, 0);
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            QWidget* wide = grid->itemAt(i)->widget();
            // A tab whose widest columns are one cell has nothing to spread.
            if (columns != 2 || !wide || widestColumns_ + 1 == columns)
                continue;
            grid->removeWidget(wide);
            grid->addWidget(wide, row, 0, 1, widestColumns_ + 1);
            i = -1;
        }
    }
}

void TabLayout::oneLineRows(int valueWidth)
{
    // A column narrower than usual gives its room to the captions.
    grid_->setColumnMinimumWidth(1, std::min(valueWidth, kControlWidth));
    for (QWidget* w : sheet_->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setFixedWidth(valueWidth);
    for (QLabel* label : sheet_->findChildren<QLabel*>())
        label->setWordWrap(false);
}

QLabel* TabLayout::caption(const QWidget* control) const
{
    for (QLabel* l : sheet_->findChildren<QLabel*>())
        if (l->buddy() == control)
            return l;
    return nullptr;
}

QCheckBox* TabLayout::revealBox(int maskedEntries, const QWidget* entry)
{
    if (!reveal_) {
        reveal_ = new QCheckBox(sheet_);
        reveal_->setObjectName(QStringLiteral("chbShowPasswords"));
    } else {
        // It moves under the entry declared last.
        for (QGridLayout* grid : sheet_->findChildren<QGridLayout*>())
            grid->removeWidget(reveal_);
    }
    reveal_->setText(maskedEntries > 1 ? QStringLiteral("Показать пароли") : QStringLiteral("Показать пароль"));
    // An entry in a cell may be declared after what was laid out below its
    // rows: the box goes right under them all the same.
    for (const std::shared_ptr<RowsBlock>& b : RowsBlocks::of(sheet_).blocks) {
        const int index = b->grid->indexOf(entry);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        if (index < 0)
            continue;
        b->grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        const int below = b->firstRow + int(b->captions.size());
        if (row < b->firstRow || row >= below)
            continue;
        openRow(b->grid, below);
        b->grid->addWidget(reveal_, below, 0, 1, 2);
        return reveal_;
    }
    addWide(reveal_);
    return reveal_;
}

void TabLayout::fill(QWidget* control)
{
    control->setParent(sheet_);
    // The table takes the room the closing stretch held.
    column_->setStretch(column_->count() - 1, 0);
    column_->insertWidget(column_->count() - 1, control, 1);
}

void TabLayout::stretch(QWidget* control)
{
    // The grid takes the room the tab has left.
    column_->insertWidget(column_->count() - 1, control, 1);
    column_->setStretch(column_->count() - 1, 0);
}

void TabLayout::hint(const QString& text)
{
    auto* l = new QLabel(text, sheet_);
    l->setObjectName(QStringLiteral("lbHint"));
    l->setWordWrap(true);
    // Outside the grid, where the layout gives it the height its lines need.
    column_->insertWidget(column_->count() - 1, l);
}

} // namespace page
