// The cycle of a settings page: showing, the single-shot timer, and the
// tick that reads the page's own registers, then the shown tab's, and
// applies protected mode.

#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"

#include <QTabWidget>
#include <QTimer>

using namespace page;

void TDevicePage::FormShow()
{
    if (OwnsContextHelp)
        OwnContextHelp();
    TprForm::FormShow();
    auto* model = qobject_cast<TprModel*>(&Node());
    QString caption = ShownCaption(model ? model->Address : 0);
    if (!model)
        caption = Node().Description().isEmpty() ? Node().Caption()
                                                 : Node().Caption() + QStringLiteral(" - ") + Node().Description();
    SetCaptionLabel(caption);
    pcMain->setCurrentIndex(0);
    EnableHiddenTab(ProtectedMode());
    guarded([this] { PrepareShow(); });
    for (const auto& tab : tabs_)
        for (const std::function<void()>& prepare : tab->showPreparations())
            guarded(prepare);
    guarded([this] { applyShownAtShow(); });
    MainTimerTimer();
}

void TDevicePage::showEvent(QShowEvent* event)
{
    const bool first = !shownOnce_;
    shownOnce_ = true;
    TprForm::showEvent(event);
    // Shown again (the window was minimised and restored): polling resumes.
    if (!first && !MainTimer->isActive())
        startTimer();
}

void TDevicePage::hideEvent(QHideEvent* event)
{
    // A released page never polls again, even before it is gone.
    MainTimer->stop();
    TprForm::hideEvent(event);
}

void TDevicePage::startTimer()
{
    if (isVisible() && !dialogOpen_ && !ticksPaused_)
        MainTimer->start();
}

void TDevicePage::MainTimerTimer()
{
    MainTimer->stop();
    // Input made while the tab polls is meant for the page as it stands.
    const platform::Polling polling;
    try {
        pageReads_.run(Model(), this);
        RefreshTab(pcMain->currentIndex());
        if (ProtectedRead == ProtectedModeRead::EveryTick)
            EnableHiddenTab(ProtectedMode());
    } catch (const std::exception& e) {
        startTimer();
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
        return;
    }
    startTimer();
}

void TDevicePage::RefreshTab(int index)
{
    if (index < 0 || index >= int(tabs_.size()))
        return;
    TabSheet& tab = *tabs_[std::size_t(index)];
    tab.plan().run(Model(), this);
    if (const auto& refresher = tab.tickRefresher())
        refresher();
}

void TDevicePage::EnableHiddenTab(bool flag)
{
    const int shown = pcMain->currentIndex();
    if (ProtectedOnly.allTabs)
        pcMain->setVisible(flag);
    for (const QString& name : ProtectedOnly.tabs)
        if (auto* sheet = pcMain->findChild<QWidget*>(name); sheet && pcMain->indexOf(sheet) >= 0)
            pcMain->setTabVisible(pcMain->indexOf(sheet), flag);
    for (const QString& name : ProtectedOnly.shown)
        if (auto* control = findChild<QWidget*>(name)) {
            control->setVisible(flag);
            control->setEnabled(flag);
        }
    for (const QString& name : ProtectedOnly.controls)
        if (auto* control = findChild<QWidget*>(name))
            control->setEnabled(flag);
    if (ProtectedOnly.firstTabWhenHidden && pcMain->currentIndex() != shown)
        pcMain->setCurrentIndex(0);
}
