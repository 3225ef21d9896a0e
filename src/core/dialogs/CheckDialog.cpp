// The check engine's dialog: its panel laid out from the table (the lists,
// the values in their columns, a box, the buttons), the tick's plan of
// reads, and what the operator's lists and buttons run. The expected output,
// the grid and what the check gives back have files of their own.

#include "core/dialogs/CheckDialog.h"

#include "core/nodes/prModel.h"
#include "core/page/AskedWrites.h"
#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/CellNames.h"
#include "core/widgets/PageControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <optional>

using namespace check;

namespace {

constexpr int kListWidth = 320;

// The sensor list of a table without one.
const Choice kNoList{};

QStringList UnconfirmedKeys(const TAskedWrites& asked)
{
    QStringList keys;
    for (const AskedWrite& write : asked.Unconfirmed())
        keys << write.key;
    return keys;
}

} // namespace

TEdit* TCheckDialog::newDisplay(QWidget* parent, const char* name)
{
    auto* e = new TEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->SetTextColour(clNavy);
    e->setText(rsNoData);
    return e;
}

namespace {

// The text of the label standing alone over the column, nearest above the
// row (a panel's heads); none where there is none.
QString HeadOver(const QGridLayout& grid, int row, int column)
{
    for (int r = row - 1; r >= 0; --r) {
        const QLayoutItem* item = grid.itemAtPosition(r, column);
        const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
        if (!label)
            continue;
        int top = 0, left = 0, rows = 0, columns = 0;
        grid.getItemPosition(grid.indexOf(item->widget()), &top, &left, &rows, &columns);
        if (left == column && columns == 1)
            return label->text();
    }
    return {};
}

} // namespace

TCheckDialog::TCheckDialog(const dialogs::Context& context, Table table)
    : TStepDialog(context), table_(std::move(table))
{
    MainTimer = new QTimer(this);
    MainTimer->setObjectName(QStringLiteral("MainTimer"));
    MainTimer->setSingleShot(true);
    MainTimer->setInterval(table_.intervalMs);
    connect(MainTimer, &QTimer::timeout, this, [this] { MainTimerTimer(); });
    sensor_ = list(&Lists::sensor);
    if (!sensor_)
        sensor_ = &kNoList;
    subrange_ = list(&Lists::subrange);
    outType_ = list(&Lists::outType);
    for (const Lists* lists : panels<Lists>())
        if (lists->subrange && !subrangeNames_)
            subrangeNames_ = &lists->subrangeNames;
    expected_ = panel<Expected>();
    grid_ = panel<Grid>();
    forcedPanel_ = panel<Forced>();
    for (const Own* own : panels<Own>())
        if (own->make)
            own_.push_back(own->make());
    build();
    BindControls(table_.controls, ControlsOf(table_));
    planTick();
    nameOwn();
}

void TCheckDialog::nameOwn()
{
    std::vector<OwnName> own;
    // A toggle writes 1 while its box is ticked.
    for (const Toggle* toggle : panels<Toggle>())
        own.push_back({QString::fromLatin1(toggle->key), toggle->caption, {}, true});
    for (const auto& [key, caption] : table_.names)
        own.push_back({QString::fromLatin1(key), caption});
    NameOwn(own);
}

const Choice* TCheckDialog::list(std::optional<Choice> Lists::*role) const
{
    for (const Lists* lists : panels<Lists>())
        if (const std::optional<Choice>& choice = lists->*role)
            return &*choice;
    return nullptr;
}

TComboBox* TCheckDialog::addChoice(const Choice& choice, QGridLayout* grid, int row)
{
    auto* box = new TComboBox(grid->parentWidget());
    box->setObjectName(QString::fromLatin1(choice.name));
    box->addItems(choice.items);
    box->setCurrentIndex(-1);
    box->setEnabled(!choice.disabled);
    // Wide enough for its longest item, whichever the instrument shows.
    box->setMinimumWidth(std::max(kListWidth, box->sizeHint().width()));
    auto* label = new QLabel(choice.label, grid->parentWidget());
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, 1, columns_);
    if (choice.hidden) {
        label->hide();
        box->hide();
    }
    connect(box, &QComboBox::activated, this, [this, choice, box] { chosen(choice, box); });
    // Once the list is closed the tick may show the instrument's value again.
    connect(box, &TComboBox::closedUp, this, [box] { FocusParent(box); });
    return box;
}

void TCheckDialog::addLists(QGridLayout* grid, int& row)
{
    const std::vector<const Lists*> lists = panels<Lists>();
    for (const Lists* l : lists)
        if (l->sensor && l->sensor->name)
            addChoice(*l->sensor, grid, row++);
    for (const Lists* l : lists)
        if (l->subrange)
            addChoice(*l->subrange, grid, row++);
    if (expected_)
        addBounds(grid, row);
    layOutOwn({Slot::Lists, grid->parentWidget(), grid, &row, columns_});
    for (const Lists* l : lists)
        if (l->outType)
            addChoice(*l->outType, grid, row++);
    for (const Lists* l : lists)
        for (const Choice& own : l->own)
            addChoice(own, grid, row++);
    for (const BitShow* bits : panels<BitShow>())
        addBitBox(*bits, grid, row++);
}

void TCheckDialog::addValues(QGridLayout* grid, int& row)
{
    QWidget* panel = grid->parentWidget();
    const std::vector<const Values*> values = panels<Values>();
    auto addDisplay = [&](const check::Display& d) {
        auto* label = new QLabel(d.label, panel);
        TEdit* edit = newDisplay(panel, d.live.display);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, d.beside.empty() ? columns_ : 1);
        std::vector<TEdit*> cells{edit};
        for (std::size_t c = 0; c < d.beside.size(); ++c) {
            cells.push_back(newDisplay(panel, d.beside[c].display));
            grid->addWidget(cells.back(), row, int(c) + 2);
        }
        // The row's label is the first value's alone: a screen reader
        // tells the values apart by the heads over their columns.
        if (cells.size() > 1)
            for (std::size_t c = 0; c < cells.size(); ++c)
                NameCell(cells[c], d.label, HeadOver(*grid, row, int(c) + 1));
        ++row;
    };
    // The headings are the first values panel's, as is a dialog's without one.
    const bool headings = values.empty() || values.front()->groupLabels;
    auto addHeading = [&](const QString& text) {
        if (headings)
            grid->addWidget(new QLabel(text, panel), row++, 0, 1, columns_ + 1);
    };
    addHeading(QStringLiteral("Вход:"));
    // The own panels stand among the inputs where the table lists them.
    for (const Panel& p : table_.panels) {
        if (const auto* v = std::get_if<Values>(&p)) {
            for (const check::Display& d : v->inputs)
                addDisplay(d);
        } else if (OwnPanel* own = made(p)) {
            Place place{Slot::Values, panel, grid, &row, columns_};
            own->layingOut(*this, place);
        }
    }
    addHeading(QStringLiteral("Выход:"));
    for (const Values* v : values)
        if (v->output)
            addDisplay(*v->output);
    if (expected_)
        addExpected(grid, row);
    for (const Toggle* toggle : panels<Toggle>())
        addToggle(*toggle, grid, row++);
    for (const ServiceBox* box : panels<ServiceBox>())
        addServiceBox(*box, grid, row++);
}

void TCheckDialog::layOutOwn(Place place)
{
    for (const auto& own : own_)
        own->layingOut(*this, place);
}

QStringList TCheckDialog::Controls() const
{
    QStringList controls;
    for (const Lists* lists : panels<Lists>()) {
        for (const std::optional<Choice>* role : {&lists->sensor, &lists->subrange, &lists->outType})
            if (*role && (*role)->name)
                controls << QString::fromLatin1((*role)->name);
        for (const Choice& own : lists->own)
            controls << QString::fromLatin1(own.name);
    }
    for (const Buttons* buttons : panels<Buttons>())
        for (const Button& b : buttons->buttons)
            controls << QString::fromLatin1(b.name);
    return controls;
}

void TCheckDialog::heardUse(const char* control)
{
    const QString name = QString::fromLatin1(control);
    for (const auto& own : own_)
        own->used(*this, name);
}

OwnPanel* TCheckDialog::made(const Panel& panel) const
{
    const auto* declared = std::get_if<Own>(&panel);
    if (!declared || !declared->make)
        return nullptr;
    // Made in the table's order, one for each with a maker.
    std::size_t index = 0;
    for (const Panel& p : table_.panels) {
        if (&p == &panel)
            return own_[index].get();
        if (const auto* other = std::get_if<Own>(&p); other && other->make)
            ++index;
    }
    return nullptr;
}

void TCheckDialog::build()
{
    setWindowTitle(table_.caption);
    auto* column = new QVBoxLayout(this);
    if (grid_) {
        values_ = buildGrid();
        column->addWidget(values_);
        addButtons(column);
        return;
    }
    for (const Values* v : panels<Values>())
        for (const check::Display& d : v->inputs)
            columns_ = std::max(columns_, 1 + int(d.beside.size()));
    auto* panel = new QFrame(this);
    values_ = panel;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFocusPolicy(Qt::ClickFocus);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    addLists(grid, row);
    addValues(grid, row);
    column->addWidget(panel);
    addButtons(column);
}

void TCheckDialog::addButtons(QVBoxLayout* column)
{
    auto* buttons = new QHBoxLayout;
    const std::vector<const Buttons*> rows = panels<Buttons>();
    if (rows.empty() || !rows.front()->wide)
        buttons->addStretch(1);
    for (const Buttons* row : rows)
        for (const Button& b : row->buttons) {
            auto* button = new QPushButton(b.caption, this);
            button->setObjectName(QString::fromLatin1(b.name));
            button->setAutoDefault(false);
            button->setProperty(dlg::kClosesDialog, b.closes);
            buttons->addWidget(button);
            connect(button, &QPushButton::clicked, this, [this, b, button] {
                Guarded([&] { buttonClicked(b); });
                FocusParent(button);
            });
        }
    column->addLayout(buttons);
}

void TCheckDialog::buttonClicked(const Button& b)
{
    // The operator hears what the button will write before it goes out; a
    // No writes nothing.
    if (b.question
        && platform::messageBox(this, b.question(*this), platform::MsgIcon::Question, platform::mbYes | platform::mbNo)
               != platform::mbYes)
        return;
    std::optional<TGivingBack> givingBack;
    if (b.givesBack)
        givingBack.emplace(Node());
    bool done = true;
    {
        platform::BusyCursorGuard busy;
        // What the operator said yes to: a write of it the instrument does
        // not confirm is told, with what the check's set-up may have left.
        const TAskedWrites asked(Node());
        QString failure;
        const auto work = [&] {
            failure = b.keepsDefaults ? giveBackSetUp(b) : QString();
            if (failure.isEmpty())
                failure = dlg::Run(*this, b.required);
            done = failure.isEmpty();
            if (done)
                runIgnoring(b.steps);
        };
        if (b.operatorsChoice)
            AsOperator(work);
        else
            work();
        // A register of the set-up whose write the instrument did not confirm
        // stays kept, whoever keeps what the button wrote: closing gives it
        // back.
        if (b.keepsDefaults)
            unlanded_ = UnconfirmedKeys(asked);
        tellPress(b, asked, failure);
    }
    if (!done)
        return;
    heardUse(b.name);
    if (b.closes)
        close();
}

void TCheckDialog::tellPress(const Button& b, const TAskedWrites& asked, const QString& failure)
{
    Steps all = b.required;
    all.insert(all.end(), b.steps.begin(), b.steps.end());
    TellPress(asked, page::NamedBy(Opener().names, asked, windowTitle(), PlainCaption(b.caption)), failure,
              {SetUpLeft(asked, all), QStringLiteral("В приборе могут остаться значения поверки:")});
}

QStringList TCheckDialog::SetUpLeft(const TAskedWrites& asked, const Steps& planned) const
{
    QStringList lines = forced_.Left(Unlanded(asked, dlg::TextsOf(*this, planned)));
    lines << TStepDialog::SetUpLeft(asked, planned);
    lines.removeDuplicates();
    return lines;
}

void TCheckDialog::addToggle(const Toggle& toggle, QGridLayout* grid, int row)
{
    auto* box = new TCheckBox(toggle.caption, grid->parentWidget());
    box->setObjectName(QString::fromLatin1(toggle.name));
    box->setTristate(toggle.mirrored);
    box->setChecked(toggle.initial);
    // A click on the unknown state switches on, as a page's switch box does:
    // the click writes its new state whatever the instrument held.
    box->SetGrayedClickTicks(true);
    grid->addWidget(box, row, 0, 1, columns_ + 1);
    // Only the operator's click writes; the tick and the dialog's own steps
    // set the box without it.
    connect(box, &QCheckBox::clicked, this, [this, box, key = QString::fromLatin1(toggle.key)] {
        Guarded([&] { ByOperator([&] { Write(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); }); });
        FocusParent(box);
    });
}

void TCheckDialog::addServiceBox(const ServiceBox& service, QGridLayout* grid, int row)
{
    auto* box = new TCheckBox(service.caption, grid->parentWidget());
    box->setObjectName(QString::fromLatin1(service.command.box));
    box->setProperty("Tag", service.command.bit);
    box->setTristate(true);
    grid->addWidget(box, row, 0, 1, columns_ + 1);
    // Only the operator's click commands; the tick sets the box without it.
    connect(box, &QCheckBox::clicked, this, [this, box, command = service.command] {
        Guarded([&] { runIgnoring(CommandBoxSteps(command)); });
        FocusParent(box);
    });
}

void TCheckDialog::addBitBox(const BitShow& bits, QGridLayout* grid, int row)
{
    auto* box = new TCheckBox(bits.caption, grid->parentWidget());
    box->setObjectName(QString::fromLatin1(bits.name));
    box->setEnabled(false);
    grid->addWidget(box, row, 0, 1, columns_ + 1);
}

void TCheckDialog::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    }
}

void TCheckDialog::runIgnoring(const Steps& steps) { dlg::Run(*this, dlg::WithFailure(steps, dlg::OnFailure::Ignore)); }

QString TCheckDialog::Perform(dlg::Verb verb)
{
    const Choice* list = nullptr;
    if (verb == dlg::Verb::ShowSensor)
        list = sensor_;
    else if (verb == dlg::Verb::ShowSubrange)
        list = subrange_;
    if (list && list->key) {
        if (page::Read* read = Plan().find(QString::fromLatin1(list->key)))
            page::ReadPlan::run(*read, Node(), this);
        return {};
    }
    return QStringLiteral("Внутренняя ошибка: действие не поддерживается");
}

void TCheckDialog::FocusParent(QWidget* control)
{
    if (control && control->parentWidget() && control->window()->isAncestorOf(control->window()->focusWidget()))
        control->parentWidget()->setFocus();
}

void TCheckDialog::ShowError(const QString& message) { platform::errorBox(nullptr, message); }

namespace {

// The inputs' types read on opening into their lists, where the inputs say
// so: a type the forced registers kept was read a moment ago and is not
// asked for again; one whose read failed shows no item.
void showTypesAtOpening(TCheckDialog& dialog, const InputValues& in, const Forced* forced)
{
    if (!in.typesAtOpening || !in.typeStem || !in.listStem)
        return;
    for (int n = 1; n <= in.count; ++n) {
        const QString key = QString::fromLatin1(in.typeStem) + QString::number(n);
        QString text;
        if (forced && std::ranges::find(forced->keys, key) != forced->keys.end())
            text = dialog.Cached(key);
        else if (!dialog.Read(key, text))
            text.clear();
        auto* list = dialog.findChild<TComboBox*>(QString::fromLatin1(in.listStem) + QString::number(n));
        if (!list || list->hasFocus() || list->DroppedDown())
            continue;
        qint32 index = -1;
        if (!numtext::tryInt32(text, index) || index < 0 || index >= list->count())
            index = -1;
        list->setCurrentIndex(index);
    }
}

} // namespace

void TCheckDialog::Opened() { FormShow(); }

void TCheckDialog::FormShow()
{
    // The dialog opens with the operator in none of its controls: the window
    // would otherwise hand its first list the focus, and a list the operator
    // is in is one the tick leaves alone (and one an arrow key writes).
    values_->setFocus(Qt::OtherFocusReason);
    QString failure;
    Guarded([&] {
        platform::BusyCursorGuard busy;
        if (table_.captionAtShow)
            setWindowTitle(table_.captionAtShow(*this));
        KeepSettings(table_.saved);
        KeepGuards(table_.guards);
        if (grid_)
            fillGridLists();
        failure = dlg::Run(*this, table_.moments.opening);
        if (forcedPanel_)
            forceSettings();
        if (grid_ && grid_->inputs)
            showTypesAtOpening(*this, *grid_->inputs, forcedPanel_);
        setUpForCheck();
    });
    if (!failure.isEmpty())
        ShowError(failure);
    if (expected_)
        StartInputOver(openingInput_);
    MainTimerTimer();
}

void TCheckDialog::MainTimerTimer()
{
    MainTimer->stop();
    // Input made while the dialog polls is meant for the dialog as it stands.
    const platform::Polling polling;
    Guarded([this] { RunPlan(); });
    // Ticks never overlap: the next one starts an interval after this ended.
    if (isVisible() && !IsClosing())
        MainTimer->start();
}

void TCheckDialog::planChoice(const Choice& choice)
{
    auto* box = findChild<TComboBox*>(QString::fromLatin1(choice.name));
    page::Read& read = Plan().add({QString::fromLatin1(choice.key)});
    std::unique_ptr<page::ChoiceBinding> binding;
    if (choice.field) {
        binding = std::make_unique<page::BitFieldBinding>(box, *choice.field);
    } else {
        const auto toIndex = [to = choice.toIndex](qint64 value) {
            const qint64 index = to ? to(value) : value;
            return index >= 0 && index <= std::numeric_limits<int>::max() ? int(index) : -1;
        };
        binding = std::make_unique<page::ChoiceBinding>(
            box, page::IndexMap{toIndex, [](int index) { return qint64(index); }}, choice.namesSubranges);
    }
    // Captions exist only for the sensor types of the list.
    if (choice.namesSubranges)
        binding->onChanged = [this, box](int index) {
            if (index >= 0 && index < box->count())
                rebuildSubranges(index, NamedBy::Tick);
        };
    read.bindings.push_back(std::move(binding));
}

void TCheckDialog::planTick()
{
    for (const Panel& panel : table_.panels) {
        if (OwnPanel* own = made(panel))
            own->planning(*this);
        else
            planPanel(panel);
    }
    // The output is worked out from what the whole tick read.
    if (expected_)
        Plan().addStep([this] { showExpected(); });
}

void TCheckDialog::planPanel(const Panel& panel)
{
    if (std::holds_alternative<Grid>(panel)) {
        planGrid();
    } else if (const auto* lists = std::get_if<Lists>(&panel)) {
        for (const std::optional<Choice>* role : {&lists->sensor, &lists->subrange, &lists->outType})
            if (*role && (*role)->name)
                planChoice(**role);
        for (const Choice& own : lists->own)
            planChoice(own);
    } else if (const auto* values = std::get_if<Values>(&panel)) {
        std::vector<Live> live;
        for (const check::Display& d : values->inputs) {
            live.push_back(d.live);
            live.insert(live.end(), d.beside.begin(), d.beside.end());
        }
        // The output is no input: the status word does not stand for it.
        if (values->output) {
            live.push_back(values->output->live);
            live.back().statusBits = {};
        }
        dlg::PlanLive(Plan(), *this, values->statusKey, live);
    } else if (const auto* bits = std::get_if<BitShow>(&panel)) {
        auto* box = findChild<TCheckBox*>(QString::fromLatin1(bits->name));
        Plan()
            .add({QString::fromLatin1(bits->key)})
            .bindings.push_back(std::make_unique<page::FunctionBitBinding>(box, bits->bit));
    } else if (const auto* service = std::get_if<ServiceBox>(&panel)) {
        // The box shows its bit of the word the values' status comes from,
        // read once a tick.
        const QString key = QString::fromLatin1(service->command.statusKey);
        page::Read* word = Plan().find(key);
        if (!word)
            word = &Plan().add({key});
        auto* box = findChild<TCheckBox*>(QString::fromLatin1(service->command.box));
        word->bindings.push_back(
            std::make_unique<page::FunctionBitBinding>(box, service->command.bit, service->tickedWhenClear));
    } else if (const auto* toggle = std::get_if<Toggle>(&panel)) {
        if (toggle->mirrored) {
            auto* box = findChild<TCheckBox*>(QString::fromLatin1(toggle->name));
            Plan()
                .add({QString::fromLatin1(toggle->key)})
                .bindings.push_back(std::make_unique<page::SwitchBinding>(box, 1, 0));
        }
    } else if (std::holds_alternative<Expected>(panel)) {
        planExpected();
    }
}

void TCheckDialog::chosen(const Choice& choice, TComboBox* box)
{
    const int index = box->currentIndex();
    Guarded([&] {
        // Named at once, without waiting for the instrument, and before
        // the choice's steps, which may look at the sub-range shown.
        if (choice.namesSubranges && index >= 0)
            rebuildSubranges(index, NamedBy::Operator);
        if (choice.chosen && choice.operatorsChoice)
            AsOperator([&] { runIgnoring(choice.chosen(index)); });
        else if (choice.chosen)
            ByOperator([&] { runIgnoring(choice.chosen(index)); });
        // The bounds name the unit of the type chosen, whatever the write did.
        if (expected_ && choice.name == sensor_->name)
            labelBounds(true);
        heardUse(choice.name);
    });
    FocusParent(box);
}

void TCheckDialog::rebuildSubranges(int sensorType, NamedBy by)
{
    if (!subrange_ || !subrangeNames_ || std::holds_alternative<std::monostate>(*subrangeNames_))
        return;
    auto* box = findChild<TComboBox*>(QString::fromLatin1(subrange_->name));
    const int current = box->currentIndex();
    if (const auto* worded = std::get_if<WordedRanges>(subrangeNames_)) {
        const QStringList items = worded->items(*this, sensorType, by).value_or(QStringList());
        box->setUpdatesEnabled(false);
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(current < box->count() ? current : -1);
        box->setUpdatesEnabled(true);
        return;
    }
    // One update of the list; the selection is left to the next tick.
    const auto& numbered = std::get<NumberedRanges>(*subrangeNames_);
    box->setUpdatesEnabled(false);
    if (numbered.count) {
        const int count = std::max(0, numbered.count(*this, sensorType));
        while (box->count() > count)
            box->removeItem(box->count() - 1);
        while (box->count() < count)
            box->addItem(QString());
    }
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, QStringLiteral("%1:  %2").arg(i + 1).arg(numbered.text(sensorType, i)));
    box->setCurrentIndex(current < box->count() ? current : -1);
    box->setUpdatesEnabled(true);
}
