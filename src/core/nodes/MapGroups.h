#pragma once
// A register map written compactly, as groups of fields repeated at a
// stride (an input's registers, then the next input's), and expanded at
// compile time into the table the program and the simulated instruments
// read. The group's order is kept: a map whose documents list a register
// out of register order lists its group there too.

#include "core/nodes/prModel.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace mapgroup {

// A register of a group: its key's stem, where it lies from the group's
// first register (in its unit), its type.
struct Field {
    const char* stem = nullptr;
    quint16 offset = 0;
    TRegisterType type = rtUnknown;
    quint32 stringSize = 0;
};

// Room for the widest group and the longest key; a map whose groups need
// more fails to compile (the expansion writes beyond its arrays).
inline constexpr std::size_t kMaxFields = 32;
inline constexpr std::size_t kMaxSuffixes = 4;
inline constexpr std::size_t kKeyBytes = 32;

// Fields repeated per suffix ("1" to "4"; "A", "B", "C"; "SUMM"): the key is
// stem and suffix, the register the field's offset plus stride times the
// suffix's place. bySuffix lays out every field of one suffix before the
// next suffix (unit 1's registers, then unit 2's), otherwise every suffix
// of one field before the next field.
struct Group {
    std::array<Field, kMaxFields> fields{};
    std::array<const char*, kMaxSuffixes> suffixes{};
    quint16 first = 0;
    quint16 stride = 0;
    bool bySuffix = false;

    constexpr std::size_t fieldCount() const
    {
        return std::size_t(std::ranges::count_if(fields, [](const Field& f) { return f.stem != nullptr; }));
    }
    constexpr std::size_t suffixCount() const
    {
        return std::size_t(std::ranges::count_if(suffixes, [](const char* s) { return s != nullptr; }));
    }
    constexpr std::size_t size() const { return fieldCount() * suffixCount(); }
};

constexpr quint16 words(TRegisterType type) { return type == rtULONG || type == rtLONG || type == rtFLOAT ? 2 : 1; }

// One register.
constexpr Group one(const char* key, quint16 modbus, TRegisterType type, quint32 stringSize = 0)
{
    Group g;
    g.fields[0] = {key, 0, type, stringSize};
    g.suffixes[0] = "";
    g.first = modbus;
    return g;
}

// Registers of one type side by side, each its own key.
constexpr Group run(std::initializer_list<const char*> keys, quint16 first, TRegisterType type)
{
    Group g;
    quint16 offset = 0;
    std::size_t i = 0;
    for (const char* k : keys) {
        g.fields[i++] = {k, offset, type, 0};
        offset = quint16(offset + words(type));
    }
    g.suffixes[0] = "";
    g.first = first;
    return g;
}

// One register per suffix, each stride registers after the one before
// (none: side by side): "URANGE" at 258 gives URANGEA, URANGEB, URANGEC at
// 258, 259, 260.
constexpr Group each(const char* stem, quint16 first, TRegisterType type, std::initializer_list<const char*> suffixes,
                     quint16 stride = 0)
{
    Group g;
    g.fields[0] = {stem, 0, type, 0};
    std::ranges::copy(suffixes, g.suffixes.begin());
    g.first = first;
    g.stride = stride ? stride : words(type);
    return g;
}

// A unit's registers, then the same for the next unit at +stride: the
// field at offset o of unit s (counted from 0) lies at first + stride s + o.
constexpr Group block(std::initializer_list<Field> fields, quint16 first, quint16 stride,
                      std::initializer_list<const char*> suffixes)
{
    Group g;
    std::ranges::copy(fields, g.fields.begin());
    std::ranges::copy(suffixes, g.suffixes.begin());
    g.first = first;
    g.stride = stride;
    g.bySuffix = true;
    return g;
}

template <std::size_t N>
constexpr std::size_t rowsOf(const Group (&groups)[N])
{
    std::size_t n = 0;
    for (const Group& g : groups)
        n += g.size();
    return n;
}

// The rows of the groups in order, each as its key, register, type and size.
struct Expanded {
    std::array<char, kKeyBytes> key{};
    quint16 modbus = 0;
    TRegisterType type = rtUnknown;
    quint32 stringSize = 0;
};

template <std::size_t Rows, std::size_t N>
constexpr std::array<Expanded, Rows> expand(const Group (&groups)[N])
{
    std::array<Expanded, Rows> out{};
    std::size_t i = 0;
    const auto add = [&](const Group& g, std::size_t f, std::size_t s) {
        const Field& field = g.fields[f];
        Expanded& e = out[i++];
        std::size_t n = 0;
        for (const char* c = field.stem; *c; ++c)
            e.key.at(n++) = *c;
        for (const char* c = g.suffixes[s]; *c; ++c)
            e.key.at(n++) = *c;
        e.modbus = quint16(g.first + field.offset + g.stride * s);
        e.type = field.type;
        e.stringSize = field.stringSize;
    };
    for (const Group& g : groups) {
        if (g.bySuffix) {
            for (std::size_t s = 0; s < g.suffixCount(); ++s)
                for (std::size_t f = 0; f < g.fieldCount(); ++f)
                    add(g, f, s);
        } else {
            for (std::size_t f = 0; f < g.fieldCount(); ++f)
                for (std::size_t s = 0; s < g.suffixCount(); ++s)
                    add(g, f, s);
        }
    }
    return out;
}

// Every key ends within its room, its last byte left for the terminator.
template <std::size_t Rows>
constexpr bool keysFit(const std::array<Expanded, Rows>& rows)
{
    return std::ranges::all_of(rows, [](const Expanded& r) { return r.key[kKeyBytes - 1] == 0; });
}

// A Modbus-only model's table over the expanded rows, whose keys it points
// into: holding registers, no Kelvo address.
template <const auto& Rows>
constexpr auto table()
{
    std::array<RegDef, std::size(Rows)> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {Rows[i].key.data(), 0, 0, Rows[i].modbus, Rows[i].stringSize, Rows[i].type, 3, false};
    return out;
}

} // namespace mapgroup
