#pragma once
// The access code that switches protected mode on (calibration and service
// functions). Each site sets its own in the environment; the default below
// serves a workstation that has none. The code is never logged or shown.

#include <QString>

inline constexpr const char* kAccessCodeVariable = "TELVANE_ACCESS_CODE";
inline constexpr const char* kDefaultAccessCode = "582146";

// The code in force: the environment's value when it is set and not empty,
// otherwise the default.
QString AccessCode();
