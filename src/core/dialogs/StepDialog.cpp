#include "core/dialogs/StepDialog.h"

#include "core/nodes/prModel.h"
#include "core/page/PlanNames.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/registers/prDevReg.h"
#include "core/widgets/WindowPlace.h"

#include <QEvent>
#include <QList>
#include <algorithm>
#include <stdexcept>

namespace {

// The step dialogs between their first show and their closing.
QList<const TStepDialog*>& openDialogs()
{
    static QList<const TStepDialog*> dialogs;
    return dialogs;
}

} // namespace

TStepDialog::TStepDialog(const dialogs::Context& context) : QDialog(nullptr), context_(context) {}

TStepDialog::~TStepDialog() { openDialogs().removeAll(this); }

bool TStepDialog::SetUpHeld()
{
    for (const TStepDialog* dialog : openDialogs())
        if (dialog->wrote_ && dialog->GivesBack())
            return true;
    return false;
}

bool TStepDialog::Write(const QString& key, const QString& text)
{
    if (givingBack_) {
        // Outside calibration only a guard's lock is given back; the
        // closing's other writes go out once, as on any line.
        if (!modeEnd_ && !IsCalibrationMode(key))
            return writeOnce(key, text);
        // The give-back's own attempts are the tool's writes too: whether
        // the instrument held what the tool set is known from before them.
        const bool held = LastConfirmed(key) || modeHeld_.contains(key.toUpper());
        if (Node().Retried([&] { return writeOnce(key, text); }))
            return true;
        const bool refused = Node().LastWrite() == WriteOutcome::Refused;
        if (modeEnd_) {
            // A dialog that never took the instrument into calibration has
            // no mode to leave it in. That the mode stayed is known only
            // through a register whose last write of the dialog the
            // instrument confirmed: a reset of one the dialog never set,
            // refused, says nothing of the mode.
            if (modeSet_)
                noteModeLeft(key, refused && held);
        } else if (leftChanged(key, text)) {
            dlg::NoteNotGivenBack(*this, Opener().names.named(key, text), refused && held);
        }
        return false;
    }
    return writeOnce(key, text);
}

bool TStepDialog::writeOnce(const QString& key, const QString& text)
{
    // A setting the dialog changes for its work is kept before its first
    // change, whether or not its table names it, so that every way of
    // closing gives it back; one that cannot be read is not changed. What
    // the operator sets, what closing writes and the registers a
    // calibration works through are no such settings.
    if (!operator_ && !byOperator_ && !closing_ && !Keeps(key) && !IsWorkingRegister(key))
        KeepSetting(key);
    // What was not read on opening cannot be given back, so it is not changed.
    if (Withheld(key)) {
        Node().NoteUnsent(key, text);
        return false;
    }
    TprDevReg* reg = Node().Reg(key);
    if (!reg)
        return false;
    // Sent is changed: an instrument may carry out a write whose echo is
    // lost, and closing must then name what it cannot give back.
    saved_.NoteWritten(key, text);
    guards_.NoteWritten(key, text);
    Sending(key, text);
    qint64 number = 0;
    const bool mode = !givingBack_ && IsWorkingRegister(key) && !(numtext::tryInt64(text, number) && number == 0);
    modeSet_ = modeSet_ || mode;
    const bool written = Node().WriteReg(reg, text);
    if (written && mode)
        modeHeld_.insert(key.toUpper());
    else
        modeHeld_.remove(key.toUpper());
    if (written) {
        wrote_ = true;
        saved_.NoteConfirmed(key, text);
        guards_.NoteConfirmed(key, text);
        Landed(key, text);
        // It holds what an earlier give-back could not write: that is no
        // longer left to say.
        if (Unrestored left = values().get(dlg::kNotGivenBack); left.remove(Opener().names.named(key, text)))
            values().set(dlg::kNotGivenBack, left);
        // Only a confirmed write is the operator's: one the instrument did
        // not confirm may have left the set-up there, which closing gives
        // back. The enable value a command opens the instrument with is
        // never the operator's: a dialog that keeps it gives it back.
        if (operator_ && !IsCalibrationMode(key))
            saved_.Release(key);
    }
    return written;
}

QStringList TStepDialog::SetUpLeft(const TAskedWrites& asked, const dlg::Steps& planned) const
{
    // The guards are not here: closing gives them back whatever the
    // operator asked, and names what it cannot.
    return saved_.Left(Unlanded(asked, dlg::TextsOf(*this, planned)));
}

void TStepDialog::TellPress(const TAskedWrites& asked, const RegisterNames& names, const QString& failure,
                            const page::Unconfirmed& left)
{
    // An enable value the press opened the instrument with may stay open
    // where the command it opened for did not land.
    page::Unconfirmed all = left;
    all.mayHold << page::OpenedModes(asked, names);
    all.mayHold.removeDuplicates();
    if (failure.isEmpty()) {
        page::TellUnconfirmed(asked, names, all);
        return;
    }
    // A box the press showed while it ran has told it already.
    if (asked.Told())
        return;
    QStringList lines{failure};
    if (!all.mayHold.isEmpty())
        lines << all.mayHoldHead << all.mayHold;
    ShowError(lines.join(QStringLiteral("\r\n")));
}

bool TStepDialog::leftChanged(const QString& key, const QString& text) const
{
    // A register the dialog never wrote with another value since one was
    // confirmed holds what it held.
    return saved_.Changed(key, text);
}

bool TStepDialog::Withheld(const QString& key) const { return saved_.Unread(key) || guards_.Unread(key); }

void TStepDialog::ByOperator(const std::function<void()>& work)
{
    const bool outer = byOperator_;
    byOperator_ = true;
    try {
        work();
    } catch (...) {
        byOperator_ = outer;
        throw;
    }
    byOperator_ = outer;
}

void TStepDialog::AsOperator(const std::function<void()>& work)
{
    const bool outer = operator_;
    operator_ = true;
    try {
        work();
    } catch (...) {
        operator_ = outer;
        throw;
    }
    operator_ = outer;
}

bool TStepDialog::Read(const QString& key, QString& value)
{
    TprDevReg* reg = Node().Reg(key);
    const bool ok = reg && Node().ReadReg(reg);
    value = ok ? reg->Value : QString();
    return ok;
}

void TStepDialog::RunPlan() { plan_.run(Node(), this); }

void TStepDialog::NameOwn(const std::vector<OwnName>& given)
{
    own_ = given;
    nameOwnBy(windowTitle());
}

void TStepDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A dialog shared by several models is captioned for the one it works
    // on after it was made: what it says of its own registers follows the
    // caption the operator sees.
    if (event->type() == QEvent::WindowTitleChange && own_)
        nameOwnBy(windowTitle());
}

void TStepDialog::nameOwnBy(const QString& place)
{
    RegisterNames& names = context_.names;
    names = pageNames_;
    for (const OwnName& own : *own_) {
        if (!names.caption(own.key).isEmpty())
            continue;
        names.add(own.key, place + QStringLiteral(": ") + own.caption);
        names.addItems(own.key, own.items);
        if (own.box)
            names.addBox(own.key);
    }
    page::NamePlans({{&plan_, place}}, *this, names);
    // The enable value that opens the instrument for its calibration or
    // service commands, where a dialog gives it back.
    for (const TprDevReg* reg : Node().findChildren<TprDevReg*>(Qt::FindDirectChildrenOnly))
        if (IsCalibrationMode(reg->objectName()))
            names.add(reg->objectName(), place + QStringLiteral(": Режим настройки"));
}

QWidget* TStepDialog::Control(const QString& name) const { return findChild<QWidget*>(name); }

namespace {

// The dialog's control of the name and kind; throws std::logic_error
// naming it, after what reaches it, where the dialog holds none.
QWidget* Held(const QWidget& dialog, const dlg::NamedControl& named, const char* by)
{
    QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(named.name));
    if (!control)
        throw std::logic_error(std::string(by) + " a control the dialog does not hold: " + named.name);
    if (!named.fits(*control))
        throw std::logic_error(std::string(by) + " a control of another kind: " + named.name + " is no " + named.kind);
    return control;
}

} // namespace

void TStepDialog::BindControls(const dlg::ControlRefs& controls, const std::vector<dlg::NamedControl>& named)
{
    for (const dlg::ControlRefs::Declared& d : controls.declared())
        bound_[d.name] = Held(*this, d, "a handle to");
    for (const dlg::NamedControl& n : named)
        Held(*this, n, "a step naming");
}

QWidget* TStepDialog::Bound(const char* name) const
{
    const auto it = bound_.find(name);
    return it != bound_.end() ? it->second.data() : nullptr;
}

void TStepDialog::KeepSettings(const std::vector<const char*>& keys)
{
    saved_.Clear();
    switched_.clear();
    for (const char* key : keys)
        KeepSetting(QString::fromLatin1(key));
}

void TStepDialog::KeepSetting(const QString& key) { keepIn(saved_, key); }

void TStepDialog::KeepGuards(const std::vector<const char*>& keys)
{
    guards_.Clear();
    for (const char* key : keys)
        keepIn(guards_, QString::fromLatin1(key));
}

void TStepDialog::keepIn(TSavedSettings& kept, const QString& key)
{
    // A table shared by the variants of a model may name a register this
    // one lacks: there is nothing to keep or to give back.
    if (kept.Holds(key) || !Node().Reg(key))
        return;
    QString value;
    if (!ReadRetried(key, value))
        value.clear();
    kept.Keep(key, value);
}

void TStepDialog::NoteSwitched(const dlg::SwitchedState& state, bool was)
{
    for (const auto& [s, before] : switched_)
        if (s.statusKey == state.statusKey && s.bit == state.bit)
            return;
    switched_.emplace_back(state, was);
}

void TStepDialog::GivingBack(const std::function<void()>& work, bool modeEnd)
{
    const bool outer = givingBack_;
    const bool outerEnd = modeEnd_;
    givingBack_ = true;
    modeEnd_ = modeEnd;
    const TGivingBack givingBack(Node());
    try {
        work();
    } catch (...) {
        givingBack_ = outer;
        modeEnd_ = outerEnd;
        throw;
    }
    givingBack_ = outer;
    modeEnd_ = outerEnd;
}

// The registers that end calibration mode are said in one sentence: what
// the user must know is the mode the instrument stayed in, or may have.
void TStepDialog::noteModeLeft(const QString& key, bool known)
{
    static const QString subject = QStringLiteral("Прибор");
    static const QString rest = QStringLiteral("остался в режиме настройки");
    const QString sentence = known ? subject + QLatin1Char(' ') + rest : MaybeStayed(subject, rest);
    Unrestored left = values().get(dlg::kNotGivenBack);
    QStringList& lines = known ? left.stayed : left.mayStay;
    for (QString& line : lines) {
        if (!line.startsWith(sentence))
            continue;
        if (!line.contains(key))
            line.insert(line.size() - 1, QStringLiteral(", ") + key);
        values().set(dlg::kNotGivenBack, left);
        return;
    }
    lines << sentence + QStringLiteral(" (") + key + QLatin1Char(')');
    values().set(dlg::kNotGivenBack, left);
}

Unrestored TStepDialog::SwitchBackAllBut(const std::vector<dlg::SwitchedState>& staying)
{
    Unrestored left;
    for (auto i = std::ssize(switched_); i-- > 0;) {
        const dlg::SwitchedState state = switched_[std::size_t(i)].first;
        const bool was = switched_[std::size_t(i)].second;
        if (std::ranges::any_of(staying, [&state](const dlg::SwitchedState& s) {
                return qstrcmp(s.statusKey, state.statusKey) == 0 && s.bit == state.bit;
            }))
            continue;
        // Back as found: closing has nothing more to switch.
        if (const Unrestored lines = dlg::SwitchBack(*this, state, was); !lines.isEmpty())
            left << lines;
        else
            switched_.erase(switched_.begin() + i);
    }
    return left;
}

Unrestored TStepDialog::GiveBackSaved()
{
    const TGivingBack givingBack(Node());
    Unrestored left = saved_.Restore();
    if (platform::ending()) {
        switched_.clear();
        guards_.Clear();
        return left;
    }
    for (auto it = switched_.rbegin(); it != switched_.rend(); ++it)
        left << dlg::SwitchBack(*this, it->first, it->second);
    switched_.clear();
    // Last, as switching back opens them again; one the dialog never
    // wrote holds what it held.
    QStringList opened;
    for (const QString& key : guards_.Keys())
        if (guards_.Written(key))
            opened << key;
    left << guards_.GiveBack(opened);
    guards_.Clear();
    return left;
}

void TStepDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    openDialogs().append(this);
    CentreWindow(this, context_.window);
    Opened();
}

void TStepDialog::done(int result)
{
    if (shown_ && !closing_) {
        closing_ = true;
        // Whatever the closing gives back, it gives back as one.
        const TGivingBack givingBack(Node());
        Closing();
        openDialogs().removeAll(this);
    }
    QDialog::done(result);
}
