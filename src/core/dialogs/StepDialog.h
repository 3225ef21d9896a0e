#pragma once
// What the calibration and the check dialogs share: the exchanges through
// the node, the registers read on opening and given back on closing, the
// dialog's typed values and controls as the steps reach them, and the one
// opening and one closing of a modal dialog made per use.

#include "core/dialogs/DialogSteps.h"
#include "core/page/ReadPlan.h"
#include "core/page/SavedSettings.h"

#include <QDialog>
#include <functional>

class TStepDialog : public QDialog, public dlg::Host {
    Q_OBJECT
public:
    explicit TStepDialog(const dialogs::Context& context);
    ~TStepDialog() override;

    TprModel& Node() const override { return context_.node; }
    const dialogs::Context& Opener() const override { return context_; }
    // A good write is noted for the registers given back on closing; a
    // register kept on opening whose read failed is never written, as
    // nothing could give it back.
    bool Write(const QString& key, const QString& text) override;
    bool Read(const QString& key, QString& value) override;
    // A register kept on opening whose read failed.
    bool Withheld(const QString& key) const override;
    QWidget* Control(const QString& name) const override;
    QStringList GiveBackNow(const QStringList& keys) override { return saved_.GiveBack(keys); }

    void done(int result) override;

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
    virtual bool GivesBack() const { return !saved_.Empty(); }

    // The registers' texts kept on opening, whatever the reads' outcomes (a
    // failed read keeps an empty text), to be given back on closing.
    void KeepSettings(const std::vector<const char*>& keys);
    TSavedSettings& Saved() { return saved_; }
    // Runs what the operator asked for in the dialog itself (a button's
    // defaults): a kept register it writes is the operator's from then on,
    // and closing leaves it as the operator set it.
    void AsOperator(const std::function<void()>& work);
    // What the dialog's refresh or tick reads and shows, built from its table.
    page::ReadPlan& Plan() { return plan_; }
    // Reads and shows the plan.
    void RunPlan();

private:
    dialogs::Context context_;
    TSavedSettings saved_{context_.node, &context_.names};
    page::ReadPlan plan_;
    bool shown_ = false;
    bool closing_ = false;
    // A write of the dialog's own reached the instrument.
    bool wrote_ = false;
    bool operator_ = false;
};
