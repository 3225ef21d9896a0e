#pragma once
// Help requests of the whole application (the what's-this pop-up and F1).
// A page may take them over while it exists; its hook is removed with it.

#include <functional>

class QWidget;

enum class HelpCommand { Context, ContextPopup };

// True when the handler served the request and the application's own help
// call is to be suppressed.
using AppHelpHandler = std::function<bool(HelpCommand command, int context)>;

class AppHelpHook {
public:
    explicit AppHelpHook(AppHelpHandler handler);
    ~AppHelpHook();
    AppHelpHook(const AppHelpHook&) = delete;
    AppHelpHook& operator=(const AppHelpHook&) = delete;

    bool handle(HelpCommand command, int context) const { return handler_(command, context); }

private:
    AppHelpHandler handler_;
};

// The newest hook first; when none serves it, the help service opens the
// context with the application's main window as owner.
void RequestAppHelp(HelpCommand command, int context);
int InstalledAppHelpHooks();
