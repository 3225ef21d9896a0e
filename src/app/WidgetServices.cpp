#include "app/WidgetServices.h"

#include "core/platform/Platform.h"
#include "core/platform/Progress.h"
#include "logger/ProgressUnit.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

using namespace platform;

class WidgetMessages : public MessageBoxes {
public:
    int show(QWidget* owner, const QString& caption, const QString& text, MsgIcon icon, int buttons) override
    {
        QMessageBox box(toQt(icon), caption, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                        QMessageBox::NoButton, owner);
        // clang-format off
        const std::pair<int, QMessageBox::StandardButton> map[] = {
            {mbOk, QMessageBox::Ok},       {mbCancel, QMessageBox::Cancel}, {mbYes, QMessageBox::Yes},
            {mbNo, QMessageBox::No},       {mbAbort, QMessageBox::Abort},   {mbRetry, QMessageBox::Retry},
            {mbIgnore, QMessageBox::Ignore}};
        // clang-format on
        for (const auto& [ours, qt] : map)
            if (buttons & ours)
                box.addButton(qt);
        if (buttons == mbNone)
            box.addButton(QMessageBox::Ok);
        const int answer = box.exec();
        for (const auto& [ours, qt] : map)
            if (answer == qt)
                return ours;
        return mbCancel;
    }

private:
    static QMessageBox::Icon toQt(MsgIcon icon)
    {
        switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Error:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
        }
    }
};

class SystemBeeper : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class OverrideCursor : public BusyCursor {
public:
    void push() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void pop() override { QApplication::restoreOverrideCursor(); }
};

class WidgetFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(owner, caption, dir, filter);
    }
    QString saveFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter,
                         const QString& defaultSuffix) override
    {
        QFileDialog dialog(owner, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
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
        QMessageBox::information(
            owner, QString::fromLatin1(kAppCaption),
            QStringLiteral("Файл справки «Telvane.HLP» недоступен.\nРаздел справки: %1").arg(context));
    }
    void showContents(QWidget* owner) override
    {
        QMessageBox::information(owner, QString::fromLatin1(kAppCaption),
                                 QStringLiteral("Файл справки «Telvane.HLP» недоступен."));
    }
};

class ExecModalRunner : public ModalRunner {
public:
    int runModal(QDialog* dialog) override { return dialog->exec(); }
};

// A long operation's progress in a small window of its own, centred on
// the operation's window. It takes all input while it is up and cannot be
// closed; it paints whenever the operation processes its messages.
class WindowProgress : public Progress {
public:
    void begin(QWidget* owner, const QString& text, int total) override
    {
        form_ = std::make_unique<TProgressForm>(owner ? owner->window() : nullptr, text);
        form_->CountSteps(total);
        form_->show();
    }
    void step(int done) override
    {
        if (form_)
            form_->SetPosition(done);
    }
    void end() override { form_.reset(); }

private:
    std::unique_ptr<TProgressForm> form_;
};

} // namespace

void InstallWidgetServices()
{
    setMessages(std::make_unique<WidgetMessages>());
    setBeeper(std::make_unique<SystemBeeper>());
    setBusyCursor(std::make_unique<OverrideCursor>());
    setFileDialogs(std::make_unique<WidgetFileDialogs>());
    setHelp(std::make_unique<HelpStandIn>());
    setModalRunner(std::make_unique<ExecModalRunner>());
    setProgress(std::make_unique<WindowProgress>());
}
