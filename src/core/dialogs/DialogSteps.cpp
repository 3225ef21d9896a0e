/*
 * Builds the steps of a dialog's tables, runs them against a Host, and answers questions about
 * them before they run. A step is a value: the builders make one around its kind of work, and the
 * modifiers return changed copies, so a table reads as a chain. Run takes the steps in order,
 * hands each to the Runner for its kind, and treats an empty text as success and any other text as
 * the failure, to be handled by the step's own rule. Sequences nest, so both Run and the functions
 * that list writes, keys, texts, switches and controls go down into them.
 */
#include "core/dialogs/DialogSteps.h"

#include "core/dialogs/ControlRef.h"
#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <deque>

namespace dlg {

// Gives a name such as "EDIT3" for the stem "EDIT" and 3 as a pointer that stays good until the
// program ends, since the texts and handles keep only the pointer. A deque does not move its
// elements when it grows at the end, and a name asked for again gets the pointer it had. The list
// has no lock, so calls belong on one thread.
const char* Numbered(const char* stem, int n)
{
    static std::deque<QByteArray> names;
    const QByteArray name = QByteArray(stem) + QByteArray::number(n);
    for (const QByteArray& known : names)
        if (known == name)
            return known.constData();
    names.push_back(name);
    return names.back().constData();
}

// Looks only at the value the node already holds and asks the instrument nothing. An empty text
// may mean an unknown register as well as one with no value yet.
QString Host::Cached(const QString& key) const
{
    const TprDevReg* reg = Node().Reg(key);
    return reg ? reg->Value : QString();
}

// A control that is missing or of another kind gives the same empty text as an empty edit.
QString Host::EditText(const char* name) const
{
    const auto* edit = qobject_cast<QLineEdit*>(Control(QString::fromLatin1(name)));
    return edit ? edit->text() : QString();
}

// -1 stands both for a list with no item chosen and for a control that is no list.
int Host::ListIndex(const char* name) const
{
    const auto* list = qobject_cast<QComboBox*>(Control(QString::fromLatin1(name)));
    return list ? list->currentIndex() : -1;
}

QString Host::ListText(const char* name) const
{
    const auto* list = qobject_cast<QComboBox*>(Control(QString::fromLatin1(name)));
    return list ? list->currentText() : QString();
}

// The text is made once, when the table is built, while the texts taken from edits below are made
// each time they are asked for.
Text Number(qint64 value)
{
    return [text = QString::number(value)](const Host&) { return text; };
}

Text Literal(const QString& text)
{
    return [text](const Host&) { return text; };
}

// The edit is named beside the function so that ControlsOf can report it. Only the pointer to the
// name is kept, so the name must outlive the text, as a literal or a result of Numbered does.
Text EditText(const char* edit)
{
    return {[edit](const Host& host) { return host.EditText(edit); }, {Named<QLineEdit>(edit)}};
}

// Names no control for ControlsOf, because the handle was already declared when ControlRefs made
// it. In a dialog that did not bind it, making the text throws.
Text EditText(const ControlRef<QLineEdit>& edit)
{
    return [edit](const Host& host) { return edit.in(host).text(); };
}

Text Zero(int decimals)
{
    return [decimals](const Host&) { return numtext::fixed(0.0, decimals); };
}

// The product is taken when the step runs: an edit holding 2.5 with a factor of 1000 gives 2500.
// An edit that holds no number may throw; WritesOf and TextsOf catch that, Run does not.
Text ScaledEdit(const char* edit, double factor)
{
    return {
        [edit, factor](const Host& host) { return numtext::general(numtext::toDouble(host.EditText(edit)) * factor); },
        {Named<QLineEdit>(edit)}};
}

Text ScaledEdit(const ControlRef<QLineEdit>& edit, double factor)
{
    return
        [edit, factor](const Host& host) { return numtext::general(numtext::toDouble(edit.in(host).text()) * factor); };
}

// The pause comes after the step. It also follows a failure, unless that failure stops the run.
Step Step::then(int ms) const
{
    Step s = *this;
    s.pauseMs = ms;
    return s;
}

// Replaces the text of a failure that happened; it does not make a step fail.
Step Step::failing(const QString& message) const
{
    Step s = *this;
    s.failure = message;
    return s;
}

Step Step::ignoring() const
{
    Step s = *this;
    s.onFailure = OnFailure::Ignore;
    return s;
}

// The run goes on, and the first such failure is kept, to be shown at the end and returned.
Step Step::runningOn() const
{
    Step s = *this;
    s.onFailure = OnFailure::RunOn;
    return s;
}

// Shown as soon as it happens, but not part of what Run returns; reportingRunOn does both.
Step Step::reporting() const
{
    Step s = *this;
    s.onFailure = OnFailure::Report;
    return s;
}

Step Step::reportingRunOn() const
{
    Step s = *this;
    s.onFailure = OnFailure::ReportRunOn;
    return s;
}

// Has an effect on a write only; any other kind of step comes back unchanged. The same holds for
// retried and silencing.
Step Step::keeping() const
{
    Step s = *this;
    if (auto* write = std::get_if<step::Write>(&s.what))
        write->keeps = true;
    return s;
}

// Such a step runs even after an earlier one has stopped the run, which suits steps that put
// something back.
Step Step::runsAlways() const
{
    Step s = *this;
    s.always = true;
    return s;
}

Step Step::unless(const Value<bool>& value) const
{
    Step s = *this;
    s.unlessSet = value;
    return s;
}

Step Step::retried() const
{
    Step s = *this;
    if (auto* write = std::get_if<step::Write>(&s.what))
        write->retried = true;
    return s;
}

// WritesOf gives this line in place of the one it would make, and for a sequence in place of all
// its inner lines.
Step Step::saying(const QString& line) const
{
    Step s = *this;
    s.said = line;
    return s;
}

Step Step::silencing() const
{
    Step s = *this;
    if (auto* write = std::get_if<step::Write>(&s.what))
        write->silences = true;
    return s;
}

namespace {

template <class What>
Step made(What what)
{
    Step s;
    s.what = std::move(what);
    return s;
}

} // namespace

Step PutText(const QString& key, Text text) { return made(step::Write{key, std::move(text)}); }

Step PutText(const char* key, Text text) { return PutText(QString::fromLatin1(key), std::move(text)); }

Step Put(const char* key, qint64 value) { return PutText(key, Number(value)); }

Step Enable(quint32 value) { return Put("CALIBRATIONENABLE", value); }

Step Command(int command) { return Put("CALIBRATIONCOMMAND", command); }

// The action returns an empty text when it succeeded and the failure's text otherwise.
Step Act(std::function<QString(Host&)> action) { return made(step::Action{std::move(action)}); }

Step Prompt(const QString& text) { return made(step::Prompt{text}); }

Step Wait(int ms) { return made(step::Wait{ms}); }

Step Poll(const char* key, int firstWaitMs, int polls, int intervalMs, const QString& done, const QString& failed)
{
    return made(step::Poll{QString::fromLatin1(key), firstWaitMs, polls, intervalMs, done, failed});
}

Step Perform(Verb verb) { return made(step::Perform{verb}); }

Step Sequence(Steps steps) { return made(step::Sequence{std::move(steps)}); }

bool Host::ReadRetried(const QString& key, QString& value)
{
    return Node().Retried([&] { return Read(key, value); });
}

Step SwitchState(const SwitchedState& state, bool on) { return made(step::Switch{state, on}); }

namespace {

// Reads the state first and sends the unlock value and the command only if it differs from the one
// wanted. A state already as wanted is not noted either, so nothing is switched back that was not
// switched here.
QString switchState(Host& host, const SwitchedState& state, bool on)
{
    const QString key = QString::fromLatin1(state.statusKey);
    QString text;
    quint32 word = 0;
    if (!host.ReadRetried(key, text) || !numtext::tryStatusWord(text, word))
        return QStringLiteral("Ошибка чтения ") + key;
    // With a word of 6 and bit 1, 6 >> 1 is 3, whose lowest bit is 1, so the state is on.
    const bool was = (word >> state.bit) & 1u;
    if (was == on)
        return QString();
    const QString enable = QString::fromLatin1(state.enableKey);
    const QString command = QString::fromLatin1(state.commandKey);
    // Noted before the command goes out: a command the instrument took
    // without its echo coming back still needs switching back.
    host.NoteSwitched(state, was);
    // The unlock value goes first, and the command is not sent if that write fails.
    if (!host.Write(enable, QString::number(state.unlock)))
        return QStringLiteral("Ошибка записи ") + enable;
    if (!host.Write(command, QString::number(on ? state.on : state.off)))
        return QStringLiteral("Ошибка записи ") + command;
    return QString();
}

} // namespace

QString StayedText(const SwitchedState& state, bool was, bool known)
{
    // The state was not given back, so it stands opposite to what it was: one that was on is told
    // with whenOff.
    const QString rest = state.stayed + QLatin1Char(' ') + (was ? state.whenOff : state.whenOn) + QStringLiteral(" (")
                         + QString::fromLatin1(state.statusKey) + QLatin1Char(')');
    return known ? state.caption + QLatin1Char(' ') + rest : MaybeStayed(state.caption, rest);
}

Unrestored SwitchBack(Host& host, const SwitchedState& state, bool was)
{
    // Switched back already (by the operator, or by the instrument): nothing
    // to send.
    QString text;
    quint32 word = 0;
    const bool read =
        host.ReadRetried(QString::fromLatin1(state.statusKey), text) && numtext::tryStatusWord(text, word);
    if (read && bool((word >> state.bit) & 1u) == was)
        return {};
    const QString enable = QString::fromLatin1(state.enableKey);
    const QString command = QString::fromLatin1(state.commandKey);
    // Tells of the last write only, so it has to be asked before the next write goes out. That is
    // why the unlock's answer is stored below before the command is sent.
    const auto refused = [&host] { return host.Node().LastWrite() == WriteOutcome::Refused; };
    const bool unlocked = WriteRetried(host, enable, QString::number(state.unlock));
    const bool unlockRefused = !unlocked && refused();
    // Sent even when the unlock was not confirmed, since the unlock may have gone in with only its
    // echo lost.
    const bool sent = WriteRetried(host, command, QString::number(was ? state.on : state.off));
    Unrestored left;
    // A command that certainly did not go in, or went in locked, leaves the
    // state as its word was read.
    if (!unlocked || !sent) {
        // Certain only if the word was read and the unlock or the command was refused. If the
        // command's echo was merely lost, the instrument may have obeyed, so the line says that
        // the state may have stayed.
        const bool known = read && (unlockRefused || (!sent && refused()));
        left.add(StayedText(state, was, known), known);
    }
    // The unlock value may have gone in even where its echo was lost: a
    // relock the instrument does not confirm leaves the guard open.
    if (state.relock && !WriteRetried(host, enable, QString::number(*state.relock)))
        left.add(host.Opener().names.named(enable, QString::number(*state.relock)), unlocked && refused());
    return left;
}

Step UnlockedCommand(const char* enableKey, qint64 unlock, const char* commandKey, int command, const QString& failure)
{
    // Whichever of the two writes fails, the operator sees this one text.
    return Sequence({Put(enableKey, unlock), Put(commandKey, command)}).failing(failure);
}

namespace {

// The register's last value with its bits of mask cleared or set.
Step ChangeBits(const char* key, quint32 mask, bool set)
{
    const QString name = QString::fromLatin1(key);
    // As an action and not a write, this step is left out by KeysOf and TextsOf, and WritesOf
    // mentions it only if it was given a line by saying.
    return Act([name, mask, set](Host& host) {
        QString value;
        qint64 bits = 0;
        if (!host.Read(name, value) || !numtext::tryInt64(value, bits))
            return QStringLiteral("Ошибка чтения ") + name;
        // Other bits keep their values: 13 with mask 4 becomes 9 when cleared, and 13 with mask 2
        // becomes 15 when set. The mask is widened before it is inverted, so bits above the lower
        // 32 survive a clearing.
        const qint64 changed = set ? bits | qint64(mask) : bits & ~qint64(mask);
        if (!host.Write(name, QString::number(changed)))
            return QStringLiteral("Ошибка записи ") + name;
        return QString();
    });
}

} // namespace

Step ClearBits(const char* key, quint32 mask) { return ChangeBits(key, mask, false); }

Step SetBits(const char* key, quint32 mask) { return ChangeBits(key, mask, true); }

Step Beep()
{
    return Act([](Host&) {
        platform::beep();
        return QString();
    });
}

Step EnableControl(const char* name, bool on)
{
    Step s = Act([name, on](Host& host) {
        if (QWidget* control = host.Control(QString::fromLatin1(name)))
            control->setEnabled(on);
        return QString();
    });
    // Lets ControlsOf report the control, because the name inside the action cannot be seen from
    // outside. When the step runs, a missing control is passed over without a failure.
    s.reaches.push_back(Named<QWidget>(name));
    return s;
}

// Sets the rule on the steps of this list only; steps inside a sequence keep their own.
Steps WithFailure(Steps steps, OnFailure onFailure)
{
    for (Step& s : steps)
        s.onFailure = onFailure;
    return steps;
}

namespace {

QString runOne(Host& host, const Step& s);

// A write of a register the line's protocol cannot carry is no part of
// what a table's steps do there: nothing is sent, paused for, announced or
// told.
bool carried(const Host& host, const Step& s)
{
    // Only a write can be left out here. Other kinds of step, and writes of a register the node
    // does not know, count as carried.
    const auto* write = std::get_if<step::Write>(&s.what);
    const TprDevReg* reg = write ? host.Node().Reg(write->key) : nullptr;
    return !reg || host.Node().Carries(reg);
}

// Does the work of one step, with one overload for each kind. Each returns an empty text for
// success, and Run alone decides what a failure means for the steps after it.
struct Runner {
    Host& host;

    QString operator()(const step::Write& w) const
    {
        // Checked before the text is made, so a withheld register fails as a read error and
        // nothing is sent.
        if (host.Withheld(w.key))
            return QStringLiteral("Ошибка чтения ") + w.key;
        const QString text = w.text(host);
        // The outcome of this write is dropped on purpose and the step counts as done. This branch
        // comes first, so retried and keeps have no effect on a silencing write.
        if (w.silences) {
            static_cast<void>(host.Write(w.key, text));
            host.Node().NoteSilencing(w.key);
            return {};
        }
        if (!(w.retried ? WriteRetried(host, w.key, text) : host.Write(w.key, text)))
            return QStringLiteral("Ошибка записи ") + w.key;
        // Only after a write that succeeded: the node's copy takes the new text, so Cached gives
        // it without another read.
        if (w.keeps)
            if (TprDevReg* reg = host.Node().Reg(w.key))
                reg->Value = text;
        return {};
    }
    QString operator()(const step::Switch& s) const { return switchState(host, s.state, s.on); }
    QString operator()(const step::Action& a) const { return a.run(host); }
    QString operator()(const step::Prompt& p) const
    {
        platform::infoBox(nullptr, p.text);
        return {};
    }
    QString operator()(const step::Wait& w) const
    {
        platform::sleepMs(w.ms);
        return {};
    }
    QString operator()(const step::Poll& p) const
    {
        // The longest wait is the first one plus all the intervals: 1000 ms, then 10 polls at 500
        // ms, makes 6000 ms, besides the time of the reads.
        platform::sleepMs(p.firstWaitMs);
        for (int poll = 0; poll < p.polls; ++poll) {
            platform::sleepMs(p.intervalMs);
            QString value;
            // A failed read uses up one poll and does not end the waiting.
            if (!host.Read(p.key, value))
                continue;
            if (value == p.done)
                return {};
            // The instrument's own failure code ends the polling early, with the same error as
            // running out of polls.
            if (value == p.failed)
                break;
        }
        return QStringLiteral("Ошибка ") + p.key;
    }
    QString operator()(const step::Perform& p) const { return host.Perform(p.verb); }
    // The outer run's options are not handed on. What the inner run returns becomes the failure of
    // the whole sequence, which then follows the outer step's rule.
    QString operator()(const step::Sequence& s) const { return Run(host, s.steps); }
};

QString runOne(Host& host, const Step& s)
{
    QString failure = std::visit(Runner{host}, s.what);
    if (!failure.isEmpty() && !s.failure.isEmpty())
        failure = s.failure;
    return failure;
}

} // namespace

// Kept whole: one switch over the kinds of step, each with its failure rule.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
QString Run(Host& host, const Steps& steps, RunOptions options)
{
    // A caller may start with the run already stopped, so that only the steps marked runsAlways
    // are carried out.
    bool stopped = options.stopped;
    QString failure;
    // The failure has been shown where it happened.
    bool shown = false;
    for (const Step& s : steps) {
        if (stopped && !s.always)
            continue;
        // The value is looked at when the step's turn comes, so an earlier step can still set it.
        // A step left out here makes no pause either.
        if ((s.unlessSet && host.values().get(*s.unlessSet)) || !carried(host, s))
            continue;
        const QString f = runOne(host, s);
        const bool failed = !f.isEmpty();
        if (failed) {
            switch (s.onFailure) {
            case OnFailure::Stop:
                // The first failure is the one returned. If a reportingRunOn step failed with A
                // and was shown, and this step fails with B, then B is shown here and A is
                // returned.
                if (failure.isEmpty())
                    failure = f;
                // A failure shown already is not shown twice: this one is.
                if (!stopped && options.show)
                    host.ShowError(shown ? f : failure);
                // From here on, a further failure with this rule shows nothing. The jump to the
                // next step also skips the pause.
                stopped = true;
                continue;
            case OnFailure::RunOn:
                if (failure.isEmpty())
                    failure = f;
                break;
            case OnFailure::Ignore:
                break;
            case OnFailure::Report:
                // Shown whatever options.show says, since this rule leaves the caller nothing to
                // show.
                host.ShowError(f);
                break;
            case OnFailure::ReportRunOn:
                host.ShowError(f);
                if (failure.isEmpty()) {
                    failure = f;
                    shown = true;
                }
                break;
            }
        }
        if (s.pauseMs > 0)
            platform::sleepMs(s.pauseMs);
    }
    // Left for failures that were run past and not yet shown. A run that stopped has had its say
    // above, and one that began stopped only returns its failure.
    if (!stopped && !failure.isEmpty() && options.show && !shown)
        host.ShowError(failure);
    return failure;
}

// Lists in words what the steps would write, without sending anything. Texts are made from the
// dialog as it stands now, and a step with an unless value is listed whatever that value holds.
QStringList WritesOf(const Host& host, const Steps& steps)
{
    QStringList lines;
    for (const Step& s : steps) {
        if (!carried(host, s))
            continue;
        // Comes before the kinds below, so a line given by saying also speaks for an action, which
        // otherwise has none.
        if (!s.said.isEmpty()) {
            lines << s.said;
        } else if (const auto* write = std::get_if<step::Write>(&s.what)) {
            try {
                lines << host.Opener().names.named(write->key, write->text(host));
            } catch (const std::exception&) {
                // A text made from an edit that holds no number: nothing to say.
            }
        } else if (const auto* change = std::get_if<step::Switch>(&s.what)) {
            const SwitchedState& state = change->state;
            lines << state.caption + QStringLiteral(" будет ") + (change->on ? state.whenOn : state.whenOff);
        } else if (const auto* sequence = std::get_if<step::Sequence>(&s.what)) {
            lines << WritesOf(host, sequence->steps);
        }
    }
    return lines;
}

// Keys are in upper case, so they can be compared whatever case a table uses. Repeated keys stay
// in the list, and so do writes the protocol cannot carry.
QStringList KeysOf(const Steps& steps)
{
    QStringList keys;
    for (const Step& s : steps) {
        if (const auto* write = std::get_if<step::Write>(&s.what)) {
            keys << write->key.toUpper();
        } else if (const auto* change = std::get_if<step::Switch>(&s.what)) {
            // One switch step writes two registers, the unlock and the command, so both are
            // listed.
            keys << QString::fromLatin1(change->state.enableKey).toUpper()
                 << QString::fromLatin1(change->state.commandKey).toUpper();
        } else if (const auto* sequence = std::get_if<step::Sequence>(&s.what)) {
            keys << KeysOf(sequence->steps);
        }
    }
    return keys;
}

// Keyed in upper case as in KeysOf. Where a register is written twice the later text wins: 1 and
// then 0 leaves 0.
QHash<QString, QString> TextsOf(const Host& host, const Steps& steps)
{
    QHash<QString, QString> texts;
    for (const Step& s : steps) {
        if (const auto* write = std::get_if<step::Write>(&s.what)) {
            try {
                texts.insert(write->key.toUpper(), write->text(host));
            } catch (const std::exception&) {
                // A text made from an edit that holds no number: not told.
            }
        } else if (const auto* sequence = std::get_if<step::Sequence>(&s.what)) {
            texts.insert(TextsOf(host, sequence->steps));
        }
    }
    return texts;
}

// The states come in the order of the steps, with those of a sequence at its place.
std::vector<SwitchedState> SwitchesOf(const Steps& steps)
{
    std::vector<SwitchedState> states;
    for (const Step& s : steps) {
        if (const auto* change = std::get_if<step::Switch>(&s.what)) {
            states.push_back(change->state);
        } else if (const auto* sequence = std::get_if<step::Sequence>(&s.what)) {
            const std::vector<SwitchedState> inner = SwitchesOf(sequence->steps);
            states.insert(states.end(), inner.begin(), inner.end());
        }
    }
    return states;
}

// Gathers controls from two places: those a step names itself, and those the text of a write
// reads.
std::vector<NamedControl> ControlsOf(const Steps& steps)
{
    std::vector<NamedControl> controls;
    for (const Step& s : steps) {
        controls.insert(controls.end(), s.reaches.begin(), s.reaches.end());
        if (const auto* write = std::get_if<step::Write>(&s.what)) {
            controls.insert(controls.end(), write->text.reads().begin(), write->text.reads().end());
        } else if (const auto* sequence = std::get_if<step::Sequence>(&s.what)) {
            const std::vector<NamedControl> inner = ControlsOf(sequence->steps);
            controls.insert(controls.end(), inner.begin(), inner.end());
        }
    }
    return controls;
}

bool WriteRetried(Host& host, const QString& key, const QString& text)
{
    // The node may call this more than once, so the write has to be one that can be repeated.
    return host.Node().Retried([&] { return host.Write(key, text); });
}

void NoteNotGivenBack(Host& host, const QString& line, bool known)
{
    // The lines are added to a copy of those noted before, so the copy has to be set back or the
    // new line is lost.
    Unrestored lines = host.values().get(kNotGivenBack);
    lines.add(line, known);
    host.values().set(kNotGivenBack, lines);
}

} // namespace dlg
