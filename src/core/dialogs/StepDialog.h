#pragma once
// What the calibration and the check dialogs share: the exchanges through
// the node, the registers read on opening and given back on closing, the
// dialog's typed values and controls as the steps reach them, and the one
// opening and one closing of a modal dialog made per use.

#include "core/dialogs/ControlRef.h"
#include "core/dialogs/DialogSteps.h"
#include "core/page/AskedWrites.h"
#include "core/page/ReadPlan.h"
#include "core/page/SavedSettings.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TAskedWrites;

class TStepDialog : public QDialog, public dlg::Host {
    Q_OBJECT
public:
    explicit TStepDialog(const dialogs::Context& context);
    ~TStepDialog() override;

    TprModel& Node() const override { return context_.node; }
    const dialogs::Context& Opener() const override { return context_; }
    // A write sent is noted for the registers given back on closing; a
    // register kept on opening whose read failed is never written, as
    // nothing could give it back. While the dialog gives back (GivingBack)
    // a write is retried as a parameter write, and one still refused is
    // named for the one box of what closing could not give back: ending
    // calibration, as the mode the instrument stayed in; else only a
    // guard's lock (a calibration-mode register), as the page names it,
    // where the dialog wrote another value since one was confirmed, the
    // other writes going out once. A confirmed write takes back a line
    // naming that register with that value.
    bool Write(const QString& key, const QString& text) override;
    bool Read(const QString& key, QString& value) override;
    void NoteSwitched(const dlg::SwitchedState& state, bool was) override;
    // A register kept on opening whose read failed.
    bool Withheld(const QString& key) const override;
    QWidget* Control(const QString& name) const override;
    Unrestored GiveBackNow(const QStringList& keys) override { return saved_.GiveBack(keys); }
    bool Changed(const QString& key, const QString& found) const override { return saved_.Changed(key, found); }
    bool LastConfirmed(const QString& key) const override
    {
        return saved_.LastConfirmed(key) || guards_.LastConfirmed(key);
    }

    void done(int result) override;

    // The registers of the dialog's set-up that the request did not get to
    // hold what it asked: its write the instrument did not confirm, or one
    // of the planned steps' writes that it never made (it stopped before),
    // one line each as the page names it with the value the dialog set
    // there before (what the instrument may hold instead of both what it
    // held and what the request asked), where that is neither. Such a
    // register stays kept, and closing gives it back: a write releases a
    // register of the set-up only once it is confirmed.
    virtual QStringList SetUpLeft(const TAskedWrites& asked, const dlg::Steps& planned) const;

    // Whether a dialog open now holds its instrument in a set-up of its own
    // (something it changed that its closing would give back or reset):
    // should the line die, the instrument may keep it.
    static bool SetUpHeld();

protected:
    void showEvent(QShowEvent* event) override;
    // Once, when the dialog first shows, centred over the page's window.
    virtual void Opened() = 0;
    // Once, whichever way the dialog closes after it opened.
    virtual void Closing() = 0;
    bool IsClosing() const { return closing_; }
    // Whether closing has something to give back or reset.
    virtual bool GivesBack() const { return !saved_.Empty() || !switched_.empty() || !guards_.Empty(); }
    // Whether the register is one the dialog read on opening to give back.
    virtual bool Keeps(const QString& key) const { return saved_.Holds(key) || guards_.Holds(key); }
    // A write of the dialog's goes out to the register with the text,
    // whatever becomes of its echo.
    virtual void Sending(const QString& /*key*/, const QString& /*text*/) {}
    // Its echo confirmed it: the register holds the text.
    virtual void Landed(const QString& /*key*/, const QString& /*text*/) {}

    // The registers' texts kept on opening, each read with the retries of
    // a parameter read, whatever the reads' outcomes (a failed read keeps
    // an empty text), to be given back on closing.
    void KeepSettings(const std::vector<const char*>& keys);
    // One more register kept so, unless it is kept already.
    void KeepSetting(const QString& key);
    // The guards the dialog's commands open, read as KeepSettings reads and
    // written back as found once closing has switched back what the
    // dialog switched (which opens them again); one whose read failed is
    // never written.
    void KeepGuards(const std::vector<const char*>& keys);
    // Runs work with every write of it a write that gives back. Where the
    // work is the instrument's end of calibration (modeEnd), a write still
    // refused says that the instrument stayed in calibration mode; else
    // only a guard's lock is given back so (Write).
    void GivingBack(const std::function<void()>& work, bool modeEnd = false);
    // Gives back what the dialog kept and switches back the states it
    // switched, the last switched first: the lines of what stays as the
    // dialog set it.
    Unrestored GiveBackSaved();
    // Switches back now every state the dialog switched but those staying
    // (the last switched first); one that came back needs nothing more on
    // closing. The lines of what stays as the dialog set it.
    Unrestored SwitchBackAllBut(const std::vector<dlg::SwitchedState>& staying);
    TSavedSettings& Saved() { return saved_; }
    // The states the dialog switched stay as they stand now (the factory
    // settings, which set them too, are what the instrument keeps).
    void KeepSwitched() { switched_.clear(); }
    // Runs what the operator asked for in the dialog itself (a button's
    // defaults): a kept register it writes is the operator's from then on,
    // once the instrument confirmed the write, and closing leaves it as the
    // operator set it; one whose write was not confirmed stays kept.
    void AsOperator(const std::function<void()>& work);
    // Tells a press the operator asked for what it did not get, in one box
    // of its own shown now, before the dialog can close: failure (what
    // stopped it), or else the writes the instrument did not confirm; each
    // with left, what the instrument may hold instead (SetUpLeft), and an
    // enable value the press opened where a write of it did not land.
    // Nothing where the press has told its failure itself.
    void TellPress(const TAskedWrites& asked, const RegisterNames& names, const QString& failure,
                   const page::Unconfirmed& left);
    // Runs the operator's own change in the dialog (a list's choice, an
    // entry, a box that sets a register): what it writes is not kept
    // unasked, and a register kept on opening stays kept.
    void ByOperator(const std::function<void()>& work);
    // Binds the handles the table declares to the dialog's controls, once
    // the dialog is built, and checks the controls its steps reach by name
    // (dlg::ControlsOf); throws std::logic_error naming a handle or a
    // control the dialog does not hold, or holds of another kind.
    void BindControls(const dlg::ControlRefs& controls, const std::vector<dlg::NamedControl>& named = {});
    // What the dialog's refresh or tick reads and shows, built from its table.
    page::ReadPlan& Plan() { return plan_; }
    // The registers the page does not name, named as the dialog shows them
    // (the caption of its window standing for the tab, named again whenever
    // the window is captioned anew): those given with their captions and
    // their values' words, then those its plan reads by the captions of the
    // controls that show them.
    struct OwnName {
        QString key;
        QString caption;
        QHash<qint64, QString> items = {};
        // A check box shows it whole, ticked by every value above 0.
        bool box = false;
    };
    void NameOwn(const std::vector<OwnName>& given);
    void changeEvent(QEvent* event) override;
    // Reads and shows the plan.
    void RunPlan();

private:
    QWidget* Bound(const char* name) const override;
    void nameOwnBy(const QString& place);
    bool writeOnce(const QString& key, const QString& text);
    // Whether a give-back write of text that the instrument refused leaves
    // the register as the dialog changed it.
    bool leftChanged(const QString& key, const QString& text) const;
    // known: the instrument confirmed the mode and refused its end.
    void noteModeLeft(const QString& key, bool known);
    // Reads the register with retries into kept, once; a register the
    // model lacks is passed over.
    void keepIn(TSavedSettings& kept, const QString& key);

    dialogs::Context context_;
    // The names the page handed over, and the dialog's own on top of them
    // once NameOwn was asked for.
    RegisterNames pageNames_ = context_.names;
    std::optional<std::vector<OwnName>> own_;
    TSavedSettings saved_{context_.node, &context_.names};
    TSavedSettings guards_{context_.node, &context_.names};
    page::ReadPlan plan_;
    bool shown_ = false;
    bool closing_ = false;
    bool givingBack_ = false;
    bool modeEnd_ = false;
    bool byOperator_ = false;
    // The states the dialog switched, and how each stood before.
    std::vector<std::pair<dlg::SwitchedState, bool>> switched_;
    // The controls of the table's handles, by name.
    std::map<std::string, QPointer<QWidget>> bound_;
    // A write of the dialog's own reached the instrument.
    bool wrote_ = false;
    // The dialog sent a mode, a command or a calibration value other than
    // 0: the instrument may be in calibration until closing ends it.
    bool modeSet_ = false;
    // The registers (in upper case) whose last write of the dialog was
    // such a write, and confirmed.
    QSet<QString> modeHeld_;
    bool operator_ = false;
};
