#pragma once
// How a settings page declares a tab: the reads in order, what guards each
// and what each hands on, the controls each read feeds and where they stand.
//
//     TabSheet& io = Tab(1);
//     ReadBuilder diag = io.read("DIAGNOSTICS");
//     const Guard status = diag.guard(StatusBits(InputStatus()));
//     diag.indicator("lcOutBreaks", "Обрыв выхода", BitSet(6));
//     io.read("INPUTT").guardedBy(status).display("edInputT", "Измеренное значение:", Fixed(1));
//     io.read("FILTER").choice("cbFilter", "Фильтр:", filters).help(227);
//
// Declaring a control returns a builder of that kind's options only (a
// list's options do not exist on a display), which still declares the next
// control of the same read. What C++ cannot tell apart (a second way to
// write, a key the model lacks, a place the tab does not have) throws
// std::logic_error when the page is declared.

#include "core/page/PageBindings.h"
#include "core/page/PageLayout.h"
#include "core/page/ReadPlan.h"
#include "core/page/Units.h"

#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class TDevicePage;
class TCheckBox;
class TprModel;

namespace page {

class TabSheet;
class PagePart;

// The range of an entry, where it depends on another control; none means
// the entry is quietly not written.
using RangeSource = std::function<std::optional<Range>()>;

// The range of an entry that follows the item a choice of the page shows:
// one range per item; none while the choice shows no item (or one beyond
// the table), so the entry is then quietly not written.
RangeSource RangeByChoice(TDevicePage& page, const char* choiceName, std::vector<Range> ranges);

// The form of a display that follows the item a choice of the page shows
// now (a percentage of the chosen output's span): one format per item.
// While the choice shows none, or one beyond the table, the display shows
// "Ошибка" by itself and the read's other controls show the value; a value
// that is no number still puts the whole read in its error state.
Format FormatByChoice(TDevicePage& page, const char* choiceName, std::vector<Format> formats);

// The caption laid out with a control (ControlDecl::caption), for a text
// the page sets itself when what the caption names changes: the unit of a
// limit after the measure the user chose. Setting it once the page is gone
// does nothing.
class CaptionHandle {
public:
    CaptionHandle() = default;
    explicit CaptionHandle(QLabel* label);
    void setText(const QString& text) const;
    QString text() const;

private:
    QPointer<QLabel> label_;
};

// What a list holds each time its page shows; either way it shows no item
// then, so that the first read sets it and runs its hooks again, over what
// the page prepared at show (a list set only when the position differs).
struct AtShow {
    using Items = std::function<std::optional<QStringList>(TprModel& model)>;
    // Its items as declared.
    static AtShow NoItem() { return {}; }
    // Its items anew from the model (its variant, asked for each list
    // declared so). None (the variant is unknown) leaves the list empty and
    // disabled until the page shows again.
    static AtShow ItemsOf(Items items) { return {std::move(items)}; }

    Items items;
};

class DisplayDecl;
class EntryDecl;
class AddressDecl;
class ChoiceDecl;
class FunctionBitDecl;
class SwitchDecl;
class IndicatorDecl;
class LabelDecl;
class BoundDecl;

// Declares one read of a tab: what guards it and what it hands on, and its
// controls in the order they are laid out.
class ReadBuilder {
public:
    ReadBuilder(TabSheet& tab, Read& read) : tab_(&tab), read_(&read) {}
    // A read of the page itself (made on every tick before the shown tab's),
    // which has no controls: declaring one throws std::logic_error.
    explicit ReadBuilder(Read& read) : tab_(nullptr), read_(&read) {}

    // A read-only value.
    DisplayDecl display(const ControlName& name, const Place& place, Format format = AsText());
    // An entry written on Enter when it lies in its range.
    EntryDecl input(const ControlName& name, const Place& place, Range range, Format format = AsText());
    EntryDecl input(const ControlName& name, const Place& place, RangeSource range, Format format = AsText());
    // An entry written without a range check.
    EntryDecl text(const ControlName& name, const Place& place);
    // An entry of a value counted in a fixed step (see Step).
    EntryDecl stepped(const ControlName& name, const Place& place, Step step);
    // The same, whose step follows another read (see StepNow): shown as
    // read and refused while that is unknown, shown as read and not written
    // while the value has no unit.
    EntryDecl stepped(const ControlName& name, const Place& place, const StepSource& step);
    // The instrument's address: later requests go to the one written.
    AddressDecl address(const ControlName& name, const Place& place);
    ChoiceDecl choice(const ControlName& name, const Place& place, const QStringList& items, IndexMap map = Offset(0));
    // A list over a field of bits; the other bits of the register are kept.
    ChoiceDecl bitField(const ControlName& name, const Place& place, const QStringList& items, BitField field);
    // A check box of one bit; in columns or sections its text is its caption.
    FunctionBitDecl functionBit(const ControlName& name, const QString& text, int bit);
    // In a cell of rows (TabSheet::rows) the box stands alone, the row's caption its text.
    FunctionBitDecl functionBit(const ControlName& name, const Cell& cell, int bit);
    IndicatorDecl indicator(const ControlName& name, const QString& text, std::function<bool(qint64)> lit);
    IndicatorDecl indicator(const ControlName& name, const Cell& cell, std::function<bool(qint64)> lit);
    // A lamp with its text in a cell of rows, beside the lamps declared
    // into that cell before it (the outputs of a row under one caption).
    IndicatorDecl indicator(const ControlName& name, const Cell& cell, const QString& text,
                            std::function<bool(qint64)> lit);
    // A label showing the value as text, beside its caption.
    LabelDecl label(const ControlName& name, const Place& place, Format format = AsText());
    // A check box ticked for the on code; the user's click writes the code
    // of its new state, whatever the last read was.
    SwitchDecl switchBox(const ControlName& name, const QString& text, qint64 on, qint64 off);
    SwitchDecl switchBox(const ControlName& name, const Cell& cell, qint64 on, qint64 off);
    // Captions of the named labels or buttons of the tab that follow the
    // code the read brings, with no list (see CaptionsBinding); texts gives
    // one text per label for a code, or for none after a failed read.
    BoundDecl captions(const QStringList& labels, CaptionsBinding::Texts texts);
    // A binding of the family's own, over a control it has laid out (or none).
    BoundDecl bind(std::unique_ptr<Binding> binding);

    // This read guards reads declared after it: judge is what they follow
    // unless they bring their own. The read may have no control of its own.
    Guard guard(Judge judge = {});
    // The read is made only as the guard's judge (or its own) lets it; a
    // guard with no judge of its own needs one here (std::logic_error).
    ReadBuilder& guardedBy(const Guard& guard, Judge own = {});
    // The first of the read's registers decides whether the others are
    // read; needs a read of several registers (std::logic_error).
    ReadBuilder& firstDecides(Judge judge);
    // The register read is chosen by choose right before each exchange,
    // the declared key standing for it in the tab's order; needs a read of
    // one register (std::logic_error).
    ReadBuilder& follows(std::function<QString(TprModel&)> choose);
    // The read hands its value on as page state, which keeps the value of
    // its last good read through failed ones (a decimal point, a variant
    // that controls of other tabs follow), or, kept UntilFailure, forgets it
    // when this read fails or brings a value that does not convert (a
    // format that falls back to its default while the instrument is silent).
    enum class Kept { ThroughFailures, UntilFailure };
    ReadBuilder& publishes(Published& state, Kept kept = Kept::ThroughFailures);
    // Named controls of the page enabled by the read's value (see Enabling):
    // when gives their state for a value, none leaving them as they are;
    // otherwise is their state after a failed read or a value that is no
    // integer (none: left as they are).
    ReadBuilder& enables(const QStringList& controls, std::function<std::optional<bool>(qint64)> when,
                         std::optional<bool> otherwise = std::nullopt);
    // The read's controls are left alone together while the user is in any
    // of them (a list over some bits of a register and a list over others
    // that must agree with it): a good value then reaches none of them, nor
    // their enabling or write-back. A failed read still shows in all.
    ReadBuilder& together();
    // What a good value makes the page write into the read's register, at
    // most once per tick, judged before the value reaches the read's
    // controls (see WriteBack; a second one throws std::logic_error).
    ReadBuilder& writesBack(WriteBack decide);

    Read& read() const { return *read_; }
    TabSheet& tab() const;
    const QString& key() const { return read_->key(); }

protected:
    template <class Decl>
    Decl declared(std::unique_ptr<Binding> binding);
    // Runs each time the page shows, after its PrepareShow and before its
    // first tick, in the order declared (a list's items by the variant).
    void atShow(std::function<void()> prepare);

private:
    // The one path of a list, whatever its items stand for.
    ChoiceDecl choiceOf(std::unique_ptr<ChoiceBinding> binding);
    // The one path of a box or a lamp, whether it stands with its text (the
    // place's caption) or alone in a cell of rows.
    FunctionBitDecl functionBitAt(const ControlName& name, const Place& place, int bit);
    IndicatorDecl indicatorAt(const ControlName& name, const Place& place, std::function<bool(qint64)> lit);
    SwitchDecl switchAt(const ControlName& name, const Place& place, qint64 on, qint64 off);
    // A check box with its text: its own, or beside it as its caption where
    // captioned; none in a cell.
    TCheckBox* newBox(const ControlName& name, const Place& place, bool captioned);

protected:
    TabSheet* tab_;
    Read* read_;
};

// Options every control has: where it stands and what it is called.
template <class Self>
class ControlDecl : public ReadBuilder {
public:
    ControlDecl(const ReadBuilder& read, Binding& binding) : ReadBuilder(read), binding_(&binding) {}
    // The help context of the control (F1 and the what's-this pop-up).
    Self& help(int context);
    // The control's Tag: its channel, input or bit, as the family counts.
    Self& tag(int tag);
    Self& toolTip(const QString& text);
    // Moves the control into the row of the named control of the tab, in
    // a column to its right; std::logic_error when the tab has no such control.
    Self& beside(const char* rowOwner);
    // Names the caption laid out with the control; std::logic_error when it has none.
    Self& labelName(const char* name);
    // The control's width in pixels: fixed, at least or at most this.
    Self& fixedWidth(int pixels);
    Self& minimumWidth(int pixels);
    // A unit after the control, in its row ("°C", "с"); std::logic_error
    // when the control stands in no row of its own.
    Self& unit(const QString& text);
    // The caption laid out with the control, for the page to set as what
    // it names changes (see CaptionHandle); std::logic_error when it has
    // none (a box or a lamp whose text is its own, a second cell of a row).
    CaptionHandle caption();

    QWidget* control() const { return binding_->control(); }
    Binding& binding() const { return *binding_; }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    Binding* binding_;
};

// Options of a control the user works in.
template <class Self>
class FocusDecl : public ControlDecl<Self> {
public:
    using ControlDecl<Self>::ControlDecl;
    // How reads treat the control while it has the focus.
    Self& focus(Focus policy);
    // Shown only: it writes nothing, so it holds no rule for the register.
    Self& disabled();
};

class DisplayDecl : public FocusDecl<DisplayDecl> {
public:
    using FocusDecl::FocusDecl;
    DisplayDecl& maxLength(int n);
    // Values, "Н/Д" and "Ошибка" in the window's text colour, not navy.
    DisplayDecl& inWindowText();
};

class EntryDecl : public FocusDecl<EntryDecl> {
public:
    using FocusDecl::FocusDecl;
    EntryDecl& maxLength(int n);
    // A menu password: shown masked, with the tab's box that reveals every
    // masked entry of the tab ("Н/Д" and "Ошибка" show as they are).
    EntryDecl& masked();
    // The typed text loses the spaces around it on Enter, in the entry too,
    // before it is tested and written.
    EntryDecl& trimmed();
    // A refused text turns red but sounds no beep.
    EntryDecl& refusedSilently();
    // The register values the entry writes, where its range does not say
    // them (an entry written by an action of its own); a value from outside
    // the page is tested by it before anything is written.
    EntryDecl& stores(StoredRule rule);
    EntryDecl& writes(write::Action way);
    EntryDecl& writes(write::Parts way);
    EntryDecl& writes(write::AsInteger way);
    EntryDecl& writes(write::AsSingle way);
    // Runs after each write of the entry (see FollowUp).
    EntryDecl& followedBy(FollowUp followUp);
};

class AddressDecl : public ControlDecl<AddressDecl> {
public:
    using ControlDecl::ControlDecl;
    AddressDecl& maxLength(int n);
    // The page's requests follow a newly written address only while moves()
    // says so, asked after the write (an instrument answering at its
    // factory address meanwhile); otherwise the node keeps its address and
    // the caption stays.
    AddressDecl& movesOnlyWhen(std::function<bool()> moves);
};

// How a list's items follow another list's position.
enum class FollowedItems {
    // The items the list has take the new texts (missing ones are added).
    Renamed,
    // The list is cleared and filled again; its position stays where it
    // still exists.
    Rebuilt,
};

// What moved the list whose position another list's items follow.
enum class MovedBy {
    Read,
    User,
};

class ChoiceDecl : public FocusDecl<ChoiceDecl> {
public:
    using FocusDecl::FocusDecl;
    // Set by a read only when the position differs (a dependent list hangs on it).
    ChoiceDecl& onlyWhenDiffers();
    // Runs after a read or the user changed the position, after the hooks
    // declared before it.
    ChoiceDecl& onChanged(std::function<void(int index)> hook);
    // The items of the named list of the page follow this list's position
    // (a range list after the measured quantity), where onChanged runs:
    // items gives them for a position (also one beyond the list), none
    // leaves the list as it is.
    ChoiceDecl& itemsFollow(const char* listName, std::function<std::optional<QStringList>(int index)> items,
                            FollowedItems how);
    // The same, where the items also depend on whether a read or the user
    // moved this list (an instrument's list numbered otherwise than the
    // user's pick).
    ChoiceDecl& itemsFollow(const char* listName,
                            std::function<std::optional<QStringList>(int index, MovedBy by)> items, FollowedItems how);
    // What the list holds each time the page shows (see AtShow).
    ChoiceDecl& everyShow(AtShow what);
    // This many items show when it drops down.
    ChoiceDecl& visibleItems(int count);
    // About this many characters wide; its items drop down in full.
    ChoiceDecl& narrow(int characters);
    // As wide as its longest item.
    ChoiceDecl& whole();
    // A further pause after its write, before the focus moves.
    ChoiceDecl& extraPause(int ms);
    // Writes only while its register holds the value of a good last read;
    // otherwise the choice is dropped. The focus moves on either way.
    ChoiceDecl& afterGoodRead();
    ChoiceDecl& stores(StoredRule rule);
    ChoiceDecl& writes(write::Action way);
    ChoiceDecl& writes(write::Nothing way);
    // The captions of the named labels of the tab follow the code the list
    // shows (see CaptionsBinding); texts gives one text per label for a
    // code, or for none after a failed read.
    ChoiceDecl& captionsFollow(const QStringList& labels, CaptionsBinding::Texts texts);
    // What the captions of the last captionsFollow show after a failed read
    // (their plain texts unless this says otherwise).
    ChoiceDecl& captionsOnFailure(CaptionsAfterFailure shown);

private:
    // The captions the last captionsFollow put before this list's binding
    // (std::logic_error when there are none).
    CaptionsBinding& followingCaptions() const;
};

class FunctionBitDecl : public FocusDecl<FunctionBitDecl> {
public:
    using FocusDecl::FocusDecl;
    // Ticked while its bit is clear.
    FunctionBitDecl& tickedWhenClear();
    FunctionBitDecl& writes(write::State way);
    FunctionBitDecl& writes(write::Click way);
    // Runs after each write of the box's bit (see FollowUp).
    FunctionBitDecl& followedBy(FollowUp followUp);
};

class SwitchDecl : public FocusDecl<SwitchDecl> {
public:
    using FocusDecl::FocusDecl;
    // Which values tick the box (its on code unless this says otherwise); its
    // click still writes the on or the off code.
    SwitchDecl& ticked(Ticked rule);
    // The register values a configuration file may carry for the box, where
    // its two codes do not say them all (a code the instrument holds before
    // anyone set the box, shown as its clear state, though a click never
    // writes it: EitherCode(on, off, resting)).
    SwitchDecl& stores(StoredRule rule);
    // Shows the instrument's value only: a click or the space bar changes
    // nothing and writes nothing (a setting that would cut the program
    // off from the instrument if written here).
    SwitchDecl& readOnly();
};

class IndicatorDecl : public ControlDecl<IndicatorDecl> {
public:
    using ControlDecl::ControlDecl;
};

class LabelDecl : public ControlDecl<LabelDecl> {
public:
    using ControlDecl::ControlDecl;
};

class BoundDecl : public ControlDecl<BoundDecl> {
public:
    using ControlDecl::ControlDecl;
};

// A button of a tab and its options.
// The dynamic property of a page's button that ButtonDecl::silencesInstrument sets.
inline constexpr char kSilencesInstrument[] = "silencesInstrument";

class ButtonDecl {
public:
    ButtonDecl(QPushButton* button, std::shared_ptr<bool> leavesFocus)
        : button_(button), leavesFocus_(std::move(leavesFocus))
    {
    }
    ButtonDecl& help(int context);
    // The button's Tag: the channel, output or command it acts on.
    ButtonDecl& tag(int tag);
    // A glyph in place of its caption, so that it fits beside a value; its
    // hint says what it does.
    ButtonDecl& glyph(QStyle::StandardPixmap icon, int width);
    ButtonDecl& disabled();
    // After its action the focus leaves it, so the polling shows the page again.
    ButtonDecl& leavesFocus();
    // Its last write is a command whose announced result is the
    // instrument's silence (its interface switched off): no echo to it is
    // no failure, and the press says the command went out.
    ButtonDecl& silencesInstrument();
    QPushButton* widget() const { return button_; }
    operator QPushButton*() const { return button_; } // it is the button
    QPushButton* operator->() const { return button_; }

private:
    QPushButton* button_;
    std::shared_ptr<bool> leavesFocus_;
};

// One tab of the page: its sheet, its layout and its plan of reads.
class TabSheet {
public:
    TabSheet(TDevicePage& page, QWidget* sheet);
    // A key the page's model does not have is a mistake in the declaration
    // and throws std::logic_error.
    ReadBuilder read(const QString& key);
    // One value in several registers, read in order; shown only when all
    // were read.
    ReadBuilder read(const QStringList& keys, Combine combine, KeyReads reads);
    // The same, read as the page's MultiKeyReads says.
    ReadBuilder read(const QStringList& keys, Combine combine);
    // One value made of those of several registers that answered, each read
    // in order; one that did not reaches the combine as absent
    // (KeyReads::Each), so the value is always shown.
    ReadBuilder read(const QStringList& keys, PartialCombine combine);
    // More controls of a read declared earlier on the tab; std::logic_error
    // when the tab has none of the key.
    ReadBuilder readOf(const QString& key);
    // Rows whose controls are declared later, each into its cell, in the
    // order the tab reads them (see Rows), their rows made next
    // (Rows::row), each where its caption stands: a column per head (none:
    // one column), under a heading; heads named by headNames, where it
    // gives a name.
    Rows rows() { return layout_.rows(QString(), {}); }
    Rows rows(const QString& heading, const QStringList& heads, const QStringList& headNames = {})
    {
        return layout_.rows(heading, heads, headNames);
    }

    ButtonDecl button(const ControlName& name, const QString& caption, const QString& hint,
                      std::function<void(TDevicePage&)> action);
    // A button in a row of its own, beside its label, or in a cell of rows
    // laid out before (a reset under each channel).
    ButtonDecl buttonRow(const ControlName& name, const Place& place, const QString& caption, const QString& hint,
                         std::function<void(TDevicePage&)> action);
    // A button standing for one bit (a latch's or a counter's reset): its
    // click writes 1 << bit into the register and leaves the focus (a write
    // the instrument does not confirm is told, as every press's is); its
    // Tag is the bit.
    ButtonDecl bitButton(const ControlName& name, const Place& place, const QString& caption, const QString& hint,
                         const QString& key, int bit);
    // A button in the row of another control of the tab, to its right;
    // throws std::logic_error when the tab has no such control.
    ButtonDecl buttonBeside(const char* rowOwner, const ControlName& name, const QString& caption, const QString& hint,
                            std::function<void(TDevicePage&)> action);
    // A list bound to no register: only the user's choice runs the command,
    // with the chosen item's text; the refresh never sets it.
    TComboBox* commandList(const ControlName& name, const QString& label, const QStringList& items,
                           std::function<void(TDevicePage&, const QString& text)> command);
    // A check box bound to no register: the refresh never sets it, so it
    // shows the user's last click (unticked at first); the user's click
    // runs the command with the box's new state, then the focus leaves it.
    TCheckBox* commandBox(const ControlName& name, const QString& text,
                          std::function<void(TDevicePage&, bool checked)> command);
    // What a box bound to no register and any other such button of the
    // page share: the user's click runs the command with the new state
    // (refused while a long operation runs: it goes back to what it showed),
    // then the focus leaves it.
    void runsCommand(QAbstractButton* button, std::function<void(TDevicePage&, bool checked)> command);
    // A button made over layout().buttonRow(), at the end of the current
    // button row and as wide as the row's buttons, with room on both sides
    // of its caption.
    void addToButtonRow(QAbstractButton* button);
    // A part of the page's own (see PagePart.h), held by the page: it
    // refreshes on every tick of this tab, after the reads declared before.
    void addPart(std::unique_ptr<PagePart> part);
    // A refresher of the page's own, run on each tick of the tab after its
    // reads (a tab without reads: button states and the like).
    void onTick(std::function<void()> refresher) { onTick_ = std::move(refresher); }
    const std::function<void()>& tickRefresher() const { return onTick_; }
    // What the tab's controls prepare each time the page shows (see
    // ReadBuilder::atShow), in the order declared.
    const std::vector<std::function<void()>>& showPreparations() const { return atShow_; }

    // Placement of what the tab declares next (see PageLayout.h).
    void newButtonRow() { layout_.newButtonRow(); }
    void hint(const QString& text) { layout_.hint(text); }
    // Rows closer together, for a tab that holds many of them.
    void compact() { layout_.compact(); }
    // The rows declared next take column widths of their own (see
    // TabLayout::newGrid).
    void newGrid() { layout_.newGrid(); }
    // The controls scroll up and down inside the tab, for a tab with more
    // rows than the smallest window shows; BarRoom::Kept keeps the bar's
    // room even while the rows fit, for a tab that nearly fits.
    void scrolls(TabLayout::BarRoom room = TabLayout::BarRoom::AsNeeded) { layout_.scrolls(room); }
    // A line of text across the tab, above the controls declared next.
    void heading(const QString& text) { layout_.heading(text); }
    // A heading with a second one over the column of controls placed beside.
    void heading(const QString& text, const QString& besideText) { layout_.heading(text, besideText); }
    // From here on a row holds a control per column, under these heads:
    // a control declared with a caption starts a row, one declared without
    // goes into the next column. Indicators and switches declared in this
    // mode stand alone in their cells, their text being the row's caption.
    void columns(const QString& heading, const QStringList& heads, const QStringList& headNames = {})
    {
        layout_.columns(heading, heads, headNames);
    }
    void endColumns() { layout_.endColumns(); }
    // A row of the columns whose first emptyCells cells stay empty (see
    // TabLayout::rowFrom); the next control is declared without a caption.
    void rowFrom(const QString& caption, int emptyCells) { layout_.rowFrom(caption, emptyCells); }
    bool inColumns() const { return layout_.inColumns(); }
    // From here on the controls go into a section of their own, to the
    // right of the sections before it and under its heading, each control
    // under a caption of its own. Returns the section's number.
    int section(const QString& heading, const char* name = nullptr) { return layout_.section(heading, name); }
    // The controls declared next go into an earlier section, below its
    // rows; throws std::logic_error for a section the tab does not have.
    void toSection(int number) { layout_.toSection(number); }
    // Back to the tab's rows, below the sections.
    void endSections() { layout_.endSections(); }
    bool inSection() const { return layout_.inSection(); }
    // The controls of the rows outside the columns lie across every column
    // of the tab, before and after them, so a few paired rows among plain
    // ones keep the tab to the width of its plain rows.
    void plainRowsAcrossColumns() { layout_.plainRowsAcrossColumns(); }
    void narrowColumns(int cellWidth, int spacing) { layout_.narrowColumns(cellWidth, spacing); }
    void oneLineRows(int valueWidth) { layout_.oneLineRows(valueWidth); }
    // A control that takes the room of the tab below its rows (a table).
    void fill(QWidget* control) { layout_.fill(control); }
    // A control of the page's own, under its caption.
    void addRow(const QString& label, QWidget* control) { layout_.addRow(label, control); }
    void addWide(QWidget* control) { layout_.addWide(control); }

    TDevicePage& page() { return page_; }
    QWidget* sheet() const { return layout_.sheet(); }
    TabLayout& layout() { return layout_; }
    ReadPlan& plan() { return plan_; }
    TEdit* newEdit(const ControlName& name);
    TComboBox* newCombo(const ControlName& name, const Place& place, const QStringList& items);
    // How many masked entries the tab has so far.
    int maskedEntries() const { return masked_; }
    int addMasked() { return ++masked_; }

private:
    friend class ReadBuilder;
    Read& addRead(const QStringList& keys);
    ButtonDecl newButton(QWidget* parent, const ControlName& name, const QString& caption, const QString& hint,
                         std::function<void(TDevicePage&)> action);
    TDevicePage& page_;
    TabLayout layout_;
    ReadPlan plan_;
    std::function<void()> onTick_;
    std::vector<std::function<void()>> atShow_;
    int masked_ = 0;
};

} // namespace page
