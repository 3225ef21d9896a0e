/*
 * Polls one instrument and keeps the controls of its settings page in step with the registers they
 * show. While the page is built, TabSheet lays out rows and collects read steps, and ReadBuilder
 * hangs bindings on the step just declared; a wrong declaration throws std::logic_error. A
 * single-shot timer then runs the steps of the tab in front in order, and a TickState carries a
 * status word or a hold from one step to the later ones. User input goes the other way, from a
 * control's signal through writeKey() and Write() to the model. Polling rests while the page is
 * hidden, a dialog is open or a tick is running, and startTimer() is the one place that arms it
 * again.
 */
#include "core/ui/DevicePage.h"

#include "core/nodes/prModel.h"
#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/ui/AppHelp.h"
#include "core/ui/DialogRegistry.h"
#include "core/ui/Lightchk.h"
#include "core/ui/MainUnit.h"
#include "core/ui/WrapLabel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

using namespace page;

namespace {

constexpr int kControlWidth = 190;
constexpr int kButtonWidth = 110;
constexpr int kButtonPadding = 16;
constexpr int kCompactSpacing = 2;
constexpr int kCellWidth = 80;
// Serves both the Enter handler of an address entry and the rule behind StoredValueRefusal(), so a
// typed and a loaded address are held to the same limits.
const page::Range kAddressRange = page::IntRange(1, 247);

// Runs a handler of the page; nothing escapes into Qt.
void reportException(const std::exception& e)
{
    platform::errorBox(nullptr, QString::fromUtf8(e.what()));
}

} // namespace

namespace {

// Scrolls over rows as tall as their wrapped captions need at the width
// the area gives them, so a narrow window wraps them instead of cutting them.
class RowsArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // The base class sizes the rows to the area first; fitRows() comes second so that its size is
    // the one that stays.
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
    // Finds the height at which no wrapped caption is cut. Caption heights depend on the label
    // widths, and the widths on the layout, so each pass lays out, measures and lays out again.
    void fitRows()
    {
        QWidget* rows = widget();
        // Events can arrive before scrolls() has given the area its widget; there is nothing to
        // fit then.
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
            // The layout has to be active at the new width before the labels are measured, since
            // heightForWidth() below is asked with the width each label has now.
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
            // Rows shorter than the viewport are stretched to it. With rows needing 300 and a
            // viewport of 420 the height is 420; with a viewport of 200 it stays 300 and the area
            // scrolls.
            height = std::max(rows->layout()->minimumSize().height(), viewport()->height());
        }
        // The area resizes its widget on its own; this minimum keeps it from squeezing the rows to
        // the viewport instead of scrolling them.
        rows->setMinimumHeight(rows->layout()->minimumSize().height());
        rows->resize(width, height);
    }
};

} // namespace

// ---------------------------------------------------------------- declaration

namespace page {

// A tab is a column holding one grid and a closing stretch. In the grid, column 0 takes captions
// and column 1 controls; row_ is the next free row and moves on with each row added.
TabSheet::TabSheet(TDevicePage& page, QWidget* sheet)
    : page_(page), sheet_(sheet)
{
    // A click on an empty place of the tab takes the focus off the entry that has it.
    sheet_->setFocusPolicy(Qt::ClickFocus);
    column_ = new QVBoxLayout(sheet_);
    auto* body = new QWidget(sheet_);
    grid_ = new QGridLayout(body);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setColumnMinimumWidth(1, kControlWidth);
    column_->addWidget(body, 0, Qt::AlignLeft | Qt::AlignTop);
    // On a tab that does not scroll this stretch stays the last item: rowGrid(), fill() and hint()
    // insert at count() - 1 to come before it.
    column_->addStretch(1);
}

// Puts a control where the current mode wants it. An open section wins over columns, and columns
// win over plain rows, so the same builder calls serve all three layouts.
void TabSheet::addRow(const QString& label, QWidget* control)
{
    if (section_ >= 0) {
        addStacked(label, control);
        return;
    }
    if (columns_ > 0) {
        addCell(label, control);
        return;
    }
    // A long caption takes a second line on a narrow page.
    auto* l = new TWrapLabel(label, sheet_);
    // labelName() later finds the caption through this buddy link.
    l->setBuddy(control);
    grid_->addWidget(l, row_, 0);
    if (across_) {
        grid_->addWidget(control, row_++, 1, 1, spanned_);
        // Remembered so that columns() can widen the control when a broader set of heads comes
        // later.
        plain_.push_back(control);
    } else {
        grid_->addWidget(control, row_++, 1);
    }
    control->setMinimumWidth(kControlWidth);
}

// Acts on plain rows added from here on; rows added earlier are not in plain_ and keep their
// single column.
void TabSheet::plainRowsAcrossColumns() { across_ = true; }

// Starts a block of rows with one control under each head. The mode stays on for the rows that
// follow, until another call gives other heads.
void TabSheet::columns(const QString& heading, const QStringList& heads)
{
    columns_ = int(heads.size());
    // Zero makes the next addCell() open a new row, even with an empty label.
    cell_ = 0;
    // The heads take the room; the row labels wrap.
    grid_->setColumnMinimumWidth(1, 0);
    grid_->addWidget(new TWrapLabel(heading, sheet_), row_, 0);
    for (int c = 0; c < columns_; ++c)
        grid_->addWidget(new QLabel(heads[c], sheet_), row_, c + 1);
    ++row_;
    // The span only grows. After heads of two and then four columns the plain controls span four;
    // a later block of three leaves them as they are.
    if (!across_ || columns_ <= spanned_)
        return;
    spanned_ = columns_;
    for (QWidget* control : plain_) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The position must be read before removeWidget(), which takes the item and its index out
        // of the grid.
        grid_->getItemPosition(grid_->indexOf(control), &row, &column, &rowSpan, &columnSpan);
        grid_->removeWidget(control);
        grid_->addWidget(control, row, 1, 1, spanned_);
    }
}

// Fills a row from left to right. A label, a fresh block or a full row starts a new one. With two
// heads, the first control goes to column 1 and one without label to column 2; cell_ is then 3, so
// a third without label begins the next row.
void TabSheet::addCell(const QString& label, QWidget* control)
{
    if (!label.isEmpty() || cell_ == 0 || cell_ > columns_) {
        auto* l = new TWrapLabel(label, sheet_);
        l->setBuddy(control);
        grid_->addWidget(l, row_++, 0);
        cell_ = 1;
    }
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
        control->setMinimumWidth(kCellWidth);
        // row_ was moved on when the row was opened, so the row being filled is the one before it.
        grid_->addWidget(control, row_ - 1, cell_++);
    } else {
        grid_->addWidget(control, row_ - 1, cell_++, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Opens a framed group beside the earlier ones and makes it the target of the rows that follow.
// The returned number is what toSection() takes to come back to it.
int TabSheet::section(const QString& heading)
{
    if (!sections_) {
        sections_ = new QWidget(sheet_);
        auto* row = new QHBoxLayout(sections_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // Has to come before tabRow_ is saved: addWide() moves row_ past the sections, and rows
        // added after endSections() must start below them.
        addWide(sections_);
        tabGrid_ = grid_;
        tabRow_ = row_;
    }
    auto* box = new QGroupBox(heading, sections_);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(kCompactSpacing);
    static_cast<QHBoxLayout*>(sections_->layout())->addWidget(box, 1, Qt::AlignTop);
    // The number beside each grid is the next free row of that section, kept while another one is
    // being filled.
    sectionGrids_.emplace_back(grid, 0);
    toSection(int(sectionGrids_.size()) - 1);
    return section_;
}

// Switches grid_ and row_ to another section, so that all adding methods work there unchanged. A
// number that section() did not give out since the last endSections() throws.
void TabSheet::toSection(int number)
{
    if (number < 0 || number >= int(sectionGrids_.size()))
        throw std::logic_error("tab " + sheet_->objectName().toStdString() + " has no section "
                               + std::to_string(number));
    // Without saving the row, coming back to this section would put new rows on top of those it
    // already has.
    if (section_ >= 0)
        sectionGrids_[std::size_t(section_)].second = row_;
    section_ = number;
    grid_ = sectionGrids_[std::size_t(number)].first;
    row_ = sectionGrids_[std::size_t(number)].second;
}

// Returns to the tab's own grid below the sections; without an open section it does nothing. The
// section numbers end here too: the list is emptied, so the next section() returns 0 again.
void TabSheet::endSections()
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

// Sections are narrow, so the caption stands above its control and a pair uses two grid rows; a
// check box uses one.
void TabSheet::addStacked(const QString& label, QWidget* control)
{
    auto* l = new TWrapLabel(label, sheet_);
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

// Adds a table of registers that refreshes itself. Its read step has no keys, only a refresh
// function, so refreshStep() hands over to refreshGrid() and skips holds, gates and bindings.
TRowGrid* TabSheet::rowGrid(const char* name, RowGridSpec spec)
{
    auto* grid = new TRowGrid(std::move(spec), sheet_);
    grid->setObjectName(QString::fromLatin1(name));
    // The grid takes the room the tab has left.
    column_->insertWidget(column_->count() - 1, grid, 1);
    column_->setStretch(column_->count() - 1, 0);
    ReadStep step;
    TDevicePage* p = &page_;
    step.refresh = [p, grid] { p->refreshGrid(grid); };
    // The table is read at its place among the steps, in the order of declaration, unless
    // readOrder() changes it.
    steps_.push_back(std::move(step));
    grid->onEntry = [p, grid](int row, const QString& text) { p->gridEntry(grid, row, text); };
    return grid;
}

// Moves the named reads to the front in the given order; the rest follow as declared. Call it when
// the reads of the tab are complete: the steps move into a new container, so a ReadBuilder
// obtained earlier no longer refers to a living step.
void TabSheet::readOrder(const QStringList& keys)
{
    std::deque<ReadStep> ordered;
    for (const QString& key : keys) {
        const auto it = std::find_if(steps_.begin(), steps_.end(), [&key](const ReadStep& step) {
            // Steps of a row grid have no keys and cannot be named here; they stay among the rest.
            return !step.keys.isEmpty() && step.key().compare(key, Qt::CaseInsensitive) == 0;
        });
        if (it == steps_.end())
            throw std::logic_error("tab " + sheet_->objectName().toStdString() + " has no read of '"
                                   + key.toStdString() + "' to put in order");
        ordered.push_back(std::move(*it));
        // A step is used once, so a key listed twice asks for a second step of that register and
        // throws if there is none.
        steps_.erase(it);
    }
    for (ReadStep& step : steps_)
        ordered.push_back(std::move(step));
    steps_ = std::move(ordered);
}

// Two columns is also the mark by which placeBeside() knows a box that has its row to itself.
void TabSheet::addWide(QWidget* control) { grid_->addWidget(control, row_++, 0, 1, 2); }

// The edit is not placed yet; the caller puts it into the layout or deletes it, as entry() does
// when there is no place beside the check box.
TEdit* TabSheet::newEdit(const char* name)
{
    auto* e = new TEdit(sheet_);
    e->setObjectName(QString::fromLatin1(name));
    e->setText(rsNoData);
    return e;
}

// Checks the registers while the page is built, so a misspelt key shows at once and not as a read
// that fails on each tick. The reference stays good while more steps are appended, because the
// steps are kept in a deque.
ReadStep& TabSheet::addStep(const QStringList& keys)
{
    for (const QString& key : keys)
        if (!page_.Reg(key))
            throw std::logic_error("page " + page_.objectName().toStdString() + " reads register '"
                                   + key.toStdString() + "', which its model does not have");
    ReadStep step;
    step.keys = keys;
    steps_.push_back(std::move(step));
    return steps_.back();
}

ReadBuilder TabSheet::read(const QString& key) { return ReadBuilder(*this, addStep({key})); }

// Reads several registers as one value. The function gets the texts in the order of the keys, and
// only when all of them were read; an EConvertError it throws shows the controls as in error.
ReadBuilder TabSheet::read(const QStringList& keys, std::function<QString(const QStringList&)> combine,
                           KeyReads reads)
{
    ReadStep& step = addStep(keys);
    step.combine = std::move(combine);
    step.reads = reads;
    return ReadBuilder(*this, step);
}

ReadBuilder TabSheet::read(const QStringList& keys, std::function<QString(const QStringList&)> combine)
{
    // The page's setting is taken at this call, so changing it later does not touch reads already
    // declared.
    return read(keys, std::move(combine), page_.MultiKeyReads);
}

// Adds a button to the tab's common row of buttons, which is made by the first call and stands
// where that call was made. An exception of the action is shown and goes no further, as it must
// not pass through Qt's signal delivery.
QPushButton* TabSheet::button(const char* name, const QString& caption, const QString& hint,
                              std::function<void(TDevicePage&)> action)
{
    if (!buttons_) {
        buttons_ = new QWidget(sheet_);
        auto* row = new QHBoxLayout(buttons_);
        row->setContentsMargins(0, 8, 0, 0);
        row->addStretch(1);
        addWide(buttons_);
    }
    auto* b = new QPushButton(caption, buttons_);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Room on both sides of the caption, so a wide or two-line one does not touch the frame.
    b->setMinimumWidth(std::max(kButtonWidth, b->sizeHint().width() + kButtonPadding));
    auto* row = static_cast<QHBoxLayout*>(buttons_->layout());
    // The row ends with the stretch, so inserting before the last item keeps the buttons to the
    // left in the order of the calls.
    row->insertWidget(row->count() - 1, b);
    TDevicePage* p = &page_;
    QObject::connect(b, &QPushButton::clicked, p, [p, b, action] {
        try {
            action(*p);
        } catch (const std::exception& e) {
            reportException(e);
        }
        Q_UNUSED(b);
    });
    return b;
}

// Tightens the grid that is current, which inside a section is the section's own. Of the sheet's
// margins only the top and bottom change.
void TabSheet::compact()
{
    grid_->setVerticalSpacing(kCompactSpacing);
    column_->setContentsMargins(column_->contentsMargins().left(), kCompactSpacing, column_->contentsMargins().right(),
                                kCompactSpacing);
}

// Moves the finished or growing body of the tab into a scrolling area. Call it while the tab's own
// grid is current, since the body is found as the parent of grid_. A second call finds the area by
// name and does nothing.
void TabSheet::scrolls()
{
    if (sheet_->findChild<QScrollArea*>(QStringLiteral("sbRows"), Qt::FindDirectChildrenOnly))
        return;
    QWidget* body = grid_->parentWidget();
    auto* area = new RowsArea(sheet_);
    area->setObjectName(QStringLiteral("sbRows"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    // replaceWidget() returns the old layout item, which now belongs to the caller; the body
    // widget itself lives on and moves into the rows below.
    delete column_->replaceWidget(body, area);
    // The area takes the height the trailing stretch held.
    for (int i = column_->count() - 1; i >= 0; --i)
        if (column_->itemAt(i)->spacerItem())
            delete column_->takeAt(i);
    column_->setStretchFactor(area, 1);
    // The area inherits the left and top alignment of the body it replaced; cleared, it fills the
    // whole width.
    column_->setAlignment(area, Qt::Alignment());
    auto* rows = new QWidget;
    auto* inner = new QVBoxLayout(rows);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(body);
    // Keeps the rows at the top when the area is taller than they are.
    inner->addStretch(1);
    area->setWidget(rows);
}

void TabSheet::heading(const QString& text)
{
    auto* l = new TWrapLabel(text, sheet_);
    addWide(l);
}

// Gives a check box's row an entry: the box moves to the caption's column and the control takes
// column 1. False, with nothing moved, when the box is absent, stands in another grid or already
// shares its row.
bool TabSheet::placeBeside(const QString& rowOwner, QWidget* control)
{
    auto* owner = sheet_->findChild<QCheckBox*>(rowOwner);
    const int index = owner ? grid_->indexOf(owner) : -1;
    if (index < 0)
        return false;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Only a box that has its row to itself gives up the label's place.
    if (columnSpan != 2)
        return false;
    grid_->removeWidget(owner);
    grid_->addWidget(owner, row, 0);
    grid_->addWidget(control, row, 1);
    control->setMinimumWidth(kControlWidth);
    return true;
}

void TabSheet::heading(const QString& text, const QString& besideText)
{
    grid_->addWidget(new TWrapLabel(text, sheet_), row_, 0, 1, 2);
    // Column 2 is where placeAfter() puts its controls, so this text heads them.
    grid_->addWidget(new TWrapLabel(besideText, sheet_), row_++, 2);
}

// Puts a control into column 2 of the row where the owner stands. False, with nothing moved, when
// the owner is not in the current grid.
bool TabSheet::placeAfter(const QString& rowOwner, QWidget* control)
{
    const QWidget* owner = sheet_->findChild<QWidget*>(rowOwner);
    int index = -1;
    for (int i = 0; owner && i < grid_->count() && index < 0; ++i) {
        const QWidget* w = grid_->itemAt(i)->widget();
        // The owner may sit inside a row widget, as the light of indicator() does, so an item that
        // contains it counts too. The control itself is passed over and cannot be its own
        // neighbour.
        if (w && w != control && (w == owner || w->isAncestorOf(owner)))
            index = i;
    }
    if (index < 0)
        return false;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // For a control that has a place already, as with beside(); for a new button there is nothing
    // to remove.
    grid_->removeWidget(control);
    grid_->addWidget(control, row, 2);
    return true;
}

namespace {

// Makes a button with its guarded action but leaves the placing to the caller.
QPushButton* actionButton(QWidget* parent, TDevicePage* p, const char* name, const QString& caption,
                          const QString& hint, std::function<void(TDevicePage&)> action)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    QObject::connect(b, &QPushButton::clicked, p, [p, action = std::move(action)] {
        try {
            action(*p);
        } catch (const std::exception& e) {
            reportException(e);
        }
    });
    return b;
}

} // namespace

QPushButton* TabSheet::buttonRow(const char* name, const QString& label, const QString& caption, const QString& hint,
                                 std::function<void(TDevicePage&)> action)
{
    QPushButton* b = actionButton(sheet_, &page_, name, caption, hint, std::move(action));
    addRow(label, b);
    return b;
}

QPushButton* TabSheet::buttonBeside(const char* rowOwner, const char* name, const QString& caption,
                                    const QString& hint, std::function<void(TDevicePage&)> action)
{
    QPushButton* b = actionButton(sheet_, &page_, name, caption, hint, std::move(action));
    if (!placeAfter(QString::fromLatin1(rowOwner), b)) {
        // The tab already owns the button as a child; without the delete an unplaced one would
        // remain on the sheet.
        delete b;
        throw std::logic_error(std::string("button ") + name + " is to stand beside " + rowOwner
                               + ", which the tab does not have");
    }
    return b;
}

// A list whose items are commands. It belongs to no read, so no tick sets it. The activated signal
// also comes when the same item is picked again, so a command can be repeated.
TComboBox* TabSheet::commandList(const char* name, const QString& label, const QStringList& items,
                                 std::function<void(TDevicePage&, const QString&)> command)
{
    TComboBox* box = newCombo(name, label, items);
    TDevicePage* p = &page_;
    QObject::connect(box, &QComboBox::activated, p, [p, box, command = std::move(command)] {
        p->guarded([&] {
            platform::BusyCursorGuard busy;
            command(*p, box->currentText());
        });
        // Outside the guard, so the focus goes back after a failed command as well.
        TDevicePage::FocusParent(box);
    });
    return box;
}

// Gives a ready-made control the free height of the tab and makes the sheet its parent.
void TabSheet::fill(QWidget* control)
{
    control->setParent(sheet_);
    // The table takes the room the closing stretch held.
    column_->setStretch(column_->count() - 1, 0);
    column_->insertWidget(column_->count() - 1, control, 1);
}

void TabSheet::hint(const QString& text)
{
    auto* l = new QLabel(text, sheet_);
    l->setObjectName(QStringLiteral("lbHint"));
    l->setWordWrap(true);
    // Outside the grid, where the layout gives it the height its lines need.
    column_->insertWidget(column_->count() - 1, l);
}

// Each binding passes through here. Its kind is kept for last(), so the options that follow apply
// to this control until the next one is declared.
ReadBuilder& ReadBuilder::declared(std::unique_ptr<Binding> binding, Kind kind)
{
    step_.bindings.push_back(std::move(binding));
    kind_ = kind;
    return *this;
}

// Returns the control an option refers to, or throws when its kind is not in the list; an empty
// list admits any kind. The options rely on this check when they cast the binding to its concrete
// class.
Binding& ReadBuilder::last(const char* option, std::initializer_list<Kind> kinds) const
{
    const bool fits = kind_ && (kinds.size() == 0 || std::find(kinds.begin(), kinds.end(), *kind_) != kinds.end());
    if (!fits) {
        const QWidget* control = kind_ ? step_.bindings.back()->control() : nullptr;
        throw std::logic_error(std::string("option ") + option + " does not apply to "
                               + (control ? "control " + control->objectName().toStdString() : "no control")
                               + " of register " + step_.key().toStdString());
    }
    return *step_.bindings.back();
}

ReadBuilder& ReadBuilder::display(const char* name, const QString& label, Format format)
{
    TEdit* e = tab_.newEdit(name);
    e->setReadOnly(true);
    // A click may focus the field, but Tab passes it by.
    e->setFocusPolicy(Qt::ClickFocus);
    tab_.addRow(label, e);
    return declared(std::make_unique<DisplayBinding>(e, std::move(format), false), Kind::Display);
}

// The common ground of input, inputBeside, text, address and scaled. Without beside it is an
// ordinary row. With it the edit shares the row of a check box, and a missing box ends the
// declaration with an exception.
ReadBuilder& ReadBuilder::entry(const char* name, const QString& label, RangeSource range, Format format, Kind kind,
                               const char* beside)
{
    TEdit* e = tab_.newEdit(name);
    if (!beside) {
        tab_.addRow(label, e);
    } else if (!tab_.placeBeside(QString::fromLatin1(beside), e)) {
        delete e;
        throw std::logic_error(std::string("entry ") + name + " is to stand beside " + beside
                               + ", which the tab does not have");
    }
    auto binding = std::make_unique<DisplayBinding>(e, std::move(format), true);
    // Taken before the binding is moved into the step. The object stays where it is on the heap,
    // so the Enter handler also sees options set on it later, such as another write action.
    const Binding* b = binding.get();
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    if (kind == Kind::Address) {
        binding->stores = InRange(kAddressRange);
        e->onEnter = [p, e, key] { p->addressEnter(e, key); };
    } else {
        // A range that depends on another control is taken as that control shows now.
        if (range)
            binding->stores = [range](const QString& value) {
                // No range at the moment means no objection here, whereas inputEnter() in the same
                // case writes nothing.
                if (const std::optional<Range> r = range())
                    CheckRange(*r, value);
            };
        e->onEnter = [p, b, key, range = std::move(range)] { p->inputEnter(b, key, range); };
    }
    // Escape leaves the field without writing.
    e->onEscape = [e] { TDevicePage::FocusParent(e); };
    return declared(std::move(binding), kind);
}

ReadBuilder& ReadBuilder::input(const char* name, const QString& label, Range range, Format format)
{
    return input(name, label, RangeSource([range] { return std::optional<Range>(range); }), std::move(format));
}

ReadBuilder& ReadBuilder::input(const char* name, const QString& label, RangeSource range, Format format)
{
    return entry(name, label, std::move(range), std::move(format), Kind::Entry);
}

// The label is empty because the check box in the same row serves as the caption.
ReadBuilder& ReadBuilder::inputBeside(const char* name, const char* checkBox, Range range, Format format)
{
    return entry(name, QString(), RangeSource([range] { return std::optional<Range>(range); }), std::move(format),
                 Kind::Entry, checkBox);
}

// Without a range the text goes to the write as typed, and what can refuse it is the register's
// own type.
ReadBuilder& ReadBuilder::text(const char* name, const QString& label)
{
    return entry(name, label, RangeSource{}, AsText(), Kind::Entry);
}

ReadBuilder& ReadBuilder::address(const char* name, const QString& label)
{
    entry(name, label, RangeSource{}, AsText(), Kind::Address);
    // Three characters are enough for the highest address, 247.
    static_cast<TEdit*>(step_.bindings.back()->control())->SetMaxLength(3);
    return *this;
}

TComboBox* TabSheet::newCombo(const char* name, const QString& label, const QStringList& items)
{
    auto* box = new TComboBox(sheet_);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    // Adding items to an empty box selects the first one; -1 shows none until a read has found the
    // value.
    box->setCurrentIndex(-1);
    addRow(label, box);
    // Closing the list hands the focus back, so the polling shows the box again.
    QObject::connect(box, &TComboBox::closedUp, &page_, [box] { TDevicePage::FocusParent(box); });
    return box;
}

// Common part of the lists: a pick goes to choiceChosen(), and the code the binding accepts
// becomes the rule for stored values. The plain pointer stays good after the move, as the step
// owns the same object.
ReadBuilder& ReadBuilder::list(std::unique_ptr<ChoiceBinding> binding, Kind kind)
{
    ChoiceBinding* b = binding.get();
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    // Only the user's choice writes; the refresh setting the list does not.
    QObject::connect(static_cast<TComboBox*>(b->control()), &QComboBox::activated, p,
                     [p, b, key] { p->choiceChosen(b, key); });
    b->stores = [b](const QString& value) { b->checkCode(value); };
    return declared(std::move(binding), kind);
}

ReadBuilder& ReadBuilder::choice(const char* name, const QString& label, const QStringList& items, IndexMap map)
{
    TComboBox* box = tab_.newCombo(name, label, items);
    return list(std::make_unique<ChoiceBinding>(box, std::move(map), false), Kind::Choice);
}

ReadBuilder& ReadBuilder::bitField(const char* name, const QString& label, const QStringList& items, BitField field)
{
    TComboBox* box = tab_.newCombo(name, label, items);
    return list(std::make_unique<BitFieldBinding>(box, field), Kind::BitField);
}

// One bit of the register as a check box, grey until it is set from a read. A click goes to
// functionClicked(), which writes the whole word.
ReadBuilder& ReadBuilder::functionBit(const char* name, const QString& text, int bit)
{
    // In columns or sections the text is the box's caption beside it.
    const bool captioned = tab_.inColumns() || tab_.inSection();
    auto* box = new TCheckBox(captioned ? QString() : text, tab_.sheet());
    box->setObjectName(QString::fromLatin1(name));
    box->SetGrayed();
    if (captioned)
        tab_.addRow(text, box);
    else
        tab_.addWide(box);
    auto binding = std::make_unique<FunctionBitBinding>(box, bit);
    FunctionBitBinding* b = binding.get();
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    QObject::connect(box, &QCheckBox::clicked, p, [p, b, key] { p->functionClicked(b, key); });
    return declared(std::move(binding), Kind::FunctionBit);
}

// A light with its caption. Under column heads it takes a cell; otherwise light and caption share
// a row widget across the grid, and placeAfter() finds the light inside it.
ReadBuilder& ReadBuilder::indicator(const char* name, const QString& text, std::function<bool(qint64)> lit)
{
    if (tab_.inColumns()) {
        auto* light = new TLightCheck(tab_.sheet());
        light->setObjectName(QString::fromLatin1(name));
        light->SetState(TLightCheck::cbGrayed);
        tab_.addRow(text, light);
        return declared(std::make_unique<IndicatorBinding>(light, std::move(lit)), Kind::Indicator);
    }
    auto* row = new QWidget(tab_.sheet());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* light = new TLightCheck(row);
    light->setObjectName(QString::fromLatin1(name));
    light->SetState(TLightCheck::cbGrayed);
    auto* caption = new QLabel(text, row);
    layout->addWidget(light);
    layout->addWidget(caption, 1);
    tab_.addWide(row);
    return declared(std::make_unique<IndicatorBinding>(light, std::move(lit)), Kind::Indicator);
}

// An entry whose decimal point is kept elsewhere. entry() gets no range, so inputEnter() passes
// the typed text on untested and ScaledEntry receives the limits together with the point.
ReadBuilder& ReadBuilder::scaled(const char* name, const QString& label, int low, int high,
                                 std::function<int()> decimalPoint)
{
    entry(name, label, RangeSource{}, Scaled(decimalPoint), Kind::Entry);
    const QString key = step_.key();
    // The point is taken at the moment of the key, as the last tick read it.
    step_.bindings.back()->writes.action = [key, low, high, decimalPoint](TDevicePage& p, const QString& text) {
        return p.Write(key, ScaledEntry(text, decimalPoint(), low, high));
    };
    // Stored values are tested as the register holds them, against low to high and without regard
    // to the point.
    step_.bindings.back()->stores = InRange(IntRange(low, high));
    return focusFirst();
}

// A check box that writes one of two codes instead of flipping a bit, so it needs no earlier read
// of the register.
ReadBuilder& ReadBuilder::switchBox(const char* name, const QString& text, qint64 on, qint64 off)
{
    auto* box = new TCheckBox(tab_.inColumns() ? QString() : text, tab_.sheet());
    box->setObjectName(QString::fromLatin1(name));
    box->SetGrayed();
    box->SetGrayedClickTicks(true);
    if (tab_.inColumns())
        tab_.addRow(text, box);
    else
        tab_.addWide(box);
    auto binding = std::make_unique<SwitchBinding>(box, on, off);
    SwitchBinding* b = binding.get();
    TDevicePage* p = &tab_.page();
    const QString key = step_.key();
    // Only the user's click writes; the refresh setting the box does not.
    QObject::connect(box, &QCheckBox::clicked, p, [p, b, key] {
        // Asked at the click, because the control's Tag may name another member of the family by
        // then. Without such a register nothing is written.
        const std::optional<QString> target = p->writeKey(*b, key);
        if (!target)
            return;
        p->guarded([&] {
            platform::BusyCursorGuard busy;
            p->Write(*target, QString::number(b->code()));
        });
        TDevicePage::FocusParent(b->control());
    });
    return declared(std::move(binding), Kind::Switch);
}

// Takes a binding made elsewhere. It counts as a label, so of the options bound to a control only
// labelName, beside, help and disabled accept it.
ReadBuilder& ReadBuilder::bind(std::unique_ptr<Binding> binding)
{
    return declared(std::move(binding), Kind::Label);
}

ReadBuilder& ReadBuilder::label(const char* name, const QString& caption, Format format)
{
    auto* l = new QLabel(rsNoData, tab_.sheet());
    l->setObjectName(QString::fromLatin1(name));
    tab_.addRow(caption, l);
    return declared(std::make_unique<LabelBinding>(l, std::move(format)), Kind::Label);
}

// The named controls follow the value after each good read that is a whole number; after any other
// read they keep their state. A second call on the same read replaces the first.
ReadBuilder& ReadBuilder::enables(const QStringList& controls, std::function<bool(qint64)> when)
{
    step_.enabledControls = controls;
    step_.enabledWhen = std::move(when);
    return *this;
}

// Lets this read decide for the held() steps after it: no text lets them read, a text is shown in
// their place, and a failed or unconvertible value passes on to them as such.
ReadBuilder& ReadBuilder::holds(std::function<std::optional<QString>(const QString&)> decide)
{
    step_.holds = std::move(decide);
    return *this;
}

ReadBuilder& ReadBuilder::held()
{
    step_.held = true;
    return *this;
}

// Writes the number in plain decimal form, not the characters typed.
ReadBuilder& ReadBuilder::writesInteger()
{
    last("writesInteger", {Kind::Entry});
    const QString key = step_.key();
    return writeWith([key](TDevicePage& p, const QString& text) {
        return p.Write(key, QString::number(numtext::toInt64(text)));
    });
}

// Makes the control write to the register named by prefix and Tag. With prefix "P" and number 3
// the read must be of P3, or the declaration throws. An action set before is refused as well,
// since it would be used instead of the family's register.
ReadBuilder& ReadBuilder::numbered(const char* prefix, int number)
{
    Binding& b = last("numbered", {Kind::Entry, Kind::Choice, Kind::Switch});
    const QString name = QString::fromLatin1(prefix) + QString::number(number);
    if (b.writes.action || name.compare(step_.key(), Qt::CaseInsensitive) != 0)
        throw std::logic_error("control " + b.control()->objectName().toStdString() + " of family "
                               + name.toStdString() + " reads " + step_.key().toStdString()
                               + " or writes another way");
    b.writes.familyPrefix = QString::fromLatin1(prefix);
    b.control()->setProperty("Tag", number);
    return *this;
}

ReadBuilder& ReadBuilder::tickedWhenClear()
{
    static_cast<FunctionBitBinding&>(last("tickedWhenClear", {Kind::FunctionBit})).setInverted(true);
    return *this;
}

ReadBuilder& ReadBuilder::tickedAboveZero()
{
    static_cast<SwitchBinding&>(last("tickedAboveZero", {Kind::Switch})).setTickedAboveZero(true);
    return *this;
}

ReadBuilder& ReadBuilder::shownWhileFocused()
{
    static_cast<FunctionBitBinding&>(last("shownWhileFocused", {Kind::FunctionBit})).setFollowsFocus(true);
    return *this;
}

// Works for controls that got a caption with buddy in addRow() or its variants; one placed across
// the row has none and throws.
ReadBuilder& ReadBuilder::labelName(const char* name)
{
    const QWidget* control = last("labelName", {}).control();
    for (QLabel* l : tab_.sheet()->findChildren<QLabel*>())
        if (l->buddy() == control) {
            l->setObjectName(QString::fromLatin1(name));
            return *this;
        }
    throw std::logic_error(control->objectName().toStdString() + " has no caption to name " + name);
}

// Lets a list rename captions elsewhere on the tab. The labels are looked up right away, so they
// must be declared and named, by labelName() for instance, before this call.
ReadBuilder& ReadBuilder::captionsFollow(const QStringList& labels, CaptionsBinding::Texts texts)
{
    auto* list = static_cast<TComboBox*>(last("captionsFollow", {Kind::Choice}).control());
    QList<QLabel*> found;
    for (const QString& name : labels) {
        auto* l = tab_.sheet()->findChild<QLabel*>(name);
        if (!l)
            throw std::logic_error(list->objectName().toStdString() + " is to caption " + name.toStdString()
                                   + ", which the tab does not have");
        found << l;
    }
    // Before the list, which stays the control the next options apply to.
    step_.bindings.insert(step_.bindings.end() - 1,
                          std::make_unique<CaptionsBinding>(list, std::move(found), std::move(texts)));
    return *this;
}

ReadBuilder& ReadBuilder::beside(const char* rowOwner)
{
    QWidget* control = last("beside", {}).control();
    if (!tab_.placeAfter(QString::fromLatin1(rowOwner), control))
        throw std::logic_error(control->objectName().toStdString() + " is to stand beside " + rowOwner
                               + ", which the tab does not have");
    return *this;
}

// Lets the first text read settle the whole step: if the function returns a text, the controls
// show that and the remaining registers are not read in this tick.
ReadBuilder& ReadBuilder::decides(std::function<std::optional<QString>(const QString&)> decide)
{
    if (step_.keys.size() < 2)
        throw std::logic_error("option decides needs a read of several registers, not " + step_.key().toStdString());
    step_.decide = std::move(decide);
    return *this;
}

ReadBuilder& ReadBuilder::focusFirst()
{
    static_cast<DisplayBinding&>(last("focusFirst", {Kind::Display, Kind::Entry})).setFocusFirst(true);
    return *this;
}

ReadBuilder& ReadBuilder::help(int context)
{
    last("help", {}).control()->setProperty("HelpContext", context);
    return *this;
}

// Makes this read the status word of the tick: later gated steps without a rule of their own test
// its bits by this rule.
ReadBuilder& ReadBuilder::status(StatusRule rule)
{
    step_.status = std::move(rule);
    return *this;
}

ReadBuilder& ReadBuilder::gated()
{
    step_.gated = true;
    return *this;
}

// The rule is the step's own, but the word is still that of the last status() read in the same
// tick.
ReadBuilder& ReadBuilder::gated(StatusRule own)
{
    step_.gated = true;
    step_.gate = std::move(own);
    return *this;
}

ReadBuilder& ReadBuilder::extraPause(int ms)
{
    last("extraPause", {Kind::Choice, Kind::BitField}).writes.extraPauseMs = ms;
    return *this;
}

ReadBuilder& ReadBuilder::disabled()
{
    Binding& b = last("disabled", {});
    b.control()->setEnabled(false);
    // Shown only: it writes nothing, so it holds no rule for the register.
    b.stores = nullptr;
    return *this;
}

// Replaces the rule that came with the control. It speaks in StoredValueRefusal() only; what the
// user types or picks is still tested by the control's own handler.
ReadBuilder& ReadBuilder::stores(StoredRule rule)
{
    last("stores", {Kind::Entry, Kind::Choice, Kind::BitField}).stores = std::move(rule);
    return *this;
}

ReadBuilder& ReadBuilder::maxLength(int n)
{
    static_cast<TEdit*>(last("maxLength", {Kind::Display, Kind::Entry, Kind::Address}).control())->SetMaxLength(n);
    return *this;
}

ReadBuilder& ReadBuilder::keptWhileFocused()
{
    static_cast<DisplayBinding&>(last("keptWhileFocused", {Kind::Display})).setKeptWhileFocused(true);
    return *this;
}

ReadBuilder& ReadBuilder::onlyWhenDiffers()
{
    static_cast<ChoiceBinding&>(last("onlyWhenDiffers", {Kind::Choice, Kind::BitField})).setOnlyWhenDiffers(true);
    return *this;
}

ReadBuilder& ReadBuilder::onChanged(std::function<void(int)> hook)
{
    static_cast<ChoiceBinding&>(last("onChanged", {Kind::Choice, Kind::BitField})).onChanged = std::move(hook);
    return *this;
}

// The action takes the place of the plain write. For an entry it gets the typed text after the
// range test, for a list the code of the item. Its result matters for lists, where true lets
// choiceChosen() update the cached value.
ReadBuilder& ReadBuilder::writeWith(WriteAction action)
{
    last("writeWith", {Kind::Entry, Kind::Choice, Kind::BitField}).writes.action = std::move(action);
    return *this;
}

ReadBuilder& ReadBuilder::writeParts(int decimals)
{
    if (step_.keys.size() < 2)
        throw std::logic_error("option writeParts needs a value of two registers, not " + step_.key().toStdString());
    last("writeParts", {Kind::Entry});
    const QStringList keys = step_.keys;
    return writeWith([keys, decimals](TDevicePage& p, const QString& text) {
        const auto [whole, fraction] = SplitParts(text, decimals);
        // Both results are taken before they are joined, so the fraction is sent even when writing
        // the whole part returned false.
        const bool wholeWritten = p.Write(keys.value(0), whole);
        const bool fractionWritten = p.Write(keys.value(1), fraction);
        return wholeWritten && fractionWritten;
    });
}

// Replaces the flipping of the bit altogether. The action also has to hand the focus back, as
// writesState() does, because functionClicked() returns right after it.
ReadBuilder& ReadBuilder::onClick(std::function<void(TDevicePage&)> action)
{
    static_cast<FunctionBitBinding&>(last("onClick", {Kind::FunctionBit})).onClick = std::move(action);
    return *this;
}

// Refuses the write while the cached text of the register is empty, that is, while there is no
// value to show for it.
ReadBuilder& ReadBuilder::afterGoodRead()
{
    Binding& b = last("afterGoodRead", {Kind::Choice});
    const QString key = step_.key();
    b.writes.action = [key](TDevicePage& p, const QString& text) {
        return !p.Cached(key).isEmpty() && p.Write(key, text);
    };
    return *this;
}

ReadBuilder& ReadBuilder::visibleItems(int count)
{
    static_cast<QComboBox*>(last("visibleItems", {Kind::Choice, Kind::BitField}).control())->setMaxVisibleItems(count);
    return *this;
}

// Sizes the closed box for the given number of characters, while the opened list stays as wide as
// its longest item: a column hint of 180 and a frame of 1 give 182.
ReadBuilder& ReadBuilder::narrow(int characters)
{
    auto* box = static_cast<QComboBox*>(last("narrow", {Kind::Choice, Kind::BitField}).control());
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(characters);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth());
    return *this;
}

// A click writes one of two values by the new state of the box, in place of the cached word with
// one bit flipped. With an empty cached text nothing is written.
ReadBuilder& ReadBuilder::writesState(qint64 on, qint64 off)
{
    auto& b = static_cast<FunctionBitBinding&>(last("writesState", {Kind::FunctionBit}));
    auto* box = static_cast<QCheckBox*>(b.control());
    const QString key = step_.key();
    b.onClick = [box, key, on, off](TDevicePage& p) {
        if (!p.Cached(key).isEmpty()) {
            platform::BusyCursorGuard busy;
            p.Write(key, QString::number(box->isChecked() ? on : off));
        }
        TDevicePage::FocusParent(box);
    };
    return *this;
}

// A range that follows a list: item 0 takes the first range, item 1 the second. With two ranges
// and item 2, with nothing selected or with the page gone there is no range, and inputEnter() then
// drops the entry. The list is looked up at each use, so it may be declared after the entry.
RangeSource RangeByChoice(TDevicePage& page, const char* choiceName, std::vector<Range> ranges)
{
    QPointer<TDevicePage> p(&page);
    const QString name = QString::fromLatin1(choiceName);
    return [p, name, ranges = std::move(ranges)]() -> std::optional<Range> {
        const auto* box = p ? p->findChild<QComboBox*>(name) : nullptr;
        const int index = box ? box->currentIndex() : -1;
        if (index < 0 || index >= int(ranges.size()))
            return std::nullopt;
        return ranges[std::size_t(index)];
    };
}

} // namespace page

// ---------------------------------------------------------------- the cycle

TDevicePage::TDevicePage(TprNode& node, QWidget* host, int intervalMs)
    : TprForm(node, host), intervalMs_(intervalMs)
{
    MainTimer = new QTimer(this);
    MainTimer->setObjectName(QStringLiteral("MainTimer"));
    // Each tick arms the next one when it ends, so the pause counts from the end of the exchange
    // and slow answers cannot pile up ticks.
    MainTimer->setSingleShot(true);
    MainTimer->setInterval(intervalMs_);
    connect(MainTimer, &QTimer::timeout, this, [this] { MainTimerTimer(); });

    pcMain = new QTabWidget(Client());
    pcMain->setObjectName(QStringLiteral("pcMain"));
    auto* layout = new QVBoxLayout(Client());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pcMain);
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { pcMainChange(); });
}

TDevicePage::~TDevicePage() { MainTimer->stop(); }

// Valid only for a node that is a model, since the cast is not checked. A register returned by
// Reg() proves it; FormShow() tests the node itself.
TprModel& TDevicePage::Model() const { return static_cast<TprModel&>(Node()); }

// Null also for a node that is no model, so callers need one test for both cases.
TprDevReg* TDevicePage::Reg(const QString& key) const
{
    auto* model = qobject_cast<TprModel*>(&Node());
    return model ? model->Reg(key) : nullptr;
}

TabSheet& TDevicePage::AddTab(const QString& caption, int helpContext, const char* name)
{
    auto* sheet = new QWidget(pcMain);
    sheet->setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("tsTab%1").arg(tabs_.size()));
    if (helpContext)
        sheet->setProperty("HelpContext", helpContext);
    pcMain->addTab(sheet, caption);
    // Sheets and tabs are added in step, so a tab's index in pcMain is its index here, which
    // RefreshTab() relies on. The returned reference survives later tabs, as the vector holds
    // pointers.
    tabs_.push_back(std::make_unique<TabSheet>(*this, sheet));
    return *tabs_.back();
}

bool TDevicePage::ProtectedMode()
{
    const TMainForm* main = MainForm();
    return main && main->ProtectedMode;
}

// Brings the page up in order: caption, first tab, protected parts, the page's own preparation and
// the first tick. That tick runs at once, without waiting for the interval.
void TDevicePage::FormShow()
{
    TprForm::FormShow();
    auto* model = qobject_cast<TprModel*>(&Node());
    QString caption = ShownCaption(model ? model->Address : 0);
    if (!model)
        caption = Node().Description().isEmpty() ? Node().Caption()
                                                 : Node().Caption() + QStringLiteral(" - ") + Node().Description();
    SetCaptionLabel(caption);
    pcMain->setCurrentIndex(0);
    EnableHiddenTab(ProtectedMode());
    // A failing preparation is reported, and the polling still starts.
    guarded([this] { PrepareShow(); });
    MainTimerTimer();
}

void TDevicePage::showEvent(QShowEvent* event)
{
    const bool first = !shownOnce_;
    shownOnce_ = true;
    TprForm::showEvent(event);
    // Shown again (the window was minimised and restored): polling resumes.
    if (!first && !MainTimer->isActive())
        startTimer();
}

void TDevicePage::hideEvent(QHideEvent* event)
{
    // A released page never polls again, even before it is gone.
    MainTimer->stop();
    TprForm::hideEvent(event);
}

// Refuses while the page is hidden or a dialog is open. A tick that ends after the page was hidden
// therefore does not set the polling going again.
void TDevicePage::startTimer()
{
    if (isVisible() && !dialogOpen_)
        MainTimer->start();
}

// Registers a read made on each tick whatever tab is in front. The function gets the register's
// own text, or null when the read failed.
void TDevicePage::EveryTick(const QString& key, std::function<void(const QString*)> take)
{
    if (!Reg(key))
        throw std::logic_error("page " + objectName().toStdString() + " reads register '" + key.toStdString()
                               + "' on every tick, which its model does not have");
    everyTick_.emplace_back(key, std::move(take));
}

void TDevicePage::AddStoredRule(const QString& key, StoredRule rule)
{
    if (!Reg(key))
        throw std::logic_error("page " + objectName().toStdString() + " has a rule for register '"
                               + key.toStdString() + "', which its model does not have");
    storedRules_.emplace_back(key, std::move(rule));
}

// Tells whether a value may be put into a register without the user typing it. The rules refuse by
// throwing; the message of the first refusal is returned, and nothing means no rule objected.
// Controls of all tabs are asked, then the row grids, then the page's own rules.
std::optional<QString> TDevicePage::StoredValueRefusal(const QString& key, const QString& value) const
{
    const auto same = [&key](const QString& other) { return other.compare(key, Qt::CaseInsensitive) == 0; };
    try {
        // Every control that writes the register has its say. A value of
        // several registers is written apart from how it is read, so only
        // the page's own rules speak for those.
        for (const auto& tab : tabs_)
            for (const ReadStep& step : tab->steps()) {
                if (step.keys.size() != 1)
                    continue;
                for (const auto& b : step.bindings)
                    if (const std::optional<QString> target = writeKey(*b, step.key());
                        b->stores && target && same(*target))
                        b->stores(value);
            }
        // Rows of a grid count from 1.
        for (const TRowGrid* grid : findChildren<TRowGrid*>())
            for (int row = 1; grid->spec().stores && row <= grid->spec().rows; ++row)
                if (same(grid->spec().key(row)))
                    grid->spec().stores(value);
        for (const auto& [k, rule] : storedRules_)
            if (same(k))
                rule(value);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

void TDevicePage::readPageState()
{
    for (const auto& [key, take] : everyTick_) {
        TprDevReg* reg = Reg(key);
        if (Model().ReadReg(reg))
            take(&reg->Value);
        else
            take(nullptr);
    }
}

// One cycle of polling: registers of the page first, then the tab, whose formats may depend on
// them. FormShow() calls it directly too, so it stops a timer that may be running.
void TDevicePage::MainTimerTimer()
{
    MainTimer->stop();
    // Input made while the tab polls is meant for the page as it stands.
    const platform::Polling polling;
    try {
        readPageState();
        RefreshTab(pcMain->currentIndex());
        // Repeated on each tick, so a change of the protected mode shows without reopening the
        // page.
        EnableHiddenTab(ProtectedMode());
    } catch (const std::exception& e) {
        // Armed before the message appears, so the polling does not depend on when the box is
        // closed.
        startTimer();
        reportException(e);
        return;
    }
    startTimer();
}

void TDevicePage::RefreshTab(int index)
{
    if (index < 0 || index >= int(tabs_.size()))
        return;
    // Fresh for each pass: neither the status word nor a hold outlives the tick that read it.
    TickState tick;
    for (ReadStep& step : tabs_[std::size_t(index)]->steps())
        refreshStep(step, tick);
    if (const auto& refresher = tabs_[std::size_t(index)]->tickRefresher())
        refresher();
}

namespace {

// The text of the first rule bit set in the word, if any.
const std::pair<int, QString>* firstSetBit(const StatusRule& rule, qint64 word)
{
    // The order of the list decides, not the bit number. With the word 6, bits 1 and 2 are set,
    // and if the list names 2 before 1, the text of bit 2 is returned.
    for (const auto& entry : rule.bits)
        if ((word >> entry.first) & 1)
            return &entry;
    return nullptr;
}

} // namespace

// Reads the registers of a step into one value. True with decided set means that a text stands in
// for the value, which is then left empty. The step needs at least one key; steps without keys are
// served by their refresh function before this is reached.
bool TDevicePage::readStep(ReadStep& step, QString& value, std::optional<QString>& decided)
{
    QStringList texts;
    bool allRead = true;
    for (const QString& key : step.keys) {
        TprDevReg* reg = Reg(key);
        if (reg && Model().ReadReg(reg)) {
            texts << reg->Value;
            if (texts.size() == 1 && step.decide) {
                decided = step.decide(reg->Value);
                if (decided)
                    return true;
            }
            continue;
        }
        allRead = false;
        // In the other mode the remaining registers are still read, although the step as a whole
        // has failed.
        if (step.reads == KeyReads::UntilFirstFailure)
            break;
    }
    if (!allRead)
        return false;
    // Without a combining function the first text is the value.
    value = step.combine ? step.combine(texts) : texts.front();
    return true;
}

void TDevicePage::showValue(ReadStep& step, const QString& value)
{
    // A value one control cannot convert is an error of the register, so
    // no control shows it.
    std::vector<Binding::Update> updates;
    try {
        for (auto& b : step.bindings)
            updates.push_back(b->prepare(value));
    } catch (const EConvertError&) {
        for (auto& b : step.bindings)
            b->error();
        return;
    }
    for (const auto& update : updates)
        update();
}

// Takes one step through its stages: own refresh, hold, gate, read, then the display. The first
// stage that settles what is shown ends the step, and a step stopped by a hold or a gate causes no
// exchange with the instrument.
void TDevicePage::refreshStep(ReadStep& step, TickState& tick)
{
    if (step.refresh) {
        step.refresh();
        return;
    }
    if (step.held && tick.hold != TickState::Hold::Read) {
        for (auto& b : step.bindings) {
            if (tick.hold == TickState::Hold::Fail)
                b->fail();
            else if (tick.hold == TickState::Hold::Error)
                b->error();
            else
                b->showStatus(tick.holdText, clNavy);
        }
        return;
    }
    if (step.gated) {
        // A rule of the step's own goes before that of the status read. If the rule lists bit 3
        // and the word is 8, its text is shown and the registers are not read; with the word 0 the
        // step goes on to its read.
        const StatusRule* rule = step.gate ? &*step.gate : tick.rule;
        if (const auto* hit = rule ? firstSetBit(*rule, tick.word) : nullptr) {
            for (auto& b : step.bindings)
                b->showStatus(hit->second, rule->colour);
            return;
        }
    }
    QString value;
    std::optional<QString> decided;
    bool ok = false;
    try {
        ok = readStep(step, value, decided);
    } catch (const EConvertError&) {
        // The registers were read but do not make a value together.
        for (auto& b : step.bindings)
            b->error();
        return;
    }
    if (step.status) {
        // The pointer leads into the step, which outlasts the tick.
        tick.rule = &*step.status;
        // A failed read counts as a word without any bit set.
        if (!ok || !numtext::tryInt64(value, tick.word))
            tick.word = 0;
    }
    // Comes before the return for a failed read, so that the held steps learn of the failure too.
    if (step.holds)
        holdFor(step, ok, value, tick);
    if (!ok) {
        for (auto& b : step.bindings)
            b->fail();
        return;
    }
    if (decided) {
        for (auto& b : step.bindings)
            b->showStatus(*decided, clNavy);
        return;
    }
    showValue(step, value);
    qint64 n = 0;
    if (step.enabledWhen && numtext::tryInt64(value, n))
        for (const QString& name : step.enabledControls)
            if (auto* w = findChild<QWidget*>(name))
                w->setEnabled(step.enabledWhen(n));
}

// Tabs are made invisible and not removed, so the indexes of the others stay the same and still
// match tabs_.
void TDevicePage::EnableHiddenTab(bool flag)
{
    for (const QString& name : ProtectedOnly.tabs)
        if (auto* sheet = pcMain->findChild<QWidget*>(name); sheet && pcMain->indexOf(sheet) >= 0)
            pcMain->setTabVisible(pcMain->indexOf(sheet), flag);
    for (const QString& name : ProtectedOnly.controls)
        if (auto* control = findChild<QWidget*>(name))
            control->setEnabled(flag);
}

// Reads the rows the grid asks for, first and last included. The outcome of the read is not told
// apart: a row shows what the format makes of the register's text as it stands.
void TDevicePage::refreshGrid(TRowGrid* grid)
{
    const RowGridSpec& spec = grid->spec();
    const auto [first, last] = grid->rowsToRead();
    for (int row = first; row <= last; ++row) {
        // An open cell editor keeps its row, and every other, as it is.
        if (grid->Editing())
            return;
        TprDevReg* reg = Reg(spec.key(row));
        if (!reg)
            continue;
        Model().ReadReg(reg);
        try {
            grid->setCell(row, spec.valueColumn, spec.format(reg->Value));
        } catch (const EConvertError&) {
            grid->setCell(row, spec.valueColumn, rsError);
            // A row in error skips the shown hook, which therefore meets only rows whose value was
            // formatted.
            continue;
        }
        if (spec.shown)
            spec.shown(*grid, row);
    }
}

// Turns the text of an edited cell into a register value and writes it. A text the grid's rule
// refuses gives a beep and no write; a row without a register is passed over quietly.
void TDevicePage::gridEntry(TRowGrid* grid, int row, const QString& text)
{
    QString value;
    try {
        value = grid->spec().entry(text);
    } catch (const std::exception&) {
        // The cell keeps the typed text until its row is read again.
        platform::beep();
        return;
    }
    const QString key = grid->spec().key(row);
    if (!Reg(key))
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        Write(key, value);
    });
    FocusParent(grid);
}

void TDevicePage::holdFor(const ReadStep& step, bool ok, const QString& value, TickState& tick)
{
    // Set before anything else, so a failed read leaves the held steps marked as failed.
    tick.hold = TickState::Hold::Fail;
    if (!ok)
        return;
    try {
        const std::optional<QString> text = step.holds(value);
        tick.hold = text ? TickState::Hold::Text : TickState::Hold::Read;
        tick.holdText = text.value_or(QString());
    } catch (const EConvertError&) {
        tick.hold = TickState::Hold::Error;
    }
}

// Answers context popups with help on this page; for other commands the handler returns false. The
// hook is owned by the page and ends with it.
void TDevicePage::OwnContextHelp()
{
    contextHelp_ = std::make_unique<AppHelpHook>([this](HelpCommand command, int context) {
        if (command != HelpCommand::ContextPopup)
            return false;
        platform::help().showContext(this, context);
        return true;
    });
}

// Names the register a control writes, which may differ from the one it reads. With prefix "P" and
// Tag 3 it is P3. No result means that the model lacks that register, and callers then write
// nothing.
std::optional<QString> TDevicePage::writeKey(const Binding& binding, const QString& key) const
{
    const QString& prefix = binding.writes.familyPrefix;
    if (prefix.isEmpty())
        return key;
    const QString name = prefix + QString::number(binding.control()->property("Tag").toInt());
    if (!Reg(name))
        return std::nullopt;
    return name;
}

// Takes the focus off a control of the tab left behind. While the page is being built the tab
// widget is not visible, and the focus stays where it is.
void TDevicePage::pcMainChange()
{
    if (pcMain->isVisible())
        pcMain->setFocus();
}

// False when the model lacks the register or the write did not succeed. A text the register's type
// refuses may also come back as an exception, so callers keep this inside a try block or
// guarded().
bool TDevicePage::Write(const QString& key, const QString& text)
{
    TprDevReg* reg = Reg(key);
    return reg && Model().WriteReg(reg, text);
}

// The text the register holds now, without an exchange. Empty also stands for a register the model
// lacks.
QString TDevicePage::Cached(const QString& key) const
{
    const TprDevReg* reg = Reg(key);
    return reg ? reg->Value : QString();
}

// Gives the focus to the control's parent, which ends editing. Nothing happens unless the control
// lies in a TprForm and the window's focus is inside that same form.
void TDevicePage::FocusParent(QWidget* control)
{
    if (!control || !control->parentWidget())
        return;
    // The page hands on only a focus it holds: a list closed or disabled
    // while the page is built or the user is in the tree takes nothing.
    const QWidget* focus = control->window()->focusWidget();
    const QWidget* page = control->parentWidget();
    while (page && !qobject_cast<const TprForm*>(page))
        page = page->parentWidget();
    if (!focus || !page || !page->isAncestorOf(focus))
        return;
    control->parentWidget()->setFocus();
}

// Keeps the typed text and the focus in the field, so the user can correct it.
void TDevicePage::Refuse(TEdit* edit)
{
    edit->SetRefused(true);
    platform::beep();
    edit->setFocus();
}

void TDevicePage::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        reportException(e);
    }
}

// Enter in a field ends in one of three ways. A text that throws, such as 12 in a range of 1 to
// 10, is refused and stays for correction. Without a range to test against it is dropped.
// Otherwise it is written and the focus goes back, even if the write returned false.
void TDevicePage::inputEnter(const Binding* binding, const QString& key, const RangeSource& range)
{
    auto* edit = static_cast<TEdit*>(binding->control());
    const QString text = edit->text();
    try {
        if (range) {
            const std::optional<Range> r = range();
            if (!r) {
                // Nothing to test against: the entry is quietly not written.
                FocusParent(edit);
                return;
            }
            CheckRange(*r, text);
        }
        const std::optional<QString> target = writeKey(*binding, key);
        if (!target)
            return;
        platform::BusyCursorGuard busy;
        if (binding->writes.action)
            binding->writes.action(*this, text);
        else
            Write(*target, text);
    } catch (const std::exception&) {
        // Not a number, out of range, or refused by the register's type.
        Refuse(edit);
        return;
    }
    FocusParent(edit);
}

// Writes a new address and, only when that succeeded, moves the model to it. Moved after a failed
// write, the model would send its requests to an address the instrument did not take.
void TDevicePage::addressEnter(TEdit* edit, const QString& key)
{
    const QString text = edit->text();
    bool written = false;
    try {
        CheckRange(kAddressRange, text);
        platform::BusyCursorGuard busy;
        written = Write(key, text);
    } catch (const std::exception&) {
        Refuse(edit);
        return;
    }
    if (written) {
        // Later requests go to the new address; the tree keeps its caption.
        const auto address = static_cast<quint32>(numtext::toInt32(text));
        Model().SetAddress(address);
        SetCaptionLabel(CaptionAfterAddressChange == AddressChangeCaption::AsShown ? ShownCaption(address)
                                                                                  : AddressCaption(address));
    }
    FocusParent(edit);
}

// With the caption X, the description Y and address 5 the result is "X - Y /адрес: 5", and without
// a description "X /адрес: 5". Pages set to parentheses use AddressCaption().
QString TDevicePage::ShownCaption(quint32 address) const
{
    if (AddressInParentheses)
        return AddressCaption(address);
    QString caption = Node().Caption();
    if (!Node().Description().isEmpty())
        caption += QStringLiteral(" - ") + Node().Description();
    return caption + QStringLiteral(" /адрес: ") + QString::number(address);
}

QString TDevicePage::AddressCaption(quint32 address) const
{
    // The separator stands even without a description.
    return Node().Caption() + QStringLiteral(" - ") + Node().Description() + QStringLiteral(" (адрес: ")
        + QString::number(address) + QStringLiteral(")");
}

// Writes the code of a picked item. The code is worked out first, from the index and the cached
// text; if that fails or gives none, nothing is written and the focus stays in the list.
void TDevicePage::choiceChosen(ChoiceBinding* binding, const QString& key)
{
    auto* box = static_cast<QComboBox*>(binding->control());
    const int index = box->currentIndex();
    std::optional<qint64> value;
    guarded([&] { value = binding->valueOf(index, Cached(key)); });
    const std::optional<QString> target = writeKey(*binding, key);
    if (!value || !target)
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(*value);
        const WriteOptions& writes = binding->writes;
        const bool written = writes.action ? writes.action(*this, text) : Write(*target, text);
        // The register's cached text follows the write, so a further pick before the next read
        // starts from the new value. The register exists here, since writeKey() or the declaration
        // has checked it.
        if (written && binding->keepsWrittenValue())
            Reg(*target)->Value = text;
        // The pause follows a write that returned false too, but not one that threw. The busy
        // cursor lasts through it.
        if (writes.extraPauseMs > 0)
            platform::sleepMs(writes.extraPauseMs);
    });
    FocusParent(box);
    // Called after the focus went back, with the item's index and not its code, and whether or not
    // the write succeeded.
    if (binding->onChanged)
        guarded([&] { binding->onChanged(index); });
}

// Flips one bit of the cached word and writes the whole word. From "5", bit 1 gives 5 xor 2 = 7,
// and a second click gives 5 again. The cached word decides, not the tick in the box.
void TDevicePage::functionClicked(FunctionBitBinding* binding, const QString& key)
{
    if (binding->onClick) {
        guarded([&] { binding->onClick(*this); });
        return;
    }
    const QString cached = Cached(key);
    // With no word known the other bits are unknown too, so nothing is written.
    if (cached.isEmpty())
        return;
    guarded([&] {
        platform::BusyCursorGuard busy;
        const QString text = QString::number(numtext::toInt64(cached) ^ (qint64(1) << binding->bit()));
        if (Write(key, text))
            Reg(key)->Value = text;
    });
    FocusParent(binding->control());
}

// One registry for every family: the dialogs' own units register there.
void TDevicePage::SetDialog(const QString& formClass, DialogFactory factory)
{
    dialogs::Register(formClass, std::move(factory));
}

TDevicePage::DialogFactory TDevicePage::Dialog(const QString& formClass) { return dialogs::Find(formClass); }

// Opens a dialog by its class name. If none is registered, a notice is all that happens: the
// polling goes on and the after function is not called.
void TDevicePage::OpenDialog(const QString& formClass, const std::function<void()>& after)
{
    const DialogFactory factory = Dialog(formClass);
    if (!factory) {
        platform::infoBox(nullptr, QStringLiteral("Этот диалог для данной модели пока недоступен."));
        return;
    }
    RunDialog([this, factory] { return factory(dialogs::PageContext(Model(), window())); }, after);
}

// Runs a modal dialog with the polling at rest. The after function is called in each case, also
// when the dialog could not be made, and an error of the dialog is shown last, when the polling is
// on again.
void TDevicePage::RunDialog(const std::function<QDialog*()>& make, const std::function<void()>& after)
{
    MainTimer->stop();
    // Stopping the timer is not enough: the page may be shown again while the dialog is open, and
    // this flag keeps startTimer() from arming it then.
    dialogOpen_ = true;
    QDialog* dialog = nullptr;
    QString failure;
    try {
        dialog = make();
        if (dialog)
            platform::modalRunner().runModal(dialog);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (dialog)
        dialog->deleteLater();
    dialogOpen_ = false;
    guarded([&] {
        if (after)
            after();
    });
    startTimer();
    if (!failure.isEmpty())
        platform::errorBox(nullptr, failure);
}

// Runs an operation that lets events through between its steps. A call made during another one is
// ignored. An exception of the operation passes on to the caller, after the page has been opened
// again.
void TDevicePage::RunLongOperation(const std::function<void()>& run)
{
    if (longOperation_)
        return;
    struct Reopen {
        TDevicePage& page;
        ~Reopen() { page.setLongOperation(false); }
    };
    // Input made during a step is taken at the next one; what is still
    // queued when the operation ends is stale.
    const platform::Yielding yielding;
    setLongOperation(true);
    // Its destructor opens the page again on a normal end and on an exception alike. Declared
    // after yielding, it also ends before it.
    const Reopen reopen{*this};
    run();
}

// Shuts or opens the ways out of the page: the device tree, closing the main window and changing
// the tab.
void TDevicePage::setLongOperation(bool on)
{
    longOperation_ = on;
    if (TMainForm* main = MainForm()) {
        main->Devices()->setEnabled(!on);
        if (on)
            main->installEventFilter(this);
        else
            main->removeEventFilter(this);
    }
    // A disabled tab bar still lets Ctrl+Tab through to the tab widget,
    // which skips only disabled tabs.
    pcMain->tabBar()->setEnabled(!on);
    if (on) {
        tabsEnabled_.clear();
        for (int i = 0; i < pcMain->count(); ++i) {
            // The states are saved because some tabs may be disabled already. With the first and
            // third of three enabled and the first in front, only the first stays on; afterwards
            // the first and third are on and the second is still off.
            tabsEnabled_.push_back(pcMain->isTabEnabled(i));
            if (i != pcMain->currentIndex())
                pcMain->setTabEnabled(i, false);
        }
    } else {
        for (int i = 0; i < pcMain->count() && i < int(tabsEnabled_.size()); ++i)
            pcMain->setTabEnabled(i, tabsEnabled_[std::size_t(i)]);
    }
    // Qt drops a second deleteLater() of the same object, so the swallowed
    // release comes back as a queued call, run after the handler returned.
    if (!on && releasePending_) {
        releasePending_ = false;
        // The guarded pointer turns to null if the page goes another way before the queued call
        // runs, and the delete then does nothing.
        QMetaObject::invokeMethod(
            qApp, [page = QPointer<TDevicePage>(this)] { delete page.data(); }, Qt::QueuedConnection);
    }
}

// Left out during a long operation, whose exchanges with the instrument would mix with those of
// the file. Loading follows the same rule.
void TDevicePage::SaveConfigFile(const QStringList& idNames, const QStringList& paramNames)
{
    if (!longOperation_)
        TprForm::SaveConfigFile(idNames, paramNames);
}

void TDevicePage::LoadConfigFile()
{
    if (!longOperation_)
        TprForm::LoadConfigFile();
}

// Puts off the deletion of the page while a long operation runs on it. The operation still uses
// the object when it returns, so the request is only noted, and setLongOperation(false) carries it
// out.
bool TDevicePage::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete && longOperation_) {
        releasePending_ = true;
        return true;
    }
    return TprForm::event(event);
}

// Keeps the main window open during a long operation: the close request is ignored and returning
// true stops it from reaching the window.
bool TDevicePage::eventFilter(QObject* watched, QEvent* event)
{
    if (longOperation_ && event->type() == QEvent::Close && watched == MainForm()) {
        event->ignore();
        return true;
    }
    return TprForm::eventFilter(watched, event);
}
