#include "devices/converters/prUlvan112.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kUlvan112;

// Sub-range captions: voltage input, current input.
// clang-format off
constexpr const char* kVolts[] = {
    "0 ... 1 В", "-1 ... +1 В", "0 ... 10 В", "-10 ... +10 В",
};
// clang-format on
// clang-format off
constexpr const char* kCurrent[] = {
    "0 ... 5 мА", "0 ... 20 мА", "4 ... 20 мА", "-20 ... +20 мА",
};
// clang-format on
// clang-format off
constexpr RangeCaptions kRangeRows[] = {
    kVolts, kCurrent,
};
// clang-format on
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprUlvan112::TprUlvan112(QObject* owner) : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner) {}

std::span<const RegDef> TprUlvan112::Registers() { return kRegisters; }
