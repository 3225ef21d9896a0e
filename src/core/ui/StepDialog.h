#pragma once
// What the calibration and the check dialogs share: the exchanges through
// the node, the registers read on opening and given back on closing, the
// dialog's typed values and controls as the steps reach them, and the one
// opening and one closing of a modal dialog made per use.

#include "core/ui/DialogSteps.h"
#include "core/ui/ReadPlan.h"
#include "core/ui/SavedSettings.h"

#include <QDialog>
#include <functional>

class TStepDialog : public QDialog, public dlg::Host {
    Q_OBJECT
public:
    explicit TStepDialog(const dialogs::Context& context);

    TprModel& Node() const override { return context_.node; }
    const dialogs::Context& Opener() const override { return context_; }
    // A good write is noted for the registers given back on closing; a
    // register kept on opening whose read failed is never written, as
    // nothing could give it back.
    bool Write(const QString& key, const QString& text) override;
    bool Read(const QString& key, QString& value) override;
    QWidget* Control(const QString& name) const override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Once, when the dialog first shows, centred over the page's window.
    virtual void Opened() = 0;
    // Once, whichever way the dialog closes after it opened.
    virtual void Closing() = 0;
    bool IsClosing() const { return closing_; }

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
    TSavedSettings saved_{context_.node};
    page::ReadPlan plan_;
    bool shown_ = false;
    bool closing_ = false;
    bool operator_ = false;
};
