/*
 * Binds a register table and a fixed caption table to the ranged node, whose InitRangeTexts later
 * copies the captions into RangeTexts.
 */
#include "devices/converters/prUlvan120.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kUlvan120;

// Sub-range captions: voltage input, current input, three of each.
constexpr const char* kVolts[] = {"0 ... 150 В", "0 ... 300 В", "0 ... 400 В"};
constexpr const char* kCurrent[] = {"0 ... 1 А", "0 ... 2,5 А", "0 ... 5 А"};
// Row order is the sensor type index: Text(1, 2) gives "0 ... 5 А".
constexpr RangeCaptions kRangeRows[] = {kVolts, kCurrent};
constexpr RangeTable kRanges{3, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprUlvan120::TprUlvan120(QObject* owner) : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner) {}

std::span<const RegDef> TprUlvan120::Registers() { return kRegisters; }
