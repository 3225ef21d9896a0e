/*
 * Builds the slot list with its buttons and progress line, and keeps the view in step with slots
 * that the family stores elsewhere. The constructor creates the controls from the spec and hands
 * them to the tab; a click then runs the family's action for that button. The family changes its
 * own slots first and then calls Fill, Insert, Remove, Update or Swap, and rows are filled by
 * asking spec_.texts for the slot with the same index. RefreshButtons derives what is enabled from
 * the row count, the selection and the page's long operation.
 */
#include "core/features/SlotTable.h"

#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/widgets/PageControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace page {

namespace {

// Indexed by the value of SlotCommand, as are the spec's buttons and actions, so all of them must
// keep the order of that enum.
const char* const kNames[kSlotCommands] = {"bbAddSlot",        "bbEditSlot",  "bbDeleteSlot", "bbUp",
                                           "bbDown",           "bbReadSlots", "bbWriteSlots", "bbLoadSlotsFromFile",
                                           "bbSaveSlotsToFile"};

} // namespace

SlotTable::SlotTable(TDevicePage& page, TabSheet& tab, SlotTableSpec spec)
    : page_(page), spec_(std::move(spec)), receiver_(std::make_unique<QObject>())
{
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    view_ = new QTableWidget(0, int(spec_.columns.size()), panel);
    view_->setObjectName(QStringLiteral("lvSlots") + spec_.suffix);
    view_->setProperty("Tag", spec_.tag);
    if (spec_.help != 0)
        view_->setProperty("HelpContext", spec_.help);
    QStringList captions;
    for (const SlotColumn& c : spec_.columns)
        captions << c.caption;
    // The captions have to be set before the widths, because sectionSizeHint below measures them.
    view_->setHorizontalHeaderLabels(captions);
    // A width is where a column starts: its caption is shown whole.
    for (int i = 0; i < int(spec_.columns.size()); ++i)
        view_->setColumnWidth(
            i, std::max(spec_.columns[std::size_t(i)].width, view_->horizontalHeader()->sectionSizeHint(i)));
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->verticalHeader()->hide();
    view_->setAccessibleName(spec_.name);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setShowGrid(true);
    column->addWidget(view_, 1);
    // count_ stays null without a text, which RefreshButtons checks before using it.
    if (!spec_.countText.isEmpty()) {
        count_ = new QLabel(panel);
        count_->setObjectName(QStringLiteral("lbCount") + spec_.suffix);
        column->addWidget(count_);
    }

    for (int i = 0; i < kSlotCommands; ++i) {
        const SlotButton& b = spec_.buttons.at(std::size_t(i));
        auto* button = new QPushButton(b.caption, panel);
        button->setObjectName(QString::fromLatin1(kNames[i]) + spec_.suffix);
        button->setToolTip(b.hint);
        // An arrow button has no caption: a screen reader says its hint.
        if (b.caption.isEmpty())
            button->setAccessibleName(b.hint);
        button->setProperty("Tag", spec_.tag);
        if (b.help != 0)
            button->setProperty("HelpContext", b.help);
        // Copied into the handler below, so the click does not look the action up in the spec
        // again; an empty action makes the click do nothing.
        const std::function<void()> action = spec_.actions.at(std::size_t(i));
        // A handler's last resort: nothing escapes into Qt. A click that
        // reaches a button while a transfer runs (one queued before the
        // buttons went grey) is dropped.
        QObject::connect(button, &QPushButton::clicked, receiver_.get(), [this, action] {
            if (page_.LongOperationRunning() || !action)
                return;
            try {
                action();
            } catch (const std::exception& e) {
                platform::errorBox(nullptr, QString::fromUtf8(e.what()));
            }
        });
        buttons_.at(std::size_t(i)) = button;
    }
    button(SlotCommand::Up)->setIcon(panel->style()->standardIcon(QStyle::SP_ArrowUp));
    button(SlotCommand::Down)->setIcon(panel->style()->standardIcon(QStyle::SP_ArrowDown));

    auto* edits = new QHBoxLayout;
    for (const SlotCommand c :
         {SlotCommand::Add, SlotCommand::Edit, SlotCommand::Delete, SlotCommand::Up, SlotCommand::Down})
        edits->addWidget(button(c));
    edits->addStretch(1);
    column->addLayout(edits);

    auto* transfers = new QGridLayout;
    transfers->addWidget(button(SlotCommand::Read), 0, 0);
    transfers->addWidget(button(SlotCommand::Write), 0, 1);
    transfers->addWidget(button(SlotCommand::Load), 1, 0);
    transfers->addWidget(button(SlotCommand::Save), 1, 1);
    // The empty third column takes the spare width, which keeps the four buttons together at the
    // left.
    transfers->setColumnStretch(2, 1);
    column->addLayout(transfers);

    progress_ = new QLabel(panel);
    progress_->setObjectName(QStringLiteral("lbProgress") + spec_.suffix);
    progress_->setAlignment(Qt::AlignCenter);
    QPalette palette = progress_->palette();
    palette.setColor(QPalette::WindowText, clNavy);
    progress_->setPalette(palette);
    column->addWidget(progress_);

    if (spec_.inRows)
        tab.addWide(panel);
    else
        tab.fill(panel);
    // Connected only now because RefreshButtons uses every button, and all of them must exist by
    // then. The direct call after it sets the state for the empty table: editing, deleting and
    // moving are off.
    QObject::connect(view_, &QTableWidget::itemSelectionChanged, receiver_.get(), [this] { RefreshButtons(); });
    RefreshButtons();
}

// Defined here, where QObject is a complete type, as unique_ptr needs in order to delete
// receiver_; the header only declares the class.
SlotTable::~SlotTable() = default;

void SlotTable::setRow(int row, const QStringList& texts)
{
    // In a numbered table column 0 belongs to renumber, so text 0 goes to column 1. Existing cells
    // are reused, and cells past the end of a shorter list keep their old text.
    const int first = spec_.numbered ? 1 : 0;
    for (int c = 0; c < texts.size(); ++c) {
        QTableWidgetItem* item = view_->item(row, c + first);
        if (item)
            item->setText(texts[c]);
        else
            view_->setItem(row, c + first, new QTableWidgetItem(texts[c]));
    }
}

void SlotTable::renumber()
{
    if (!spec_.numbered)
        return;
    for (int r = 0; r < view_->rowCount(); ++r) {
        const QString number = QString::number(r + 1);
        if (QTableWidgetItem* item = view_->item(r, 0))
            item->setText(number);
        else
            view_->setItem(r, 0, new QTableWidgetItem(number));
    }
}

void SlotTable::Fill(int count)
{
    // Going through zero rows drops the old cells and the selection, so nothing of the former list
    // remains in the new rows.
    view_->setRowCount(0);
    view_->setRowCount(count);
    for (int i = 0; i < count; ++i)
        setRow(i, spec_.texts(i));
    renumber();
    RefreshButtons();
}

void SlotTable::Insert(int i)
{
    // The family's list must already hold the new slot at i, since its texts are asked for on the
    // next step. Every later row shifts down by one, hence the full renumbering.
    view_->insertRow(i);
    setRow(i, spec_.texts(i));
    renumber();
    RefreshButtons();
}

void SlotTable::Remove(int row)
{
    view_->removeRow(row);
    renumber();
    RefreshButtons();
}

void SlotTable::Update(int row) { setRow(row, spec_.texts(row)); }

void SlotTable::Swap(int from, int to)
{
    // The slots must have changed places already: both rows stay where they are and only take new
    // texts, so the number column remains right without renumbering.
    Update(from);
    Update(to);
    SelectRow(to);
}

int SlotTable::SelectedRow() const
{
    // The current row can outlive the selection, so a row counts only if it is in range and really
    // selected.
    const int row = view_->currentRow();
    if (row < 0 || row >= view_->rowCount() || !view_->selectionModel()->isRowSelected(row, QModelIndex()))
        return -1;
    return row;
}

void SlotTable::SelectRow(int row)
{
    // Both the current cell and the selection are set, because SelectedRow requires both.
    view_->setCurrentCell(row, 0);
    view_->selectRow(row);
}

void SlotTable::RefreshButtons()
{
    // Sampled at each call: the buttons follow the start or end of a long operation only when this
    // method is called again.
    const bool free = !page_.LongOperationRunning();
    const int n = view_->rowCount();
    if (count_)
        count_->setText(spec_.countText + QString::number(n));
    const int row = SelectedRow();
    const auto enable = [&](SlotCommand c, bool on) { button(c)->setEnabled(on && free); };
    enable(SlotCommand::Edit, n >= 1 && row >= 0);
    enable(SlotCommand::Delete, n >= 1 && row >= 0);
    // With three rows, row 0 can only move down, row 2 only up, and row 1 both ways.
    enable(SlotCommand::Up, n >= 2 && row > 0);
    enable(SlotCommand::Down, n >= 2 && row >= 0 && row < n - 1);
    // The default limit of 0 keeps Add disabled. Fill may show more rows than the limit; that
    // merely turns Add off.
    enable(SlotCommand::Add, n < spec_.maxByHand);
    for (const SlotCommand c : {SlotCommand::Read, SlotCommand::Write, SlotCommand::Load, SlotCommand::Save})
        enable(c, true);
}

void SlotTable::Progress(const QString& text) { progress_->setText(text); }

} // namespace page
