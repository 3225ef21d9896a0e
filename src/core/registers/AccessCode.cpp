/*
 * Reads the code from the environment afresh on each call and falls back to the default unless it
 * passes the shared six-digit test.
 */
#include "core/registers/AccessCode.h"

#include <QtGlobal>
#include <algorithm>

namespace {

bool isSixDigits(const QString& code)
{
    // QChar::isDigit would also accept digits of other scripts.
    return code.size() == 6 && std::all_of(code.begin(), code.end(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

} // namespace

QString AccessCode()
{
    const QString code = qEnvironmentVariable(kAccessCodeVariable);
    return isSixDigits(code) ? code : QString::fromLatin1(kDefaultAccessCode);
}

bool AccessCodeSettingRefused()
{
    // An unset or empty variable counts as no setting, not a refused one.
    const QString code = qEnvironmentVariable(kAccessCodeVariable);
    return !code.isEmpty() && !isSixDigits(code);
}

bool IsAccessCode(const QString& text) { return text == AccessCode(); }
