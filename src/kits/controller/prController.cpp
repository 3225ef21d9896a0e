/*
 * Gives the controllers' protocol classes a device code, read anew at each call, and a suffix
 * looked up by output type.
 */
#include "kits/controller/prController.h"

#include "core/registers/NumberText.h"

#include <iterator>

TprController::TprController(const ModelSpec& spec, QObject* owner) : TprModel(spec, owner) {}

int TprController::GetDeviceCode()
{
    // A byte, asked with the retries of a parameter read.
    return static_cast<int>(ReadVariant(QStringLiteral("DEVICECODE")).value_or(0));
}

QString TprController::OutTypeSuffix(const QString& codeText)
{
    static const QString suffixes[] = {
        QString(),
        QStringLiteral(" (А)"),
        QStringLiteral(" (Р)"),
        QStringLiteral(" (С)"),
        QStringLiteral(" (Т)"),
        QStringLiteral(" (К)"),
    };
    const qint64 code = numtext::toInt64(codeText);
    // The bound comes from the table, so an added suffix needs no other change; -1 and 6 both give
    // an empty text.
    return code >= 0 && code < qint64(std::size(suffixes)) ? suffixes[code] : QString();
}
