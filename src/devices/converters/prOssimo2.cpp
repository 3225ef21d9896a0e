#include "devices/converters/prOssimo2.h"

namespace {

constexpr auto kRegisters = converterTable<TprOssimo2::kModel, ossimomap::kMap>();

// Sub-range captions by sensor type: millivolts, then the thermocouples by
// type; the user's own characteristic has none.
constexpr const char* kMillivolts[] = {
    "-75 ... +75 мВ", "-50 ... +50 мВ", "-20 ... +20 мВ", "0 ... +75 мВ", "0 ... +50 мВ", "0 ... +20 мВ",
};
constexpr const char* kTypeK[] = {
    "-150 ... +1300 °С", "-150 ... +600 °С", "-150 ... +300 °С", "0 ... +1300 °С", "0 ... +1200 °С",
    "0 ... +900 °С", "0 ... +600 °С", "0 ... +300 °С", "0 ... +160 °С",
};
constexpr const char* kTypeL[] = {
    "-150 ... +800 °С", "-150 ... +600 °С", "-150 ... +400 °С", "0 ... +600 °С", "0 ... +400 °С",
};
constexpr const char* kTypeN[] = {
    "-150 ... +1300 °С", "-150 ... +1200 °С", "-150 ... +600 °С", "0 ... +1300 °С", "0 ... +1200 °С",
    "0 ... +600 °С", "300 ... +1300 °С",
};
constexpr const char* kTypeJ[] = {
    "-150 ... +1200 °С", "-150 ... +900 °С", "-150 ... +700 °С", "0 ... +1200 °С", "0 ... +900 °С",
    "0 ... +700 °С",
};
constexpr const char* kTypesSR[] = {
    "0 ... +1600 °С", "0 ... +1300 °С", "0 ... +900 °С",
};
constexpr const char* kTypeB[] = {
    "+300 ... +1800 °С", "+300 ... +1600 °С", "+300 ... +1200 °С",
};
constexpr const char* kTypeT[] = {
    "-150 ... +400 °С", "-150 ... +300 °С", "-150 ... +200 °С", "0 ... +400 °С", "0 ... +300 °С",
    "0 ... +200 °С",
};
constexpr const char* kTypeE[] = {
    "-150 ... +900 °С", "-150 ... +700 °С", "0 ... +900 °С", "0 ... +700 °С", "0 ... +500 °С",
    "0 ... +300 °С",
};
constexpr const char* kTypeA1[] = {
    "0 ... +2500 °С", "0 ... +2200 °С", "0 ... +1600 °С",
};
constexpr const char* kTypesA2A3[] = {
    "0 ... +1800 °С", "0 ... +1600 °С", "0 ... +1200 °С",
};
constexpr const char* kTypeRS20[] = {
    "+900 ... +2000 °С",
};
constexpr RangeCaptions kRangeRows[] = {
    kMillivolts, kTypeK, kTypeL, kTypeN, kTypeJ, kTypesSR, kTypesSR, kTypeB, kTypeT, kTypeE, kTypeA1,
    kTypesA2A3, kTypesA2A3, kTypeRS20, {},
};
constexpr RangeTable kRanges{9, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprOssimo2::TprOssimo2(QObject* owner)
    : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner)
{
}

std::span<const RegDef> TprOssimo2::Registers() { return kRegisters; }
