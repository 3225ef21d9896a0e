// The dialog's controls, laid out from its table: the points with their
// LEDs, the output trim, the groups of reference edits, the displays.

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/Globals.h"
#include "core/widgets/CellNames.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

using namespace calib;

namespace {
// The least width of a display in pixels. buildDisplays starts from it and widens the displays
// together when a status text needs more room.
constexpr int kDisplayWidth = 110;
} // namespace

// The order of the calls matters. The builders fill items_, trimControls_ and pointControls_, so
// the disabling at the end needs them done; buildDisplays comes after the points, trims and groups
// because it ends in nameEntries, which looks the entries up by object name among the dialog's
// children.
void TCalibrationDialog::build()
{
    setObjectName(table_.formClass);
    setWindowTitle(table_.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A dialog of fixed size whose contents stand in a frame at least as
    // large as its starting size.
    QWidget* body = this;
    // An invalid size means that the addition asks for none: body then stays the dialog itself and
    // the columns become its own layout.
    if (const QSize client = addition().clientSize(); client.isValid()) {
        auto* frame = new QVBoxLayout(this);
        // The dialog follows the size hint of its contents and the user cannot resize it; the
        // minimum set on the body is what keeps it from shrinking below the starting size.
        frame->setSizeConstraint(QLayout::SetFixedSize);
        body = new QWidget(this);
        // The frame adds its margins around the body, so they are taken off first. With margins of
        // 9 on each side, a client size of 600 by 400 gives a body of at least 582 by 382.
        body->setMinimumSize(client.shrunkBy(frame->contentsMargins()));
        frame->addWidget(body);
    }
    auto* columns = new QHBoxLayout(body);
    if (body == this) {
        columns->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        // Inside the frame this layout must not size anything itself, as the outer one does that,
        // and its margins are zeroed so that they do not add to the frame's.
        columns->setSizeConstraint(QLayout::SetNoConstraint);
        columns->setContentsMargins(0, 0, 0, 0);
    }
    // Either builder creates items_ and numbers its buttons from 0 in the order of table_.points,
    // so the rest of the dialog need not know which one ran.
    columns->addWidget(table_.channels ? buildChannelPoints() : buildPoints(), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    if (table_.trim)
        right->addWidget(buildOutput());
    for (const Group& group : table_.groups)
        right->addWidget(buildGroup(group));
    // The second trim takes group number 1 even when the table has no output trim, so its controls
    // land in trimControls_[1] and its clicks arrive with group 1.
    if (const Trim* second = addition().secondTrim()) {
        auto* box = new QGroupBox(second->title, this);
        right->addWidget(buildTrim(*second, 1, box, new QGridLayout(box)));
    }
    right->addWidget(buildDisplays());
    right->addStretch();
    columns->addLayout(right);
    // No point is chosen yet, so the dialog starts with its reference edits and take buttons
    // disabled. A button marked always was never put in pointControls_ and stays enabled.
    disarmTrim();
    for (QWidget* w : pointControls_)
        w->setEnabled(false);
}

QWidget* TCalibrationDialog::buildPoints()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("rgCalibration"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    items_ = new QButtonGroup(box);
    int row = 0;
    int index = 0;
    for (const Point& point : table_.points) {
        if (!point.heading.isEmpty())
            grid->addWidget(new QLabel(point.heading, box), row++, 0, 1, 3);
        auto* radio = new QRadioButton(point.item, box);
        // The id given here is the point's index in table_.points. retext finds the button again
        // by that id, so points may not be skipped or reordered here.
        items_->addButton(radio, index++);
        grid->addWidget(radio, row, 0);
        auto* light = new TLightCheck(box);
        light->setObjectName(QString::fromLatin1(point.led));
        grid->addWidget(light, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("Настройка проведена"), box), row, 2);
        if (const std::optional<Note> beside = addition().noteBeside(point)) {
            auto* note = new QLabel(beside->text, box);
            note->setObjectName(QString::fromLatin1(beside->name));
            grid->addWidget(note, row, 3);
        }
        ++row;
    }
    // Moving the choice toggles two buttons, the old one off and the new one on; testing checked
    // makes that one call instead of two. Changes of the selection while the dialog closes are
    // ignored.
    connect(items_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !IsClosing())
            rgCalibrationClick();
    });
    return box;
}

// The mode and the input channel, above the points they apply to.
QWidget* TCalibrationDialog::buildChannelChoice()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto combo = [&](const char* name, const char* labelName, const QString& caption, const QStringList& items,
                           bool bold, int row) {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(QString::fromLatin1(labelName));
        if (bold)
            label->setStyleSheet(QStringLiteral("font-weight: bold"));
        auto* box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        ShowCutTextInTip(box);
        label->setBuddy(box);
        // activated comes from the user's choice alone, so setting the index from code, as is done
        // below for the starting mode, does not run CalChange.
        connect(box, &QComboBox::activated, this, &TCalibrationDialog::CalChange);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    combo("cbCalType", "stCalType", QStringLiteral("Вид настройки:"),
          {QStringLiteral("Индивидуальная"), QStringLiteral("Групповая")}, false, 0);
    // The index follows the order of the items above: 0 is the individual mode, 1 the group mode.
    if (auto* mode = panel->findChild<QComboBox*>(QStringLiteral("cbCalType")))
        mode->setCurrentIndex(addition().modeAtStart());
    combo("cbChannel", "stInput", QStringLiteral("Входной канал:"), table_.channels->inputs, true, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

// Each name from lampNames is the point's led text followed by the channel, and the part after
// that prefix decides the column. The per-input case reads table_.channels, so this may be called
// only for a table that has channels, as buildChannelPoints does.
void TCalibrationDialog::addLeds(const Point& point, QGridLayout* grid, int row, QWidget* parent)
{
    // An output's LED stands in the column of its number, an input's under
    // its item, the point's only one in the first.
    const QStringList names = lampNames(point, true);
    const QString prefix = QString::fromLatin1(point.led);
    for (const QString& name : names) {
        auto* light = new TLightCheck(parent);
        light->setObjectName(name);
        // For a led text "x", the name "x3" leaves "3". With an LED per output that is column 3
        // directly; with one per input and inputs "1", "2", "3" it is index 2 plus 1, again column
        // 3. A suffix that matches no input would give -1 plus 1, column 0, where the radio button
        // stands.
        const QString channel = name.mid(prefix.size());
        int column = 1;
        if (point.leds == Leds::PerOutput)
            column = channel.toInt();
        else if (point.leds == Leds::PerInput)
            column = int(table_.channels->inputs.indexOf(channel)) + 1;
        grid->addWidget(light, row, column, Qt::AlignCenter);
    }
}

// The points with one LED per channel under the channels' numbers and the
// reference edits in their points' rows.
QWidget* TCalibrationDialog::buildChannelPoints()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildChannelChoice());
    auto* box = new QGroupBox(column);
    box->setObjectName(QStringLiteral("rgCalibration"));
    layout->addWidget(box);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    items_ = new QButtonGroup(box);
    // The number of inputs fixes the grid: column 0 holds the radio buttons, 1 to n the LEDs, n +
    // 1 the reference edit and n + 2 its unit. With 4 inputs the edit stands in column 5 and the
    // unit in 6, and a full-width heading spans 7 columns.
    const int channels = int(table_.channels->inputs.size());
    // The heading keeps its words on one line; the lamps' columns share its width.
    const QString lamps = addition().lampsHeading();
    grid->addWidget(new QLabel(lamps, box), 0, 1, 1, channels, Qt::AlignCenter);
    for (int c = 1; c <= channels; ++c)
        grid->addWidget(new QLabel(table_.channels->inputs[c - 1], box), 1, c, Qt::AlignCenter);
    // Rows 0 and 1 are taken by the lamps' heading and the inputs' names.
    int row = 2;
    int index = 0;
    for (const Point& point : table_.points) {
        if (!point.heading.isEmpty()) {
            auto* heading = new QLabel(point.heading, box);
            heading->setStyleSheet(QStringLiteral("font-weight: bold"));
            // Output LEDs stand under their outputs' names, in the columns
            // of the outputs' numbers.
            const bool perOutput = point.leds == Leds::PerOutput;
            // With output LEDs the heading is held to column 0, because the outputs' names go into
            // the same row from their own numbers on.
            grid->addWidget(heading, row, 0, 1, perOutput ? 1 : channels + 3);
            if (perOutput)
                for (const OutputChannel& output : table_.channels->outputs)
                    grid->addWidget(new QLabel(output.item, box), row, output.number, Qt::AlignCenter);
            ++row;
        }
        auto* radio = new QRadioButton(point.item, box);
        items_->addButton(radio, index++);
        grid->addWidget(radio, row, 0);
        addLeds(point, grid, row, box);
        // Null for a point that takes nothing, and a taken point may still have no reference edit;
        // both leave the row without an entry. Names are compared as QByteArray because comparing
        // two char pointers would compare addresses, not text.
        const Taken* taken = point.taken();
        for (const Edit& edit : table_.pointEdits)
            if (taken && taken->reference.edit && edit.name == QByteArray(taken->reference.edit))
                pointControls_.push_back(newEntry(edit, grid, row, channels + 1));
        ++row;
    }
    connect(items_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !IsClosing())
            rgCalibrationClick();
    });
    return column;
}

// The edit is created under the dialog and moves into the grid's panel when it is added. That
// needs the grid to be installed in its box already; otherwise parentWidget() is null and the
// panel gets no focus policy.
EntryEdit* TCalibrationDialog::newEntry(const Edit& entry, QGridLayout* grid, int row, int column)
{
    auto* edit = new EntryEdit(this);
    edit->setText(entry.text);
    edit->setObjectName(QString::fromLatin1(entry.name));
    edit->setFixedWidth(90);
    edit->onExit = [this, edit] { edCLBUExit(edit); };
    // Esc abandons the entry, not the dialog and the points done in it:
    // the focus goes to the entry's panel, which a click may give it too.
    edit->onEscape = [edit] { edit->Leave(); };
    // Enter accepts the entry as leaving it does, and never takes a point.
    edit->onEnter = [this, edit] { edCLBUEnter(edit); };
    grid->addWidget(edit, row, column);
    if (QWidget* panel = grid->parentWidget())
        panel->setFocusPolicy(Qt::ClickFocus);
    // The label's name is the edit's name plus "Unit", by which retext finds it. An entry whose
    // unit is empty at this moment gets no label, so retext has nothing to fill for it.
    if (!entry.unit.isEmpty()) {
        auto* unit = new QLabel(entry.unit, this);
        unit->setObjectName(edit->objectName() + QStringLiteral("Unit"));
        grid->addWidget(unit, row, column + 1);
    }
    return edit;
}

// Changes texts only: points are matched by index and the other controls by object name, so
// completing the table must keep the number and order of its points and the names. Whatever stands
// in a reference edit is replaced by the table's text.
void TCalibrationDialog::retext()
{
    setWindowTitle(table_.caption);
    for (int i = 0; i < int(table_.points.size()); ++i)
        if (QAbstractButton* item = items_ ? items_->button(i) : nullptr)
            item->setText(table_.points[std::size_t(i)].item);
    // The reference edits of the points' rows and of the groups are gathered in one list. The
    // trims' step edits are not among them and keep their text.
    std::vector<Edit> edits = table_.pointEdits;
    for (const Group& group : table_.groups)
        edits.insert(edits.end(), group.edits.begin(), group.edits.end());
    for (const Edit& e : edits) {
        if (auto* edit = findChild<EntryEdit*>(QString::fromLatin1(e.name)))
            edit->setText(e.text);
        if (auto* unit = findChild<QLabel*>(QString::fromLatin1(e.name) + QStringLiteral("Unit")))
            unit->setText(e.unit);
    }
    // A display's label may have no name of its own, so it is recognised by its buddy, the first
    // display of its row, as set in buildDisplays.
    for (const Readout& display : table_.displays)
        for (auto* label : findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName() == QLatin1String(display.name))
                label->setText(display.label);
    for (const ColumnHead& head : table_.displayColumns)
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(head.name)))
            label->setText(head.text);
    // The accessible names are made from labels, point items and column heads that may just have
    // changed, so they are made again.
    nameEntries();
    // The dialog takes the size of its new texts before it shows.
    if (layout())
        layout()->activate();
}

// Called only when the table has an output trim, since it reads table_.trim without a test. The
// grid is handed to buildTrim for the step edit and the buttons.
QWidget* TCalibrationDialog::buildOutput()
{
    auto* box = new QGroupBox(table_.trim->title, this);
    auto* grid = new QGridLayout;
    // In both branches the grid gets its place in the box before buildTrim runs, as newEntry needs
    // the grid's parent widget. Without outputs to choose from, the grid is the box's whole
    // layout.
    if (!table_.channels || table_.channels->outputs.empty()) {
        box->setLayout(grid);
    } else {
        // The title moves into the label beside the output choice, so the box's own is emptied to
        // avoid showing it twice.
        box->setTitle({});
        auto* label = new QLabel(table_.trim->title, box);
        label->setStyleSheet(QStringLiteral("font-weight: bold"));
        auto* out = new QComboBox(box);
        out->setObjectName(QStringLiteral("cbOut"));
        // The output's number is stored as the item's data because it need not match the index:
        // outputs numbered 2 and 5 would stand at indexes 0 and 1.
        for (const OutputChannel& output : table_.channels->outputs)
            out->addItem(output.item, output.number);
        ShowCutTextInTip(out);
        label->setBuddy(out);
        connect(out, &QComboBox::activated, this, &TCalibrationDialog::CalChange);
        auto* choice = new QHBoxLayout;
        choice->addWidget(label);
        choice->addWidget(out);
        choice->addStretch();
        auto* outer = new QVBoxLayout(box);
        outer->addLayout(choice);
        outer->addLayout(grid);
    }
    return buildTrim(*table_.trim, 0, box, grid);
}

// A trim group's step edit over its up, down and save buttons.
QWidget* TCalibrationDialog::buildTrim(const Trim& trim, int group, QWidget* box, QGridLayout* grid)
{
    // The group number indexes an array of two, so it must be 0 or 1. The step edit and the three
    // buttons are collected here to be enabled and disabled together.
    std::vector<QWidget*>& controls = trimControls_[std::size_t(group)];
    controls.push_back(newEntry(trim.stepEdit, grid, 0));
    const auto button = [&](const char* name, const QString& caption, const QString& hint, auto click) {
        auto* b = new QPushButton(caption, box);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one; here Enter belongs to the entries.
        b->setAutoDefault(false);
        // Heard with its trim's title: a dialog of two trims has two of each.
        NameCell(b, trim.title, caption.isEmpty() ? hint : caption);
        connect(b, &QPushButton::clicked, this, click);
        controls.push_back(b);
        return b;
    };
    auto* row = new QHBoxLayout;
    // The arrow buttons have an icon and no caption, so their hint serves both as the tip and as
    // the name a screen reader gives.
    QPushButton* up = button(trim.up, {}, trim.upHint, [this, group] { TrimClick(group, true); });
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    QPushButton* down = button(trim.down, {}, trim.downHint, [this, group] { TrimClick(group, false); });
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    row->addWidget(up);
    row->addWidget(down);
    row->addWidget(button(trim.save, QStringLiteral("Сохранить"), {}, [this, group] { TrimSaveClick(group); }));
    // The row of buttons spans the edit, its unit and the empty third column, which takes the
    // spare width and keeps the unit close to its edit.
    grid->addLayout(row, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* TCalibrationDialog::buildGroup(const Group& group)
{
    auto* box = new QGroupBox(group.title, this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    // Each edit takes a row and row ends one past the last, so the button goes below them: after
    // two edits in rows 0 and 1 it stands in row 2.
    for (const Edit& edit : group.edits)
        pointControls_.push_back(newEntry(edit, grid, row++));
    auto* button = new QPushButton(group.button.caption, box);
    // The click carries the button's name, which is how CalibrateClick learns the point to take.
    // The lambda keeps its own copy of the string.
    const QString name = QString::fromLatin1(group.button.name);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, name] { CalibrateClick(name); });
    if (!group.button.always)
        pointControls_.push_back(button);
    grid->addWidget(button, row, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    return box;
}

// What a screen reader calls the entries no label of their own names: each
// display of a row of several by the row and its column's head; a
// reference by the point it is taken at (a group's title would name every
// reference of the group alike, the points' panel has none); a trim's step
// by its trim.
void TCalibrationDialog::nameEntries()
{
    // Null when no such entry exists; the callers below then skip it.
    const auto entry = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
    for (const Readout& display : table_.displays) {
        std::vector<const char*> names{display.name};
        names.insert(names.end(), display.beside.begin(), display.beside.end());
        // A display that stands alone is passed over, since the label it is the buddy of already
        // names it. In a row of several, a display beyond the last column head gets the row's
        // label with an empty second part.
        for (std::size_t c = 0; !display.beside.empty() && c < names.size(); ++c)
            if (QLineEdit* edit = entry(names[c]))
                NameCell(edit, display.label,
                         c < table_.displayColumns.size() ? table_.displayColumns[c].text : QString());
    }
    for (const Point& point : table_.points) {
        const Taken* taken = point.taken();
        if (QLineEdit* edit = taken && taken->reference.edit ? entry(taken->reference.edit) : nullptr)
            NameCell(edit, groupOf(taken->reference.edit), point.item);
    }
    // Either trim may be missing and is then null, which the loop skips.
    const Trim* trims[] = {table_.trim ? &*table_.trim : nullptr, addition().secondTrim()};
    for (const Trim* trim : trims)
        if (QLineEdit* edit = trim ? entry(trim->stepEdit.name) : nullptr)
            NameCell(edit, trim->title, QStringLiteral("шаг"));
}

// The names are compared by content, as equal names may lie at different addresses. An edit of the
// points' panel is in no group and gives an empty title.
QString TCalibrationDialog::groupOf(const char* edit) const
{
    for (const Group& g : table_.groups)
        for (const Edit& e : g.edits)
            if (QByteArray(e.name) == QByteArray(edit))
                return g.title;
    return {};
}

QWidget* TCalibrationDialog::buildDisplays()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The displays are as wide as the longest status text they may show.
    QStringList texts = {rsNoData, rsError};
    for (const Live& reading : table_.readings) {
        if (reading.switched)
            texts << reading.switched->text;
        for (const auto& bit : reading.statusBits.bits)
            texts << bit.second;
    }
    QList<TEdit*> edits;
    // The width is known only once the texts have been measured in the displays, so it is gathered
    // here and set on all of them after the loop.
    int width = kDisplayWidth;
    int row = 0;
    int columns = 1;
    for (const ColumnHead& head : table_.displayColumns) {
        auto* label = new QLabel(head.text, panel);
        label->setObjectName(QString::fromLatin1(head.name));
        grid->addWidget(label, row, columns++, Qt::AlignCenter);
    }
    // The counter stands one past the last head: three heads leave it at 4, which makes 3 columns.
    // Without heads it is 0, raised to 1 for a single display per row.
    columns = std::max(columns - 1, 1);
    if (!table_.displayColumns.empty())
        ++row;
    for (const Readout& display : table_.displays) {
        if (!display.heading.isEmpty())
            grid->addWidget(new QLabel(display.heading, panel), row++, 0, 1, 1 + columns);
        std::vector<const char*> names{display.name};
        names.insert(names.end(), display.beside.begin(), display.beside.end());
        int column = 1;
        for (const char* name : names) {
            auto* edit = new TEdit(panel);
            edit->setObjectName(QString::fromLatin1(name));
            edit->setReadOnly(true);
            edit->setFixedWidth(kDisplayWidth);
            edit->setText(rsNoData);
            edit->SetTextColour(clNavy);
            for (const QString& text : texts)
                width = std::max(width, edit->WidthFor(text));
            edits << edit;
            grid->addWidget(edit, row, column++);
        }
        auto* label = new QLabel(display.label, panel);
        if (display.labelName)
            label->setObjectName(QString::fromLatin1(display.labelName));
        // The first display of this row, counted back from the end of the list: with 5 edits so
        // far and 2 in this row, that is index 3. retext relies on the buddy being the row's
        // first.
        label->setBuddy(edits[edits.size() - qsizetype(names.size())]);
        grid->addWidget(label, row++, 0);
        // A row may hold more displays than there are heads; the widest one decides how far the
        // headings after it and the buttons below span.
        columns = std::max(columns, column - 1);
    }
    for (TEdit* edit : edits)
        edit->setFixedWidth(width);
    nameEntries();
    auto* refresh = new QPushButton(QStringLiteral("Обновить значения"), panel);
    refresh->setObjectName(QStringLiteral("bbUpdate"));
    refresh->setAutoDefault(false);
    connect(refresh, &QPushButton::clicked, this, &TCalibrationDialog::bbUpdateClick);
    grid->addWidget(refresh, row++, 0, 1, 1 + columns, Qt::AlignRight);
    // Without a closer in the table there is no such button, and the refresh button is the last
    // row.
    if (table_.closer) {
        auto* closer = new QPushButton(table_.closer->caption, panel);
        closer->setObjectName(QString::fromLatin1(table_.closer->name));
        closer->setToolTip(table_.closer->hint);
        closer->setAutoDefault(false);
        closer->setProperty(dlg::kClosesDialog, true);
        connect(closer, &QPushButton::clicked, this, &TCalibrationDialog::CloserClick);
        grid->addWidget(closer, row, 0, 1, 1 + columns, Qt::AlignRight);
    }
    return panel;
}
