/*
 * Translates discrete-output function codes to list positions and back through one table, and
 * reads the type code that tells the meter variants apart.
 */
#include "devices/netmeters/prNetMeter.h"

#include "core/registers/NumberText.h"

#include <array>
#include <limits>

namespace {

// The list's items in code order; codes 7 to 9 are not used.
constexpr std::array<int, 10> kFunctionCodes = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13};

} // namespace

// Code 10 gives index 6, while the unused code 8 gives -1.
int TprNetMeter::CodeToIndex(int code)
{
    for (int i = 0; i < int(kFunctionCodes.size()); ++i)
        if (kFunctionCodes[std::size_t(i)] == code)
            return i;
    return -1;
}

int TprNetMeter::IndexToCode(int index)
{
    return index >= 0 && index < int(kFunctionCodes.size()) ? kFunctionCodes[std::size_t(index)] : -1;
}

int TprNetMeter::ReadTypeCode()
{
    // A negative value or one beyond 32 bits also ends as 0.
    const std::optional<qint64> code = ReadVariant(QStringLiteral("KELVOID"));
    return code && *code >= 0 && *code <= std::numeric_limits<qint32>::max() ? int(*code) : 0;
}
