// The checks every family's register maps are compiled against, and the
// register counts they share with the requests on the wire.

#include "core/nodes/MapChecks.h"
#include "core/registers/prDevReg.h"

#include <QObject>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds a row read with Modbus function 3, from the holding bank. A map whose rows all leave the
// Kelvo channel and number at 0 counts as Modbus only.
constexpr RegDef holding(quint16 reg, TRegisterType type, quint8 kelvo = 0, const char* key = "KEY", quint32 size = 0)
{
    return {key, 0, kelvo, reg, size, type, 3};
}
// Function 4 reads the input bank, which numbers its registers separately from the holding bank.
constexpr RegDef input(quint16 reg, TRegisterType type, quint8 kelvo = 0) { return {"KEY", 0, kelvo, reg, 0, type, 4}; }

// A map check counts a register's words as its requests ask for them: the
// count field of the read request the register builds.
TEST(MapChecks, WordsAreTheCountTheRequestsCarry)
{
    // A text takes half its size in words, rounded down, so size 7 gives 3. Size 300 would give
    // 150, but the count stops at 123.
    struct Case {
        TRegisterType type;
        quint32 size;
        int words;
    };
    // clang-format off
    const Case cases[] = {
        {rtBOOL, 0, 1},     {rtUBYTE, 0, 1},    {rtBYTE, 0, 1},      {rtUINT, 0, 1},     {rtINT, 0, 1},
        {rtULONG, 0, 2},    {rtLONG, 0, 2},     {rtFLOAT, 0, 2},     {rtDOUBLE, 0, 4},   {rtASCIIZ, 6, 3},
        {rtASCIIZ, 7, 3},   {rtASCIIZ, 32, 16}, {rtASCIIZ, 300, 123},
    };
    // clang-format on
    QObject owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " size " << c.size);
        const RegDef def = holding(10, c.type, 0, "KEY", c.size);
        EXPECT_EQ(mapcheck::wordsOf(def), c.words);
        TprDevReg* reg = TprDevReg::CreateSwapped(&owner, false);
        reg->Define(1, 0, 0, def.modbusRegister, def.stringSize, def.type, def.modbusFunction);
        // A Modbus read request holds address, function and first register in bytes 0 to 3, then
        // the count in bytes 4 and 5, high byte first.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[4] * 256 + reg->ModbusReadFrame.Frame[5], c.words);
    }
}

TEST(MapChecks, LayoutKeepsRegistersAndKelvoAddressesApart)
{
    struct Case {
        const char* what;
        std::vector<RegDef> regs;
        const char* sharedTail;
        bool holds;
    };
    // A float at 4 also fills register 5, which the next row claims in the three cases that use
    // it. That overlap passes only when sharedTail gives this row's own key.
    const RegDef calValue = holding(4, rtFLOAT, 3, "CALVALUE");
    // Rows clash when their word ranges meet within one bank. A long at 5 fills 5 and 6 and so
    // hits a row at 6; a text of size 7 at 0 fills 0 to 2 and leaves 3 free, while size 8 takes
    // it.
    const Case cases[] = {
        {"side by side", {holding(0, rtFLOAT, 1), holding(2, rtUINT, 2)}, "", true},
        {"a float's second word taken", {holding(0, rtFLOAT, 1), holding(1, rtUINT, 2)}, "", false},
        {"a double's last word taken", {holding(0, rtDOUBLE, 1), holding(3, rtUINT, 2)}, "", false},
        {"in any order", {holding(6, rtUINT, 1), holding(0, rtLONG, 2)}, "", true},
        {"out of order and overlapping", {holding(6, rtUINT, 1), holding(5, rtLONG, 2)}, "", false},
        {"the same number in the other bank", {holding(0, rtFLOAT, 1), input(0, rtFLOAT, 2)}, "", true},
        {"two inputs overlapping", {input(0, rtFLOAT, 1), input(1, rtUINT, 2)}, "", false},
        {"a string of odd size", {holding(0, rtASCIIZ, 1, "NAME", 7), holding(3, rtUINT, 2)}, "", true},
        {"a string overlapping", {holding(0, rtASCIIZ, 1, "NAME", 8), holding(3, rtUINT, 2)}, "", false},
        {"a tail the next row owns", {calValue, holding(5, rtUINT, 4)}, "CALVALUE", true},
        {"the same tail unnamed", {calValue, holding(5, rtUINT, 4)}, "", false},
        {"another row's tail named", {calValue, holding(5, rtUINT, 4)}, "SETPOINT", false},
        {"one Kelvo address twice", {holding(0, rtUINT, 7), holding(1, rtUINT, 7)}, "", false},
        {"Kelvo channels apart", {holding(0, rtUINT, 7), {"KEY", 1, 7, 1, 0, rtUINT, 3}}, "", true},
        {"Modbus only", {holding(0, rtUINT), holding(1, rtUINT)}, "", true},
        {"a type without a size", {holding(0, rtUnknown, 1)}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mapcheck::laidOut(c.regs, c.sharedTail), c.holds);
    }
}

TEST(MapChecks, EveryListedKeyNamesExactlyOneRow)
{
    // FILTER1 stands on rows 2 and 4, counted from 0, so a list naming it fails although the key
    // is present.
    const std::vector<RegDef> map = {holding(0, rtUINT, 0, "DEVICEID"), holding(1, rtUINT, 0, "SETPOINT"),
                                     holding(2, rtUINT, 0, "FILTER1"), holding(3, rtUINT, 0, "FILTER2"),
                                     holding(4, rtUINT, 0, "FILTER1")};
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        bool holds;
    };
    const Case cases[] = {
        {"all present", {"SETPOINT", "FILTER2", "DEVICEID"}, true},
        {"empty list", {}, true},
        {"missing key", {"SETPOINT", "FILTER3"}, false},
        {"a prefix of a key", {"FILTER"}, false},
        {"case differs", {"setpoint"}, false},
        {"key on two rows", {"DEVICEID", "FILTER1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mapcheck::keysIn(c.keys, map), c.holds);
    }
    // A key cannot be found in an empty map, while an empty list asks for nothing and holds even
    // there.
    EXPECT_FALSE(mapcheck::keysIn(std::span(cases[0].keys), std::span<const RegDef>()));
    EXPECT_TRUE(mapcheck::keysIn({}, std::span<const RegDef>()));
    EXPECT_FALSE(mapcheck::keysApart(map));
    // The first four rows leave out the second FILTER1, so the keys are distinct again.
    EXPECT_TRUE(mapcheck::keysApart(std::span(map).first(4)));

    // Many keys, so sorting has work to do: each is found, and a twin far
    // down the map is still counted.
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("KEY" + std::to_string(i));
    // Rows and keys hold bare pointers into names, which therefore has to be complete first:
    // growing it later could move the strings and leave the pointers dangling.
    std::vector<RegDef> large;
    std::vector<const char*> keys;
    for (const std::string& n : names) {
        // All rows share register 0, which does no harm because these two checks look at keys
        // alone.
        large.push_back(holding(0, rtUINT, 0, n.c_str()));
        keys.push_back(n.c_str());
    }
    EXPECT_TRUE(mapcheck::keysIn(keys, large) && mapcheck::keysApart(large));
    // One past the last key, KEY299, while its beginnings KEY3 and KEY30 are both in the map.
    const char* absent[] = {"KEY300"};
    EXPECT_FALSE(mapcheck::keysIn(absent, large));
    // Puts a second KEY7 at row 300, far from the first at row 7.
    large.push_back(holding(0, rtUINT, 0, names[7].c_str()));
    EXPECT_FALSE(mapcheck::keysIn(keys, large));
    EXPECT_FALSE(mapcheck::keysApart(large));
}

// The model's lookup ignores case, so neither may its table.
TEST(MapChecks, KeysApartIgnoreCase)
{
    // The keys differ only in m against M. keysIn() does tell case apart, so the two checks follow
    // different rules.
    const std::vector<RegDef> map = {holding(0, rtFLOAT, 0, "ADCGAIN5mA"), holding(2, rtFLOAT, 0, "ADCGAIN5MA")};
    EXPECT_FALSE(mapcheck::keysApart(map));
}

TEST(MapChecks, AscendingHoldsWithinEachBank)
{
    // Holding rows run 0, 1 and input rows 5, 6; the step from 5 back to 1 crosses banks and does
    // not count.
    const std::vector<RegDef> banks = {holding(0, rtUINT), input(5, rtUINT), holding(1, rtUINT), input(6, rtUINT)};
    EXPECT_TRUE(mapcheck::ascending(banks));
    // Here the holding rows themselves go from 2 back to 1.
    const std::vector<RegDef> back = {holding(2, rtUINT), input(0, rtUINT), holding(1, rtUINT)};
    EXPECT_FALSE(mapcheck::ascending(back));
}

// A shared map with three models, one bit each.
constexpr quint32 kA = 1, kB = 2, kC = 4;
// Each row carries the bits of the models that have it. B1 and A1 may both start at register 1
// because no model has both.
constexpr mapcheck::MemberRow kShared[] = {
    {holding(0, rtUINT, 0, "ALL"), kA | kB | kC},
    {holding(1, rtUINT, 0, "B1"), kB},
    {holding(1, rtFLOAT, 0, "A1"), kA},
    {holding(3, rtUINT, 0, "AC"), kA | kC},
};

TEST(MapChecks, AModelsTableIsCutInMapOrder)
{
    // Keeps the rows whose bits include kA: registers 0, 1 to 2 and 3, which fit together without
    // a clash.
    constexpr auto a = mapcheck::cut<kA, kShared>();
    static_assert(a.size() == 3 && mapcheck::laidOut(a));
    EXPECT_STREQ(a[0].key, "ALL");
    EXPECT_STREQ(a[1].key, "A1");
    EXPECT_STREQ(a[2].key, "AC");
    constexpr auto b = mapcheck::cut<kB, kShared>();
    static_assert(b.size() == 2);
    EXPECT_STREQ(b[1].key, "B1");
    // Both models' rows at register 1 would overlap in one table.
    constexpr auto ab = mapcheck::cut<kA | kB, kShared>();
    // Cut for both models, the table holds B1 at 1 and A1 at 1 to 2, so the layout check has to
    // fail.
    static_assert(!mapcheck::laidOut(ab));

    EXPECT_TRUE(mapcheck::membersOf(kShared, kA | kB | kC));
    // ALL and AC also carry kC, a bit outside the models given here.
    EXPECT_FALSE(mapcheck::membersOf(kShared, kA | kB));
    // A row with no bits would belong to no model's table, so it is rejected too.
    const mapcheck::MemberRow orphan[] = {{holding(0, rtUINT), 0}};
    EXPECT_FALSE(mapcheck::membersOf(orphan, kA));
}

} // namespace

// A repeated block past the ninth copies keys its fields with two digits,
// and a key of another copy (stem 1 against stem 10) never stands in.
TEST(MapChecks, BlocksPastNineKeyTheirNumberWhole)
{
    constexpr RegDef regs[] = {
        holding(100, rtUINT, 0, "LVL1"),  holding(101, rtUINT, 0, "LVL9"),  holding(102, rtUINT, 0, "LVL10"),
        holding(103, rtUINT, 0, "LVL11"), holding(104, rtUINT, 0, "LVL12"), holding(105, rtUINT, 0, "LVL2"),
    };
    constexpr mapcheck::BlockField kLvl[] = {{"LVL", 0}};
    // The start, 93, is where block 1 would lie, so block n is at 93 + (n - 1): LVL10 at 102,
    // LVL11 at 103 and LVL12 at 104.
    static_assert(mapcheck::blockAt(regs, kLvl, 93, 1, 10, 12));
    // Block 13 would need LVL13 at 105, where the map has LVL2.
    static_assert(!mapcheck::blockAt(regs, kLvl, 93, 1, 10, 13));
    static_assert(!mapcheck::blockAt(regs, kLvl, 100, 1, 1, 2), "LVL2 is not where LVL1's block puts it");
    EXPECT_TRUE(mapcheck::keyedAs("LVL10", "LVL", 10));
    // Only the stem followed by exactly the digits 10 matches: a missing digit, a leading zero, an
    // extra digit, a letter or a shortened stem each fail.
    for (const char* key : {"LVL1", "LVL010", "LVL100", "LVLX0", "LV10"})
        EXPECT_FALSE(mapcheck::keyedAs(key, "LVL", 10)) << key;
}
