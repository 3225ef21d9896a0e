// The dialog's controls, laid out from its table: the points with their
// LEDs, the output trim, the groups of reference edits, the displays.

#include "core/registers/Globals.h"
#include "core/ui/CalibrationDialog.h"
#include "core/ui/Lightchk.h"
#include "core/ui/PageControls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace calib;

// Fills the left column with the points and the right one with the trim, if the table has it, the
// groups and the displays. buildOutput and buildGroup fill trimControls_ and pointControls_ as
// they go, so the loops that disable both lists must stay after them.
void TCalibrationDialog::build()
{
    setObjectName(table_.formClass);
    setWindowTitle(table_.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* columns = new QHBoxLayout(this);
    columns->setSizeConstraint(QLayout::SetFixedSize);
    columns->addWidget(buildPoints(), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    if (table_.trim)
        right->addWidget(buildOutput());
    for (const Group& group : table_.groups)
        right->addWidget(buildGroup(group));
    right->addWidget(buildDisplays());
    right->addStretch();
    columns->addLayout(right);
    for (QWidget* w : trimControls_)
        w->setEnabled(false);
    for (QWidget* w : pointControls_)
        w->setEnabled(false);
}

// Gives a point one row for its radio button, LED, caption and optional note, and a heading a row
// of its own above. Headings advance row but not index, so a button's id stays the point's
// position in table_.points: with a heading on the second of two points, the points sit on rows 0
// and 2 with ids 0 and 1.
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
        items_->addButton(radio, index++);
        grid->addWidget(radio, row, 0);
        auto* light = new TLightCheck(box);
        light->setObjectName(QString::fromLatin1(point.led));
        grid->addWidget(light, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("Настройка проведена"), box), row, 2);
        if (point.noteName) {
            auto* note = new QLabel(point.note, box);
            note->setObjectName(QString::fromLatin1(point.noteName));
            grid->addWidget(note, row, 3);
        }
        ++row;
    }
    // The group is exclusive, so changing the point toggles two buttons, the old one off and the
    // new one on. Testing checked lets only the new choice through, and closing_ keeps a toggle
    // during the close from running the handler.
    connect(items_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && !closing_)
            rgCalibrationClick();
    });
    return box;
}

// Puts the edit in column 0 and its unit, if any, in column 1. The caller adds the returned edit
// to the list of controls it is disabled with. The object name must match the one the table's
// steps use to find the control.
EntryEdit* TCalibrationDialog::newEntry(const Edit& entry, QGridLayout* grid, int row)
{
    auto* edit = new EntryEdit(entry.text, this);
    edit->setObjectName(QString::fromLatin1(entry.name));
    edit->setFixedWidth(90);
    edit->onExit = [this, edit] { edCLBUExit(edit); };
    grid->addWidget(edit, row, 0);
    if (!entry.unit.isEmpty())
        grid->addWidget(new QLabel(entry.unit, this), row, 1);
    return edit;
}

// The step edit and the three buttons all go into trimControls_, so build disables them together.
QWidget* TCalibrationDialog::buildOutput()
{
    auto* box = new QGroupBox(QStringLiteral("Выходной канал:"), this);
    auto* grid = new QGridLayout(box);
    trimControls_.push_back(newEntry(table_.stepEdit, grid, 0));
    const auto button = [&](const char* name, const QString& caption, const QString& hint, void (TCalibrationDialog::*click)()) {
        auto* b = new QPushButton(caption, box);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Push buttons in a QDialog are auto-default unless told otherwise; Enter typed in an edit
        // could then press one and send a command.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        trimControls_.push_back(b);
        return b;
    };
    auto* row = new QHBoxLayout;
    QPushButton* up = button("bbUp", {}, table_.upHint, &TCalibrationDialog::bbUpClick);
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    QPushButton* down = button("bbDown", {}, table_.downHint, &TCalibrationDialog::bbDownClick);
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    row->addWidget(up);
    row->addWidget(down);
    row->addWidget(button("bbOutputSave", QStringLiteral("Сохранить"), {}, &TCalibrationDialog::bbOutputSaveClick));
    grid->addLayout(row, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return box;
}

// Stacks the edits from row 0 and puts the button on the row after the last: two edits take rows 0
// and 1, the button row 2.
QWidget* TCalibrationDialog::buildGroup(const Group& group)
{
    auto* box = new QGroupBox(group.title, this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const Edit& edit : group.edits)
        pointControls_.push_back(newEntry(edit, grid, row++));
    auto* button = new QPushButton(group.button.caption, box);
    const QString name = QString::fromLatin1(group.button.name);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, name] { CalibrateClick(name); });
    // A button marked always stays out of the list, so build leaves it enabled with no point
    // selected.
    if (!group.button.always)
        pointControls_.push_back(button);
    grid->addWidget(button, row, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* TCalibrationDialog::buildDisplays()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const Readout& display : table_.displays) {
        auto* edit = new TEdit(panel);
        edit->setObjectName(QString::fromLatin1(display.name));
        edit->setReadOnly(true);
        edit->setFixedWidth(110);
        // Building the panel reads nothing from the instrument, so a display starts with the
        // no-data text.
        edit->setText(rsNoData);
        edit->SetTextColour(clNavy);
        auto* label = new QLabel(display.label, panel);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    auto* refresh = new QPushButton(QStringLiteral("Обновить значения"), panel);
    refresh->setObjectName(QStringLiteral("bbUpdate"));
    refresh->setAutoDefault(false);
    connect(refresh, &QPushButton::clicked, this, &TCalibrationDialog::bbUpdateClick);
    // Advancing the row here leaves the next one free for the closer.
    grid->addWidget(refresh, row++, 0, 1, 2, Qt::AlignRight);
    if (table_.closer) {
        auto* closer = new QPushButton(table_.closer->caption, panel);
        closer->setObjectName(QString::fromLatin1(table_.closer->name));
        closer->setToolTip(table_.closer->hint);
        closer->setAutoDefault(false);
        connect(closer, &QPushButton::clicked, this, &TCalibrationDialog::CloserClick);
        grid->addWidget(closer, row, 0, 1, 2, Qt::AlignRight);
    }
    return panel;
}
