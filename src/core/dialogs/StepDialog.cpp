#include "core/dialogs/StepDialog.h"

#include "core/nodes/prModel.h"
#include "core/widgets/WindowPlace.h"

#include <QList>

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
    // What was not read on opening cannot be given back, so it is not changed.
    if (Withheld(key))
        return false;
    TprDevReg* reg = Node().Reg(key);
    const bool written = reg && Node().WriteReg(reg, text);
    if (written) {
        saved_.NoteWritten(key);
        wrote_ = true;
        if (operator_)
            saved_.Release(key);
    }
    return written;
}

bool TStepDialog::Withheld(const QString& key) const { return saved_.Unread(key); }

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
    openDialogs().append(this);
    CentreWindow(this, context_.window);
    Opened();
}

void TStepDialog::done(int result)
{
    if (shown_ && !closing_) {
        closing_ = true;
        Closing();
        openDialogs().removeAll(this);
    }
    QDialog::done(result);
}
