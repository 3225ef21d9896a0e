#include "devices/converters/prOssimo2.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kOssimo2;

// Sub-range captions by sensor type: millivolts, then the thermocouples by
// type; the user's own characteristic has none.
// clang-format off
constexpr const char* kTypeN[] = {
    "-150 ... +1300 °С", "-150 ... +1200 °С", "-150 ... +600 °С", "0 ... +1300 °С", "0 ... +1200 °С",
    "0 ... +600 °С", "300 ... +1300 °С",
};
constexpr RangeCaptions kRangeRows[] = {
    kMillivolts, kTypeK, kTypeL, kTypeN, kTypeJ, kTypesSR, kTypesSR, kTypeB, kTypeT, kTypeE, kTypeA1,
    kTypesA2A3, kTypesA2A3, kTypeRS20, {},
};
// clang-format on
constexpr RangeTable kRanges{9, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprOssimo2::TprOssimo2(QObject* owner) : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner) {}

std::span<const RegDef> TprOssimo2::Registers() { return kRegisters; }
