#pragma once
// The register maps of the discrete I/O modules: Brensa-420, four inputs
// and four outputs, Brensa-421, sixteen channels each an input or an
// output, and Brensa-422, the same with self-return outputs. Kelvo
// channel 0 holds the module's common block and channel 1 its input/output
// block, whose Modbus registers start at 256. The table is in the order
// the module's documents give it, which is not register order; the module
// name and the version travel with their word bytes swapped on Modbus.

#include "core/nodes/MapChecks.h"
#include "core/nodes/ModuleBlock.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace discrete {

namespace map {

// The first Modbus register of the input/output block (Kelvo channel 1).
inline constexpr quint16 kChannelBlock = 256;

constexpr RegDef row(const char* key, quint8 channel, quint8 kelvo, quint16 modbus, TRegisterType type,
                     quint32 stringSize = 0, bool swapped = false)
{
    return {key, channel, kelvo, modbus, stringSize, type, 3, swapped};
}

// After the common head. Key | Kelvo channel | Kelvo register | Modbus register | type | string size |
// swapped.
inline constexpr RegDef kBrensa420Own[] = {
    row("DIGINPUT", 1, 1, 257, rtUBYTE),
    row("LHDIGINPUT", 1, 3, 259, rtUBYTE),
    row("LLDIGINPUT", 1, 4, 260, rtUBYTE),
    row("RSTLATCH", 1, 5, 261, rtUBYTE),
    row("FILTER1", 1, 6, 262, rtUBYTE),
    row("FILTER2", 1, 7, 263, rtUBYTE),
    row("FILTER3", 1, 8, 264, rtUBYTE),
    row("FILTER4", 1, 9, 265, rtUBYTE),
    row("DIGOUTPUT", 1, 10, 266, rtUBYTE),
    row("PUPDIGOUTPUT", 1, 11, 267, rtUBYTE),
    row("SAFEDIGOUTPUT", 1, 12, 268, rtUBYTE),
    row("INPUTLOGIC", 1, 25, 281, rtUBYTE),
    row("OUTCONTROL", 1, 26, 282, rtUBYTE),
    row("SAVOUTPUT", 1, 27, 283, rtUBYTE),
    row("COUNTER1", 1, 21, 277, rtUINT),
    row("COUNTER2", 1, 22, 278, rtUINT),
    row("COUNTER3", 1, 23, 279, rtUINT),
    row("COUNTER4", 1, 24, 280, rtUINT),
    row("COUNTENABLE", 1, 15, 271, rtUBYTE),
    row("COUNTRESET", 1, 19, 275, rtUBYTE),
    row("FLAGRESET", 1, 20, 276, rtUBYTE),
    row("OVFFLAGS", 1, 18, 274, rtUBYTE),
    row("COUNTFRONT", 1, 16, 272, rtUBYTE),
    row("COUNTDIRECTION", 1, 17, 273, rtUBYTE),
    moduleblock::at("REVID"),
    row("FREQ1", 1, 28, 284, rtFLOAT),
    row("FREQ2", 1, 29, 286, rtFLOAT),
    row("FREQ3", 1, 30, 288, rtFLOAT),
    row("FREQ4", 1, 31, 290, rtFLOAT),
    row("COUNTERB1", 1, 32, 292, rtULONG),
    row("COUNTERB2", 1, 33, 294, rtULONG),
    row("COUNTERB3", 1, 34, 296, rtULONG),
    row("COUNTERB4", 1, 35, 298, rtULONG),
    row("OVERFLOW", 1, 36, 300, rtUINT),
    row("OPERATINGTIME", 1, 37, 301, rtULONG),
    row("OUTPOWER1", 1, 38, 303, rtFLOAT),
    row("OUTPOWER2", 1, 39, 305, rtFLOAT),
    row("OUTPOWER3", 1, 40, 307, rtFLOAT),
    row("OUTPOWER4", 1, 41, 309, rtFLOAT),
    row("PMAX1", 1, 42, 311, rtFLOAT),
    row("PMAX2", 1, 43, 313, rtFLOAT),
    row("PMAX3", 1, 44, 315, rtFLOAT),
    row("PMAX4", 1, 45, 317, rtFLOAT),
    row("PMIN1", 1, 46, 319, rtFLOAT),
    row("PMIN2", 1, 47, 321, rtFLOAT),
    row("PMIN3", 1, 48, 323, rtFLOAT),
    row("PMIN4", 1, 49, 325, rtFLOAT),
    row("OUTDIGFUNC1", 1, 50, 327, rtUINT),
    row("OUTDIGFUNC2", 1, 51, 328, rtUINT),
    row("OUTDIGFUNC3", 1, 52, 329, rtUINT),
    row("OUTDIGFUNC4", 1, 53, 330, rtUINT),
    row("SRTIME1", 1, 54, 331, rtULONG),
    row("SRTIME2", 1, 55, 333, rtULONG),
    row("SRTIME3", 1, 56, 335, rtULONG),
    row("SRTIME4", 1, 57, 337, rtULONG),
    row("TPWM1", 1, 58, 339, rtULONG),
    row("TPWM2", 1, 59, 341, rtULONG),
    row("TPWM3", 1, 60, 343, rtULONG),
    row("TPWM4", 1, 61, 345, rtULONG),
    row("TMAXTACHO1", 1, 62, 347, rtFLOAT),
    row("TMAXTACHO2", 1, 63, 349, rtFLOAT),
    row("TMAXTACHO3", 1, 64, 351, rtFLOAT),
    row("TMAXTACHO4", 1, 65, 353, rtFLOAT),
    row("SETPOWER1", 1, 66, 355, rtFLOAT),
    row("SETPOWER2", 1, 67, 357, rtFLOAT),
    row("SETPOWER3", 1, 68, 359, rtFLOAT),
    row("SETPOWER4", 1, 69, 361, rtFLOAT),
};
inline constexpr auto kBrensa420 =
    mapcheck::join(moduleblock::head<moduleblock::kNoIcon3 | moduleblock::kNoDisplay>(), kBrensa420Own);

// The keys a configuration file checks against the module.
inline constexpr const char* kIdNames[] = {"KELVOID", "KELVOID2", "REVID"};

// What a configuration file carries from a module of any revision but 17:
// neither the link settings nor live values.
// clang-format off
inline constexpr const char* kBrensa420Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "FILTER1", "FILTER2", "FILTER3", "FILTER4", "PUPDIGOUTPUT", "SAFEDIGOUTPUT", "INPUTLOGIC",
    "OUTCONTROL", "COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION",
};
// clang-format on

// The same from a module of revision 17, followed by its output functions.
// clang-format off
inline constexpr const char* kBrensa420Keys17[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "FILTER1", "FILTER2", "FILTER3", "FILTER4", "PUPDIGOUTPUT", "SAFEDIGOUTPUT", "INPUTLOGIC",
    "OUTCONTROL", "COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION",
    "PMAX1", "PMAX2", "PMAX3", "PMAX4", "PMIN1", "PMIN2", "PMIN3", "PMIN4",
    "OUTDIGFUNC1", "OUTDIGFUNC2", "OUTDIGFUNC3", "OUTDIGFUNC4", "SRTIME1", "SRTIME2", "SRTIME3", "SRTIME4",
    "TPWM1", "TPWM2", "TPWM3", "TPWM4", "TMAXTACHO1", "TMAXTACHO2", "TMAXTACHO3", "TMAXTACHO4",
    "SETPOWER1", "SETPOWER2", "SETPOWER3", "SETPOWER4",
};
// clang-format on

// The module's two blocks: channel 0 below the input/output block's first
// Modbus register, channel 1 from it; only the name and the version swap.
constexpr bool twoBlocks(std::span<const RegDef> regs)
{
    return std::ranges::all_of(regs, [](const RegDef& r) {
        const bool swaps = std::string_view(r.key) == "MNAME" || std::string_view(r.key) == "MVERSION";
        return r.modbusFunction == 3 && r.kelvoChannel <= 1
               && (r.kelvoChannel == 1) == (r.modbusRegister >= kChannelBlock) && r.swapped == swaps;
    });
}

// The revision-17 list starts with the other one.
constexpr bool extends(std::span<const char* const> longer, std::span<const char* const> shorter)
{
    if (longer.size() < shorter.size())
        return false;
    for (std::size_t i = 0; i < shorter.size(); ++i)
        if (std::string_view(longer[i]) != shorter[i])
            return false;
    return true;
}

// Brensa-421: sixteen channels, each an input or an output as DIRECTION
// says. The rows of one register per channel are numbered from their
// family's base: channel n at Kelvo register base + n and Modbus register
// base + n (one word) or base + 2n (two words).
namespace b421 {

inline constexpr int kChannels = 16;

// The stem and the channel's number, for every channel.
struct ChannelKeys {
    char text[kChannels][16] = {};
};

constexpr ChannelKeys channelKeys(const char* stem)
{
    ChannelKeys keys;
    for (int n = 1; n <= kChannels; ++n) {
        int i = 0;
        for (; stem[i]; ++i)
            keys.text[n - 1][i] = stem[i];
        if (n >= 10)
            keys.text[n - 1][i++] = char('0' + n / 10);
        keys.text[n - 1][i] = char('0' + n % 10);
    }
    return keys;
}

inline constexpr ChannelKeys kCounter = channelKeys("COUNTER");
inline constexpr ChannelKeys kCounterB = channelKeys("COUNTERB");
inline constexpr ChannelKeys kOutDigFunc = channelKeys("OUTDIGFUNC");
inline constexpr ChannelKeys kSRTime = channelKeys("SRTIME");
inline constexpr ChannelKeys kTPWM = channelKeys("TPWM");
inline constexpr ChannelKeys kSetPower = channelKeys("SETPOWER");

struct Family {
    const ChannelKeys& keys;
    quint8 kelvoBase;
    quint16 modbusBase;
    TRegisterType type;
};

// The common head, then the module's own rows up to the counters.
inline constexpr auto kCommon = moduleblock::head<moduleblock::kNoIcon3 | moduleblock::kNoDisplay>();
// clang-format off
inline constexpr RegDef kHead[] = {
    row("DIRECTION", 1, 1, 257, rtUINT),
    row("DIGINPUT", 1, 2, 258, rtUINT),
    row("LHDIGINPUT", 1, 4, 260, rtUINT),
    row("LLDIGINPUT", 1, 5, 261, rtUINT),
    row("RSTLATCH", 1, 6, 262, rtUINT),
    row("FILTER1", 1, 7, 263, rtUBYTE),
    row("FILTER2", 1, 8, 264, rtUBYTE),
    row("FILTER3", 1, 9, 265, rtUBYTE),
    row("FILTER4", 1, 10, 266, rtUBYTE),
    row("DIGOUTPUT", 1, 11, 267, rtUINT),
    row("PUPDIGOUTPUT", 1, 12, 268, rtUINT),
    row("SAFEDIGOUTPUT", 1, 13, 269, rtUINT),
    row("INPUTLOGIC", 1, 38, 294, rtUINT),
    row("OUTCONTROL", 1, 39, 295, rtUBYTE),
    row("SAVOUTPUT", 1, 40, 296, rtUINT),
};
// clang-format on
inline constexpr Family kCounters{kCounter, 21, 277, rtUINT};
// clang-format off
inline constexpr RegDef kMiddle[] = {
    row("COUNTENABLE", 1, 16, 272, rtUINT),
    row("COUNTRESET", 1, 20, 276, rtUINT),
    row("FLAGRESET", 1, 21, 277, rtUINT),
    row("OVFFLAGS", 1, 19, 275, rtUINT),
    row("COUNTFRONT", 1, 17, 273, rtUINT),
    row("COUNTDIRECTION", 1, 18, 274, rtUINT),
    moduleblock::at("REVID"),
};
// clang-format on
inline constexpr Family kCountersB{kCounterB, 40, 295, rtULONG};
inline constexpr RegDef kOperating[] = {
    row("OVERFLOW", 1, 57, 329, rtUINT),
    row("OPERATINGTIME", 1, 58, 330, rtULONG),
};
inline constexpr Family kOutputs[] = {
    {kOutDigFunc, 58, 331, rtUINT},
    {kSRTime, 74, 346, rtULONG},
    {kTPWM, 90, 378, rtULONG},
    {kSetPower, 106, 410, rtFLOAT},
};

inline constexpr std::size_t kRows = std::size(kCommon) + std::size(kHead) + std::size(kMiddle) + std::size(kOperating)
                                     + (2 + std::size(kOutputs)) * kChannels;

template <std::size_t N>
constexpr void put(std::array<RegDef, N>& t, std::size_t& i, std::span<const RegDef> rows)
{
    for (const RegDef& r : rows)
        t[i++] = r;
}

template <std::size_t N>
constexpr void put(std::array<RegDef, N>& t, std::size_t& i, const Family& f)
{
    const int words = ModbusWords(f.type, 0);
    for (int n = 1; n <= kChannels; ++n)
        t[i++] = row(f.keys.text[n - 1], 1, quint8(f.kelvoBase + n), quint16(f.modbusBase + words * n), f.type);
}

// In the module's own order: the common rows, the counters, the counters'
// settings and the revision, then the revision-17 rows.
constexpr std::array<RegDef, kRows> table()
{
    std::array<RegDef, kRows> t{};
    std::size_t i = 0;
    put(t, i, kCommon);
    put(t, i, kHead);
    put(t, i, kCounters);
    put(t, i, kMiddle);
    put(t, i, kCountersB);
    put(t, i, kOperating);
    for (const Family& f : kOutputs)
        put(t, i, f);
    return t;
}

inline constexpr std::size_t kBaseKeys = 23;

// The base list, then each family's keys in channel order.
template <std::size_t N>
constexpr std::array<const char*, N> keysWith(std::span<const char* const> base, std::span<const Family> families)
{
    std::array<const char*, N> keys{};
    std::size_t i = 0;
    for (const char* k : base)
        keys[i++] = k;
    for (const Family& f : families)
        for (int n = 0; n < kChannels; ++n)
            keys[i++] = f.keys.text[n];
    return keys;
}

constexpr std::array<const char*, kBaseKeys + std::size(kOutputs) * kChannels> keys17(std::span<const char* const> base)
{
    return keysWith<kBaseKeys + std::size(kOutputs) * kChannels>(base, kOutputs);
}

} // namespace b421

inline constexpr std::array<RegDef, b421::kRows> kBrensa421 = b421::table();

// What a configuration file carries from a module of any revision but 17.
// clang-format off
inline constexpr const char* kBrensa421Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "FILTER1", "FILTER2", "FILTER3", "FILTER4", "PUPDIGOUTPUT", "SAFEDIGOUTPUT", "INPUTLOGIC",
    "OUTCONTROL", "COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION", "DIRECTION",
};
// clang-format on

// The same, then the output functions, self-return times, periods and
// power set-points of revision 17, each family in channel order.
inline constexpr auto kBrensa421Keys17 = b421::keys17(kBrensa421Keys);

// Brensa-422: the sixteen-channel module without firmware variants, its
// rows up to the counters' settings the same, then an output function and
// a self-return time in whole seconds per channel, at numbers and of types
// of its own.
namespace b422 {

inline constexpr std::size_t kSharedRows = 61;
inline constexpr b421::Family kOutputs[] = {
    {b421::kOutDigFunc, 40, 315, rtUBYTE},
    {b421::kSRTime, 56, 331, rtUINT},
};
inline constexpr std::size_t kRows = kSharedRows + std::size(kOutputs) * b421::kChannels;

constexpr std::array<RegDef, kRows> table()
{
    std::array<RegDef, kRows> t{};
    std::size_t i = 0;
    b421::put(t, i, std::span(kBrensa421).first(kSharedRows));
    for (const b421::Family& f : kOutputs)
        b421::put(t, i, f);
    return t;
}

} // namespace b422

inline constexpr std::array<RegDef, b422::kRows> kBrensa422 = b422::table();

inline constexpr const char* kIdNames422[] = {"KELVOID", "KELVOID2"};

// The sixteen-channel module's list, then the output functions and the
// self-return times, each in channel order.
inline constexpr auto kBrensa422Keys =
    b421::keysWith<b421::kBaseKeys + std::size(b422::kOutputs) * b421::kChannels>(kBrensa421Keys, b422::kOutputs);

} // namespace map

} // namespace discrete
