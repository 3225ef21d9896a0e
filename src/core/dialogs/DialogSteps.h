#pragma once
// The step language of the calibration and check dialogs. A dialog's table
// says what happens at each of its moments (opening, the choice of a point,
// a take, a store, closing) as a list of steps: a register write and the
// pause after it, an action of the dialog's own, a prompt, a wait, a poll of
// a state register, or a nested sequence. Each step says what its failure
// does to the steps after it. Steps reach the dialog only through Host, and
// keep what they need to share in the dialog's typed values.

#include "core/page/DialogRegistry.h"
#include "core/page/SavedSettings.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

class QLineEdit;
class QWidget;

namespace dlg {

// A value a dialog holds for as long as it is open, named and typed once
// where it is declared; until something sets it, it reads as its initial
// value.
template <class T>
struct Value {
    const char* name;
    T initial{};
};

class Values {
public:
    template <class T>
    T get(const Value<T>& value) const
    {
        const auto it = values_.find(value.name);
        if (it == values_.end())
            return value.initial;
        if (const T* held = std::any_cast<T>(&it->second))
            return *held;
        throw std::logic_error(std::string("dialog value of another type: ") + value.name);
    }
    template <class T>
    void set(const Value<T>& value, T v)
    {
        values_[value.name] = std::move(v);
    }

private:
    std::map<std::string, std::any> values_;
};

// What an engine does itself when a step asks for it.
enum class Verb {
    Refresh,      // the values shown again, in a bracket of their own
    ChooseAgain,  // the chosen point's set-up written again
    ClearChoice,  // no point chosen, the trim disarmed
    ShowSensor,   // the sensor list read and shown
    ShowSubrange, // the sub-range list read and shown
};

// A state the instrument switches by a service command (cold-junction
// compensation, network control of the outputs, test indication): the bit
// of a status word that tells it, and the commands that turn it on and off,
// each right after the unlock value in the enable register. It is a setting
// like any other: a dialog that switches it reads it first and gives it
// back on closing.
struct SwitchedState {
    const char* statusKey;
    int bit;
    const char* enableKey;
    qint64 unlock;
    const char* commandKey;
    int on;
    int off;
    // What the operator knows it by ("Компенсация термоЭДС ХС"), the words
    // for the state with its bit set and clear ("включена", "отключена"),
    // and the verb the one box of what closing could not give back says the
    // state the instrument was left in with ("осталась"): a question asked
    // before a button switches it says "Компенсация термоЭДС ХС будет
    // включена", the box "Компенсация термоЭДС ХС осталась включена".
    QString caption;
    QString whenOn;
    QString whenOff;
    QString stayed;
    // The enable register's value after the command that switches the
    // state back on closing, where the instrument is locked again after its
    // service commands (the dialog's own steps lock it as they go); none:
    // it keeps the unlock value.
    std::optional<qint64> relock = std::nullopt;
};

template <class T>
class ControlRef;

// The dialog a step runs in.
class Host {
public:
    virtual TprModel& Node() const = 0;
    // What the page that opened the dialog handed it.
    virtual const dialogs::Context& Opener() const = 0;
    // One register exchange through the node; a foreign key fails. A failed
    // read leaves value empty.
    virtual bool Write(const QString& key, const QString& text) = 0;
    virtual bool Read(const QString& key, QString& value) = 0;
    // A read with the retries of a parameter read, for what the dialog
    // must know before it changes anything.
    virtual bool ReadRetried(const QString& key, QString& value);
    // A state the dialog switched from was: closing switches it back.
    virtual void NoteSwitched(const SwitchedState&, bool) {}
    // A register the dialog must leave as it is: one it gives back on
    // closing whose read on opening failed. A step that writes it fails
    // without sending anything.
    virtual bool Withheld(const QString&) const { return false; }
    // The texts kept on opening of these registers written back now and
    // kept for closing; the lines of what may be left as the dialog set it.
    // A dialog that keeps nothing names every one of them.
    virtual Unrestored GiveBackNow(const QStringList& keys) { return {{}, keys}; }
    // Whether the dialog wrote the register with a value other than found
    // (a write of the value found is no change). A dialog that keeps no
    // record of its writes says so of every register.
    virtual bool Changed(const QString& /*key*/, const QString& /*found*/) const { return true; }
    // Whether the instrument confirmed the dialog's last write to the
    // register: it holds what the dialog set there. A dialog that keeps no
    // record of its writes never knows.
    virtual bool LastConfirmed(const QString& /*key*/) const { return false; }
    // A control of the dialog by its name; none when it has no such control.
    // The engines' own: a table's steps and panels reach a control through
    // a handle their table declares (ControlRef.h), never by its name.
    virtual QWidget* Control(const QString& name) const = 0;
    virtual void ShowError(const QString& message) = 0;
    // Runs a verb of the engine; the message of its failure, or empty. A
    // verb the engine does not know is a mistake in the table and fails.
    virtual QString Perform(Verb verb) = 0;

    Values& values() { return values_; }
    const Values& values() const { return values_; }
    // The register's text as its last read left it.
    QString Cached(const QString& key) const;
    // What an edit of the dialog holds, as typed; empty without the edit.
    // The engines' own and the texts': a table's steps read an edit through
    // dlg::EditText, whose name the dialog checks as it is built.
    QString EditText(const char* name) const;
    // A list's position (-1: no item, or no such list) and its item's text;
    // the engines' own, as Control is.
    int ListIndex(const char* name) const;
    QString ListText(const char* name) const;

protected:
    virtual ~Host() = default;

private:
    template <class T>
    friend class ControlRef;
    // The control bound to a handle of the dialog's table; none where the
    // table declared no handle of the name.
    virtual QWidget* Bound(const char*) const { return nullptr; }

    Values values_;
};

// A name composed of a stem and a number ("lcErr" and 2: "lcErr2"), for
// the tables that keep names as plain pointers: it lives as long as the
// program, one copy of each.
const char* Numbered(const char* stem, int n);

// A control of the dialog that a table reaches by its name (an edit a
// text is read from, a control a step enables), and the kind it must be:
// the dialog built from the table refuses to be made without it, so a
// control renamed on one side fails every test that opens the dialog
// instead of a step writing an empty text.
struct NamedControl {
    const char* name;
    const char* kind;
    bool (*fits)(const QWidget&);
};

// A text written to a register, known only when the step runs, with the
// controls of the dialog it is read from (none for a text made by a
// table's own function).
class Text {
public:
    using Make = std::function<QString(const Host&)>;

    Text() = default;
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Text> && std::is_invocable_r_v<QString, const F&, const Host&>)
        Text(F make)
        : make_(std::move(make))
    {
    }
    Text(Make make, std::vector<NamedControl> reads) : make_(std::move(make)), reads_(std::move(reads)) {}

    QString operator()(const Host& host) const { return make_(host); }
    explicit operator bool() const { return bool(make_); }
    const std::vector<NamedControl>& reads() const { return reads_; }

private:
    Make make_;
    std::vector<NamedControl> reads_;
};

Text Number(qint64 value);
Text Literal(const QString& text);
// What an edit holds, as typed. By its name only in the steps a table
// holds from the start, whose names the dialog checks as it is built; a
// step a function makes as the dialog runs reads its edit through a handle
// its table declares, so that an edit renamed on one side stops the dialog
// from opening instead of the step writing an empty text.
Text EditText(const char* edit);
Text EditText(const ControlRef<QLineEdit>& edit);
// Zero with the given decimals, in the locale's form ("0,0").
Text Zero(int decimals);
// The number an edit holds, times factor, in the general format; throws
// EConvertError when the text is no number. By name or by handle, as
// EditText.
Text ScaledEdit(const char* edit, double factor);
Text ScaledEdit(const ControlRef<QLineEdit>& edit, double factor);

// What a step's failure does to the sequence it is in.
enum class OnFailure {
    Stop,   // the steps after it do not run (but those that always run); it is the sequence's failure
    RunOn,  // the steps after it run; the first such failure is the sequence's
    Ignore, // nothing: it neither stops nor counts
    Report, // shown at once on its own; the sequence runs on as if it had not failed
    // Shown at once on its own; the steps after it run, and it is the
    // sequence's failure unless an earlier one is (not shown again).
    ReportRunOn,
};

struct Step;

namespace step {
struct Write {
    QString key;
    Text text;
    // A good write becomes the register's cached text.
    bool keeps = false;
    // Sent again as a parameter write is, until the instrument takes it.
    bool retried = false;
    // A command whose announced result is the instrument's silence (see
    // Step::silencing).
    bool silences = false;
};
// A state switched by its service command (SwitchState).
struct Switch {
    SwitchedState state;
    bool on;
};
struct Action {
    std::function<QString(Host&)> run; // the failure's message, or empty
};
// An information box the operator answers before the sequence goes on.
struct Prompt {
    QString text;
};
struct Wait {
    int ms;
};
// The register read every intervalMs after firstWaitMs, up to polls times,
// until it reads done (success) or failed (failure at once); a read that
// fails or reads anything else only uses up a poll.
struct Poll {
    QString key;
    int firstWaitMs;
    int polls;
    int intervalMs;
    QString done;
    QString failed;
};
struct Perform {
    Verb verb;
};
// Steps that fail as one: the first of their failures that counts is theirs.
struct Sequence {
    std::vector<Step> steps;
};
} // namespace step

struct Step {
    std::variant<step::Write, step::Switch, step::Action, step::Prompt, step::Wait, step::Poll, step::Perform,
                 step::Sequence>
        what;
    // After the step, unless its failure stopped the sequence.
    int pauseMs = 0;
    // Replaces the step's own message (a write's: "Ошибка записи <key>").
    QString failure;
    OnFailure onFailure = OnFailure::Stop;
    // Runs also after an earlier step stopped the sequence.
    bool always = false;
    // Skipped while this value of the dialog is set.
    std::optional<Value<bool>> unlessSet;
    // What the step writes, said in words where the registers' names would
    // not tell the operator what it does (a service command, the factory
    // settings restored by the instrument itself): a question asked before
    // it goes out gives this line in place of its writes.
    QString said;
    // The controls of the dialog the step reaches by name beside its
    // write's text (an action's own text, a control it enables).
    std::vector<NamedControl> reaches;

    Step then(int ms) const;
    Step failing(const QString& message) const;
    Step ignoring() const;
    Step runningOn() const;
    Step reporting() const;
    Step reportingRunOn() const;
    Step keeping() const;
    Step runsAlways() const;
    Step unless(const Value<bool>& value) const;
    Step retried() const;
    Step saying(const QString& line) const;
    // A write of a command that switches the instrument's interface off:
    // it goes out once and never fails, and the request tells it as done
    // (an information box) where every write before it was confirmed.
    Step silencing() const;
};

using Steps = std::vector<Step>;

Step Put(const char* key, qint64 value);
Step PutText(const char* key, Text text);
Step PutText(const QString& key, Text text);
Step Act(std::function<QString(Host&)> action);
Step Prompt(const QString& text);
Step Wait(int ms);
Step Poll(const char* key, int firstWaitMs, int polls, int intervalMs, const QString& done, const QString& failed);
Step Perform(Verb verb);
Step Sequence(Steps steps);
// The value CALIBRATIONENABLE must hold before a command of its role, and
// the command to CALIBRATIONCOMMAND.
Step Enable(quint32 value);
Step Command(int command);
// A service command behind its unlock value: that value to the enable
// register, then the command; the two fail as one, under failure.
Step UnlockedCommand(const char* enableKey, qint64 unlock, const char* commandKey, int command, const QString& failure);
// Switches the state on or off. Its word is read first, with the retries
// of a parameter read: a state whose word cannot be read is left alone and
// the step fails ("Ошибка чтения <key>"); one that already stands so is
// sent nothing; otherwise the command goes out behind its unlock value, and
// the dialog switches the state back on every way of closing.
Step SwitchState(const SwitchedState& state, bool on);
// Switches back a state the dialog switched, each write with the retries
// of a parameter write, and locks the enable register again where the
// state says so; the lines for the one error box of what closing could not
// give back: the state the instrument did not switch back, and a relock it
// does not confirm, named as the page names the enable register with the
// value it wanted. Empty when both came back. The state stayed as told
// only where its word was read switched and the instrument certainly did
// not take the command back.
Unrestored SwitchBack(Host& host, const SwitchedState& state, bool was);
// What a box says of a state left as the dialog switched it, its status
// word in brackets as a register's key is: "Компенсация термоЭДС ХС
// осталась включена (DIAGNOSTICS)", or where that is not known
// "Компенсация термоЭДС ХС, возможно, осталась включена (DIAGNOSTICS)".
QString StayedText(const SwitchedState& state, bool was, bool known = true);

// Reads the register and writes it back with the bits of mask cleared.
Step ClearBits(const char* key, quint32 mask);
// The same that sets the bits of mask instead.
Step SetBits(const char* key, quint32 mask);
Step Beep();
// Enables or disables a control of the dialog.
Step EnableControl(const char* name, bool on = true);
template <class T>
Step Set(const Value<T>& value, T v)
{
    return Act([value, v](Host& host) {
        host.values().set(value, v);
        return QString();
    });
}

// Every step of the list with the given failure behaviour.
Steps WithFailure(Steps steps, OnFailure onFailure);

struct RunOptions {
    // The sequence's failure is shown (Host::ShowError) when it happens,
    // before the steps that always run.
    bool show = false;
    // The sequence starts as stopped: only the steps that always run run.
    bool stopped = false;
};

// Runs the steps in order; the sequence's failure, or empty.
QString Run(Host& host, const Steps& steps, RunOptions options = {});

// The dynamic property of a dialog's button that ends the dialog (a check's
// finish, a calibration's closer): a test closes a dialog every way.
inline constexpr char kClosesDialog[] = "closesDialog";

// What a list of steps writes, for a question asked before it goes out: a
// line each, as the page names the register and its value ("Tab: caption
// (KEY) = value"), as a switched state says what it will be ("Компенсация
// термоЭДС ХС будет включена"), or as a step says in words what it does; a
// write whose text cannot be told is left out. An action of a table's own
// says nothing unless it says it in words.
QStringList WritesOf(const Host& host, const Steps& steps);
// The registers a list of steps writes (a switched state's own among
// them), in upper case, and the states it switches.
QStringList KeysOf(const Steps& steps);
// The texts a list of steps writes to its registers (in upper case), the
// last where two write one; a write whose text cannot be told is left out.
QHash<QString, QString> TextsOf(const Host& host, const Steps& steps);
std::vector<SwitchedState> SwitchesOf(const Steps& steps);
// The controls a list of steps reaches by name: the edits its writes'
// texts are read from and what its steps reach themselves.
std::vector<NamedControl> ControlsOf(const Steps& steps);

// What closing could not give back, one line each as the page names the
// register, for the one error box of the restores.
inline const Value<Unrestored> kNotGivenBack{"notGivenBack"};
// A write with the retries of a parameter write; once the line is gone for
// good the program is ending and a single attempt is all it makes.
bool WriteRetried(Host& host, const QString& key, const QString& text);
// Adds a line to kNotGivenBack: one the instrument told (known), or one it
// did not confirm.
void NoteNotGivenBack(Host& host, const QString& line, bool known);

} // namespace dlg
