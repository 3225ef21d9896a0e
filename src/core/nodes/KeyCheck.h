#pragma once
// Compile-time checks of a model's key lists against its register table.
// The table's keys go into a hash table first, so a map of a hundred and
// more rows costs a few steps per key: a walk over every pair of keys
// exceeds what a compiler is willing to evaluate in a constant expression.

#include "core/nodes/prModel.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace keycheck {

constexpr std::uint32_t hashOf(std::string_view key)
{
    std::uint32_t h = 2166136261u;
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// A slot of the table: the key of the rows it holds and how many they are.
struct Slot {
    std::string_view key;
    int rows = 0;
};

// Open addressing in a table at most half full.
constexpr Slot& slotOf(std::vector<Slot>& table, std::string_view key)
{
    const std::size_t mask = table.size() - 1;
    std::size_t i = hashOf(key) & mask;
    while (table[i].rows != 0 && table[i].key != key)
        i = (i + 1) & mask;
    return table[i];
}

// Every key of the list names exactly one register of the table.
constexpr bool keysIn(std::span<const char* const> keys, std::span<const RegDef> regs)
{
    std::size_t capacity = 2;
    while (capacity < 2 * regs.size())
        capacity *= 2;
    std::vector<Slot> table(capacity);
    for (const RegDef& r : regs) {
        Slot& slot = slotOf(table, r.key);
        slot.key = r.key;
        ++slot.rows;
    }
    for (const char* k : keys)
        if (slotOf(table, k).rows != 1)
            return false;
    return true;
}

} // namespace keycheck
