#pragma once
// Sub-range captions of the thermocouple converters, by sensor type. The
// models share every row but the type N one, which each keeps beside its
// own table.

namespace converters {

inline constexpr const char* kMillivolts[] = {
    "-75 ... +75 мВ", "-50 ... +50 мВ", "-20 ... +20 мВ", "0 ... +75 мВ", "0 ... +50 мВ", "0 ... +20 мВ",
};
// clang-format off
inline constexpr const char* kTypeK[] = {
    "-150 ... +1300 °С", "-150 ... +600 °С", "-150 ... +300 °С", "0 ... +1300 °С", "0 ... +1200 °С",
    "0 ... +900 °С", "0 ... +600 °С", "0 ... +300 °С", "0 ... +160 °С",
};
// clang-format on
inline constexpr const char* kTypeL[] = {
    "-150 ... +800 °С", "-150 ... +600 °С", "-150 ... +400 °С", "0 ... +600 °С", "0 ... +400 °С",
};
// clang-format off
inline constexpr const char* kTypeJ[] = {
    "-150 ... +1200 °С", "-150 ... +900 °С", "-150 ... +700 °С", "0 ... +1200 °С", "0 ... +900 °С",
    "0 ... +700 °С",
};
// clang-format on
inline constexpr const char* kTypesSR[] = {
    "0 ... +1600 °С", "0 ... +1300 °С", "0 ... +900 °С",
};
inline constexpr const char* kTypeB[] = {
    "+300 ... +1800 °С", "+300 ... +1600 °С", "+300 ... +1200 °С",
};
// clang-format off
inline constexpr const char* kTypeT[] = {
    "-150 ... +400 °С", "-150 ... +300 °С", "-150 ... +200 °С", "0 ... +400 °С", "0 ... +300 °С",
    "0 ... +200 °С",
};
inline constexpr const char* kTypeE[] = {
    "-150 ... +900 °С", "-150 ... +700 °С", "0 ... +900 °С", "0 ... +700 °С", "0 ... +500 °С",
    "0 ... +300 °С",
};
// clang-format on
inline constexpr const char* kTypeA1[] = {
    "0 ... +2500 °С", "0 ... +2200 °С", "0 ... +1600 °С",
};
inline constexpr const char* kTypesA2A3[] = {
    "0 ... +1800 °С", "0 ... +1600 °С", "0 ... +1200 °С",
};
inline constexpr const char* kTypeRS20[] = {
    "+900 ... +2000 °С",
};

} // namespace converters
