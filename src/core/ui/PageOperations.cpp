// What a settings page runs beside its cycle: a dialog opened with the
// polling stopped, and a long operation that processes pending messages
// while nothing else may reach the instrument.

#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"
#include "core/ui/AppContext.h"
#include "core/ui/DevicePage.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

void TDevicePage::OpenDialog(const QString& formClass, const std::function<void()>& after)
{
    const DialogFactory factory = Dialog(formClass);
    if (!factory) {
        platform::infoBox(nullptr, QStringLiteral("Этот диалог для данной модели пока недоступен."));
        return;
    }
    RunDialog([this, factory] { return factory(dialogs::PageContext(Model(), window())); }, after);
}

void TDevicePage::RunDialog(const std::function<QDialog*()>& make, const std::function<void()>& after)
{
    MainTimer->stop();
    dialogOpen_ = true;
    QDialog* dialog = nullptr;
    QString failure;
    try {
        dialog = make();
        if (dialog)
            platform::modalRunner().runModal(dialog);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (dialog)
        dialog->deleteLater();
    dialogOpen_ = false;
    guarded([&] {
        if (after)
            after();
    });
    startTimer();
    if (!failure.isEmpty())
        platform::errorBox(nullptr, failure);
}

void TDevicePage::RunLongOperation(const std::function<void()>& run)
{
    if (longOperation_)
        return;
    struct Reopen {
        TDevicePage& page;
        ~Reopen() { page.setLongOperation(false); }
    };
    // Input made during a step is taken at the next one; what is still
    // queued when the operation ends is stale.
    const platform::Yielding yielding;
    setLongOperation(true);
    const Reopen reopen{*this};
    run();
}

void TDevicePage::setLongOperation(bool on)
{
    longOperation_ = on;
    if (AppContext* context = appContext())
        context->HoldInstrument(on);
    // A disabled tab bar still lets Ctrl+Tab through to the tab widget,
    // which skips only disabled tabs.
    pcMain->tabBar()->setEnabled(!on);
    if (on) {
        tabsEnabled_.clear();
        for (int i = 0; i < pcMain->count(); ++i) {
            tabsEnabled_.push_back(pcMain->isTabEnabled(i));
            if (i != pcMain->currentIndex())
                pcMain->setTabEnabled(i, false);
        }
    } else {
        for (int i = 0; i < pcMain->count() && i < int(tabsEnabled_.size()); ++i)
            pcMain->setTabEnabled(i, tabsEnabled_[std::size_t(i)]);
    }
    // Qt drops a second deleteLater() of the same object, so the swallowed
    // release comes back as a queued call, run after the handler returned.
    if (!on && releasePending_) {
        releasePending_ = false;
        QMetaObject::invokeMethod(
            qApp, [page = QPointer<TDevicePage>(this)] { delete page.data(); }, Qt::QueuedConnection);
    }
}

void TDevicePage::SaveConfigFile(const QStringList& idNames, const QStringList& paramNames)
{
    if (!longOperation_)
        TprForm::SaveConfigFile(idNames, paramNames);
}

void TDevicePage::LoadConfigFile()
{
    if (!longOperation_)
        TprForm::LoadConfigFile();
}

bool TDevicePage::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete && longOperation_) {
        releasePending_ = true;
        return true;
    }
    return TprForm::event(event);
}
