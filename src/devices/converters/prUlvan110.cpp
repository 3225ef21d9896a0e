#include "devices/converters/prUlvan110.h"

using namespace converters;

namespace {

constexpr const auto& kRegisters = map::kUlvan110;

// Sub-range captions by sensor type: resistance, copper (100М, 50М), platinum
// (100П, 50П, Pt100, Pt500, Pt1000), nickel (100Н, 500Н, 1000Н); the user's own
// characteristic has none.
constexpr const char* kResistance[] = {
    "0 ... 4800 Ом", "0 ... 2400 Ом", "0 ... 1200 Ом", "0 ... 600 Ом", "0 ... 300 Ом", "0 ... 150 Ом",
};
// clang-format off
constexpr const char* kCopper[] = {
    "-180 ... +100 °С", "-50 ... +50 °С", "-50 ... +100 °С", "-50 ... +150 °С", "0 ... +50 °С",
    "0 ... +100 °С", "0 ... +150 °С", "0 ... +180 °С", "0 ... +200 °С",
};
constexpr const char* kPlatinum[] = {
    "-200 ... +100 °С", "-50 ... +50 °С", "-50 ... +100 °С", "-50 ... +150 °С", "0 ... +50 °С",
    "0 ... +100 °С", "0 ... +150 °С", "0 ... +180 °С", "0 ... +200 °С", "0 ... +300 °С", "0 ... +500 °С",
    "0 ... +750 °С", "0 ... +850 °С",
};
constexpr const char* kNickel[] = {
    "-60 ... +100 °С", "-50 ... +50 °С", "-50 ... +100 °С", "-50 ... +150 °С", "0 ... +50 °С",
    "0 ... +100 °С", "0 ... +150 °С", "0 ... +180 °С",
};
constexpr RangeCaptions kRangeRows[] = {
    kResistance, kCopper, kCopper, kPlatinum, kPlatinum, kPlatinum, kPlatinum, kPlatinum, kNickel, kNickel,
    kNickel, {},
};
// clang-format on
constexpr RangeTable kRanges{13, kRangeRows};
static_assert(fitsWidth(kRanges));

} // namespace

TprUlvan110::TprUlvan110(QObject* owner) : TprRangedConverter({kRegisters, kConverterWritePauseMs}, kRanges, owner) {}

std::span<const RegDef> TprUlvan110::Registers() { return kRegisters; }
