/*
 * Checks NormalisePortNames through one table: each row's raw names go in, and the list that comes
 * out is compared whole, order included. The rows cover sorting, letter case, NUL characters and
 * duplicates.
 */
#include "core/link/PortEnumerator.h"

#include <gtest/gtest.h>

namespace {

// The NUL is added as a QChar because fromLatin1 on a C string stops at the first NUL, so one
// written inside the literal would be lost.
QString withNul(const char* name) { return QString::fromLatin1(name) + QChar(0); }

struct NamesCase {
    const char* what;
    QStringList given;
    QStringList offered;
};

} // namespace

// The names the system registers, as the tree lists them.
TEST(PortNames, SortedAsTextWithoutRegardToCaseAndWithoutTrailingNul)
{
    // clang-format off
    const NamesCase cases[] = {
        {"text order, not number order", {"COM2", "COM10", "COM1"}, {"COM1", "COM10", "COM2"}},
        // Ordered by code, capitals would all come first.
        {"case ignored", {"COM2", "com10", "Com3", "cOM1"}, {"cOM1", "com10", "COM2", "Com3"}},
        {"trailing NUL removed", {withNul("COM3"), QString::fromLatin1("COM1") + QChar(0) + QChar(0)},
         {"COM1", "COM3"}},
        {"a NUL inside a name stays", {QStringLiteral("CO") + QChar(0) + QStringLiteral("M")},
         {QStringLiteral("CO") + QChar(0) + QStringLiteral("M")}},
        {"a name that is only a NUL is none", {QString(QChar(0)), "ttyS0"}, {"ttyS0"}},
        {"the same name twice is one port", {withNul("ttyS0"), "ttyS0"}, {"ttyS0"}},
    };
    // clang-format on
    for (const NamesCase& c : cases)
        EXPECT_EQ(NormalisePortNames(c.given), c.offered) << c.what;
}
