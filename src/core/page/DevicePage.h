#pragma once
// The settings page of an instrument model, as one engine: a page declares
// its tabs, the registers each tab reads in order and the controls each
// register feeds (PageDeclaration.h); the engine polls the visible tab
// through the tab's plan of reads (ReadPlan.h), shows the values and writes
// what the user confirms. Its parts: PageDeclaration.cpp (declaring),
// PageLayout.cpp (placing), PageTick.cpp (the cycle), PageWrites.cpp (the
// user's writes) and PageOperations.cpp (dialogs and long operations).

#include "core/page/DialogRegistry.h"
#include "core/page/PageBindings.h"
#include "core/page/PageDeclaration.h"
#include "core/page/PagePart.h"
#include "core/page/ReadPlan.h"
#include "core/page/prUnit.h"

#include <QPointer>
#include <QStringList>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>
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
class TAskedWrites;
class TSavedSettings;

namespace page {
struct LongOperation;
class LongRun;
// Whether the key is a menu password of the page (TDevicePage::IsPasswordKey);
// false for a page that is no device page. A file holding one is its
// owner's alone, and a message never shows its value.
bool IsPasswordKey(const QWidget& page, const QString& key);
} // namespace page
class TprModel;

namespace page {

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
    // Controls not even shown outside protected mode.
    QStringList shown = {};
    // The tabs themselves are hidden outside protected mode; the tab that
    // was shown is polled all the same.
    bool allTabs = false;
    // A tab on view that protected mode hides gives way to the page's first
    // tab, not to its neighbour.
    bool firstTabWhenHidden = false;
};

// When the page applies protected mode to what only it offers.
enum class ProtectedModeRead {
    // At the end of every tick: switching the mode takes one tick to show.
    EveryTick,
    // Only when the page shows: a change reaches it the next time it shows.
    AtShow,
};

// When a named part of the page shows: a tab sheet as a tab (the tabs
// keep their indexes, and Ctrl+Tab passes a hidden one by), a named section
// (the sections left share the room of their row, the rows below close
// up), a control with its caption or the row it stands in, a button. The
// parts that follow one source share its asking: a register read once when
// the page shows, a model's variant asked once (by the same function), the
// page's every-tick read of a register.
class Shown {
public:
    // By a read of the key when the page shows, before its first tick and
    // after PrepareShow, retried as a parameter read is: when gets the value
    // text, or none when every attempt failed (a variant that cannot be
    // told: show neither variant's own parts). The parts keep that state
    // until the page shows again. A key whose read still fails is named in
    // an error box (UnknownVariantText), once per key and show: the page
    // then lacks what the read decides.
    static Shown AtShow(const QString& key, std::function<bool(const QString* value)> when);
    // By the variant code the key's register holds (a device code), read
    // as AtShow reads it, a text that is no integer counting as a failed
    // attempt: when gets the code. The parts a told variant hides are its
    // own, as with ByModel. A code that cannot be read shows neither
    // variant's parts (when is not asked) and is named in the box.
    static Shown ByVariant(const QString& key, std::function<bool(qint64 code)> when);
    // By the model's variant, asked when the page shows (as AtShow): the
    // parts of one variant function share one asking.
    static Shown ByModel(qint64 (*variant)(TprModel& model), std::function<bool(qint64 code)> when);
    // By the page's read of the key on every tick, shared with the page's
    // other every-tick read of the key declared before: when(value) on a
    // good read of an integer; after a failed read, or a value that is no
    // integer, as otherwise says (none: left as they are).
    static Shown EveryTick(const QString& key, std::function<bool(qint64 value)> when,
                           std::optional<bool> otherwise = std::nullopt);

private:
    friend class ::TDevicePage;
    enum class Source { AtShow, ByVariant, ByModel, EveryTick };
    Source source_ = Source::AtShow;
    QString key_;
    std::function<bool(const QString*)> byText_;
    qint64 (*variant_)(TprModel&) = nullptr;
    std::function<bool(qint64)> byCode_;
    std::optional<bool> otherwise_;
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
    // The same read declared with the read options (controls it enables,
    // page state it keeps), which it follows on every tick; a part of the
    // page shown by the key's every-tick read (ShowPart) shares it.
    page::ReadBuilder EveryTick(const QString& key);
    page::TabSheet& Tab(int index) { return *tabs_.at(std::size_t(index)); }
    // Named parts of the page shown as when says (see page::Shown), declared
    // once the parts exist: a name the page has no widget of, or a key its
    // model does not have, throws std::logic_error.
    void ShowPart(const QStringList& names, page::Shown when);
    // Named controls enabled as when says, asked when the page shows (not
    // by an every-tick read: std::logic_error), for the page's life.
    void EnablePart(const QStringList& names, page::Shown when);
    // Every entry of the page the user writes in that has no hint of its
    // own gets this one (declared after the tabs).
    void HintEntries(const QString& hint);

    // The cycle.
    void FormShow() override;
    void MainTimerTimer();
    void RefreshTab(int index);
    virtual void EnableHiddenTab(bool flag);
    void pcMainChange();
    static bool ProtectedMode();

    // Writes through the model; the write pause is the model's. A long
    // operation's settings hear of every write it sends.
    bool Write(const QString& key, const QString& text);
    // The user's entry in a part of the page (page::PagePart), made in
    // control: nothing while a long operation runs; else entry gives the
    // register and its text, or none to write nothing (having said why
    // itself), and the write goes as a control's does (the busy cursor, an
    // error in a box), after which the focus leaves control.
    void PartEntry(QWidget* control, const std::function<std::optional<page::PartWrite>()>& entry);
    // The cached text of a register's last read, empty after a failure.
    QString Cached(const QString& key) const;
    // After a write or a command the focus leaves the control used.
    static void FocusParent(QWidget* control);
    // Refusal of an entry: red text, a beep unless it is silent, the focus stays.
    static void Refuse(TEdit* edit, bool beeps = true);

    // Why no control of the page could have written the value into the
    // register: a code beyond a list, an entry beyond its range, a rule of
    // the page's own. None where one could, and for a register that no
    // control states a rule for (it takes what its type holds): a variant's
    // instrument keeps the registers of the channels it lacks at values of
    // its own, which a file saved from it must carry back. So the controls
    // of a part the variant hides (ShowPart by model) have no say either.
    std::optional<QString> StoredValueRefusal(const QString& key, const QString& value) const override;
    // Whether a control of the page shows the register (a read of a tab
    // names it, a control writes it) or a rule of the page names it.
    bool ShowsKey(const QString& key) const;
    // Whether the register is a menu password of the page: a masked entry
    // writes it.
    bool IsPasswordKey(const QString& key) const;
    // A rule of the page's own for a register's values from outside it,
    // where no control's declaration holds it (a name's form, a time's
    // fields written by an entry of several registers).
    void AddStoredRule(const QString& key, page::StoredRule rule);
    // Each register by the control that shows it first, in the order the
    // page declares them: the tab's title and the control's caption as they
    // stand now (a cell of columns by its row and its column's head); the
    // registers of masked entries as passwords.
    RegisterNames RegisterNaming() const override;

    // Tells in one box, in the page's words, what an operator's request made
    // from the control (a press, a command box, a command list) wrote and
    // the instrument did not confirm; a register no control shows is named
    // by that control. Nothing when everything was confirmed or the request
    // told its failure itself.
    void TellUnconfirmed(const TAskedWrites& asked, const QWidget* control) const;

    // Opens a dialog modally with the polling stopped; the timer runs again
    // afterwards whatever happened in the dialog.
    void RunDialog(const std::function<QDialog*()>& make, const std::function<void()>& after = {});

    // A long operation of the page (a table transfer, a loop-back test) that
    // processes pending messages at its check points. Until its final part
    // has run nothing else reaches the instrument: no other tab (by mouse or
    // keyboard), no other command of the page but the operation's stop, no
    // tree entry and so no other page and no search, no configuration file;
    // the window stays open, and a release of the page asked meanwhile takes
    // effect after it. The final part runs however run ends (a stop, an
    // exception, which then reaches the caller): the operation's restore,
    // the cursor, the buttons and the polling. A second run while one runs
    // is refused.
    void RunLongOperation(const page::LongOperation& operation, const std::function<void(page::LongRun&)>& run);
    // The operation's stop command: the run sees it at its next check point.
    void RequestStop();
    bool StopRequested() const { return stopRequested_; }
    // Processes the pending messages between two reads of a tick, the page
    // held meanwhile: a release asked then takes effect after it, and no
    // command of the page reaches the instrument under the tick (the user's
    // input waits for its end).
    void ProcessPendingMessages();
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
    page::ProtectedModeRead ProtectedRead = page::ProtectedModeRead::EveryTick;
    // How a read of several registers declared without its own KeyReads goes on after a failure.
    page::KeyReads MultiKeyReads = page::KeyReads::Every;
    // Context pop-ups of the application go out owned by this page while it
    // exists (see OwnContextHelp).
    bool OwnsContextHelp = false;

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

private:
    friend class page::ReadBuilder;
    friend class page::TabSheet;
    void startTimer();
    void guarded(const std::function<void()>& handler);
    void inputEnter(const page::DisplayBinding* binding, const QStringList& keys, const page::RangeSource& range);
    void addressEnter(const page::AddressBinding* binding, const QString& key);
    void choiceChosen(page::ChoiceBinding* binding, const QString& key);
    void functionClicked(page::FunctionBitBinding* binding, const QString& key);
    void switchClicked(page::SwitchBinding* binding, const QString& key);
    void buttonClicked(QPushButton* button, const std::function<void(TDevicePage&)>& action, bool leavesFocus);

    void setLongOperation(bool on);
    // A release asked while the page was held, once nothing holds it.
    void releaseIfPending();
    // Reads the settings the operation keeps; false, with the unread one
    // named, when one could not be read.
    bool keepSettings(const page::LongOperation& operation, page::LongRun& run, TSavedSettings& kept);
    std::exception_ptr endLongOperation(const page::LongOperation& operation, page::LongRun& run, TSavedSettings& kept,
                                        bool started);
    // A command of the page made while a long operation runs is refused,
    // the operation's stop excepted.
    bool refusedNow(const QWidget* control) const;
    std::unique_ptr<AppHelpHook> contextHelp_;
    // Every control that writes the register, from the reads of one register.
    void forEachWriter(const QString& key, const std::function<void(const page::Binding&)>& visit) const;
    // StoredValueRefusal by this page's own controls and rules alone.
    std::optional<QString> ownRefusal(const QString& key, const QString& value) const;

    std::vector<std::unique_ptr<page::TabSheet>> tabs_;
    // The reads every tick starts with, before the shown tab's.
    page::ReadPlan pageReads_;
    std::vector<std::pair<QString, page::StoredRule>> storedRules_;
    // The parts the tabs were given, in the order given.
    std::vector<std::unique_ptr<page::PagePart>> parts_;
    // The parts shown by what the page asks when it shows.
    struct ShownPart {
        std::vector<QPointer<QWidget>> parts;
        page::Shown when;
        // Enabled, not shown, as when says.
        bool enables = false;
    };
    std::vector<ShownPart> shownAtShow_;
    // The parts the instrument's variant hid when the page last showed
    // (ByModel, or ByVariant with the code read): the controls in them
    // have no say over a configuration file.
    std::vector<QPointer<QWidget>> hiddenByVariant_;
    void applyShownAtShow();
    // What one show asked for its parts: each register and each variant once.
    struct ShowAsking;
    // Whether a part shows by when, and whether a variant read hides it.
    std::pair<bool, bool> shownAtShow(const page::Shown& when, ShowAsking& asked);
    // Qt turns onto a hidden tab as onto any other; the page passes it by.
    void PassHiddenTab();
    int shownTab_ = 0;
    int intervalMs_;
    bool dialogOpen_ = false;
    bool shownOnce_ = false;
    bool longOperation_ = false;
    bool releasePending_ = false;
    bool stopRequested_ = false;
    bool ticksPaused_ = false;
    bool yielding_ = false;
    // The running operation's stop command.
    QString stopCommand_;
    // The settings the running operation gives back when it ends.
    TSavedSettings* operationKept_ = nullptr;
    // Which tabs were enabled before a long operation closed them.
    std::vector<bool> tabsEnabled_;
};
