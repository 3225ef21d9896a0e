/*
 * Gives a simulated instrument the registers and starting readings of a Quarda model chosen by its
 * type code. One table ties each type code to the model's register definitions and to a list of
 * values. Populating looks the code up there, builds the registers from the definitions, and then
 * lays the listed integers, the real values and the instrument's own address over them.
 * Registering walks the same table, so a model entered there can be both looked up and registered.
 */
#include "sim/SimQuarda.h"

#include "devices/quarda/prQuarda.h"
#include "sim/SimModels.h"

#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    // Holds the bare integer of the register, with the decimal point kept apart: COUNTMAIN 1234
    // beside DECIMALPOINT 2 stands for 12.34. It is 64 bits wide because the lists hold negative
    // limits such as -500 as well as 4000000000, which is beyond a signed 32-bit integer.
    std::int64_t number;
};

// A five-interval diagram in seconds, now in its third interval.
// clang-format off
constexpr Value kQuarda50Values[] = {
    {"INCONTROLSTATE", 1}, {"CURINTERVAL", 3}, {"CURSETPOINT", 125}, {"CURPLAYED", 40}, {"CURREMAINING", 85},
    {"OUTSTATE", 1}, {"SETPOINT1", 10}, {"SETPOINT2", 25}, {"SETPOINT3", 125}, {"SETPOINT4", 5},
    {"SETPOINT5", 9999}, {"PASSCONFIG", 1234}, {"PASSCONTROL", 4321}, {"TIMERANGE", 1}, {"TIMEFUNC", 1},
    {"INTERVALS", 5}, {"REPEATFUNC", 2}, {"STARTCONDITION", 1}, {"COUNTDIRECTION", 1},
    {"DATACOMMUNICATIONPROTOCOL", 1}, {"DEVICEBAUDRATE", 4}, {"MODBUSFORMAT", 1},
};
// clang-format on

// Counting with two decimals; comparator 2 on the group counter.
// clang-format off
constexpr Value kQuarda51Values[] = {
    {"INCOUNTSTATE", 1}, {"INDISABLESTATE", 1}, {"INRESET1STATE", 1}, {"INRESET2STATE", 0},
    {"INRESET3STATE", 1}, {"COUNTMAIN", 1234}, {"COUNTTOTAL", 24021}, {"COUNTGROUP", 12},
    {"DAYSONLINE", 87}, {"OUT1STATE", 1}, {"PASSCONFIG", 1111}, {"PASSCONTROL", 2222}, {"SETPOINT1", 1500},
    {"SETPOINT2", 20}, {"COUNTIND", 1}, {"DECIMALPOINT", 2}, {"SCALEMULT", 100}, {"PREDIV", 1}, {"MINPULSE", 4},
    {"ACTIVEFRONT", 1}, {"COUNTDIRECTION", 1}, {"COUNTHIGH", 9999}, {"COUNTLOW", -500}, {"COUNTHILOWMODE", 1},
    {"COMP1FUNC", 1}, {"COMP2FUNC", 3}, {"COMP2SOURCE", 3}, {"COUNTLOCKTIME", 25}, {"COUNTLOCKPULSES", 100},
    {"OUT1LOCKTIME", 10}, {"OUT2LOCKTIME", 0}, {"OUT1LOCKPULSES", 0}, {"OUT2LOCKPULSES", 2},
    {"DEVICEBAUDRATE", 3}, {"MODBUSFORMAT", 0}, {"RESETMODE", 3},
};
// clang-format on

// Quadrature counting with one decimal; comparator 2 on the current counter.
// clang-format off
constexpr Value kQuarda54Values[] = {
    {"INCOUNT1STATE", 0}, {"INCOUNT2STATE", 1}, {"INDISABLESTATE", 1}, {"INRESET1STATE", 1},
    {"INRESET2STATE", 1}, {"COUNTMAIN", 1234}, {"COUNTTOTAL", 8765}, {"COUNTGROUP", 3}, {"DAYSONLINE", 12},
    {"OUT2STATE", 1}, {"PASSCONFIG", 5454}, {"PASSCONTROL", 4545}, {"SETPOINT1", 500}, {"SETPOINT2", 750},
    {"COUNTIND", 1}, {"COUNTMODE", 5}, {"DECIMALPOINT", 1}, {"ACTIVEFRONT1", 1}, {"ACTIVEFRONT2", 2},
    {"MINPULSE", 3}, {"PREDIV1", 1}, {"SCALEMULT1", 10}, {"PREDIV2", 2}, {"SCALEMULT2", 25}, {"PREDIV", 1},
    {"SCALEMULT", 10}, {"COUNTHIGH", 9999}, {"COUNTLOW", -999}, {"COUNTHILOWMODE", 2}, {"COMP1FUNC", 2},
    {"COMP2FUNC", 5}, {"COMP2SOURCE", 1}, {"COUNTLOCKTIME", 50}, {"COUNTLOCKPULSES", 0}, {"OUT1LOCKTIME", 5},
    {"OUT2LOCKTIME", 10}, {"OUT1LOCKPULSES", 0}, {"OUT2LOCKPULSES", 0}, {"DEVICEBAUDRATE", 3},
    {"MODBUSFORMAT", 0}, {"RESETMODE1", 3}, {"RESETMODE2", 1}, {"RESETFUNC2", 2},
};
// clang-format on

// Channel 1 counts with two decimals, channel 2 in whole units.
// clang-format off
constexpr Value kQuarda52Values[] = {
    {"INCOUNT1STATE", 0}, {"INCOUNT2STATE", 1}, {"INDISABLESTATE", 1}, {"INRESET1STATE", 1},
    {"INRESET2STATE", 1}, {"COUNT1", 1234}, {"COUNT2", 77}, {"DAYSONLINE", 5}, {"OUT1STATE", 1},
    {"PASSCONFIG", 5252}, {"PASSCONTROL", 2525}, {"DECIMALPOINT1", 2}, {"SCALEMULT1", 100}, {"PREDIV1", 1},
    {"MINPULSE1", 4}, {"ACTIVEFRONT1", 1}, {"COUNTDIRECTION1", 1}, {"COUNTHIGH1", 9999}, {"COUNTLOW1", 0},
    {"COUNTHILOWMODE1", 1}, {"COUNTLOCKTIME1", 20}, {"COUNTLOCKPULSES1", 0}, {"COMP1FUNC", 1},
    {"SETPOINT1", 1500}, {"OUT1LOCKTIME", 10}, {"OUT1LOCKPULSES", 0}, {"DECIMALPOINT2", 0}, {"SCALEMULT2", 1},
    {"PREDIV2", 4}, {"MINPULSE2", 7}, {"ACTIVEFRONT2", 2}, {"COUNTDIRECTION2", 2}, {"COUNTHIGH2", 500},
    {"COUNTLOW2", -100}, {"COUNTHILOWMODE2", 3}, {"COUNTLOCKTIME2", 0}, {"COUNTLOCKPULSES2", 10},
    {"COMP2FUNC", 4}, {"SETPOINT2", 250}, {"OUT2LOCKTIME", 0}, {"OUT2LOCKPULSES", 5}, {"DEVICEBAUDRATE", 3},
    {"MODBUSFORMAT", 0},
};
// clang-format on

// A tachometer with a relay and a current output, measuring with two decimals.
// clang-format off
constexpr Value kQuarda53Values[] = {
    {"MODIFICATION", 1}, {"INCOUNTSTATE", 0}, {"INSTROBESTATE", 1}, {"INRESET1STATE", 1}, {"INRESET2STATE", 0},
    {"INPUTVALUE", 1234}, {"DAYSONLINE", 41}, {"OUT1STATE", 1}, {"ENABLEPASSCONFIG", 1}, {"SETPOINT1", 1500},
    {"SETPOINT2", 250}, {"VALUEIND", 1}, {"DECIMALPOINT", 2}, {"SCALEMULT", 1000}, {"PREDIV", 1}, {"MINPULSE", 4},
    {"STROBEMODE", 1}, {"MEASUREMODE", 4}, {"COMP1FUNC", 1}, {"COMP2FUNC", 2}, {"OUT1LOCKTIME", 50},
    {"OUT2PENDING", 1}, {"CURROUT1HIGH", 9999}, {"CURROUT1MODE", 3}, {"DEVICEBAUDRATE", 3}, {"RESETMODE", 3},
};
// clang-format on

// Counting with three decimals; the real counts are set apart.
// clang-format off
constexpr Value kQuarda55Values[] = {
    {"DAYSONLINE", 412}, {"INCOUNTSTATE", 1}, {"INDISABLESTATE", 1}, {"INRESET1STATE", 0}, {"INRESET2STATE", 1},
    {"INRESET3STATE", 1}, {"COUNTGROUP", 4000000000}, {"OUT1STATE", 1}, {"DECIMALPOINT", 3}, {"COUNTBEGIN", -1500},
    {"COUNTEND", 99999999}, {"SETPOINT1", 25000}, {"SETPOINT2", 7}, {"MINPULSE", 4}, {"COUNTIND", 1},
    {"COMP2SOURCE", 3}, {"COUNTMAINMODE", 2}, {"COMP1LOCKTIME", 25}, {"COMP2LOCKTIME", 10000}, {"COMP2INV", 1},
    {"DEVICEBAUDRATE", 2}, {"MODBUSFORMAT", 1}, {"PASSCONFIG", 1}, {"OPERPARAM1", 2}, {"OPERPARAM5", 9},
};
// clang-format on

struct RealValue {
    // The rows of all models would share one array, so each row names the model it belongs to.
    int typeCode;
    const char* key;
    double number;
};

// These need a list of their own because an integer would lose the fraction of 123456.5. The type
// code matters here: Quarda51 and Quarda54 use the same three keys with integers, and must not
// receive these numbers.
constexpr RealValue kRealValues[] = {
    {TprQuarda55::kTypeCode, "COUNTMAIN", 123456.5},
    {TprQuarda55::kTypeCode, "COUNTTOTAL", 9876543.25},
    {TprQuarda55::kTypeCode, "SCALEMULT", 0.5},
};

// Both spans only refer to their tables, so whatever they point at has to live as long as this
// entry; the value lists above are static for that reason.
struct QuardaKind {
    int typeCode;
    std::span<const RegDef> registers;
    std::span<const Value> values;
};

// The order has no effect on a lookup, as long as each type code appears once; with a duplicate,
// the first entry would win.
const QuardaKind kKinds[] = {
    {TprQuarda50::kTypeCode, TprQuarda50::Registers(), kQuarda50Values},
    {TprQuarda51::kTypeCode, TprQuarda51::Registers(), kQuarda51Values},
    {TprQuarda53::kTypeCode, TprQuarda53::Registers(), kQuarda53Values},
    {TprQuarda55::kTypeCode, TprQuarda55::Registers(), kQuarda55Values},
    {TprQuarda52::kTypeCode, TprQuarda52::Registers(), kQuarda52Values},
    {TprQuarda54::kTypeCode, TprQuarda54::Registers(), kQuarda54Values},
};

// Returns a pointer into the static table, which stays valid after the call, or null for an
// unknown code. Callers turn the null into their own answer: an empty span or false.
const QuardaKind* kindOf(int typeCode)
{
    for (const QuardaKind& kind : kKinds)
        if (kind.typeCode == typeCode)
            return &kind;
    return nullptr;
}

} // namespace

std::span<const RegDef> quardaRegisters(int typeCode)
{
    const QuardaKind* kind = kindOf(typeCode);
    return kind ? kind->registers : std::span<const RegDef>();
}

bool populateQuarda(Instrument& instrument, int typeCode)
{
    // The lookup comes before the first write, which is what leaves the instrument untouched when
    // the code is unknown.
    const QuardaKind* kind = kindOf(typeCode);
    if (!kind)
        return false;
    setTypeCode(instrument, typeCode);
    // Has to come before the values, which are laid over the registers built here; a register that
    // no list names keeps what this step gave it.
    populateFromTable(instrument, kind->registers);
    // Each key is resolved in the model's own table, so a key shared by several models, such as
    // SETPOINT1, goes to the register of this one. A key added to a list must therefore exist in
    // that model's table.
    for (const Value& v : kind->values)
        setByKey(instrument, kind->registers, v.key, v.number);
    // Only Quarda55 has rows here at present; for the other models the loop changes nothing.
    for (const RealValue& v : kRealValues)
        if (v.typeCode == typeCode)
            setRealByKey(instrument, kind->registers, v.key, v.number);
    // The value lists leave this key out because it depends on the instrument. The address is
    // taken as it stands now, so it has to be set before populating for the register to agree with
    // it.
    setByKey(instrument, kind->registers, "DEVICEADDRESS", instrument.address);
    return true;
}

void registerQuardaModels()
{
    // The lambda keeps its own copy of the type code and looks the model up again when it runs.
    // Its result can be dropped, since a code taken from this table is always found.
    for (const QuardaKind& kind : kKinds)
        registerModel(kind.typeCode,
                      [code = kind.typeCode](Instrument& instrument) { populateQuarda(instrument, code); });
}

} // namespace sim
