#pragma once
// The settings page of an instrument model, as one engine: a page declares
// its tabs, the registers each tab reads in order and the controls each
// register feeds; the engine polls the visible tab, shows the values and
// writes what the user confirms.

#include "core/ui/DialogRegistry.h"
#include "core/ui/PageBindings.h"
#include "core/ui/PageGrid.h"
#include "core/ui/prUnit.h"

#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class AppHelpHook;
class QDialog;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class TLightCheck;
class TprDevReg;
class TprModel;

namespace page {

// A status word whose first set bit (in the order given) replaces the
// values that follow it on the tab with a text.
struct StatusRule {
    std::vector<std::pair<int, QString>> bits;
    QColor colour = clPurple;
};

// What one tick has learned so far: the diagnostic word of the tab (0 when
// its read failed) and the rule its gated reads follow by default.
struct TickState {
    qint64 word = 0;
    const StatusRule* rule = nullptr;
    // What the last holding read of the tab decided for the held reads
    // after it: read them, fail them, put them in their error state, or
    // show a text instead.
    enum class Hold { Read, Fail, Error, Text };
    Hold hold = Hold::Read;
    QString holdText;
};

// How a value held in several registers is read when one of them fails.
// Either way the value is shown only when every register was read.
enum class KeyReads {
    Every,             // every register is read all the same
    UntilFirstFailure, // the registers after the failed one are not read
};

// How the caption names the address once the user has changed it on the
// page.
enum class AddressChangeCaption {
    // Caption, " - ", description, " (адрес: N)": the separator stands even
    // without a description.
    Parenthesised,
    // As the page showed it: caption, " - " and the description when there
    // is one, then " /адрес: N".
    AsShown,
};

// What only protected mode offers on a page, by name: tab sheets shown and
// controls enabled while it is on, hidden and disabled while it is off. A
// name the page does not have is skipped. Applied when the page shows and
// at the end of every tick, so switching the mode takes one tick to show.
struct ProtectedControls {
    QStringList tabs;
    QStringList controls;
};

// One read of a tab and everything that hangs on it. Usually one register;
// a value held in several registers names them all and says how their texts
// make one value.
struct ReadStep {
    QStringList keys;
    std::vector<std::unique_ptr<Binding>> bindings;
    std::function<QString(const QStringList& texts)> combine;
    KeyReads reads = KeyReads::Every;
    std::optional<StatusRule> status; // this read is the diagnostic word
    bool gated = false;               // not read while a status bit stands
    std::optional<StatusRule> gate;   // its own bits instead of the word's
    // Decides on the first register's good read whether the others are
    // read: a text returned is shown instead (they are not read); none
    // reads on. Throws EConvertError for a value that does not convert.
    std::function<std::optional<QString>(const QString& first)> decide;
    // Controls of the page, by name, enabled or disabled by each good read
    // that converts; a failed read leaves them as they are.
    QStringList enabledControls;
    std::function<bool(qint64)> enabledWhen;
    // A step that runs its own reads instead (a grid's rows in view).
    std::function<void()> refresh;
    // Decides on this read's value whether the held reads after it on the
    // tab are made: a text returned is shown by their controls instead;
    // none lets them read. A failed read fails them; a value that does not
    // convert (EConvertError) puts them in their error state.
    std::function<std::optional<QString>(const QString& value)> holds;
    bool held = false;
    const QString& key() const { return keys.front(); }
};

// The range of an entry, where it depends on another control; none means
// the entry is quietly not written.
using RangeSource = std::function<std::optional<Range>()>;

// The range of an entry that follows the item a choice of the page shows:
// one range per item; none while the choice shows no item (or one beyond
// the table), so the entry is then quietly not written.
RangeSource RangeByChoice(TDevicePage& page, const char* choiceName, std::vector<Range> ranges);

class TabSheet;

// Declares the controls of one read, in the order they are laid out. The
// options that follow a control apply to it; an option that does not fit
// the kind of control, or that comes before any control, is a mistake in
// the page's declaration and throws std::logic_error.
class ReadBuilder {
public:
    ReadBuilder(TabSheet& tab, ReadStep& step) : tab_(tab), step_(step) {}

    ReadBuilder& display(const char* name, const QString& label, Format format = AsText());
    ReadBuilder& input(const char* name, const QString& label, Range range, Format format = AsText());
    ReadBuilder& input(const char* name, const QString& label, RangeSource range, Format format = AsText());
    // An entry written without a range check.
    ReadBuilder& text(const char* name, const QString& label);
    // An entry laid beside a check box declared earlier on the tab, which
    // names it; throws std::logic_error when the tab has no such box.
    ReadBuilder& inputBeside(const char* name, const char* checkBox, Range range, Format format = AsText());
    ReadBuilder& address(const char* name, const QString& label);
    ReadBuilder& choice(const char* name, const QString& label, const QStringList& items, IndexMap map = Offset(0));
    ReadBuilder& bitField(const char* name, const QString& label, const QStringList& items, BitField field);
    ReadBuilder& functionBit(const char* name, const QString& text, int bit);
    ReadBuilder& indicator(const char* name, const QString& text, std::function<bool(qint64)> lit);
    // An entry of an integer register shown with decimalPoint() - 1
    // decimals: the typed number is put in the register's units from its
    // decimal text, cut toward zero, tested against low..high and written as
    // that integer. While decimalPoint() is below one it is refused.
    ReadBuilder& scaled(const char* name, const QString& label, int low, int high,
                        std::function<int()> decimalPoint);
    // A label showing the value as text, beside its caption.
    ReadBuilder& label(const char* name, const QString& caption, Format format = AsText());
    // A check box ticked for the on code; the user's click writes the code
    // of its new state, whatever the last read was.
    ReadBuilder& switchBox(const char* name, const QString& text, qint64 on, qint64 off);
    // A binding of the family's own, over a control it has laid out.
    ReadBuilder& bind(std::unique_ptr<Binding> binding);

    ReadBuilder& status(StatusRule rule);
    ReadBuilder& gated();
    ReadBuilder& gated(StatusRule own);
    // The read of the first register decides whether the rest are read
    // (see ReadStep::decide); needs a read of several registers.
    ReadBuilder& decides(std::function<std::optional<QString>(const QString& first)> decide);
    // The read enables the named controls of the page while when(value)
    // holds and disables them otherwise (a group that only some settings use).
    ReadBuilder& enables(const QStringList& controls, std::function<bool(qint64)> when);
    // The read decides for the held reads after it (see ReadStep::holds);
    // it may have no control of its own.
    ReadBuilder& holds(std::function<std::optional<QString>(const QString& value)> decide);
    ReadBuilder& held();

    // Options of the control declared last; the options of a list combine
    // (a bit field written by an action, with a further pause, still writes
    // its bits into the register's last read value).
    ReadBuilder& disabled();
    ReadBuilder& maxLength(int n);
    // A display left as it is while it has the focus, like an entry.
    ReadBuilder& keptWhileFocused();
    // An edit kept while focused tests the focus before it converts the
    // value, so a value that does not convert leaves it as it is too.
    ReadBuilder& focusFirst();
    // The help context of the control (F1 and the what's-this pop-up).
    ReadBuilder& help(int context);
    ReadBuilder& onlyWhenDiffers();
    ReadBuilder& onChanged(std::function<void(int index)> hook);
    // An entry or a list that writes this way; an entry keeps its range, a
    // bit field hands the action the whole register value.
    ReadBuilder& writeWith(WriteAction action);
    // An entry of a value read from two registers (TabSheet::read with
    // JoinParts): written as its whole part to the first register and its
    // fraction to the second, both whatever became of the other.
    ReadBuilder& writeParts(int decimals);
    // A check box whose click runs this instead of toggling its bit.
    ReadBuilder& onClick(std::function<void(TDevicePage& page)> action);
    // A list whose write is followed by a further pause before the focus moves.
    ReadBuilder& extraPause(int ms);
    // A list that writes only while its register holds the value of a good
    // last read; otherwise the choice is dropped (the next read shows the
    // instrument's value again). The focus moves on either way.
    ReadBuilder& afterGoodRead();
    // A list showing this many items when it drops down.
    ReadBuilder& visibleItems(int count);
    // A list about this many characters wide, whose items drop down in full.
    ReadBuilder& narrow(int characters);
    // A check box whose click writes the code of the state it shows now (on
    // or off) instead of toggling its bit in the last read, and only while
    // the register holds the value of a good last read.
    ReadBuilder& writesState(qint64 on, qint64 off);
    // An entry written as the decimal text of its integer (007 goes as 7,
    // +5 as 5) instead of as typed.
    ReadBuilder& writesInteger();
    // The register values the control writes, where its declaration does
    // not say them already (an entry written by an action of its own); a
    // value from outside the page is tested by it before anything is
    // written. Lists, ranged and scaled entries and the address have theirs.
    ReadBuilder& stores(StoredRule rule);
    // Names the caption laid out with the control declared last (its
    // label); throws std::logic_error when the control has none.
    ReadBuilder& labelName(const char* name);
    // The captions of the named labels of the tab follow the code the list
    // declared last shows (see CaptionsBinding); texts gives one text per
    // label for a code, or for none after a failed read.
    ReadBuilder& captionsFollow(const QStringList& labels, CaptionsBinding::Texts texts);
    // A control of a numbered family: its Tag is number, and it writes the
    // register named by prefix and its Tag, looked up when it writes; where
    // the model has no such register it writes nothing and keeps the focus.
    ReadBuilder& numbered(const char* prefix, int number);
    // A check box ticked while its bit is clear.
    ReadBuilder& tickedWhenClear();
    // A switch box ticked for every value above zero; its click still
    // writes the on or the off code.
    ReadBuilder& tickedAboveZero();
    // A check box that shows every read, also while it has the focus; its
    // click still acts only for the user.
    ReadBuilder& shownWhileFocused();
    // Moves the control into the row of the named control of the tab, in
    // a column to its right; throws std::logic_error when the tab has no
    // such control.
    ReadBuilder& beside(const char* rowOwner);

private:
    enum class Kind { Display, Entry, Address, Choice, BitField, FunctionBit, Indicator, Switch, Label };
    // The control declared last, when it is of one of the kinds (of any
    // kind for none); throws otherwise.
    Binding& last(const char* option, std::initializer_list<Kind> kinds) const;
    ReadBuilder& declared(std::unique_ptr<Binding> binding, Kind kind);
    ReadBuilder& entry(const char* name, const QString& label, RangeSource range, Format format, Kind kind,
                       const char* beside = nullptr);
    ReadBuilder& list(std::unique_ptr<ChoiceBinding> binding, Kind kind);
    TabSheet& tab_;
    ReadStep& step_;
    std::optional<Kind> kind_; // of the control declared last
};

// One tab of the page: its sheet, its layout and its reads.
class TabSheet {
public:
    TabSheet(TDevicePage& page, QWidget* sheet);
    // A key the page's model does not have is a mistake in the declaration
    // and throws std::logic_error.
    ReadBuilder read(const QString& key);
    // One value in several registers, read in order; shown only when all
    // were read.
    ReadBuilder read(const QStringList& keys, std::function<QString(const QStringList& texts)> combine,
                     KeyReads reads);
    // The same, read as the page's MultiKeyReads says.
    ReadBuilder read(const QStringList& keys, std::function<QString(const QStringList& texts)> combine);
    QPushButton* button(const char* name, const QString& caption, const QString& hint,
                        std::function<void(TDevicePage&)> action);
    // A button in a row of its own, beside its label.
    QPushButton* buttonRow(const char* name, const QString& label, const QString& caption, const QString& hint,
                           std::function<void(TDevicePage&)> action);
    // A button in the row of another control of the tab, to its right;
    // throws std::logic_error when the tab has no such control.
    QPushButton* buttonBeside(const char* rowOwner, const char* name, const QString& caption, const QString& hint,
                              std::function<void(TDevicePage&)> action);
    // A list bound to no register: only the user's choice runs the command,
    // with the chosen item's text; the refresh never sets it.
    TComboBox* commandList(const char* name, const QString& label, const QStringList& items,
                           std::function<void(TDevicePage&, const QString& text)> command);
    // The buttons declared next go into a row of their own, under the
    // controls declared until then.
    void newButtonRow() { buttons_ = nullptr; }
    // A note under the tab's controls, wrapped to the tab's width.
    void hint(const QString& text);
    // Rows closer together, for a tab that holds many of them.
    void compact();
    // The controls scroll up and down inside the tab, for a tab with more
    // rows than the smallest window shows.
    void scrolls();
    // A line of text across the tab, above the controls declared next.
    void heading(const QString& text);
    // A heading with a second one over the column of controls placed beside.
    void heading(const QString& text, const QString& besideText);
    // Puts a control into the row of another control of the tab, in the
    // column to the right of it; false when the tab has no such control.
    bool placeAfter(const QString& rowOwner, QWidget* control);
    // Lays a control into the row of a check box that has its row to
    // itself, which moves to the label's place; false when the tab has no
    // such box.
    bool placeBeside(const QString& rowOwner, QWidget* control);
    // From here on a row holds a control per column, under these heads:
    // a control declared with a label starts a row, one declared without
    // goes into the next column. Indicators and switches declared in this
    // mode stand alone in their cells, their text being the row's label.
    void columns(const QString& heading, const QStringList& heads);
    void endColumns() { columns_ = 0; }
    bool inColumns() const { return columns_ > 0; }
    // From here on the controls go into a section of their own, to the
    // right of the sections before it and under its heading, each control
    // under a caption of its own (one section per output, whose captions
    // differ from its neighbour's). Returns the section's number.
    int section(const QString& heading);
    // The controls declared next go into an earlier section, below its
    // rows; throws std::logic_error for a section the tab does not have.
    void toSection(int number);
    // Back to the tab's rows, below the sections.
    void endSections();
    bool inSection() const { return section_ >= 0; }
    // A grid of one row per register whose rows in view are read on every
    // tick (see PageGrid.h); the entries write through the page.
    TRowGrid* rowGrid(const char* name, RowGridSpec spec);
    // The tab reads these registers first, in this order, whatever order
    // their controls are laid out in; the other reads follow in theirs. A
    // key the tab does not read throws std::logic_error.
    void readOrder(const QStringList& keys);
    // A control that takes the room of the tab below its rows (a table).
    void fill(QWidget* control);
    // A refresher of the page's own, run on each tick of the tab after its
    // reads (a tab without reads: button states and the like).
    void onTick(std::function<void()> refresher) { onTick_ = std::move(refresher); }
    const std::function<void()>& tickRefresher() const { return onTick_; }
    // The controls of the rows outside the columns lie across every column
    // of the tab, before and after them, so a few paired rows among plain
    // ones keep the tab to the width of its plain rows.
    void plainRowsAcrossColumns();

    TDevicePage& page() { return page_; }
    QWidget* sheet() const { return sheet_; }
    std::deque<ReadStep>& steps() { return steps_; }
    void addRow(const QString& label, QWidget* control);
    void addWide(QWidget* control);
    TEdit* newEdit(const char* name);
    TComboBox* newCombo(const char* name, const QString& label, const QStringList& items);

private:
    ReadStep& addStep(const QStringList& keys);
    void addCell(const QString& label, QWidget* control);
    TDevicePage& page_;
    QWidget* sheet_;
    QVBoxLayout* column_;
    QGridLayout* grid_;
    QWidget* buttons_ = nullptr;
    int row_ = 0;
    int columns_ = 0;
    int cell_ = 0;
    std::deque<ReadStep> steps_;
    std::function<void()> onTick_;
    bool across_ = false;
    int spanned_ = 1;
    std::vector<QWidget*> plain_;
    void addStacked(const QString& label, QWidget* control);
    // The sections side by side, each a grid and its next row; the tab's
    // own grid and row while a section is filled.
    QWidget* sections_ = nullptr;
    std::vector<std::pair<QGridLayout*, int>> sectionGrids_;
    int section_ = -1;
    QGridLayout* tabGrid_ = nullptr;
    int tabRow_ = 0;
};

} // namespace page

class TDevicePage : public TprForm {
    Q_OBJECT
public:
    using DialogFactory = dialogs::Factory;

    TDevicePage(TprNode& node, QWidget* host, int intervalMs = 100);
    ~TDevicePage() override;

    // The dialogs of the models, by their form class name; a model without
    // one says so instead of opening anything.
    static void SetDialog(const QString& formClass, DialogFactory factory);
    static DialogFactory Dialog(const QString& formClass);
    void OpenDialog(const QString& formClass, const std::function<void()>& after = {});

    TprModel& Model() const;
    TprDevReg* Reg(const QString& key) const;

    // Declaration.
    // A tab; with a name, the sheet is found by it (else "tsTabN").
    page::TabSheet& AddTab(const QString& caption, int helpContext = 0, const char* name = nullptr);
    // A register read at the start of every tick, before the shown tab's
    // reads, for page state the controls of any tab depend on (a decimal
    // point, a variant); take gets its value text, or none after a failed
    // read. A key the model does not have throws std::logic_error.
    void EveryTick(const QString& key, std::function<void(const QString* value)> take);
    page::TabSheet& Tab(int index) { return *tabs_.at(std::size_t(index)); }

    // The cycle.
    void FormShow() override;
    void MainTimerTimer();
    void RefreshTab(int index);
    virtual void EnableHiddenTab(bool flag);
    void pcMainChange();
    static bool ProtectedMode();

    // Writes through the model; the write pause is the model's.
    bool Write(const QString& key, const QString& text);
    // The cached text of a register's last read, empty after a failure.
    QString Cached(const QString& key) const;
    // After a write or a command the focus leaves the control used.
    static void FocusParent(QWidget* control);
    // Refusal of an entry: red text, a beep, the focus stays.
    static void Refuse(TEdit* edit);

    // Why no control of the page could have written the value into the
    // register: a code beyond a list, an entry beyond its range, a rule of
    // the page's own. None where one could, and for a register that no
    // control states a rule for (it takes what its type holds).
    std::optional<QString> StoredValueRefusal(const QString& key, const QString& value) const override;
    // A rule of the page's own for a register's values from outside it,
    // where no control's declaration holds it (a name's form, a time's
    // fields written by an entry of several registers).
    void AddStoredRule(const QString& key, page::StoredRule rule);

    // Opens a dialog modally with the polling stopped; the timer runs again
    // afterwards whatever happened in the dialog.
    void RunDialog(const std::function<QDialog*()>& make, const std::function<void()>& after = {});

    // A long operation of the page (a table transfer, a loop-back test) that
    // processes pending messages between its steps. Until it ends nothing
    // else reaches the instrument: no other tab (by mouse or keyboard), no
    // tree entry and so no other page and no search, no configuration file;
    // the window stays open, and a release of the page asked meanwhile takes
    // effect after it. The polling goes on, on the tab the operation runs
    // on. An exception of run reaches the caller with all this undone.
    void RunLongOperation(const std::function<void()>& run);
    bool LongOperationRunning() const { return longOperation_; }

    void SaveConfigFile(const QStringList& idNames, const QStringList& paramNames) override;
    void LoadConfigFile() override;

    QTimer* MainTimer;
    QTabWidget* pcMain;

    // Options of the page's declaration, set in its constructor.
    // The caption after a successful address change.
    page::AddressChangeCaption CaptionAfterAddressChange = page::AddressChangeCaption::Parenthesised;
    // What the default EnableHiddenTab shows and enables in protected mode.
    page::ProtectedControls ProtectedOnly;
    // How a read of several registers declared without its own KeyReads goes on after a failure.
    page::KeyReads MultiKeyReads = page::KeyReads::Every;

protected:
    // The caption names the address as " (адрес: N)" after " - " and the
    // description, as the address edit rebuilds it, instead of " /адрес: N".
    bool AddressInParentheses = false;
    QString AddressCaption(quint32 address) const;
    QString ShownCaption(quint32 address) const;
    // What a page prepares before the first tick (range captions and the like).
    virtual void PrepareShow() {}
    // Context pop-ups of the application go out owned by this page while
    // it exists (call before the base show).
    void OwnContextHelp();
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class page::ReadBuilder;
    friend class page::TabSheet;
    void refreshStep(page::ReadStep& step, page::TickState& tick);
    static void holdFor(const page::ReadStep& step, bool ok, const QString& value, page::TickState& tick);
    bool readStep(page::ReadStep& step, QString& value, std::optional<QString>& decided);
    static void showValue(page::ReadStep& step, const QString& value);
    void startTimer();
    void guarded(const std::function<void()>& handler);
    void inputEnter(const page::Binding* binding, const QString& key, const page::RangeSource& range);
    void addressEnter(TEdit* edit, const QString& key);
    void choiceChosen(page::ChoiceBinding* binding, const QString& key);
    void functionClicked(page::FunctionBitBinding* binding, const QString& key);
    void refreshGrid(page::TRowGrid* grid);
    void gridEntry(page::TRowGrid* grid, int row, const QString& text);

    void readPageState();
    void setLongOperation(bool on);
    // The register a control writes: its own, or the one of its numbered
    // family; none when the model has no register of that name.
    std::optional<QString> writeKey(const page::Binding& binding, const QString& key) const;
    std::unique_ptr<AppHelpHook> contextHelp_;

    std::vector<std::unique_ptr<page::TabSheet>> tabs_;
    std::vector<std::pair<QString, std::function<void(const QString*)>>> everyTick_;
    std::vector<std::pair<QString, page::StoredRule>> storedRules_;
    int intervalMs_;
    bool dialogOpen_ = false;
    bool shownOnce_ = false;
    bool longOperation_ = false;
    bool releasePending_ = false;
    // Which tabs were enabled before a long operation closed them.
    std::vector<bool> tabsEnabled_;
};
