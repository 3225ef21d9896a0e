#pragma once
// The application as the page and dialog engines see it: whether the
// protected settings are unlocked, and the one way to close the instrument
// off while a page's long operation runs. The main window provides it; no
// engine reaches the main window itself.

class AppContext {
public:
    virtual ~AppContext() = default;
    // The protected settings (calibration, service) are unlocked.
    virtual bool ProtectedSettings() const = 0;
    // While held, nothing but the running operation reaches the instrument:
    // the device tree takes no input (so no other page and no search), and
    // the window does not close.
    virtual void HoldInstrument(bool held) = 0;
};

// The application's context while there is one; none without a main window
// (a page in a test of its own), which then offers nothing protected.
AppContext* appContext();
void setAppContext(AppContext* context);
