#pragma once
// Drops the clicks and key presses made while the window was blocked by an
// exchange or a pause (see core/platform/InputTimes.h), before any window
// of the program sees them. Installed once on the application.

class QCoreApplication;

void InstallInputGate(QCoreApplication& app);
