#pragma once
// The block every Brensa I/O module keeps at the same numbers: identity,
// run time, link, watchdog, diagnostics and front-panel indication. A model
// takes its head in the modules' own order, leaving out the parts it does
// not have, and places the few common rows that stand later in its order
// (the calibration status, the revision) by key; its own rows follow. So no
// model spells these numbers again, and a slip in one fails every model.

#include "core/nodes/prModel.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace moduleblock {

// What a model leaves out of the head, and how it speaks.
enum Omit : unsigned {
    kAll = 0,
    kNoSecondId = 1u << 0,       // KELVOID2: the model answers the search with one code
    kNoChecksumFormat = 1u << 1, // DCSFMT
    kNoIcon3 = 1u << 2,          // the indication mode's high byte
    kNoSecondGroup = 1u << 3,    // GR2IND, GR2INDFL, GR2INDPH: one indicator group
    kNoDisplay = 1u << 4,        // the text shown under network indication
    // Every row without a Kelvo address: a model that speaks Modbus only.
    kModbusOnly = 1u << 8,
};

struct Row {
    RegDef reg;
    unsigned part; // the Omit bit that leaves it out, 0 for a row every model has
};

constexpr Row row(const char* key, quint8 channel, quint8 kelvo, quint16 modbus, TRegisterType type, unsigned part = 0,
                  quint32 stringSize = 0, bool swapped = false)
{
    return {{key, channel, kelvo, modbus, stringSize, type, 3, swapped}, part};
}

// Key | Kelvo channel | Kelvo register | Modbus register | type | part | string size | swapped, in the
// modules' own order. The name, the version and the display text travel
// with their word bytes swapped on Modbus.
inline constexpr Row kHead[] = {
    row("KELVOID", 0, 0, 0, rtUBYTE),
    row("KELVOID2", 1, 0, 256, rtUBYTE, kNoSecondId),
    row("SECNS", 0, 10, 10, rtUBYTE),
    row("MINTS", 0, 11, 11, rtUBYTE),
    row("HOURS", 0, 12, 12, rtUBYTE),
    row("DAYS", 0, 25, 25, rtUINT),
    row("MNAME", 0, 29, 36, rtASCIIZ, 0, 14, true),
    row("MVERSION", 0, 28, 32, rtASCIIZ, 0, 6, true),
    row("NETWDT", 0, 26, 26, rtUINT),
    row("SLFDGNS", 0, 22, 22, rtUINT),
    row("RSTSTATUS", 0, 31, 45, rtUBYTE),
    row("NWDTSTATUS", 0, 32, 46, rtUBYTE),
    row("NETADDR", 0, 16, 16, rtUBYTE),
    row("NETBDRT", 0, 17, 17, rtUBYTE),
    row("MDBFMT", 0, 18, 18, rtUBYTE),
    row("DCSFMT", 0, 19, 19, rtUBYTE, kNoChecksumFormat),
    row("ICON1", 0, 1, 1, rtUBYTE),
    row("ICON2", 0, 2, 2, rtUBYTE),
    row("ICON3", 0, 3, 3, rtUBYTE, kNoIcon3),
    row("GR1IND", 0, 4, 4, rtUBYTE),
    row("GR2IND", 0, 6, 6, rtUBYTE, kNoSecondGroup),
    row("GR1INDFL", 0, 5, 5, rtUBYTE),
    row("GR2INDFL", 0, 7, 7, rtUBYTE, kNoSecondGroup),
    row("GR1INDPH", 0, 8, 8, rtUBYTE),
    row("GR2INDPH", 0, 9, 9, rtUBYTE, kNoSecondGroup),
    row("DISPLAY", 0, 27, 27, rtASCIIZ, kNoDisplay, 8, true),
};

// The common rows a model places later in its own order.
inline constexpr RegDef kLater[] = {
    {"SMSTS", 0, 20, 20, 0, rtUBYTE, 3},
    {"REVID", 0, 14, 14, 0, rtUBYTE, 3},
};

constexpr RegDef spoken(RegDef r, unsigned omit)
{
    if (omit & kModbusOnly) {
        r.kelvoChannel = 0;
        r.kelvoRegister = 0;
    }
    return r;
}

constexpr std::size_t headSize(unsigned omit)
{
    return static_cast<std::size_t>(std::ranges::count_if(kHead, [&](const Row& r) { return (r.part & omit) == 0; }));
}

// The head of a model that leaves out what omit names.
template <unsigned OmitParts = kAll>
constexpr std::array<RegDef, headSize(OmitParts)> head()
{
    std::array<RegDef, headSize(OmitParts)> rows{};
    std::size_t i = 0;
    for (const Row& r : kHead)
        if ((r.part & OmitParts) == 0)
            rows[i++] = spoken(r.reg, OmitParts);
    return rows;
}

// A common row placed by key; a key the block lacks fails to compile.
constexpr RegDef at(std::string_view key, unsigned omit = kAll)
{
    for (const RegDef& r : kLater)
        if (key == r.key)
            return spoken(r, omit);
    for (const Row& r : kHead)
        if (key == r.reg.key)
            return spoken(r.reg, omit);
    throw "no such register in the modules' common block";
}

} // namespace moduleblock
