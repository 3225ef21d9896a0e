#pragma once
// What a family's register maps are checked against when they compile, and
// the cut of a map that several models share into one model's table. A
// family declares its maps as data and states its checks with these, so a
// slip in a table fails the build the same way in every family.

#include "core/link/Frames.h"
#include "core/nodes/prModel.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace mapcheck {

// The registers a row takes on Modbus, as its requests ask for them.
constexpr int wordsOf(const RegDef& r) { return ModbusWords(r.type, r.stringSize); }

// A model whose rows have no Kelvo address speaks Modbus only.
constexpr bool modbusOnly(std::span<const RegDef> regs)
{
    return std::ranges::all_of(regs, [](const RegDef& r) { return r.kelvoChannel == 0 && r.kelvoRegister == 0; });
}

// Within each Modbus bank (function 4 reads the input registers, the others
// the holding ones) no two rows share a register, and no two rows share a
// Kelvo address unless the model speaks Modbus only (a row with none,
// RegDef::noKelvo, takes no part). A row named by sharedTail keeps only its
// first register: the ones after it belong to the row that follows it in
// the instrument.
constexpr bool laidOut(std::span<const RegDef> regs, std::string_view sharedTail = {})
{
    struct Extent {
        int bank, first, end;
    };
    std::vector<Extent> extents;
    std::vector<int> kelvo;
    for (const RegDef& r : regs) {
        const int words = sharedTail == r.key ? 1 : wordsOf(r);
        if (words <= 0)
            return false;
        extents.push_back({r.modbusFunction == 4 ? 1 : 0, r.modbusRegister, r.modbusRegister + words});
        if (!r.noKelvo)
            kelvo.push_back(r.kelvoChannel * 256 + r.kelvoRegister);
    }
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return a.bank * 0x20000 + a.first < b.bank * 0x20000 + b.first; });
    for (std::size_t i = 1; i < extents.size(); ++i)
        if (extents[i].bank == extents[i - 1].bank && extents[i].first < extents[i - 1].end)
            return false;
    if (modbusOnly(regs))
        return true;
    std::sort(kelvo.begin(), kelvo.end());
    return std::adjacent_find(kelvo.begin(), kelvo.end()) == kelvo.end();
}

// Every key of the list names exactly one row of the table. The table's
// keys are sorted first, so a map of a hundred rows and more stays within
// the steps a compiler evaluates in a constant expression.
constexpr bool keysIn(std::span<const char* const> keys, std::span<const RegDef> regs)
{
    std::vector<std::string_view> sorted;
    for (const RegDef& r : regs)
        sorted.push_back(r.key);
    std::sort(sorted.begin(), sorted.end());
    for (const char* k : keys) {
        const auto found = std::equal_range(sorted.begin(), sorted.end(), std::string_view(k));
        if (found.second - found.first != 1)
            return false;
    }
    return true;
}

// No two rows of a model's table share a key, told apart without regard to
// case as the model's lookup tells them.
constexpr bool keysApart(std::span<const RegDef> regs)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    const auto less = [&](std::string_view a, std::string_view b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [&](char x, char y) { return upper(x) < upper(y); });
    };
    std::vector<std::string_view> sorted;
    for (const RegDef& r : regs)
        sorted.push_back(r.key);
    std::sort(sorted.begin(), sorted.end(), less);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (!less(sorted[i - 1], sorted[i]))
            return false;
    return true;
}

// A model's key lists against its table: no two rows share a key, and every
// key of the identity and parameter lists names one row. State it once per
// model: a compiler gives each constant expression its own budget of steps.
constexpr bool keyed(std::span<const RegDef> regs, std::span<const char* const> idNames,
                     std::span<const char* const> paramNames)
{
    return keysApart(regs) && keysIn(idNames, regs) && keysIn(paramNames, regs);
}

// A model that keeps every register in the holding bank and in Kelvo
// channel 0, with its identity first, at Kelvo index 0, where the search
// reads it.
constexpr bool holdingInChannel0(std::span<const RegDef> regs, std::string_view identity)
{
    return !regs.empty()
           && std::ranges::all_of(regs, [](const RegDef& r) { return r.kelvoChannel == 0 && r.modbusFunction == 3; })
           && regs.front().kelvoRegister == 0 && identity == regs.front().key;
}

// Within each Modbus bank the rows run in ascending register order, as the
// instrument's own list has them.
constexpr bool ascending(std::span<const RegDef> regs)
{
    int last[2] = {-1, -1};
    for (const RegDef& r : regs) {
        int& before = last[r.modbusFunction == 4 ? 1 : 0];
        if (r.modbusRegister < before)
            return false;
        before = r.modbusRegister;
    }
    return true;
}

// How many rows of the map hold a value of the type.
constexpr std::size_t typeCount(std::span<const RegDef> regs, TRegisterType type)
{
    return static_cast<std::size_t>(std::ranges::count(regs, type, &RegDef::type));
}

// The holding registers from 0 to last that no row occupies are exactly
// the ones listed, in ascending order: a map that leaves the instrument's
// own gaps where they are and nowhere else.
constexpr bool gapsAre(std::span<const RegDef> regs, int last, std::span<const int> gaps)
{
    std::vector<char> taken(static_cast<std::size_t>(last) + 1, 0);
    for (const RegDef& r : regs)
        for (int w = 0; w < wordsOf(r); ++w) {
            const int reg = r.modbusRegister + w;
            if (r.modbusFunction != 4 && reg <= last)
                taken[static_cast<std::size_t>(reg)] = 1;
        }
    std::size_t g = 0;
    for (int reg = 0; reg <= last; ++reg) {
        if (taken[static_cast<std::size_t>(reg)])
            continue;
        if (g == gaps.size() || gaps[g] != reg)
            return false;
        ++g;
    }
    return g == gaps.size();
}

// One field of a repeated block: its key's stem and its offset from the
// block's first register.
struct BlockField {
    std::string_view stem;
    int offset;
};

// Whether key is stem followed by n in decimal digits, without leading zeros.
constexpr bool keyedAs(std::string_view key, std::string_view stem, int n)
{
    if (n < 0 || !key.starts_with(stem))
        return false;
    std::string_view digits = key.substr(stem.size());
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return false;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || value > n)
            return false;
        value = value * 10 + (c - '0');
    }
    return value == n;
}

// Block n (first..last) keys each field as its stem and n, at
// base + stride (n - 1) + the field's offset.
constexpr bool blockAt(std::span<const RegDef> regs, std::span<const BlockField> fields, int base, int stride,
                       int first, int last)
{
    for (int n = first; n <= last; ++n)
        for (const BlockField& f : fields) {
            const auto row = std::ranges::find_if(
                regs, [&](const RegDef& r) { return keyedAs(std::string_view(r.key), f.stem, n); });
            if (row == regs.end() || row->modbusRegister != base + stride * (n - 1) + f.offset)
                return false;
        }
    return true;
}

// A run of Kelvo registers first..last of a channel whose Modbus
// registers are base + the Kelvo register.
struct KelvoRun {
    int first;
    int last;
    int base;
};

// Every row of the Kelvo channel that lies within a run sits at its
// run's Modbus number: a model whose two numberings run side by side in
// stretches says so once.
constexpr bool kelvoRuns(std::span<const RegDef> regs, int channel, std::span<const KelvoRun> runs)
{
    for (const RegDef& r : regs) {
        if (r.kelvoChannel != channel)
            continue;
        for (const KelvoRun& run : runs)
            if (r.kelvoRegister >= run.first && r.kelvoRegister <= run.last
                && r.modbusRegister != run.base + r.kelvoRegister)
                return false;
    }
    return true;
}

// A row of a map that several models share: the register, and the models
// that have it, one bit each.
struct MemberRow {
    RegDef reg;
    quint32 models;
};

constexpr bool inModel(const MemberRow& row, quint32 model) { return (row.models & model) != 0; }

constexpr std::size_t countOf(std::span<const MemberRow> map, quint32 model)
{
    return static_cast<std::size_t>(std::ranges::count_if(map, [&](const MemberRow& r) { return inModel(r, model); }));
}

// Every row belongs to a model, and only to models among those of all.
constexpr bool membersOf(std::span<const MemberRow> map, quint32 all)
{
    return std::ranges::all_of(map, [&](const MemberRow& r) { return r.models != 0 && (r.models & ~all) == 0; });
}

// One model's table, cut from a shared map in map order.
template <quint32 Model, const auto& Map>
constexpr auto cut()
{
    std::array<RegDef, countOf(Map, Model)> table{};
    std::size_t i = 0;
    for (const MemberRow& r : Map)
        if (inModel(r, Model))
            table[i++] = r.reg;
    return table;
}

// A model's table from the parts it is written in, in their order: a
// shared head, then the model's own rows.
template <std::size_t A, std::size_t B>
constexpr std::array<RegDef, A + B> join(const std::array<RegDef, A>& first, const RegDef (&rest)[B])
{
    std::array<RegDef, A + B> table{};
    std::ranges::copy(first, table.begin());
    std::ranges::copy(rest, table.begin() + A);
    return table;
}

} // namespace mapcheck
