// What a settings page runs beside its cycle: a dialog opened with the
// polling stopped, and a long operation that processes pending messages
// while nothing else may reach the instrument.

#include "core/nodes/prModel.h"
#include "core/page/AppContext.h"
#include "core/page/DevicePage.h"
#include "core/page/LongOperation.h"
#include "core/page/SavedSettings.h"
#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"
#include "core/widgets/Lightchk.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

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
        // The dialog tells what it could not do itself; what follows it
        // (after) belongs to the press that opened it.
        const TAskedWrites own(Model(), TAskedWrites::Notes::None);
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

namespace {

void enable(TDevicePage& page, const QString& name, bool on)
{
    if (name.isEmpty())
        return;
    if (auto* w = page.findChild<QWidget*>(name))
        w->setEnabled(on);
}

QPlainTextEdit* logOf(TDevicePage& page, const page::LongOperation& operation)
{
    return operation.log.isEmpty() ? nullptr : page.findChild<QPlainTextEdit*>(operation.log);
}

} // namespace

void page::LongRun::Line(const QString& text)
{
    dropProgress();
    if (QPlainTextEdit* log = logOf(page_, operation_))
        log->appendPlainText(text);
}

void page::LongRun::Append(const QString& text)
{
    dropProgress();
    QPlainTextEdit* log = logOf(page_, operation_);
    if (!log)
        return;
    QTextCursor end = log->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    log->setTextCursor(end);
}

void page::LongRun::Progress(int done, int total)
{
    const QString shown = QStringLiteral("%1 из %2").arg(done).arg(total);
    Append(shown);
    progressLength_ = int(shown.size());
    Repaint();
}

void page::LongRun::dropProgress()
{
    if (progressLength_ == 0)
        return;
    const int length = std::exchange(progressLength_, 0);
    QPlainTextEdit* log = logOf(page_, operation_);
    if (!log)
        return;
    QTextCursor end = log->textCursor();
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, length);
    end.removeSelectedText();
    log->setTextCursor(end);
}

void page::LongRun::Repaint()
{
    // Input waits for the next check point, where the operation looks at it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void page::LongRun::Pause(int ms)
{
    for (int left = ms; left > 0; left -= kPaintSliceMs) {
        platform::sleepMs(std::min(left, kPaintSliceMs));
        Repaint();
    }
}

bool page::LongRun::CheckPoint()
{
    QCoreApplication::processEvents();
    return page_.StopRequested();
}

bool page::LongRun::StopRequested() const { return page_.StopRequested(); }

void page::LongRun::Light(int n)
{
    if (auto* lamp = page_.findChild<TLightCheck*>(operation_.lamps + QString::number(n)))
        lamp->SetState(TLightCheck::cbChecked);
}

void TDevicePage::RunLongOperation(const page::LongOperation& operation, const std::function<void(page::LongRun&)>& run)
{
    if (longOperation_)
        return;
    // Input made during a step is taken at the next check point; what is
    // still queued when the operation ends is stale.
    const platform::Yielding yielding;
    std::optional<platform::BusyCursorGuard> busy;
    busy.emplace();
    stopRequested_ = false;
    stopCommand_ = operation.stop;
    setLongOperation(true);
    enable(*this, operation.start, false);
    enable(*this, operation.stop, true);
    if (QPlainTextEdit* log = logOf(*this, operation))
        log->clear();
    for (int n = 1; n <= operation.lampCount; ++n)
        if (auto* lamp = findChild<TLightCheck*>(operation.lamps + QString::number(n)))
            lamp->SetState(TLightCheck::cbUnchecked);
    if (operation.pausesTicks) {
        ticksPaused_ = true;
        MainTimer->stop();
    }
    page::LongRun handle(*this, operation);
    // A long operation tells its failures in its log and its own box.
    const TAskedWrites own(Model(), TAskedWrites::Notes::None);
    const RegisterNames names = RegisterNaming();
    TSavedSettings kept(Model(), &names);
    operationKept_ = &kept;
    bool started = false;
    try {
        QCoreApplication::processEvents();
        started = keepSettings(operation, handle, kept);
        if (started)
            run(handle);
    } catch (...) {
        // The run's own failure goes on; the restore's would say less.
        endLongOperation(operation, handle, kept, started);
        throw;
    }
    if (const std::exception_ptr failure = endLongOperation(operation, handle, kept, started))
        std::rethrow_exception(failure);
}

bool TDevicePage::keepSettings(const page::LongOperation& operation, page::LongRun& run, TSavedSettings& kept)
{
    if (operation.decides) {
        const QString refusal = operation.decides(*this);
        if (!refusal.isEmpty()) {
            for (const QString& line : refusal.split(QStringLiteral("\r\n")))
                run.Line(line);
            run.Line(operation.notStarted);
            platform::errorBox(nullptr, refusal + QStringLiteral("\r\n") + operation.notStarted);
            return false;
        }
    }
    if (!operation.keeps)
        return true;
    for (const QString& key : operation.keeps(*this)) {
        QString text;
        // No further reads after one fails: nothing will be changed anyway.
        if (!Model().ReadParam(key, text)) {
            kept.Clear();
            const QString unread = QStringLiteral("Не удалось прочитать значение параметра:");
            run.Line(unread);
            run.Line(RegisterNaming().name(key));
            run.Line(operation.notStarted);
            platform::errorBox(nullptr, unread + QStringLiteral("\r\n") + RegisterNaming().name(key)
                                            + QStringLiteral("\r\n") + operation.notStarted);
            return false;
        }
        kept.Keep(key, text);
        run.Repaint();
    }
    return true;
}

std::exception_ptr TDevicePage::endLongOperation(const page::LongOperation& operation, page::LongRun& run,
                                                 TSavedSettings& kept, bool started)
{
    struct Release {
        TDevicePage& page;
        // Last of all, so that a release asked meanwhile finds the page whole.
        ~Release() { page.setLongOperation(false); }
    } release{*this};
    // The operation's own restore and the registers kept for it are one
    // give-back.
    const TGivingBack givingBack(Model());
    std::exception_ptr failure;
    try {
        // An operation that never started changed nothing.
        if (operation.restore && started)
            operation.restore(*this);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the line gone the program is closing and has said why.
    if (!kept.Empty() && !platform::ending()) {
        try {
            run.Line(QStringLiteral("Восстановление параметров... "));
            const Unrestored left = kept.Restore([&run](int done, int total) { run.Progress(done, total); });
            run.Append(left.isEmpty() ? QStringLiteral("Завершено успешно.") : QStringLiteral("Ошибки записи!"));
            // The log says what the box says.
            const QString told = UnrestoredText(left, operation.remains);
            if (!told.isEmpty())
                for (const QString& line : told.split(QStringLiteral("\r\n")))
                    run.Line(line);
            ReportUnrestored(left, operation.remains);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    kept.Clear();
    operationKept_ = nullptr;
    stopRequested_ = false;
    stopCommand_.clear();
    enable(*this, operation.start, true);
    enable(*this, operation.stop, false);
    if (ticksPaused_) {
        ticksPaused_ = false;
        startTimer();
    }
    return failure;
}

void TDevicePage::RequestStop()
{
    if (longOperation_)
        stopRequested_ = true;
}

bool TDevicePage::refusedNow(const QWidget* control) const
{
    return yielding_
           || (longOperation_ && (stopCommand_.isEmpty() || !control || control->objectName() != stopCommand_));
}

void TDevicePage::ProcessPendingMessages()
{
    if (yielding_)
        return;
    yielding_ = true;
    struct Release {
        TDevicePage& page;
        ~Release()
        {
            page.yielding_ = false;
            page.releaseIfPending();
        }
    } release{*this};
    // The user's input waits for the end of the tick: a page's command or
    // another tree entry acts on the page as the tick leaves it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    if (!on)
        releaseIfPending();
}

void TDevicePage::releaseIfPending()
{
    // Qt drops a second deleteLater() of the same object, so the swallowed
    // release comes back as a queued call, run after the handler returned.
    if (releasePending_ && !longOperation_ && !yielding_) {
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
    if (event->type() == QEvent::DeferredDelete && (longOperation_ || yielding_)) {
        releasePending_ = true;
        return true;
    }
    return TprForm::event(event);
}
