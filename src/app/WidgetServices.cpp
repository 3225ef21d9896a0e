/*
 * Implements the platform interfaces with Qt widgets, so that code calling through those
 * interfaces needs no widget classes of its own. InstallWidgetServices creates one object for each
 * service and hands over its ownership. The message, help and file dialogs block their caller
 * until the user answers, whereas the progress window stays up between begin and end while the
 * caller works.
 */
#include "app/WidgetServices.h"

#include "app/MessageUnit.h"
#include "core/platform/Platform.h"
#include "core/platform/Progress.h"
#include "logger/ProgressUnit.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace {

using namespace platform;

class WidgetMessages : public MessageBoxes {
public:
    int show(QWidget* owner, const QString& caption, const QString& text, MsgIcon icon, int buttons) override
    {
        TMessageForm box(owner, caption, text, icon, buttons);
        box.exec();
        return box.Answer();
    }
};

class SystemBeeper : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class OverrideCursor : public BusyCursor {
public:
    // Qt stacks override cursors, so each push needs its own pop: after two pushes and one pop the
    // wait cursor still shows.
    void push() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void pop() override { QApplication::restoreOverrideCursor(); }
};

class WidgetFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter) override
    {
        // Cancelling gives a null string, so callers test for an empty result.
        return QFileDialog::getOpenFileName(owner, caption, dir, filter);
    }
    QString saveFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter,
                         const QString& defaultSuffix) override
    {
        // The dialog is set up by hand because the static getSaveFileName takes no default suffix.
        // With the suffix "txt", a typed "report" comes back as "report.txt".
        QFileDialog dialog(owner, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts a name that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // The dir argument may be a folder or a file path. An existing folder is only opened;
        // anything else that is not empty is preselected as the file name.
        if (!dir.isEmpty() && !QFileInfo(dir).isDir())
            dialog.selectFile(dir);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
};

// There is no help file on this platform: say which topic was asked for.
class HelpStandIn : public Help {
public:
    void showContext(QWidget* owner, int context) override
    {
        // The temporary form lives until the end of the full statement, so it outlasts its own
        // exec.
        TMessageForm(owner, QString::fromLatin1(kAppCaption),
                     QStringLiteral("Файл справки «Telvane.HLP» недоступен.\nРаздел справки: %1").arg(context),
                     MsgIcon::Information, mbOk)
            .exec();
    }
    void showContents(QWidget* owner) override
    {
        TMessageForm(owner, QString::fromLatin1(kAppCaption), QStringLiteral("Файл справки «Telvane.HLP» недоступен."),
                     MsgIcon::Information, mbOk)
            .exec();
    }
};

class ExecModalRunner : public ModalRunner {
public:
    // Returns the dialog's result code; the dialog is not deleted here.
    int runModal(QDialog* dialog) override { return dialog->exec(); }
};

// A long operation's progress in a small window of its own, centred on
// the operation's window. It takes all input while it is up and cannot be
// closed; it paints whenever the operation processes its messages.
class WindowProgress : public Progress {
public:
    void begin(QWidget* owner, const QString& text, int total) override
    {
        // The owner may be any control inside a window, so its top-level window is used. A second
        // begin without an end replaces the earlier form.
        form_ = std::make_unique<TProgressForm>(owner ? owner->window() : nullptr, text);
        form_->CountSteps(total);
        form_->show();
    }
    void step(int done) override
    {
        // A step outside begin and end is ignored.
        if (form_)
            form_->SetPosition(done);
    }
    void end() override { form_.reset(); }

private:
    std::unique_ptr<TProgressForm> form_;
};

} // namespace

std::unique_ptr<MessageBoxes> MakeWidgetMessages() { return std::make_unique<WidgetMessages>(); }

void InstallWidgetServices()
{
    setMessages(MakeWidgetMessages());
    setBeeper(std::make_unique<SystemBeeper>());
    setBusyCursor(std::make_unique<OverrideCursor>());
    setFileDialogs(std::make_unique<WidgetFileDialogs>());
    setHelp(std::make_unique<HelpStandIn>());
    setModalRunner(std::make_unique<ExecModalRunner>());
    setProgress(std::make_unique<WindowProgress>());
}
