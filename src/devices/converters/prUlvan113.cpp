#include "devices/converters/prUlvan113.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kUlvan113;

// Sub-range captions: voltage input in millivolts, current input.
// clang-format off
constexpr const char* kMillivolts[] = {
    "0 ... 100 мВ", "-100 ... +100 мВ", "0 ... 1000 мВ", "-1000 ... +1000 мВ",
};
// clang-format on
// clang-format off
constexpr const char* kCurrent[] = {
    "0 ... 5 мА", "0 ... 20 мА", "4 ... 20 мА", "-20 ... +20 мА",
};
// clang-format on
// clang-format off
constexpr RangeCaptions kRangeRows[] = {
    kMillivolts, kCurrent,
};
// clang-format on
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprUlvan113::TprUlvan113(QObject* owner) : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner) {}

std::span<const RegDef> TprUlvan113::Registers() { return kRegisters; }
