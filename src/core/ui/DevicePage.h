#pragma once
// The settings page of an instrument model, as one engine: a page declares
// its tabs, the registers each tab reads in order and the controls each
// register feeds; the engine polls the visible tab, shows the values and
// writes what the user confirms.

#include "core/ui/PageBindings.h"
#include "core/ui/prUnit.h"

#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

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

    ReadBuilder& status(StatusRule rule);
    ReadBuilder& gated();
    ReadBuilder& gated(StatusRule own);
    // The read of the first register decides whether the rest are read
    // (see ReadStep::decide); needs a read of several registers.
    ReadBuilder& decides(std::function<std::optional<QString>(const QString& first)> decide);
    // The read enables the named controls of the page while when(value)
    // holds and disables them otherwise (a group that only some settings use).
    ReadBuilder& enables(const QStringList& controls, std::function<bool(qint64)> when);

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
    // A check box whose click writes the code of the state it shows now (on
    // or off) instead of toggling its bit in the last read, and only while
    // the register holds the value of a good last read.
    ReadBuilder& writesState(qint64 on, qint64 off);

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
    // The buttons declared next go into a row of their own, under the
    // controls declared until then.
    void newButtonRow() { buttons_ = nullptr; }
    // A note under the tab's controls, wrapped to the tab's width.
    void hint(const QString& text);
    // Rows closer together, for a tab that holds many of them.
    void compact();
    // A line of text across the tab, above the controls declared next.
    void heading(const QString& text);
    // Lays the controls declared next side by side in a block, one column
    // per heading, from the block's first row: nextColumn() moves to the
    // next column, whose rows share the captions of the first; a check box
    // in a column gives its text to the row's caption. endColumns() goes on
    // under the block.
    void columns(const QStringList& headings);
    void nextColumn();
    void endColumns();
    // Lays a control into the row of a check box that has its row to
    // itself, which moves to the label's place; false when the tab has no
    // such box.
    bool placeBeside(const QString& rowOwner, QWidget* control);

    TDevicePage& page() { return page_; }
    QWidget* sheet() const { return sheet_; }
    std::deque<ReadStep>& steps() { return steps_; }
    void addRow(const QString& label, QWidget* control);
    void addWide(QWidget* control);
    TEdit* newEdit(const char* name);
    TComboBox* newCombo(const char* name, const QString& label, const QStringList& items);

private:
    ReadStep& addStep(const QStringList& keys);
    void addInColumn(const QString& label, QWidget* control);
    TDevicePage& page_;
    QWidget* sheet_;
    QVBoxLayout* column_;
    QGridLayout* grid_;
    QWidget* buttons_ = nullptr;
    int row_ = 0;
    std::deque<ReadStep> steps_;
    // The block of columns being laid out: its count (0 outside a block),
    // the column, and the block's first and last rows so far.
    int columns_ = 0;
    int inColumn_ = 0;
    int blockTop_ = 0;
    int blockEnd_ = 0;
};

} // namespace page

class TDevicePage : public TprForm {
    Q_OBJECT
public:
    using DialogFactory = std::function<QDialog*(TprModel& node)>;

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

    // Opens a dialog modally with the polling stopped; the timer runs again
    // afterwards whatever happened in the dialog.
    void RunDialog(const std::function<QDialog*()>& make, const std::function<void()>& after = {});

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
    // What a page prepares before the first tick (range captions and the like).
    virtual void PrepareShow() {}
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class page::ReadBuilder;
    void refreshStep(page::ReadStep& step, page::TickState& tick);
    bool readStep(page::ReadStep& step, QString& value, std::optional<QString>& decided);
    static void showValue(page::ReadStep& step, const QString& value);
    void startTimer();
    void guarded(const std::function<void()>& handler);
    void inputEnter(const page::Binding* binding, const QString& key, const page::RangeSource& range);
    void addressEnter(TEdit* edit, const QString& key);
    void choiceChosen(page::ChoiceBinding* binding, const QString& key);
    void functionClicked(page::FunctionBitBinding* binding, const QString& key);

    void readPageState();
    // The caption as the page shows it first, with the address in it.
    QString ShownCaption(quint32 address) const;

    std::vector<std::unique_ptr<page::TabSheet>> tabs_;
    std::vector<std::pair<QString, std::function<void(const QString*)>>> everyTick_;
    int intervalMs_;
    bool dialogOpen_ = false;
    bool shownOnce_ = false;
};
