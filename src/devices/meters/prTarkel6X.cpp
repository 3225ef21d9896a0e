/*
 * Gives the meters' protocol classes their constructors, which hand a register map and parameter
 * names to the base, and translates between places in the sensor list and input-type codes through
 * one table. The TprMeter constructor also looks for the nameless register.
 */
#include "devices/meters/prTarkel6X.h"

#include <iterator>

using namespace meters;

namespace {

// The codes of the sensor list, in the list's order; 6 and 7 are not offered.
constexpr int kIndexToCode[] = {1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr int kLastCode = 29;

} // namespace

TprMeter::TprMeter(std::span<const RegDef> registers, std::span<const char* const> paramNames, QObject* owner)
    : TprModel({registers, kMeterWritePauseMs, true, map::kIdNames, paramNames}, owner)
{
    // The last register with an empty name wins; a map without one leaves the pointer null.
    for (int i = 0; i < RegCount(); ++i)
        if (RegAt(i)->objectName().isEmpty())
            KillRS485Reg = RegAt(i);
}

int TprMeter::CodeToIndex(int code)
{
    if (code < 1 || code > kLastCode)
        return -1;
    // The gap shifts the later codes by two: 5 is index 4, 8 is index 5 and 29 is index 26, while
    // 6 and 7 pass the range test and are not found here.
    for (int i = 0; i < int(std::size(kIndexToCode)); ++i)
        if (kIndexToCode[i] == code)
            return i;
    return -1;
}

int TprMeter::IndexToCode(int index)
{
    if (index < 0 || index >= int(std::size(kIndexToCode)))
        return -1;
    return kIndexToCode[index];
}

int TprMeter::InputTypeCount() { return int(std::size(kIndexToCode)); }

TprTarkel60::TprTarkel60(QObject* owner) : TprModelOf(Registers(), map::kTarkel60Params, owner) {}

TprTarkel61::TprTarkel61(QObject* owner) : TprModelOf(Registers(), map::kTarkel61Params, owner) {}

TprTarkel62::TprTarkel62(QObject* owner) : TprModelOf(Registers(), map::kTarkel62Params, owner) {}

TprTarkel63C::TprTarkel63C(QObject* owner) : TprModelOf(Registers(), map::kTarkel63CParams, owner) {}

TprTarkel64::TprTarkel64(QObject* owner)
    : TprModelOf({Registers(), kMeterWritePauseMs, true, map::kIdNames, map::kTarkel64Params}, owner)
{
}
