#include "devices/converters/prUlvan121.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kUlvan121;

// Sub-range captions: voltage input, current input, in groups of four of
// which the fourth stays empty.
constexpr const char* kVolts[] = {"0 ... 10 В", "0 ... 25 В", "0 ... 50 В", ""};
constexpr const char* kCurrent[] = {"0 ... 1 А", "0 ... 2,5 А", "0 ... 5 А", ""};
constexpr RangeCaptions kRangeRows[] = {kVolts, kCurrent};
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprUlvan121::TprUlvan121(QObject* owner) : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner) {}

std::span<const RegDef> TprUlvan121::Registers() { return kRegisters; }
