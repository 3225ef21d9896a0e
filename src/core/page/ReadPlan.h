#pragma once
// The read-and-show core of the settings pages and the dialogs: the ordered
// reads of one tick (a plan), what a read hands on to the reads it guards
// and to whoever keeps its value as state, and the controls that show each
// value. A page declares a plan per tab (DevicePage.h); a dialog builds its
// plan from its table. The plan itself knows no page and no dialog: it reads
// through a model and finds named controls within a widget.

#include "core/page/PageBindings.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
class TprModel;

namespace page {

// A status word whose bits, the first set one first, replace values with
// their texts in the rule's colour.
struct StatusRule {
    std::vector<std::pair<int, QString>> bits;
    QColor colour = clPurple;
};
// The first bit of the rule that is set in the word; none for a word with
// none of them (a bit outside 0..63 is never set).
const std::pair<int, QString>* FirstSetBit(const StatusRule& rule, quint64 word);

// What a guard says of a read it guards: read it, fail its controls, put
// them in their error state, leave them as they are, or show a text
// instead (in a colour).
struct Verdict {
    enum class Kind { Read, Fail, Error, Leave, Text };
    Kind kind = Kind::Read;
    QString text;
    QColor colour = clNavy;

    static Verdict ReadOn() { return {}; }
    static Verdict Failed() { return {Kind::Fail, {}, clNavy}; }
    static Verdict Erred() { return {Kind::Error, {}, clNavy}; }
    static Verdict Left() { return {Kind::Leave, {}, clNavy}; }
    static Verdict Shown(const QString& text, const QColor& colour = clNavy) { return {Kind::Text, text, colour}; }
    bool reads() const { return kind == Kind::Read; }
};

// What a guard makes of its register's value, or of none after a failed
// read. It may throw EConvertError for a value that does not convert: the
// reads it guards are then put in their error state.
using Judge = std::function<Verdict(const QString* value)>;

// A status word: its first rule bit that is set shows that bit's text in
// the rule's colour; a failed read, or a value that is no integer, counts
// as a word without any bit set.
Judge StatusBits(StatusRule rule);
// A value that decides: a text returned is shown instead (in navy), none
// reads on; a failed read fails the guarded reads. decide throws
// EConvertError for a value that does not convert.
Judge Unless(std::function<std::optional<QString>(const QString& value)> decide);
// A switch register: its off code shows the text (in navy) instead, any
// other value reads on, and a failed read gets onFailure.
Judge SwitchedOff(qint64 off, QString text, Verdict onFailure = Verdict::Left());

// What a read made of its tick, handed on to the reads it guards and to
// page state that keeps its value for other tabs and controls.
class Published {
public:
    enum class State {
        Unread,      // not read yet on this tick
        Good,        // read, and its texts made a value
        Failed,      // a register could not be read
        Unconverted, // read, but its texts make no value
        Stopped,     // not read: its own guard said no
    };
    State state() const { return state_; }
    // This tick's value; none unless the read was good.
    const QString* value() const { return state_ == State::Good ? &value_ : nullptr; }
    // The value of the last good read, kept through failed ones; none
    // before the first.
    const std::optional<QString>& kept() const { return kept_; }
    // What stopped the read, which the reads it guards get too.
    const Verdict& verdict() const { return verdict_; }

    void setUnread() { state_ = State::Unread; }
    void setGood(const QString& value);
    void setFailed() { state_ = State::Failed; }
    void setUnconverted() { state_ = State::Unconverted; }
    void setStopped(Verdict verdict);
    // The kept value is dropped: a read that says the state is no longer
    // known (see Read::forgetting), or a page shown anew.
    void forget() { kept_.reset(); }

private:
    State state_ = State::Unread;
    QString value_;
    std::optional<QString> kept_;
    Verdict verdict_;
};

// The verdict of a judge on what a guarding read published: an unread
// guard lets everything read, a stopped one passes its own verdict on.
Verdict Judged(const Published& guard, const Judge& judge);

// A read that others follow: what it publishes, and the judge its
// followers apply unless they bring their own.
struct Guard {
    const Published* source = nullptr;
    Judge judge;
};

// How a value held in several registers is read when one of them fails.
enum class KeyReads {
    Every,             // every register is read all the same; no value without all
    UntilFirstFailure, // the registers after the failed one are not read; no value
    Each,              // every register is read, and the value is made of those
                       // that answered: one that did not reaches the combine as
                       // absent (flags of which a failed word holds none)
};

// The texts of a value held in several registers made one; throws
// EConvertError when they do not make one.
using Combine = std::function<QString(const QStringList& texts)>;
// The same where a register that could not be read is absent (KeyReads::Each).
using PartialCombine = std::function<QString(const std::vector<std::optional<QString>>& texts)>;

// Marks a widget that holds one control and its caption in a row (a lamp
// and its text): the row shows and hides with the control.
inline constexpr const char* kControlRow = "ControlRow";

// Controls of a page or dialog, by name, enabled by a read: when(value) on
// every good read of an integer (none: left as they are); after a failed
// read, or a value that is no integer, as otherwise says (none: left as
// they are). A read stopped by its guard leaves them.
struct Enabling {
    QStringList controls;
    std::function<std::optional<bool>(qint64)> when;
    std::optional<bool> otherwise;
};

// What a good value of a read makes the page write back into the read's
// register (a setting kept in step with another, judged by what a control
// shows before the value reaches it): the text to write, or none.
using WriteBack = std::function<std::optional<QString>(const QString& value)>;

// One read of a plan and everything that hangs on it. Usually one
// register; a value held in several names them all and says how their
// texts make one value.
struct Read {
    QStringList keys;
    Combine combine; // none: the first register's text
    KeyReads reads = KeyReads::Every;
    // The combine of KeyReads::Each.
    PartialCombine partial;
    // Made only as the guard allows: an earlier read of the plan.
    std::optional<Guard> guard;
    // The first register decides whether the others are read.
    Judge firstDecides;
    Published published;
    // Page state that keeps this read's value as well.
    std::vector<Published*> states;
    // Page state that keeps it only until a read fails or does not convert.
    std::vector<Published*> forgetting;
    // The read's controls are left alone together while the user is in any
    // of them: a good value then reaches none of them, nor what hangs on
    // them (enabling, the write-back). A failed read still shows.
    bool together = false;
    // Asked once per tick, after the value converted for every control and
    // before any shows it, while the controls take it; what it returns is
    // written to the read's register at once, its result not examined (a
    // good write becomes the register's cached text).
    WriteBack writeBack;
    std::vector<Enabling> enables;
    std::vector<std::unique_ptr<Binding>> bindings;
    // A step that runs its own reads instead (a grid's rows in view).
    std::function<void()> refresh;
    // The register read in place of the first key, chosen right before each
    // exchange (a sub-model read anew decides between two registers); a key
    // the model lacks fails the read.
    std::function<QString(TprModel&)> keyNow;

    const QString& key() const { return keys.front(); }
};

// The ordered reads of one tick: a tab's, a dialog's, or a page's own.
class ReadPlan {
public:
    // A key the model does not have is the declaration's business; the
    // plan reads nothing for it and its controls fail.
    Read& add(QStringList keys);
    Read& addStep(std::function<void()> refresh);
    // These reads first, in this order, whatever order they were declared
    // in; the others follow in theirs. A key the plan does not read throws
    // std::logic_error.
    void order(const QStringList& keys);
    // The first read of the key, in declaration order; none when there is none.
    Read* find(const QString& key);

    // One tick: every read in order, its controls and what hangs on it;
    // named controls are looked for within scope.
    void run(TprModel& model, QWidget* scope);
    static void run(Read& read, TprModel& model, QWidget* scope);

    bool empty() const { return declared_.empty(); }
    // In the order of the tick.
    const std::vector<Read*>& reads() const { return order_; }
    // In the order of declaration.
    std::deque<Read>& declared() { return declared_; }
    const std::deque<Read>& declared() const { return declared_; }

private:
    static void runEach(Read& read, TprModel& model, QWidget* scope);
    // The value made of what was read, shown, or the read's error state.
    static void showMade(Read& read, TprModel& model, QWidget* scope, const std::function<QString()>& make);
    std::deque<Read> declared_;
    std::vector<Read*> order_;
};

} // namespace page
