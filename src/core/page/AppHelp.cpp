/*
 * Offers each help request to the live hooks, which register on construction and leave on
 * destruction, before falling back to the help service.
 */
#include "core/page/AppHelp.h"

#include "core/platform/Platform.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {
std::vector<const AppHelpHook*>& hooks()
{
    // Built on first use, so even a hook constructed during static initialization finds it ready.
    static std::vector<const AppHelpHook*> list;
    return list;
}

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("MainForm"))
            return w;
    return nullptr;
}
} // namespace

AppHelpHook::AppHelpHook(AppHelpHandler handler) : handler_(std::move(handler)) { hooks().push_back(this); }

AppHelpHook::~AppHelpHook()
{
    auto& list = hooks();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void RequestAppHelp(HelpCommand command, int context)
{
    // Iterating a copy keeps the iterators valid when a handler installs another hook.
    const auto list = hooks();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->handle(command, context))
            return;
    platform::help().showContext(mainWindow(), context);
}

int InstalledAppHelpHooks() { return static_cast<int>(hooks().size()); }
