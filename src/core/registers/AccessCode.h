#pragma once
// The access code that switches protected mode on (calibration and service
// functions). Each site sets its own in the environment; the default below
// serves a workstation that has none. The code is never logged or shown.

#include <QString>

inline constexpr const char* kAccessCodeVariable = "TELVANE_ACCESS_CODE";
inline constexpr const char* kDefaultAccessCode = "582146";

// The code in force: the environment's value when it is exactly six
// decimal digits, otherwise the default.
QString AccessCode();
// True when the environment sets a code that is not six decimal digits;
// it is refused and the default stays in force.
bool AccessCodeSettingRefused();
// Whether a typed text is the code: an exact comparison, as the access
// dialog and the command line both make it.
bool IsAccessCode(const QString& text);
