#pragma once
// The program's own services behind the platform seams: real message
// boxes, the beep, the hourglass, file dialogs, the help stand-in, modal
// windows and the progress of a long operation. Installed once at start-up.

#include "core/platform/Platform.h"

#include <memory>

void InstallWidgetServices();

// The message boxes InstallWidgetServices installs.
std::unique_ptr<platform::MessageBoxes> MakeWidgetMessages();
