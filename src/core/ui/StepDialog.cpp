/*
 * Takes a dialog from its first show to its close and passes its register exchanges to the node.
 * Successful writes are noted in saved_, which decides what can be given back; those made inside
 * AsOperator are released from it at once. Opened runs on the first show only, and Closing runs
 * before the base class ends the dialog.
 */
#include "core/ui/StepDialog.h"

#include "core/nodes/prModel.h"
#include "core/ui/WindowPlace.h"

TStepDialog::TStepDialog(const dialogs::Context& context) : QDialog(nullptr), context_(context) {}

bool TStepDialog::Write(const QString& key, const QString& text)
{
    if (saved_.Unread(key))
        return false;
    TprDevReg* reg = Node().Reg(key);
    const bool written = reg && Node().WriteReg(reg, text);
    if (written) {
        saved_.NoteWritten(key);
        if (operator_)
            saved_.Release(key);
    }
    return written;
}

void TStepDialog::AsOperator(const std::function<void()>& work)
{
    // The former value is put back, also after an exception, so a nested call does not end the
    // outer one's mark.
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

QWidget* TStepDialog::Control(const QString& name) const { return findChild<QWidget*>(name); }

void TStepDialog::KeepSettings(const std::vector<const char*>& keys)
{
    saved_.Clear();
    for (const char* key : keys) {
        QString value;
        Read(QString::fromLatin1(key), value);
        saved_.Keep(QString::fromLatin1(key), value);
    }
}

void TStepDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    CentreWindow(this, context_.window);
    Opened();
}

void TStepDialog::done(int result)
{
    // The flag is set before Closing, so a done() called from there does not run it again.
    if (shown_ && !closing_) {
        closing_ = true;
        Closing();
    }
    QDialog::done(result);
}
