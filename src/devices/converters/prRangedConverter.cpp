#include "devices/converters/prRangedConverter.h"

void converters::TRangeTexts::Assign(const RangeTable& table)
{
    columns_ = table.columns;
    rows_.clear();
    for (const RangeCaptions& captions : table.rows) {
        QStringList row;
        for (const char* caption : captions)
            row << QString::fromUtf8(caption);
        rows_ << row;
    }
}

QString converters::TRangeTexts::Text(int sensorType, int subrange) const
{
    if (sensorType < 0 || sensorType >= rows_.size() || subrange < 0 || subrange >= columns_)
        return {};
    return rows_[sensorType].value(subrange);
}

TprRangedConverter::TprRangedConverter(const ModelSpec& spec, const converters::RangeTable& ranges, QObject* owner)
    : TprModel(spec, owner), ranges_(ranges)
{
}

using namespace converters;

namespace {

// Ossimo-1 sub-range captions by sensor type: resistance, copper (100М, 50М),
// platinum (100П, 50П, Pt100, Pt500, Pt1000), nickel (100Н, 500Н, 1000Н); the
// user's own characteristic has none.
namespace ossimo1 {
// clang-format off
constexpr const char* kResistance[] = {
    "0 ... 4800 Ом", "0 ... 2400 Ом", "0 ... 1200 Ом", "0 ... 600 Ом", "0 ... 300 Ом", "0 ... 150 Ом",
    "0 ... 20 Ом",
};
constexpr const char* kCopper[] = {
    "-180 ... +100 °С", "-50 ... +50 °С", "-50 ... +100 °С", "-50 ... +150 °С", "0 ... +50 °С",
    "0 ... +100 °С", "0 ... +150 °С", "0 ... +200 °С",
};
constexpr const char* kPlatinum[] = {
    "-200 ... +100 °С", "-50 ... +50 °С", "-50 ... +100 °С", "-50 ... +150 °С", "0 ... +50 °С",
    "0 ... +100 °С", "0 ... +150 °С", "0 ... +180 °С", "0 ... +200 °С", "0 ... +300 °С", "0 ... +500 °С",
    "0 ... +750 °С", "0 ... +850 °С",
};
constexpr const char* kNickel[] = {
    "-50 ... +50 °С", "-50 ... +100 °С", "-50 ... +150 °С", "0 ... +50 °С", "0 ... +100 °С",
    "0 ... +150 °С", "0 ... +180 °С",
};
constexpr RangeCaptions kRangeRows[] = {
    kResistance, kCopper, kCopper, kPlatinum, kPlatinum, kPlatinum, kPlatinum, kPlatinum, kNickel, kNickel,
    kNickel, {},
};
// clang-format on
constexpr RangeTable kRanges{13, kRangeRows};
static_assert(fitsWidth(kRanges));
} // namespace ossimo1

// Ossimo-2 sub-range captions by sensor type: millivolts, then the
// thermocouples by type; the user's own characteristic has none.
namespace ossimo2 {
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
} // namespace ossimo2

// Ulvan-110 sub-range captions by sensor type: resistance, copper (100М, 50М),
// platinum (100П, 50П, Pt100, Pt500, Pt1000), nickel (100Н, 500Н, 1000Н); the
// user's own characteristic has none.
namespace ulvan110 {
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
} // namespace ulvan110

// Ulvan-111 sub-range captions by sensor type: millivolts, then the
// thermocouples by type; the user's own characteristic has none.
namespace ulvan111 {
// clang-format off
constexpr const char* kTypeN[] = {
    "-150 ... +1300 °С", "-150 ... +1200 °С", "-150 ... +600 °С", "0 ... +1300 °С", "0 ... +1200 °С",
    "0 ... +600 °С",
};
constexpr RangeCaptions kRangeRows[] = {
    kMillivolts, kTypeK, kTypeL, kTypeN, kTypeJ, kTypesSR, kTypesSR, kTypeB, kTypeT, kTypeE, kTypeA1,
    kTypesA2A3, kTypesA2A3, kTypeRS20, {},
};
// clang-format on
constexpr RangeTable kRanges{10, kRangeRows};
static_assert(fitsWidth(kRanges));
} // namespace ulvan111

// Ulvan-112 sub-range captions: voltage input, current input.
namespace ulvan112 {
// clang-format off
constexpr const char* kVolts[] = {
    "0 ... 1 В", "-1 ... +1 В", "0 ... 10 В", "-10 ... +10 В",
};
constexpr const char* kCurrent[] = {
    "0 ... 5 мА", "0 ... 20 мА", "4 ... 20 мА", "-20 ... +20 мА",
};
constexpr RangeCaptions kRangeRows[] = {
    kVolts, kCurrent,
};
// clang-format on
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));
} // namespace ulvan112

// Ulvan-113 sub-range captions: voltage input in millivolts, current input.
namespace ulvan113 {
// clang-format off
constexpr const char* kMillivolts[] = {
    "0 ... 100 мВ", "-100 ... +100 мВ", "0 ... 1000 мВ", "-1000 ... +1000 мВ",
};
constexpr const char* kCurrent[] = {
    "0 ... 5 мА", "0 ... 20 мА", "4 ... 20 мА", "-20 ... +20 мА",
};
constexpr RangeCaptions kRangeRows[] = {
    kMillivolts, kCurrent,
};
// clang-format on
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));
} // namespace ulvan113

// Ulvan-120 sub-range captions: voltage input, current input, three of each.
namespace ulvan120 {
constexpr const char* kVolts[] = {"0 ... 150 В", "0 ... 300 В", "0 ... 400 В"};
constexpr const char* kCurrent[] = {"0 ... 1 А", "0 ... 2,5 А", "0 ... 5 А"};
constexpr RangeCaptions kRangeRows[] = {kVolts, kCurrent};
constexpr RangeTable kRanges{3, kRangeRows};
static_assert(fitsWidth(kRanges));
} // namespace ulvan120

// Ulvan-121 sub-range captions: voltage input, current input, in groups of
// four of which the fourth stays empty.
namespace ulvan121 {
constexpr const char* kVolts[] = {"0 ... 10 В", "0 ... 25 В", "0 ... 50 В", ""};
constexpr const char* kCurrent[] = {"0 ... 1 А", "0 ... 2,5 А", "0 ... 5 А", ""};
constexpr RangeCaptions kRangeRows[] = {kVolts, kCurrent};
constexpr RangeTable kRanges{4, kRangeRows};
static_assert(fitsWidth(kRanges));
} // namespace ulvan121

} // namespace

TprOssimo1::TprOssimo1(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ossimo1::kRanges, owner) {}

TprOssimo2::TprOssimo2(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ossimo2::kRanges, owner) {}

TprUlvan110::TprUlvan110(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ulvan110::kRanges, owner)
{
}

TprUlvan111::TprUlvan111(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ulvan111::kRanges, owner)
{
}

TprUlvan112::TprUlvan112(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ulvan112::kRanges, owner)
{
}

TprUlvan113::TprUlvan113(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ulvan113::kRanges, owner)
{
}

TprUlvan114::TprUlvan114(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, owner) {}

TprUlvan120::TprUlvan120(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ulvan120::kRanges, owner)
{
}

TprUlvan121::TprUlvan121(QObject* owner) : TprModelOf({Registers(), kConverterWritePauseMs}, ulvan121::kRanges, owner)
{
}
