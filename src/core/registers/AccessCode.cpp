#include "core/registers/AccessCode.h"

#include <QtGlobal>

QString AccessCode()
{
    const QString code = qEnvironmentVariable(kAccessCodeVariable);
    return code.isEmpty() ? QString::fromLatin1(kDefaultAccessCode) : code;
}
