/*
 * Holds the constant tables that give each sensor type its range labels, with two constexpr
 * helpers that count and check them. A position is the register value less one: row 0 of a table
 * is MEASURETYPE 1 and its label 0 is INPUTRANGE 1, so inserting or reordering entries changes
 * what the later numbers mean. A row with fewer labels than the array ends in null pointers;
 * rangeCount takes the first of them as the end, and fitsIn applies that count to a whole table.
 */
#pragma once
// The input ranges of the Ulvan-200 to Ulvan-203 converters: per sensor
// type its sensor (its list item numbered from 1) and the labels of its ranges, INPUTRANGE 1, 2, ... in
// order. A range's limits are the two numbers of its label, low first, in
// the label's unit (mV, Ohm or degrees), so the label is their one source.

#include "core/features/Sensors.h"

#include <array>
#include <cstddef>

namespace ulvan20x::map {

// Written out apart from the table, so that a row added or lost by mistake no longer matches and
// the static_assert on std::size stops the build. A deliberate change to the table has to change
// this number too.
inline constexpr std::size_t kThermocoupleSensors = 14;
// The K row is the longest thermocouple row and fills all 8. The label array has room for 13, so a
// ninth label would still compile as an initializer; fitsIn is what reports it.
inline constexpr std::size_t kThermocoupleRanges = 8;
inline constexpr std::size_t kRtdSensors = 11;
// The platinum types need all 13. This also sizes the label array, which the thermocouple rows
// share.
inline constexpr std::size_t kRtdRanges = 13;

// One row of a table. Labels must fill the array from the front without a gap, because a null in
// the middle would hide those after it.
struct SensorRanges {
    sensor::Id sensor;
    // The labels of the sensor type's ranges; the rest stay null.
    std::array<const char*, kRtdRanges> labels;
};

// MEASURETYPE 1...14 of the thermocouple models (Ulvan-200, Ulvan-202).
// clang-format off
inline constexpr SensorRanges kThermocouples[] = {
    {sensor::Id::Voltage,
     {"(-75…+75) мВ", "(-50…+50) мВ", "(-20…+20) мВ", "(0…75) мВ", "(0…50) мВ", "(0…20) мВ"}},
    {sensor::Id::K,
     {"(-150…+1300) °С", "(-150…+600) °С", "(-150…+300) °С", "(0…1300) °С", "(0…1200) °С", "(0…900) °С", "(0…600) °С", "(0…300) °С"}},
    {sensor::Id::L,
     {"(-150…+800) °С", "(-150…+600) °С", "(-150…+400) °С", "(0…600) °С", "(0…400) °С"}},
    {sensor::Id::N,
     {"(-150…+1300) °С", "(-150…+1200) °С", "(-150…+600) °С", "(0…1300) °С", "(0…1200) °С", "(0…600) °С", "(300…1300) °С"}},
    {sensor::Id::J,
     {"(-150…+1200) °С", "(-150…+900) °С", "(-150…+700) °С", "(0…1200) °С", "(0…900) °С", "(0…700) °С"}},
    {sensor::Id::S,
     {"(0…1600) °С", "(0…1300) °С", "(0…900) °С"}},
    {sensor::Id::R,
     {"(0…1600) °С", "(0…1300) °С", "(0…900) °С"}},
    {sensor::Id::B,
     {"(300…1800) °С", "(300…1600) °С", "(300…1200) °С", "(0…1800) °С"}},
    {sensor::Id::T,
     {"(-150…+400) °С", "(-150…+300) °С", "(-150…+200) °С", "(0…400) °С", "(0…300) °С", "(0…200) °С"}},
    {sensor::Id::E,
     {"(-150…+900) °С", "(-150…+700) °С", "(0…900) °С", "(0…700) °С", "(0…500) °С", "(0…300) °С"}},
    {sensor::Id::A1,
     {"(0…2500) °С", "(0…2200) °С", "(0…1600) °С"}},
    {sensor::Id::A2,
     {"(0…1800) °С", "(0…1600) °С", "(0…1200) °С"}},
    {sensor::Id::A3,
     {"(0…1800) °С", "(0…1600) °С", "(0…1200) °С"}},
    {sensor::Id::Rs20,
     {"(900…2000) °С"}},
};

// The items the converters' documents spell their own way.
inline constexpr sensor::Override kThermocoupleSpelling[] = {
    {sensor::Id::S, "Платина-10 %  Родий/Платина ПП(S)"},
    {sensor::Id::R, "Платина-13 % Родий/Платина ПП(R)"},
    {sensor::Id::B, "Платина-30 % Родий/Платина-6 % Родий ПР(B)"},
};
// Of the eleven resistance types these three have a spelling here; RtdSensors passes the table on
// together with the Alpha coefficient form.
inline constexpr sensor::Override kRtdSpelling[] = {
    {sensor::Id::Pt100, "Pt100 (0,00385) (МЭК 60751)"},
    {sensor::Id::Pt500, "Pt500 (0,00385) (МЭК 60751)"},
    {sensor::Id::Pt1000, "Pt1000 (0,00385) (МЭК 60751)"},
};

// MEASURETYPE 1...11 of the resistance-thermometer models (Ulvan-201, Ulvan-203).
inline constexpr SensorRanges kRtds[] = {
    {sensor::Id::Resistance,
     {"(0…4800) Ом", "(0…2400) Ом", "(0…1200) Ом", "(0…600) Ом", "(0…300) Ом", "(0…150) Ом"}},
    {sensor::Id::Copper100M,
     {"(-180…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…200) °С"}},
    {sensor::Id::Copper50M,
     {"(-180…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…200) °С"}},
    {sensor::Id::Platinum100P,
     {"(-200…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С", "(0…200) °С", "(0…300) °С", "(0…500) °С", "(0…750) °С", "(0…850) °С"}},
    {sensor::Id::Platinum50P,
     {"(-200…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С", "(0…200) °С", "(0…300) °С", "(0…500) °С", "(0…750) °С", "(0…850) °С"}},
    {sensor::Id::Pt100,
     {"(-200…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С", "(0…200) °С", "(0…300) °С", "(0…500) °С", "(0…750) °С", "(0…850) °С"}},
    {sensor::Id::Pt500,
     {"(-200…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С", "(0…200) °С", "(0…300) °С", "(0…500) °С", "(0…750) °С", "(0…850) °С"}},
    {sensor::Id::Pt1000,
     {"(-200…+100) °С", "(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С", "(0…200) °С", "(0…300) °С", "(0…500) °С", "(0…750) °С", "(0…850) °С"}},
    {sensor::Id::Nickel100,
     {"(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С"}},
    {sensor::Id::Nickel500,
     {"(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С"}},
    {sensor::Id::Nickel1000,
     {"(-50…+50) °С", "(-50…+100) °С", "(-50…+150) °С", "(0…50) °С", "(0…100) °С", "(0…150) °С", "(0…180) °С"}},
};
// clang-format on

constexpr std::size_t rangeCount(const SensorRanges& sensor)
{
    std::size_t n = 0;
    // The size test comes first, so a full row such as Pt100 ends the loop at 13 without reading
    // past the array. The Voltage row has 6 labels, stops at the null in slot 6 and gives 6.
    while (n < sensor.labels.size() && sensor.labels[n])
        ++n;
    return n;
}

// True when each row has at least one label and at most ranges of them. Code that allocates ranges
// cells per sensor and fills rangeCount of them stays in bounds only while this holds: with 8
// ranges the Rs20 row, which counts 1, passes, and a row of 9 would not.
constexpr bool fitsIn(const SensorRanges* table, std::size_t sensors, std::size_t ranges)
{
    // A plain pointer carries no length, so sensors must not exceed the rows of the table. In a
    // static_assert a read past the end is itself a compile error.
    for (std::size_t i = 0; i < sensors; ++i)
        if (rangeCount(table[i]) == 0 || rangeCount(table[i]) > ranges)
            return false;
    // Also reached when sensors is 0, so an empty table passes.
    return true;
}

} // namespace ulvan20x::map
