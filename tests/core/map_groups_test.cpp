// A map written as groups expands into rows in the group's order, keyed by
// stem and suffix, at first + stride × unit + offset.

#include "core/nodes/MapChecks.h"
#include "core/nodes/MapGroups.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using namespace mapgroup;

// clang-format off
constexpr Group kGroups[] = {
    one("ID", 0, rtUBYTE),
    run({"LOW", "HIGH"}, 2, rtFLOAT),
    block({{"FUNC", 0, rtUINT}, {"LIMIT", 2, rtFLOAT}}, 10, 5, {"1", "2", "3"}),
    each("TACHO", 30, rtUINT, {"1", "2"}, 2),
    each("RANGE", 40, rtUBYTE, {"A", "B"}),
};
// clang-format on
constexpr auto kRows = expand<rowsOf(kGroups)>(kGroups);
// Built at compile time, so the layout checks below can stop the build.
constexpr auto kTable = table<kRows>();

// Each LIMIT fills two registers, so block 1 ends at 13 and the next starts at 15 without a clash.
static_assert(keysFit(kRows) && mapcheck::laidOut(kTable) && mapcheck::modbusOnly(kTable));

} // namespace

TEST(MapGroups, GroupsExpandInOrderAtTheirStride)
{
    // FUNC2 lies at 10 + 5 × 1 + 0 = 15 and LIMIT3 at 10 + 5 × 2 + 2 = 22. A run steps by the
    // width of its type, so HIGH follows LOW two registers on.
    const struct {
        const char* key;
        int modbus;
        TRegisterType type;
    } expected[] = {
        {"ID", 0, rtUBYTE},      {"LOW", 2, rtFLOAT},    {"HIGH", 4, rtFLOAT},    {"FUNC1", 10, rtUINT},
        {"LIMIT1", 12, rtFLOAT}, {"FUNC2", 15, rtUINT},  {"LIMIT2", 17, rtFLOAT}, {"FUNC3", 20, rtUINT},
        {"LIMIT3", 22, rtFLOAT}, {"TACHO1", 30, rtUINT}, {"TACHO2", 32, rtUINT},  {"RANGEA", 40, rtUBYTE},
        {"RANGEB", 41, rtUBYTE},
    };
    // Has to stop the test on a mismatch, since the loop indexes expected by the table's size.
    ASSERT_EQ(kTable.size(), std::size(expected));
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        EXPECT_EQ(std::string_view(kTable[i].key), expected[i].key) << i;
        EXPECT_EQ(kTable[i].modbusRegister, expected[i].modbus) << expected[i].key;
        EXPECT_EQ(kTable[i].type, expected[i].type) << expected[i].key;
        EXPECT_EQ(kTable[i].modbusFunction, 3) << expected[i].key;
    }
}
