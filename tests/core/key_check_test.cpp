// The compile-time check that a model's key lists name registers of its map.

#include "core/nodes/KeyCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr RegDef reg(const char* key) { return {key, 0, 0, 0, 0, rtUINT, 3}; }

constexpr RegDef kMap[] = {reg("DEVICEID"), reg("SETPOINT"), reg("FILTER1"), reg("FILTER2"), reg("FILTER1")};
constexpr const char* kPresent[] = {"SETPOINT", "FILTER2", "DEVICEID"};
static_assert(keycheck::keysIn(kPresent, kMap));

TEST(KeyCheck, EveryKeyOnExactlyOneRow)
{
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"all present", {"SETPOINT", "FILTER2", "DEVICEID"}, true},
        {"empty list", {}, true},
        {"missing key", {"SETPOINT", "FILTER3"}, false},
        {"a prefix of a key", {"FILTER"}, false},
        {"case differs", {"setpoint"}, false},
        {"key on two rows", {"DEVICEID", "FILTER1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keycheck::keysIn(c.keys, kMap), c.holds);
    }
    EXPECT_FALSE(keycheck::keysIn(kPresent, std::span<const RegDef>()));
    EXPECT_TRUE(keycheck::keysIn({}, std::span<const RegDef>()));
}

// Enough keys that several share a slot of the table: each is still found,
// and a twin far down the map is still counted.
TEST(KeyCheck, SharedSlotsKeepKeysApart)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("KEY" + std::to_string(i));
    std::vector<RegDef> map;
    std::vector<const char*> keys;
    for (const std::string& n : names) {
        map.push_back(reg(n.c_str()));
        keys.push_back(n.c_str());
    }
    EXPECT_TRUE(keycheck::keysIn(keys, map));
    const char* absent[] = {"KEY300"};
    EXPECT_FALSE(keycheck::keysIn(absent, map));
    map.push_back(reg(names[7].c_str()));
    EXPECT_FALSE(keycheck::keysIn(keys, map));
}

} // namespace
