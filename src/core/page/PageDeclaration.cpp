/*
 * Builds the controls of a settings page from its declarations and ties them to the registers they
 * show. A tab first adds a read to its plan; the builder it returns then creates widgets, places
 * them in the layout and stores a binding for them in that read. Good reads later reach the
 * widgets through the bindings, while what the user types, picks or clicks goes back through
 * handlers that call the page. These handlers hold plain pointers to bindings and to the page, so
 * the objects must stay at their addresses while the widgets can still signal. Errors in a
 * declaration throw std::logic_error as the page is built, before any polling depends on them.
 */
#include "core/page/PageDeclaration.h"

#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

namespace page {

namespace {

// The least width of a button in the button row; a caption whose own width plus the padding is
// larger widens it.
constexpr int kButtonWidth = 110;
constexpr int kButtonPadding = 16;
const Range kAddressRange = IntRange(1, 247);

// An error of the declaration, not of a value: a type of its own keeps it apart from the
// EConvertError that puts a control into its error state.
std::logic_error mistake(const std::string& text) { return std::logic_error(text); }

} // namespace

// ---------------------------------------------------------------- controls

TabSheet& ReadBuilder::tab() const
{
    // A read that belongs to the page rather than to a tab has no sheet to put a widget on, so
    // asking it for a control is refused here instead of following a null pointer.
    if (!tab_)
        throw mistake("read " + key().toStdString() + " of the page itself has no controls");
    return *tab_;
}

// The last step of the methods that create a control: the read becomes the owner of the binding,
// and the declaration returned lets the page set further options on it.
template <class Decl>
Decl ReadBuilder::declared(std::unique_ptr<Binding> binding)
{
    // Taken before the move. Moving the unique_ptr leaves the object where it is, so this
    // reference, and the raw pointers the handlers captured earlier, stay good afterwards.
    Binding& b = *binding;
    read_->bindings.push_back(std::move(binding));
    return Decl(*this, b);
}

DisplayDecl ReadBuilder::display(const ControlName& name, const Place& place, Format format)
{
    TEdit* e = tab().newEdit(name);
    e->setReadOnly(true);
    // A click can still focus the field, for instance to copy its text, but the Tab key passes
    // over it.
    e->setFocusPolicy(Qt::ClickFocus);
    tab().layout().add(place, e);
    return declared<DisplayDecl>(std::make_unique<DisplayBinding>(e, std::move(format), false));
}

EntryDecl ReadBuilder::input(const ControlName& name, const Place& place, Range range, Format format)
{
    // A fixed range becomes a source that gives the same answer whenever asked, so fixed and
    // changing ranges share one path.
    return input(name, place, RangeSource([range] { return std::optional<Range>(range); }), std::move(format));
}

// Creates an entry whose range is asked for when it is needed. An empty source means that no range
// is known at all; a source that returns none means that there is none at the moment.
EntryDecl ReadBuilder::input(const ControlName& name, const Place& place, RangeSource range, Format format)
{
    TEdit* e = tab().newEdit(name);
    tab().layout().add(place, e);
    auto binding = std::make_unique<DisplayBinding>(e, std::move(format), true);
    // Fetched while the unique_ptr still owns the binding; after the move into declared() it would
    // be null.
    const DisplayBinding* b = binding.get();
    TDevicePage* p = &tab().page();
    const QStringList keys = read_->keys;
    // A range that depends on another control is taken as that control shows now.
    if (range)
        binding->stores = [range](const QString& value) {
            // A source that gives no range at this moment lets the value through untested.
            if (const std::optional<Range> r = range())
                CheckRange(*r, value);
        };
    // The source is moved here only after the stored rule above took its copy; the other way round
    // that rule would be missing, as a moved-from source may test as empty. The keys are copied,
    // so the handler does not depend on the read for them.
    e->onEnter = [p, b, keys, range = std::move(range)] { p->inputEnter(b, keys, range); };
    e->onEscape = [e] { TDevicePage::FocusParent(e); };
    return declared<EntryDecl>(std::move(binding));
}

// The empty source leaves the binding without a stored rule, so a value from outside the page is
// not tested against a range here.
EntryDecl ReadBuilder::text(const ControlName& name, const Place& place) { return input(name, place, RangeSource{}); }

EntryDecl ReadBuilder::stepped(const ControlName& name, const Place& place, Step step)
{
    return stepped(name, place, StepSource([step] { return StepNow{StepNow::Kind::Stepped, step}; }));
}

// An entry for a register that counts steps. The same step source serves four places, each asking
// it anew: the text shown, the range of a typed value, the write, and the test of a value from
// outside the page.
EntryDecl ReadBuilder::stepped(const ControlName& name, const Place& place, const StepSource& step)
{
    // The step is taken as the last tick left it: at the read just made, and
    // at the moment of the key.
    Format shown = [step](const QString& value) {
        // Without a known step or a unit the register's text is shown unchanged. With a step of
        // 0,01 and two decimals a register value of 250 shows as 2,50.
        const StepNow now = step();
        return now.kind == StepNow::Kind::Stepped ? Stepped(now.step.step, now.step.decimals)(value) : value;
    };
    RangeSource range = [step]() -> std::optional<Range> {
        const StepNow now = step();
        // Without the step the typed value cannot be turned into a count, so the entry is refused
        // with a message instead of being written in a wrong unit.
        if (now.kind == StepNow::Kind::Unknown)
            throw EConvertError(QStringLiteral("Нет данных о единице значения"));
        if (now.kind == StepNow::Kind::Unitless)
            return std::nullopt;
        // The register counts steps: the bounds hold to the step.
        Range counted = now.step.range;
        // A decimal range is tested on the typed number itself. With an upper bound of 10, the
        // entry 10,0000001 would round to 10 in single precision and pass; tested exactly it is
        // refused.
        counted.exact = counted.decimal;
        return counted;
    };
    // input() also sets a stored rule that tests a value as if it were typed, in units. That does
    // not fit a register's count, so the rule is replaced below.
    EntryDecl entry = input(name, place, range, std::move(shown));
    const QString key = read_->key();
    // Set as the control's own way of writing, so a page that later gives this entry another one
    // gets std::logic_error instead of silently losing the conversion to steps.
    entry.binding().setWrite(write::Action{[key, step](TDevicePage& p, const QString& text) {
                                 // The step is asked for again at the write: with a step of 0,01 a
                                 // typed 2,5 goes to the register as 250.
                                 return p.Write(key, FloatStrDivToInt(text, step().step.step));
                             }},
                             true);
    // A value from outside the page is the register's count.
    entry.binding().stores = [step](const QString& value) {
        // The count is first turned into the value the user would see, because the range is stated
        // in that unit: 250 with a step of 0,01 is tested as 2,50. While there is no step to
        // multiply by, the value passes untested.
        const StepNow now = step();
        if (now.kind == StepNow::Kind::Stepped) {
            Range counted = now.step.range;
            counted.exact = counted.decimal;
            CheckRange(counted, FloatStrMulToFixed(value, QString::number(now.step.decimals), now.step.step));
        }
    };
    return entry;
}

StepSource StepFollows(TDevicePage& page, const QString& key, std::function<std::optional<Step>(qint64 code)> stepOf)
{
    // The page is held by reference, so it must outlive the source. The cached text is looked up
    // at each call, so the answer changes with the last read of that register.
    return [&page, key, stepOf = std::move(stepOf)] {
        qint64 code = 0;
        // A failed read or a text that is no integer gives the default StepNow, whose kind is
        // Unknown; this is kept apart from a code that is known but has no unit.
        if (!numtext::tryInt64(page.Cached(key), code))
            return StepNow{};
        const std::optional<Step> step = stepOf(code);
        return step ? StepNow{StepNow::Kind::Stepped, *step} : StepNow{StepNow::Kind::Unitless, {}};
    };
}

// Lets a read set the texts of controls that already stand on the tab. They are looked up by name
// at once, so they must be declared before this call.
BoundDecl ReadBuilder::captions(const QStringList& labels, CaptionsBinding::Texts texts)
{
    QList<QWidget*> found;
    for (const QString& name : labels) {
        // Labels are tried before buttons, so where both carry the same name the label is the one
        // captioned.
        QWidget* l = tab().sheet()->findChild<QLabel*>(name);
        if (!l)
            l = tab().sheet()->findChild<QAbstractButton*>(name);
        if (!l)
            throw mistake("read " + key().toStdString() + " is to caption " + name.toStdString()
                          + ", which the tab does not have");
        found << l;
    }
    // No list is passed: the captions follow the read alone, and no focus holds their texts back.
    return declared<BoundDecl>(std::make_unique<CaptionsBinding>(nullptr, std::move(found), std::move(texts)));
}

// Like input(), but Enter goes to addressEnter(), because a written address may also change where
// the page's further requests go.
AddressDecl ReadBuilder::address(const ControlName& name, const Place& place)
{
    TEdit* e = tab().newEdit(name);
    tab().layout().add(place, e);
    // Three characters are enough for 247 but also admit 999, so the length does not replace the
    // test of the range.
    e->SetMaxLength(3);
    auto binding = std::make_unique<AddressBinding>(e);
    binding->stores = InRange(kAddressRange);
    // Naming the default way as the control's own locks it: a page that gives the address entry
    // another way of writing gets std::logic_error.
    binding->setWrite(write::Register{}, true);
    TDevicePage* p = &tab().page();
    const QString key = read_->key();
    const AddressBinding* b = binding.get();
    e->onEnter = [p, b, key] { p->addressEnter(b, key); };
    e->onEscape = [e] { TDevicePage::FocusParent(e); };
    return declared<AddressDecl>(std::move(binding));
}

TComboBox* TabSheet::newCombo(const ControlName& name, const Place& place, const QStringList& items)
{
    auto* box = new TComboBox(sheet());
    box->setObjectName(name.text());
    box->addItems(items);
    // Adding items to an empty combo box selects the first one. Without this reset the list would
    // show a choice before any read brought one.
    box->setCurrentIndex(-1);
    layout_.add(place, box);
    // Closing the list hands the focus back, so the polling shows the box again.
    QObject::connect(box, &TComboBox::closedUp, &page_, [box] { TDevicePage::FocusParent(box); });
    return box;
}

ChoiceDecl ReadBuilder::choice(const ControlName& name, const Place& place, const QStringList& items, IndexMap map)
{
    TComboBox* box = tab().newCombo(name, place, items);
    return choiceOf(std::make_unique<ChoiceBinding>(box, std::move(map), false));
}

ChoiceDecl ReadBuilder::bitField(const ControlName& name, const Place& place, const QStringList& items, BitField field)
{
    TComboBox* box = tab().newCombo(name, place, items);
    return choiceOf(std::make_unique<BitFieldBinding>(box, field));
}

// The common end of choice() and bitField(): the user's choice is connected and the stored rule
// set in one place for both kinds of list.
ChoiceDecl ReadBuilder::choiceOf(std::unique_ptr<ChoiceBinding> binding)
{
    // The handlers need the pointer after the unique_ptr has been moved into the read.
    ChoiceBinding* b = binding.get();
    auto* box = static_cast<QComboBox*>(b->control());
    TDevicePage* p = &tab().page();
    const QString key = read_->key();
    // Only the user's choice writes; the refresh setting the list does not.
    QObject::connect(box, &QComboBox::activated, p, [p, b, key] { p->choiceChosen(b, key); });
    // checkCode() is virtual, so a list over a field of bits applies its own test here. The rule
    // lives inside the binding it points to, so the pointer cannot outlast its object.
    b->stores = [b](const QString& value) { b->checkCode(value); };
    return declared<ChoiceDecl>(std::move(binding));
}

FunctionBitDecl ReadBuilder::functionBit(const ControlName& name, const QString& text, int bit)
{
    return functionBitAt(name, text, bit);
}

FunctionBitDecl ReadBuilder::functionBit(const ControlName& name, const Cell& cell, int bit)
{
    return functionBitAt(name, cell, bit);
}

IndicatorDecl ReadBuilder::indicator(const ControlName& name, const QString& text, std::function<bool(qint64)> lit)
{
    return indicatorAt(name, text, std::move(lit));
}

IndicatorDecl ReadBuilder::indicator(const ControlName& name, const Cell& cell, std::function<bool(qint64)> lit)
{
    return indicatorAt(name, cell, std::move(lit));
}

// A lamp with its text beside it inside a cell. The row is the lamp's parent widget, while the
// binding is given the lamp alone, which is what a read changes.
IndicatorDecl ReadBuilder::indicator(const ControlName& name, const Cell& cell, const QString& text,
                                     std::function<bool(qint64)> lit)
{
    auto* row = new QWidget(tab().sheet());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* light = new TLightCheck(row);
    light->setObjectName(name.text());
    // Greyed until a read brings a value, so that an unlit lamp is not taken for a bit read as
    // clear.
    light->SetState(TLightCheck::cbGrayed);
    layout->addWidget(light);
    layout->addWidget(new QLabel(text, row));
    tab().layout().addToStrip(cell, row);
    return declared<IndicatorDecl>(std::make_unique<IndicatorBinding>(light, std::move(lit)));
}

SwitchDecl ReadBuilder::switchBox(const ControlName& name, const QString& text, qint64 on, qint64 off)
{
    return switchAt(name, text, on, off);
}

SwitchDecl ReadBuilder::switchBox(const ControlName& name, const Cell& cell, qint64 on, qint64 off)
{
    return switchAt(name, cell, on, off);
}

// Creates the box shared by function bits and switches. Whether it carries its text itself is
// decided by the place and by the caller, whose rules for captioned differ.
TCheckBox* ReadBuilder::newBox(const ControlName& name, const Place& place, bool captioned)
{
    // In a cell the box has no text; where the layout puts the caption beside it, text of its own
    // would show the caption twice.
    const bool ownText = !place.cell() && !captioned;
    auto* box = new TCheckBox(ownText ? place.caption() : QString(), tab().sheet());
    box->setObjectName(name.text());
    // Neither ticked nor clear until a read says which.
    box->SetGrayed();
    if (ownText)
        tab().addWide(box);
    else
        tab().layout().add(place, box);
    return box;
}

FunctionBitDecl ReadBuilder::functionBitAt(const ControlName& name, const Place& place, int bit)
{
    // In columns or sections the text is the box's caption beside it.
    TCheckBox* box = newBox(name, place, tab().inColumns() || tab().inSection());
    auto binding = std::make_unique<FunctionBitBinding>(box, bit);
    FunctionBitBinding* b = binding.get();
    TDevicePage* p = &tab().page();
    const QString key = read_->key();
    // The clicked signal comes from the user and not from setChecked(), so a refresh that sets the
    // box does not cause a write.
    QObject::connect(box, &QCheckBox::clicked, p, [p, b, key] { p->functionClicked(b, key); });
    return declared<FunctionBitDecl>(std::move(binding));
}

// Both forms end with the same binding on the lamp; only the widget handed to the layout differs,
// the whole row or the lamp alone.
IndicatorDecl ReadBuilder::indicatorAt(const ControlName& name, const Place& place, std::function<bool(qint64)> lit)
{
    // Outside columns and cells the lamp's text stands beside it in a row
    // of their own, which shows and hides with it.
    QWidget* row = nullptr;
    QHBoxLayout* layout = nullptr;
    if (!place.cell() && !tab().inColumns()) {
        row = new QWidget(tab().sheet());
        row->setProperty(kControlRow, true);
        layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Where there is a row the lamp must be its child, or hiding the row would leave the lamp
    // standing.
    auto* light = new TLightCheck(row ? row : tab().sheet());
    light->setObjectName(name.text());
    light->SetState(TLightCheck::cbGrayed);
    if (row) {
        layout->addWidget(light);
        // The stretch gives the spare width to the text, so the lamp stays at the left edge next
        // to it.
        layout->addWidget(new QLabel(place.caption(), row), 1);
        tab().addWide(row);
    } else {
        tab().layout().add(place, light);
    }
    return declared<IndicatorDecl>(std::make_unique<IndicatorBinding>(light, std::move(lit)));
}

LabelDecl ReadBuilder::label(const ControlName& name, const Place& place, Format format)
{
    // Shows the text for missing data until the first read replaces it.
    auto* l = new QLabel(rsNoData, tab().sheet());
    l->setObjectName(name.text());
    tab().layout().add(place, l);
    return declared<LabelDecl>(std::make_unique<LabelBinding>(l, std::move(format)));
}

SwitchDecl ReadBuilder::switchAt(const ControlName& name, const Place& place, qint64 on, qint64 off)
{
    // In columns the text is the box's caption beside it.
    TCheckBox* box = newBox(name, place, tab().inColumns());
    box->SetGrayedClickTicks(true);
    auto binding = std::make_unique<SwitchBinding>(box, on, off);
    // Whichever values tick it, a click writes one of its two codes.
    binding->stores = EitherCode(on, off);
    SwitchBinding* b = binding.get();
    TDevicePage* p = &tab().page();
    const QString key = read_->key();
    // Only the user's click writes; the refresh setting the box does not.
    QObject::connect(box, &QCheckBox::clicked, p, [p, b, key] { p->switchClicked(b, key); });
    return declared<SwitchDecl>(std::move(binding));
}

BoundDecl ReadBuilder::bind(std::unique_ptr<Binding> binding) { return declared<BoundDecl>(std::move(binding)); }

void ReadBuilder::atShow(std::function<void()> prepare) { tab().atShow_.push_back(std::move(prepare)); }

CaptionHandle::CaptionHandle(QLabel* label) : label_(label) {}

void CaptionHandle::setText(const QString& text) const
{
    // A handle without a label is allowed: setting its text does nothing and reading it gives an
    // empty string.
    if (label_)
        label_->setText(text);
}

QString CaptionHandle::text() const { return label_ ? label_->text() : QString(); }

// ---------------------------------------------------------------- the read's options

Guard ReadBuilder::guard(Judge judge) { return Guard{&read_->published, std::move(judge)}; }

// Makes this read depend on the state another read publishes. A judge given here takes precedence
// over the one the guard carries; one of the two must exist, and a read takes one guard at most.
ReadBuilder& ReadBuilder::guardedBy(const Guard& guard, Judge own)
{
    if (!guard.source)
        throw mistake("read " + key().toStdString() + " follows a guard that guards nothing");
    if (!own && !guard.judge)
        throw mistake("read " + key().toStdString() + " follows a guard without saying how");
    if (read_->guard)
        throw mistake("read " + key().toStdString() + " follows a second guard");
    // Either way the source stays a pointer into the guarding read, so that read must keep its
    // address while this one is in use.
    if (own)
        read_->guard = Guard{guard.source, std::move(own)};
    else
        read_->guard = Guard{guard.source, guard.judge};
    return *this;
}

ReadBuilder& ReadBuilder::firstDecides(Judge judge)
{
    // With a single register there would be nothing left for the first one to decide about.
    if (read_->keys.size() < 2)
        throw mistake("only a read of several registers has a first one to decide, not " + key().toStdString());
    read_->firstDecides = std::move(judge);
    return *this;
}

ReadBuilder& ReadBuilder::follows(std::function<QString(TprModel&)> choose)
{
    // The chosen key replaces the read's one key; with several it would be unclear which of them
    // it stands for.
    if (read_->keys.size() != 1)
        throw mistake("only a read of one register follows a choice, not " + key().toStdString());
    read_->keyNow = std::move(choose);
    return *this;
}

// Adds a state that the read fills, in one of two lists according to whether a failure is to clear
// it. The address is stored, so the state must outlive the read. Several calls add up.
ReadBuilder& ReadBuilder::publishes(Published& state, Kept kept)
{
    (kept == Kept::UntilFailure ? read_->forgetting : read_->states).push_back(&state);
    return *this;
}

ReadBuilder& ReadBuilder::enables(const QStringList& controls, std::function<std::optional<bool>(qint64)> when,
                                  std::optional<bool> otherwise)
{
    // Appended, not replaced, so one read can switch several groups of controls, each by its own
    // rule.
    read_->enables.push_back({controls, std::move(when), otherwise});
    return *this;
}

ReadBuilder& ReadBuilder::together()
{
    read_->together = true;
    return *this;
}

ReadBuilder& ReadBuilder::writesBack(WriteBack decide)
{
    // A second one would silently replace the first, so it is refused.
    if (read_->writeBack)
        throw mistake("read " + key().toStdString() + " is given a second write-back");
    read_->writeBack = std::move(decide);
    return *this;
}

// ---------------------------------------------------------------- the tab

TabSheet::TabSheet(TDevicePage& page, QWidget* sheet) : page_(page), layout_(sheet) {}

TEdit* TabSheet::newEdit(const ControlName& name)
{
    auto* e = new TEdit(sheet());
    e->setObjectName(name.text());
    e->setText(rsNoData);
    return e;
}

// Adds a read to the tab's plan after checking its registers. The plan owns the read; guards keep
// pointers into it, so adding later reads must not move it.
Read& TabSheet::addRead(const QStringList& keys)
{
    // A misspelt key, or one this model lacks, stops the page while it is being built instead of
    // showing up later as a read that fails.
    for (const QString& key : keys)
        if (!page_.Reg(key))
            throw mistake("page " + page_.objectName().toStdString() + " reads register '" + key.toStdString()
                          + "', which its model does not have");
    return plan_.add(keys);
}

ReadBuilder TabSheet::read(const QString& key) { return ReadBuilder(*this, addRead({key})); }

ReadBuilder TabSheet::read(const QStringList& keys, Combine combine, KeyReads reads)
{
    // A plain Combine has no way to be told that one of the texts is absent, which can happen when
    // the registers are read one by one; the overload with PartialCombine is for that.
    if (reads == KeyReads::Each)
        throw mistake("a read of each of " + keys.join(QLatin1Char(',')).toStdString()
                      + " needs a combine that takes absent texts");
    Read& r = addRead(keys);
    r.combine = std::move(combine);
    r.reads = reads;
    return ReadBuilder(*this, r);
}

ReadBuilder TabSheet::read(const QStringList& keys, Combine combine)
{
    // The page's general setting decides how the registers are read. If that is Each, the overload
    // above throws, and the read needs a PartialCombine.
    return read(keys, std::move(combine), page_.MultiKeyReads);
}

ReadBuilder TabSheet::read(const QStringList& keys, PartialCombine combine)
{
    Read& r = addRead(keys);
    r.partial = std::move(combine);
    r.reads = KeyReads::Each;
    return ReadBuilder(*this, r);
}

// Adds more controls to a read already declared, so that one request to the instrument feeds them
// all. The read must have been added to this tab before.
ReadBuilder TabSheet::readOf(const QString& key)
{
    Read* r = plan_.find(key);
    if (!r)
        throw mistake("tab " + sheet()->objectName().toStdString() + " has no read of '" + key.toStdString() + "'");
    return ReadBuilder(*this, *r);
}

// Creates and connects a button without placing it; the callers decide where it goes.
ButtonDecl TabSheet::newButton(QWidget* parent, const ControlName& name, const QString& caption, const QString& hint,
                               std::function<void(TDevicePage&)> action)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name.text());
    b->setToolTip(hint);
    // Shared by the click handler and the declaration returned. The page calls leavesFocus() after
    // the handler is connected, so a plain copy of the flag would miss the change; the handler
    // reads it at the click.
    auto leavesFocus = std::make_shared<bool>(false);
    TDevicePage* p = &page_;
    QObject::connect(b, &QPushButton::clicked, p,
                     [p, b, leavesFocus, action = std::move(action)] { p->buttonClicked(b, action, *leavesFocus); });
    return ButtonDecl(b, leavesFocus);
}

ButtonDecl TabSheet::button(const ControlName& name, const QString& caption, const QString& hint,
                            std::function<void(TDevicePage&)> action)
{
    ButtonDecl b = newButton(layout_.buttonRow(), name, caption, hint, std::move(action));
    addToButtonRow(b);
    return b;
}

// The minimum width is set from the caption: a size hint of 80 gives 96 with the padding, so the
// width stays 110, while a hint of 120 gives 136.
void TabSheet::addToButtonRow(QAbstractButton* button)
{
    layout_.addButton(button);
    // Room on both sides of the caption, so a wide or two-line one does not touch the frame.
    button->setMinimumWidth(std::max(kButtonWidth, button->sizeHint().width() + kButtonPadding));
}

ButtonDecl TabSheet::buttonRow(const ControlName& name, const Place& place, const QString& caption, const QString& hint,
                               std::function<void(TDevicePage&)> action)
{
    ButtonDecl b = newButton(sheet(), name, caption, hint, std::move(action));
    layout_.add(place, b);
    return b;
}

// A press writes a value with just the given bit set, 8 for bit 3, without reading the register
// first. It therefore suits a command register; in one that holds settings it would clear the
// other bits.
ButtonDecl TabSheet::bitButton(const ControlName& name, const Place& place, const QString& caption, const QString& hint,
                               const QString& key, int bit)
{
    if (!page_.Reg(key))
        throw mistake("button " + name.text().toStdString() + " writes register '" + key.toStdString()
                      + "', which its model does not have");
    // The press tells a write the instrument did not confirm; the next tick
    // shows what the instrument did.
    return buttonRow(name, place, caption, hint,
                     [key, bit](TDevicePage& p) { p.Write(key, QString::number(qint64(1) << bit)); })
        .tag(bit)
        .leavesFocus();
}

ButtonDecl TabSheet::buttonBeside(const char* rowOwner, const ControlName& name, const QString& caption,
                                  const QString& hint, std::function<void(TDevicePage&)> action)
{
    ButtonDecl b = newButton(sheet(), name, caption, hint, std::move(action));
    // The neighbour must already be in the layout, so the order of the declarations matters here.
    if (!layout_.placeAfter(QString::fromLatin1(rowOwner), b)) {
        // The sheet is already the button's parent and would keep it, unplaced, until its own end;
        // it is deleted before the throw.
        delete b.widget();
        throw mistake("button " + name.text().toStdString() + " is to stand beside " + rowOwner
                      + ", which the tab does not have");
    }
    return b;
}

// A list that starts an action instead of showing a register: no read feeds it, so the chosen text
// stays until the user picks another.
TComboBox* TabSheet::commandList(const ControlName& name, const QString& label, const QStringList& items,
                                 std::function<void(TDevicePage&, const QString&)> command)
{
    TComboBox* box = newCombo(name, label, items);
    TDevicePage* p = &page_;
    QObject::connect(box, &QComboBox::activated, p, [p, box, command = std::move(command)] {
        // Created before the command runs and kept outside the guarded call, so that
        // TellUnconfirmed() can use it once the command is over.
        const TAskedWrites asked(p->Model());
        p->guarded([&] {
            // Lives as long as the guarded function, so it has ended before the user is told about
            // unconfirmed writes.
            platform::BusyCursorGuard busy;
            command(*p, box->currentText());
        });
        p->TellUnconfirmed(asked, box);
        TDevicePage::FocusParent(box);
    });
    return box;
}

TCheckBox* TabSheet::commandBox(const ControlName& name, const QString& text,
                                std::function<void(TDevicePage&, bool)> command)
{
    // The same rule as for function bits: in columns or sections the layout shows the text and the
    // box has none.
    const bool captioned = layout_.inColumns() || layout_.inSection();
    auto* box = new TCheckBox(captioned ? QString() : text, sheet());
    box->setObjectName(name.text());
    if (captioned)
        layout_.addRow(text, box);
    else
        layout_.addWide(box);
    runsCommand(box, std::move(command));
    return box;
}

void TabSheet::runsCommand(QAbstractButton* button, std::function<void(TDevicePage&, bool)> command)
{
    TDevicePage* p = &page_;
    // By the time the signal arrives the button has already changed, so checked is the new state
    // and its opposite is what was shown before.
    QObject::connect(button, &QAbstractButton::clicked, p, [p, button, command = std::move(command)](bool checked) {
        // Refused while a long operation runs: it goes back to what it showed.
        if (p->refusedNow(button)) {
            // setChecked() does not emit clicked, so putting the state back does not run this
            // handler again.
            button->setChecked(!checked);
            return;
        }
        const TAskedWrites asked(p->Model());
        p->guarded([&] {
            platform::BusyCursorGuard busy;
            command(*p, checked);
        });
        p->TellUnconfirmed(asked, button);
        TDevicePage::FocusParent(button);
    });
}

void TabSheet::addPart(std::unique_ptr<PagePart> part)
{
    TDevicePage* p = &page_;
    // Taken before the part is moved to the page, which owns it from then on. The plan's step
    // holds only this pointer, so the part must stay in the page as long as the plan runs.
    PagePart* added = part.get();
    plan_.addStep([p, added] { added->tick(*p); });
    page_.parts_.push_back(std::move(part));
}

// Gives one range per position of a list, in the order of its items. The list is searched for by
// name at each call, so it may be declared after the entry that uses this range.
RangeSource RangeByChoice(TDevicePage& page, const char* choiceName, std::vector<Range> ranges)
{
    QPointer<TDevicePage> p(&page);
    const QString name = QString::fromLatin1(choiceName);
    return [p, name, ranges = std::move(ranges)]() -> std::optional<Range> {
        // The QPointer turns null when the page is destroyed; the source then answers that there
        // is no range instead of reaching into a dead page.
        const auto* box = p ? p->findChild<QComboBox*>(name) : nullptr;
        const int index = box ? box->currentIndex() : -1;
        // Position -1 is a list that shows no choice, as before its first read. With two ranges,
        // positions 0 and 1 pick one, and -1 or 2 gives none.
        if (index < 0 || index >= int(ranges.size()))
            return std::nullopt;
        return ranges[std::size_t(index)];
    };
}

Format FormatByChoice(TDevicePage& page, const char* choiceName, std::vector<Format> formats)
{
    QPointer<TDevicePage> p(&page);
    const QString name = QString::fromLatin1(choiceName);
    return [p, name, formats = std::move(formats)](const QString& value) {
        // The number is dropped; the call is made so that a text that is no number fails here,
        // whatever position the list shows.
        static_cast<void>(numtext::toDouble(value));
        const auto* box = p ? p->findChild<QComboBox*>(name) : nullptr;
        const int index = box ? box->currentIndex() : -1;
        // Without a usable position the error text is returned, not thrown, so this control alone
        // shows it; an exception would put the other controls of the same read into their error
        // state too.
        if (index < 0 || index >= int(formats.size()))
            return rsError;
        return formats[std::size_t(index)](value);
    };
}

} // namespace page
