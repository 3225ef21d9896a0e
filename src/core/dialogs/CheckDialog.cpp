#include "core/dialogs/CheckDialog.h"

#include "core/nodes/prModel.h"
#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace check;

namespace check {

Step KeepDefaults(bool kept)
{
    return Act([kept](dlg::Host& host) {
        host.values().set(kDefaultsKept, kept);
        if (QWidget* button = host.Control(QStringLiteral("bbSetDefaultValues")))
            button->setEnabled(!kept);
        return QString();
    });
}

SetUpValue SetTo(const char* key, const QString& text)
{
    return {key, [text](const QString&) { return std::optional<QString>(text); }};
}

SetUpValue ClearedBits(const char* key, quint32 mask)
{
    return {key, [mask](const QString& held) -> std::optional<QString> {
                qint64 value = 0;
                if (!numtext::tryInt64(held, value))
                    return std::nullopt;
                return QString::number(value & ~qint64(mask));
            }};
}

QString CheckCaption(const TprModel& model)
{
    // The tree's text is the model's name, then " - " and what it is.
    return QStringLiteral("Поверка ") + model.Caption().section(QStringLiteral(" - "), 0, 0);
}

Choice SensorChoice(const QStringList& items)
{
    Choice c{"cbSensor", QStringLiteral("Тип датчика:"), items, "SENSORTYPE", {}, false, true, {}};
    c.chosen = [](int index) { return Steps{PutText("SENSORTYPE", Number(index))}; };
    return c;
}

Choice SubrangeChoice(int count)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    Choice c{"cbSubrange", QStringLiteral("Поддиапазон:"), numbers, "SUBRANGE", {}, false, false, {}};
    c.chosen = [](int index) { return Steps{PutText("SUBRANGE", Number(index))}; };
    return c;
}

QString ExpectedOutput(std::optional<long double> x, const QString& low, const QString& high,
                       const std::optional<std::pair<double, double>>& span, int decimals, bool singleBounds)
{
    if (low.isEmpty() || high.isEmpty())
        return rsNoData;
    double lo = 0;
    double hi = 0;
    if (!span || !x || !numtext::tryDouble(low, lo) || !numtext::tryDouble(high, hi))
        return rsError;
    if (singleBounds) {
        lo = numtext::single(lo);
        hi = numtext::single(hi);
    }
    if (lo == hi)
        return rsError;
    const long double from = lo;
    const long double to = hi;
    const long double output =
        (*x - from) / (to - from) * (static_cast<long double>(span->second) - span->first) + span->first;
    if (!std::isfinite(output))
        return rsError;
    return numtext::fixed(static_cast<double>(output), decimals);
}

Button DefaultsButton(Steps steps)
{
    return {"bbSetDefaultValues", QStringLiteral("Восстановить значения по умолчанию"), std::move(steps)};
}

Button FactoryButton(Steps steps)
{
    Button b = DefaultsButton(std::move(steps));
    b.steps.push_back(KeepDefaults(true));
    b.operatorsChoice = false;
    return b;
}

namespace {

// The word of the register's last read; none when that read failed.
std::optional<quint32> CachedWord(const dlg::Host& host, const char* key)
{
    quint32 word = 0;
    if (!numtext::tryStatusWord(host.Cached(QString::fromLatin1(key)), word))
        return std::nullopt;
    return word;
}

// Fails while the register's last read left no word: what the instrument
// holds is not known, so nothing is commanded.
Step WordKnown(const char* key)
{
    return Act([key](dlg::Host& host) {
        return CachedWord(host, key) ? QString() : QStringLiteral("Не прочитан ") + QString::fromLatin1(key);
    });
}

} // namespace

Steps CommandBoxSteps(const CommandBox& c)
{
    const dlg::Text command = [c](const dlg::Host& host) {
        const bool set = (CachedWord(host, c.statusKey).value_or(0) >> c.bit) & 1u;
        return QString::number(set ? c.whenSet : c.whenClear);
    };
    return {dlg::Sequence(
        {WordKnown(c.statusKey), Put("CALIBRATIONENABLE", c.unlock), PutText("CALIBRATIONCOMMAND", command)})};
}

Step CommandGivenBack(const char* enableKey, qint64 unlock, const char* commandKey, int command, const QString& caption)
{
    const QString enable = QString::fromLatin1(enableKey);
    const QString key = QString::fromLatin1(commandKey);
    return Act([enable, unlock, key, command, caption](dlg::Host& host) {
        const bool unlocked = dlg::WriteRetried(host, enable, QString::number(unlock));
        const bool sent = dlg::WriteRetried(host, key, QString::number(command));
        if (unlocked && sent)
            return QString();
        const QString value = QString::number(command);
        dlg::NoteNotGivenBack(host, caption.isEmpty()
                                        ? host.Opener().names.named(key, value)
                                        : caption + QStringLiteral(" (") + key + QStringLiteral(") = ") + value);
        return QStringLiteral("Ошибка записи ") + (unlocked ? key : enable);
    });
}

Steps BitBoxSteps(const BitBoxes& boxes, const QString& box, int bit)
{
    if (bit < 0 || bit >= 32)
        return {};
    const dlg::Text word = [boxes, box, bit](const dlg::Host& host) {
        const quint32 mask = quint32(1) << bit;
        const quint32 held = CachedWord(host, boxes.key).value_or(0);
        if (boxes.flips)
            return QString::number(held ^ mask);
        const auto* b = qobject_cast<const QCheckBox*>(host.Control(box));
        return QString::number((held & ~mask) | (b && b->isChecked() ? mask : 0));
    };
    return {dlg::Sequence({WordKnown(boxes.key), PutText(boxes.key, word)})};
}

} // namespace check

namespace {

constexpr int kListWidth = 320;

TEdit* newDisplay(QWidget* parent, const char* name)
{
    auto* e = new TEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->SetTextColour(clNavy);
    e->setText(rsNoData);
    return e;
}

// Calls its function when the control it watches loses the focus to
// another control of its window; a popup (the entry's own menu) or another
// window taking the focus leaves the control as it is.
class FocusLeft : public QObject {
public:
    FocusLeft(QWidget* control, std::function<void()> left) : QObject(control), left_(std::move(left))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                left_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> left_;
};

TEdit* newEntry(QWidget* parent, const char* name)
{
    auto* e = new TEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setText(rsNoData);
    return e;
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
    for (const check::Display& d : table_.inputs) {
        live_.push_back(d.live);
        live_.insert(live_.end(), d.beside.begin(), d.beside.end());
    }
    // The output is no input: the status word does not stand for it.
    if (table_.output) {
        live_.push_back(table_.output->live);
        live_.back().statusBits = {};
    }
    checkResetBy();
    build();
    planTick();
}

void TCheckDialog::checkResetBy() const
{
    if (!table_.expected || !table_.expected->resetBy)
        return;
    QStringList controls;
    for (const Choice* list :
         {&table_.sensor, table_.subrange ? &*table_.subrange : nullptr, table_.outType ? &*table_.outType : nullptr})
        if (list && list->name)
            controls << QString::fromLatin1(list->name);
    for (const Choice& list : table_.lists)
        controls << QString::fromLatin1(list.name);
    for (const Button& b : table_.buttons)
        controls << QString::fromLatin1(b.name);
    for (const QString& name : *table_.expected->resetBy)
        if (!controls.contains(name))
            throw std::logic_error("the input is started over by a control the dialog lacks: " + name.toStdString());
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

void TCheckDialog::build()
{
    setWindowTitle(table_.caption);
    auto* column = new QVBoxLayout(this);
    if (table_.grid) {
        values_ = buildGrid();
        column->addWidget(values_);
        addButtons(column);
        return;
    }
    for (const check::Display& d : table_.inputs)
        columns_ = std::max(columns_, 1 + int(d.beside.size()));
    auto* panel = new QFrame(this);
    values_ = panel;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFocusPolicy(Qt::ClickFocus);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    if (table_.sensor.name)
        addChoice(table_.sensor, grid, row++);
    if (table_.subrange)
        addChoice(*table_.subrange, grid, row++);
    if (table_.expected)
        addBounds(grid, row);
    if (table_.outType)
        addChoice(*table_.outType, grid, row++);
    for (const Choice& list : table_.lists)
        addChoice(list, grid, row++);
    if (table_.bitBox)
        addBitBox(*table_.bitBox, grid, row++);
    bool headed = table_.columnHeads.isEmpty();
    auto addDisplay = [&](const check::Display& d) {
        if (!d.beside.empty() && !headed) {
            for (int c = 0; c < table_.columnHeads.size(); ++c)
                grid->addWidget(new QLabel(table_.columnHeads[c], panel), row, c + 1, Qt::AlignCenter);
            headed = true;
            ++row;
        }
        auto* label = new QLabel(d.label, panel);
        TEdit* edit = newDisplay(panel, d.live.display);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, d.beside.empty() ? columns_ : 1);
        for (std::size_t c = 0; c < d.beside.size(); ++c)
            grid->addWidget(newDisplay(panel, d.beside[c].display), row, int(c) + 2);
        ++row;
    };
    auto addHeading = [&](const QString& text) {
        if (table_.layout.groupLabels)
            grid->addWidget(new QLabel(text, panel), row++, 0, 1, columns_ + 1);
    };
    addHeading(QStringLiteral("Вход:"));
    for (const check::Display& d : table_.inputs)
        addDisplay(d);
    addHeading(QStringLiteral("Выход:"));
    if (table_.output)
        addDisplay(*table_.output);
    if (table_.expected)
        addExpected(grid, row);
    if (table_.toggle)
        addToggle(*table_.toggle, grid, row++);
    column->addWidget(panel);
    addButtons(column);
}

void TCheckDialog::addBounds(QGridLayout* grid, int& row)
{
    const Expected& e = *table_.expected;
    QWidget* panel = grid->parentWidget();
    for (const bool high : {false, true}) {
        auto* label = new QLabel(panel);
        label->setObjectName(high ? QStringLiteral("lbScaleHigh") : QStringLiteral("lbScaleLow"));
        if (e.boundLabel) {
            // Wide enough for the label of every sensor type, which the
            // tick may set at any time.
            int width = 0;
            for (int sensor = -1; sensor < int(table_.sensor.items.size()); ++sensor)
                width = std::max(width, label->fontMetrics().horizontalAdvance(e.boundLabel(*this, sensor, high)));
            label->setMinimumWidth(width);
            label->setText(e.boundLabel(*this, -1, high));
        }
        const char* name = high ? e.highDisplay : e.lowDisplay;
        TEdit* edit = e.boundLimit ? newEntry(panel, name) : newDisplay(panel, name);
        if (e.boundLimit) {
            edit->onEnter = [this, edit, high] { guarded([&] { boundEnter(edit, high); }); };
            edit->onEscape = [edit] { FocusParent(edit); };
        }
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, columns_);
    }
}

void TCheckDialog::addExpected(QGridLayout* grid, int& row)
{
    const Expected& e = *table_.expected;
    QWidget* panel = grid->parentWidget();
    auto* entry = new TEdit(panel);
    entry->setObjectName(QString::fromLatin1(e.entry));
    acceptedText_ = numtext::fixed(e.initialInput, 1);
    entry->setText(acceptedText_);
    entry->onEnter = [this, entry] { guarded([&] { expectedEnter(entry); }); };
    entry->onEscape = [entry] { FocusParent(entry); };
    new FocusLeft(entry, [this, entry] { inputLeft(entry); });
    auto* entryLabel = new QLabel(e.entryLabel, panel);
    entryLabel->setBuddy(entry);
    grid->addWidget(entryLabel, row, 0);
    grid->addWidget(entry, row++, 1, 1, columns_);
    auto* label = new QLabel(e.displayLabel, panel);
    TEdit* result = newDisplay(panel, e.display);
    label->setBuddy(result);
    grid->addWidget(label, row, 0);
    grid->addWidget(result, row++, 1, 1, columns_);
}

void TCheckDialog::planExpected()
{
    const Expected& e = *table_.expected;
    for (const char* key : {e.lowKey, e.highKey}) {
        // Shown as the instrument gives them, unless the operator is in one.
        auto* edit = findChild<TEdit*>(QString::fromLatin1(key == e.lowKey ? e.lowDisplay : e.highDisplay));
        auto binding = std::make_unique<page::DisplayBinding>(edit, page::AsText(), bool(e.boundLimit));
        binding->setFocus(page::Focus::Frozen);
        Plan().add({QString::fromLatin1(key)}).bindings.push_back(std::move(binding));
    }
    Plan().addStep([this] { showExpected(); });
}

int TCheckDialog::sensorShown() const { return table_.sensor.name ? ListIndex(table_.sensor.name) : -1; }

std::optional<double> TCheckDialog::enteredWithin(TEdit* edit, const std::optional<double>& limit)
{
    try {
        // A text that is no number is refused, limit or none.
        numtext::toDouble(edit->text());
        if (!limit) {
            FocusParent(edit);
            return std::nullopt;
        }
        // Tested as the single-precision value it becomes, so the full
        // scale as shown is accepted.
        page::CheckRange(page::DecimalRange(0, *limit), edit->text());
        return numtext::single(numtext::toDouble(edit->text()));
    } catch (const EConvertError&) {
        edit->SetRefused(true);
        platform::beep();
        return std::nullopt;
    }
}

void TCheckDialog::expectedEnter(TEdit* edit)
{
    const Expected& e = *table_.expected;
    const int subrange = table_.subrange ? ListIndex(table_.subrange->name) : -1;
    const std::optional<double> limit = e.limit ? e.limit(*this, sensorShown(), subrange) : std::optional<double>(0);
    if (const std::optional<double> value = enteredWithin(edit, limit)) {
        inputValue_ = *value;
        acceptedText_ = edit->text();
        FocusParent(edit);
    }
}

void TCheckDialog::inputLeft(TEdit* entry)
{
    // Left any other way than by an accepted Enter (Esc, Tab, a click, a
    // refused text, no limit known), a typed text would stand beside an
    // expected output worked out from another input, and be taken down as
    // the check's reading.
    if (entry->text() != acceptedText_)
        entry->setText(acceptedText_);
    entry->SetRefused(false);
}

void TCheckDialog::boundEnter(TEdit* edit, bool high)
{
    const Expected& e = *table_.expected;
    if (!enteredWithin(edit, e.boundLimit(*this, sensorShown())))
        return;
    // As typed; the next tick shows what the instrument took.
    Write(QString::fromLatin1(high ? e.highKey : e.lowKey), edit->text());
    FocusParent(edit);
}

void TCheckDialog::resetInput(double value)
{
    inputValue_ = value;
    acceptedText_ = numtext::fixed(value, 1);
    if (auto* entry = findChild<TEdit*>(QString::fromLatin1(table_.expected->entry))) {
        entry->setText(acceptedText_);
        entry->SetRefused(false);
    }
    showExpected();
}

void TCheckDialog::labelBounds(bool always)
{
    const Expected& e = *table_.expected;
    const int sensor = sensorShown();
    if (!e.boundLabel || (!always && sensor == labelled_))
        return;
    labelled_ = sensor;
    for (const bool high : {false, true})
        if (auto* label = findChild<QLabel*>(high ? QStringLiteral("lbScaleHigh") : QStringLiteral("lbScaleLow")))
            label->setText(e.boundLabel(*this, sensor, high));
}

void TCheckDialog::showExpected()
{
    const Expected& e = *table_.expected;
    labelBounds(false);
    std::optional<std::pair<double, double>> span;
    const int type = table_.outType ? ListIndex(table_.outType->name) : -1;
    if (type >= 0 && type < int(e.spans.size()))
        span = e.spans[std::size_t(type)];
    std::optional<long double> x = inputValue_;
    if (!e.factors.empty()) {
        const int sensor = sensorShown();
        x.reset();
        if (sensor >= 0 && sensor < int(e.factors.size()))
            x = static_cast<long double>(inputValue_) * e.factors[std::size_t(sensor)];
    }
    if (auto* result = findChild<TEdit*>(QString::fromLatin1(e.display)))
        result->setText(ExpectedOutput(x, Cached(QString::fromLatin1(e.lowKey)), Cached(QString::fromLatin1(e.highKey)),
                                       span, e.decimals, e.singleBounds));
}

void TCheckDialog::addButtons(QVBoxLayout* column)
{
    auto* buttons = new QHBoxLayout;
    if (!table_.layout.wideButtons)
        buttons->addStretch(1);
    for (const Button& b : table_.buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, b, button] {
            guarded([&] {
                {
                    platform::BusyCursorGuard busy;
                    if (b.operatorsChoice)
                        AsOperator([&] { runIgnoring(b.steps); });
                    else
                        runIgnoring(b.steps);
                }
                // What the button wrote may change what the input means.
                if (startsInputOver(QString::fromLatin1(b.name)))
                    resetInput(0);
                if (b.closes)
                    close();
            });
            FocusParent(button);
        });
    }
    column->addLayout(buttons);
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
        guarded([&] { Write(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); });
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

void TCheckDialog::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    }
}

bool TCheckDialog::Write(const QString& key, const QString& text)
{
    const bool written = TStepDialog::Write(key, text);
    if (written) {
        forced_.NoteWritten(key);
        setUp_.NoteWritten(key);
    }
    return written;
}

void TCheckDialog::runIgnoring(const Steps& steps) { dlg::Run(*this, dlg::WithFailure(steps, dlg::OnFailure::Ignore)); }

QString TCheckDialog::Perform(dlg::Verb verb)
{
    if (verb == dlg::Verb::ShowSensor && table_.sensor.key) {
        if (page::Read* read = Plan().find(QString::fromLatin1(table_.sensor.key)))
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

void TCheckDialog::Opened() { FormShow(); }

void TCheckDialog::FormShow()
{
    // The dialog opens with the operator in none of its controls: the window
    // would otherwise hand its first list the focus, and a list the operator
    // is in is one the tick leaves alone (and one an arrow key writes).
    values_->setFocus(Qt::OtherFocusReason);
    QString failure;
    guarded([&] {
        platform::BusyCursorGuard busy;
        if (table_.captionAtShow)
            setWindowTitle(table_.captionAtShow(*this));
        KeepSettings(table_.saved);
        if (table_.grid)
            fillGridLists();
        failure = dlg::Run(*this, table_.moments.opening);
        if (table_.forced)
            forceSettings();
        setUpForCheck();
    });
    if (!failure.isEmpty())
        ShowError(failure);
    if (table_.expected)
        resetInput(table_.expected->initialInput);
    MainTimerTimer();
}

void TCheckDialog::MainTimerTimer()
{
    MainTimer->stop();
    // Input made while the dialog polls is meant for the dialog as it stands.
    const platform::Polling polling;
    guarded([this] { RunPlan(); });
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
                rebuildSubranges(index);
        };
    read.bindings.push_back(std::move(binding));
}

void TCheckDialog::planTick()
{
    if (table_.grid) {
        planGrid();
        return;
    }
    dlg::PlanLive(Plan(), *this, table_.statusKey, live_);
    if (table_.sensor.name)
        planChoice(table_.sensor);
    if (table_.subrange)
        planChoice(*table_.subrange);
    if (table_.outType)
        planChoice(*table_.outType);
    for (const Choice& list : table_.lists)
        planChoice(list);
    if (table_.bitBox) {
        auto* box = findChild<TCheckBox*>(QString::fromLatin1(table_.bitBox->name));
        Plan()
            .add({QString::fromLatin1(table_.bitBox->key)})
            .bindings.push_back(std::make_unique<page::FunctionBitBinding>(box, table_.bitBox->bit));
    }
    if (table_.toggle && table_.toggle->mirrored) {
        auto* box = findChild<TCheckBox*>(QString::fromLatin1(table_.toggle->name));
        Plan()
            .add({QString::fromLatin1(table_.toggle->key)})
            .bindings.push_back(std::make_unique<page::SwitchBinding>(box, 1, 0));
    }
    if (table_.expected)
        planExpected();
    if (!table_.readOrder.isEmpty())
        Plan().order(table_.readOrder);
}

void TCheckDialog::chosen(const Choice& choice, TComboBox* box)
{
    const int index = box->currentIndex();
    guarded([&] {
        if (choice.chosen)
            runIgnoring(choice.chosen(index));
        // Named at once, without waiting for the instrument.
        if (choice.namesSubranges && index >= 0)
            rebuildSubranges(index);
        if (table_.expected)
            chosenForExpected(choice);
    });
    FocusParent(box);
}

void TCheckDialog::chosenForExpected(const Choice& choice)
{
    // The bounds name the unit of the type chosen, whatever the write did.
    if (choice.name == table_.sensor.name)
        labelBounds(true);
    if (startsInputOver(QString::fromLatin1(choice.name)))
        resetInput(0);
}

bool TCheckDialog::startsInputOver(const QString& name) const
{
    if (!table_.expected)
        return false;
    if (const std::optional<QStringList>& by = table_.expected->resetBy)
        return by->contains(name);
    // A reference input belongs to the sensor type and sub-range it was
    // typed for, unless the table says which controls it belongs to.
    const auto named = [&name](const char* list) { return list && name == QLatin1String(list); };
    return named(table_.sensor.name) || (table_.subrange && named(table_.subrange->name));
}

void TCheckDialog::rebuildSubranges(int sensorType)
{
    if (!table_.subrange || !table_.rangeText)
        return;
    auto* box = findChild<TComboBox*>(QString::fromLatin1(table_.subrange->name));
    const int current = box->currentIndex();
    // One update of the list; the selection is left to the next tick.
    box->setUpdatesEnabled(false);
    if (table_.subrangeCount) {
        const int count = std::max(0, table_.subrangeCount(*this, sensorType));
        while (box->count() > count)
            box->removeItem(box->count() - 1);
        while (box->count() < count)
            box->addItem(QString());
    }
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, QStringLiteral("%1:  %2").arg(i + 1).arg(table_.rangeText(sensorType, i)));
    box->setCurrentIndex(current < box->count() ? current : -1);
    box->setUpdatesEnabled(true);
}

void TCheckDialog::Closing() { FormClose(); }

bool TCheckDialog::GivesBack() const
{
    return TStepDialog::GivesBack() || !table_.moments.closing.empty() || !table_.setUp.empty()
           || table_.forced.has_value();
}

void TCheckDialog::FormClose()
{
    MainTimer->stop();
    inputValue_ = 0;
    if (!table_.moments.closing.empty())
        guarded([&] {
            platform::BusyCursorGuard busy;
            dlg::Run(*this, table_.moments.closing);
        });
    QStringList left = values().get(dlg::kNotGivenBack);
    values().set(dlg::kNotGivenBack, QStringList());
    guarded([&] {
        platform::BusyCursorGuard busy;
        left << setUp_.Restore();
    });
    if (table_.forced)
        guarded([&] {
            platform::BusyCursorGuard busy;
            left << forced_.Restore();
        });
    // The factory settings, once written, are what the instrument keeps.
    if (!values().get(check::kDefaultsKept) && !Saved().Empty())
        guarded([&] {
            platform::BusyCursorGuard busy;
            left << Saved().Restore();
        });
    ReportUnrestored(left, QStringLiteral("В приборе остались значения поверки."));
}
