#include "sim/SimDiscrete.h"

#include "devices/discrete/prDiscrete.h"
#include "sim/SimModels.h"

#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

// A module of revision 17 running for three days: inputs 1 and 3 on, output
// 2 on, counter 1 counting and input 1 at 50 Hz. Every setting holds a
// value its page offers, so a saved configuration loads back.
// clang-format off
constexpr Value kValues[] = {
    {"KELVOID", 200}, {"KELVOID2", 203}, {"REVID", 17}, {"MNAME", 0, "Brensa420"}, {"MVERSION", 0, "1.7"},
    {"SECNS", 56}, {"MINTS", 34}, {"HOURS", 12}, {"DAYS", 3}, {"NETWDT", 50}, {"NETBDRT", 6}, {"MDBFMT", 0},
    {"ICON1", 8}, {"ICON2", 4}, {"GR1IND", 1}, {"GR2IND", 2}, {"GR1INDFL", 4}, {"GR2INDPH", 8},
    {"DIGINPUT", 5}, {"LHDIGINPUT", 1}, {"LLDIGINPUT", 2}, {"FILTER1", 1}, {"FILTER3", 2}, {"FILTER4", 3},
    {"DIGOUTPUT", 2}, {"SAFEDIGOUTPUT", 1}, {"OUTCONTROL", 2}, {"SAVOUTPUT", 2}, {"COUNTER1", 123},
    {"COUNTENABLE", 15}, {"COUNTFRONT", 2}, {"COUNTDIRECTION", 4}, {"OVFFLAGS", 8}, {"FREQ1", 50},
    {"COUNTERB1", 100000}, {"COUNTERB4", 4294967295.0}, {"OVERFLOW", 8}, {"OPERATINGTIME", 3}, {"OUTPOWER2", 25},
    {"PMAX1", 100}, {"PMAX2", 100}, {"PMAX3", 100}, {"PMAX4", 100}, {"PMIN2", 12.5}, {"OUTDIGFUNC1", 1},
    {"OUTDIGFUNC2", 4}, {"OUTDIGFUNC3", 2}, {"OUTDIGFUNC4", 5}, {"SRTIME3", 150}, {"TPWM2", 200},
    {"TMAXTACHO1", 10}, {"TMAXTACHO2", 10}, {"TMAXTACHO3", 10}, {"TMAXTACHO4", 10}, {"SETPOWER2", 25},
};
// clang-format on

// A sixteen-channel module of revision 17: channels 1 to 8 outputs, inputs
// 9 and 11 on, output 2 on, counter 1 counting.
// clang-format off
constexpr Value kValues421[] = {
    {"KELVOID", 200}, {"KELVOID2", 201}, {"REVID", 17}, {"MNAME", 0, "Brensa421"}, {"MVERSION", 0, "1.7"},
    {"SECNS", 56}, {"MINTS", 34}, {"HOURS", 12}, {"DAYS", 3}, {"NETWDT", 50}, {"NETBDRT", 6}, {"MDBFMT", 0},
    {"ICON1", 8}, {"ICON2", 4}, {"GR1IND", 1}, {"GR2IND", 2}, {"GR1INDFL", 4}, {"GR2INDPH", 8},
    {"DIRECTION", 255}, {"DIGINPUT", 1280}, {"LHDIGINPUT", 256}, {"LLDIGINPUT", 2}, {"FILTER1", 1}, {"FILTER3", 2},
    {"FILTER4", 3}, {"DIGOUTPUT", 2}, {"SAFEDIGOUTPUT", 1}, {"OUTCONTROL", 2}, {"SAVOUTPUT", 2}, {"COUNTER1", 123},
    {"COUNTENABLE", 15}, {"COUNTFRONT", 1}, {"COUNTDIRECTION", 4}, {"OVFFLAGS", 8}, {"COUNTERB1", 100000},
    {"COUNTERB16", 4294967295.0}, {"OVERFLOW", 8}, {"OPERATINGTIME", 3}, {"SRTIME3", 150}, {"TPWM2", 200},
    {"SETPOWER2", 25},
};
// clang-format on

// A self-return module: channels 1 to 8 outputs, inputs 9 and 11 on,
// output 2 on, counter 1 counting; outputs 1 to 3 return after 1:30, 0:00
// and the longest time.
constexpr Value kValues422[] = {
    {"KELVOID", 200},       {"KELVOID2", 207},     {"MNAME", 0, "Brensa422"},
    {"MVERSION", 0, "1.2"}, {"SECNS", 56},         {"MINTS", 34},
    {"HOURS", 12},          {"DAYS", 3},           {"NETWDT", 50},
    {"NETBDRT", 6},         {"MDBFMT", 0},         {"ICON1", 8},
    {"ICON2", 4},           {"GR1IND", 1},         {"GR2IND", 2},
    {"GR1INDFL", 4},        {"GR2INDPH", 8},       {"DIRECTION", 255},
    {"DIGINPUT", 1280},     {"LHDIGINPUT", 256},   {"LLDIGINPUT", 2},
    {"FILTER1", 1},         {"FILTER3", 2},        {"FILTER4", 3},
    {"DIGOUTPUT", 2},       {"SAFEDIGOUTPUT", 1},  {"OUTCONTROL", 2},
    {"SAVOUTPUT", 2},       {"COUNTER1", 123},     {"COUNTENABLE", 15},
    {"COUNTFRONT", 1},      {"COUNTDIRECTION", 4}, {"OVFFLAGS", 8},
    {"SRTIME1", 90},        {"SRTIME3", 65535},
};

constexpr std::int64_t kInitBit = 0x8000;
constexpr std::uint8_t kFirstAddress = 1;
constexpr std::uint8_t kLastAddress = 247;

// The module's table, by the model it was made as.
std::span<const RegDef> rows(const Instrument& in);

const RegDef& row(std::span<const RegDef> regs, std::string_view key)
{
    for (const RegDef& r : regs)
        if (key == r.key)
            return r;
    throw std::invalid_argument(std::string(key));
}

bool has(const Instrument& in, std::string_view key)
{
    for (const RegDef& r : rows(in))
        if (key == r.key)
            return true;
    return false;
}

const RegDef& row(const Instrument& in, std::string_view key) { return row(rows(in), key); }

std::int64_t number(const Instrument& in, std::string_view key)
{
    const RegDef& r = row(in, key);
    return (in.protocol == Protocol::Modbus ? in.modbusInt(Table::Holding, r.modbusRegister, r.type)
                                            : in.kelvoInt(r.kelvoChannel, r.kelvoRegister))
        .value_or(0);
}

std::span<const RegDef> rows(const Instrument& in)
{
    if (in.typeCode == TprBrensa421::kTypeCode)
        return TprBrensa421::Registers();
    return in.typeCode == TprBrensa422::kTypeCode ? TprBrensa422::Registers() : TprBrensa420::Registers();
}

void setNumber(Instrument& in, std::string_view key, std::int64_t value)
{
    setByKey(in, rows(in), std::string(key).c_str(), value);
}

void set(Instrument& in, std::span<const RegDef> regs, const Value& v)
{
    const RegDef& r = row(regs, v.key);
    if (v.text) {
        if (in.protocol == Protocol::Modbus)
            in.setModbusText(Table::Holding, r.modbusRegister, QByteArray(v.text), int(r.stringSize), r.swapped);
        else
            in.setKelvo(r.kelvoChannel, r.kelvoRegister, rtASCIIZ, QByteArray(v.text));
    } else if (r.type == rtFLOAT) {
        setRealByKey(in, regs, v.key, v.number);
    } else {
        setByKey(in, regs, v.key, static_cast<std::int64_t>(v.number));
    }
}

bool hits(const Instrument& in, const WriteEvent& e, std::string_view key)
{
    const RegDef& r = row(in, key);
    return e.protocol == Protocol::Modbus ? e.firstRegister == r.modbusRegister
                                          : e.channel == r.kelvoChannel && e.reg == r.kelvoRegister;
}

// Clears the written bits of each register the module has, and the command itself.
void clearBits(Instrument& in, std::string_view command, std::initializer_list<std::string_view> keys)
{
    const std::int64_t bits = number(in, command);
    for (std::string_view key : keys)
        if (has(in, key))
            setNumber(in, key, number(in, key) & ~bits);
    setNumber(in, command, 0);
}

// The counters of the channels whose bits were written start again.
void resetCounters(Instrument& in)
{
    const std::int64_t bits = number(in, "COUNTRESET");
    const int channels = has(in, "COUNTER16") ? 16 : 4;
    for (int n = 1; n <= channels; ++n)
        if ((bits >> (n - 1)) & 1) {
            setNumber(in, "COUNTER" + std::to_string(n), 0);
            setNumber(in, "COUNTERB" + std::to_string(n), 0);
        }
    setNumber(in, "COUNTRESET", 0);
}

// A new address takes effect after the echo, which still goes out from the
// old one; in INIT mode the module keeps answering where it does.
void moveTo(Instrument& in)
{
    const std::int64_t to = number(in, "NETADDR");
    if (number(in, "SLFDGNS") & kInitBit)
        return;
    if (to >= kFirstAddress && to <= kLastAddress)
        in.address = static_cast<std::uint8_t>(to);
    else
        setNumber(in, "NETADDR", in.address);
}

void firmware(Instrument& in, const WriteEvent& e)
{
    if (hits(in, e, "RSTLATCH"))
        clearBits(in, "RSTLATCH", {"LHDIGINPUT", "LLDIGINPUT"});
    else if (hits(in, e, "FLAGRESET"))
        clearBits(in, "FLAGRESET", {"OVFFLAGS", "OVERFLOW"});
    else if (hits(in, e, "COUNTRESET"))
        resetCounters(in);
    else if (hits(in, e, "NETADDR"))
        moveTo(in);
}

// The inputs follow the outputs as a loop-back test wires them, on the
// sixteen-channel module through the channels that are outputs: a channel
// unwired reads 0, and bits above the channels read as the knob says.
void loopBack(Instrument& in, std::int64_t unwired, std::int64_t above)
{
    const std::int64_t outputs = has(in, "DIRECTION") ? number(in, "DIRECTION") : ~std::int64_t(0);
    setNumber(in, "DIGINPUT", (number(in, "DIGOUTPUT") & outputs & ~unwired) | above);
}

Instrument::WriteHook wired(std::int64_t unwired, std::int64_t above)
{
    return [unwired, above](Instrument& in, const WriteEvent& e) {
        firmware(in, e);
        if (hits(in, e, "DIGOUTPUT") || (has(in, "DIRECTION") && hits(in, e, "DIRECTION")))
            loopBack(in, unwired, above);
    };
}

} // namespace

bool populateDiscrete(Instrument& instrument, int typeCode)
{
    std::span<const RegDef> regs;
    std::span<const Value> values;
    switch (typeCode) {
    case TprBrensa420::kTypeCode:
        regs = TprBrensa420::Registers();
        values = kValues;
        break;
    case TprBrensa421::kTypeCode:
        regs = TprBrensa421::Registers();
        values = kValues421;
        break;
    case TprBrensa422::kTypeCode:
        regs = TprBrensa422::Registers();
        values = kValues422;
        break;
    default:
        return false;
    }
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, regs);
    for (const Value& v : values)
        set(instrument, regs, v);
    // Every output function one the page offers.
    if (typeCode == TprBrensa421::kTypeCode)
        for (int n = 1; n <= 16; ++n)
            set(instrument, regs, {("OUTDIGFUNC" + std::to_string(n)).c_str(), double(1 + n % 5)});
    if (typeCode == TprBrensa422::kTypeCode)
        for (int n = 1; n <= 16; ++n)
            set(instrument, regs, {("OUTDIGFUNC" + std::to_string(n)).c_str(), double(n % 3)});
    setNumber(instrument, "NETADDR", instrument.address);
    instrument.onWrite = wired(0, 0);
    return true;
}

void setInitMode(Instrument& instrument, bool on)
{
    const std::int64_t word = number(instrument, "SLFDGNS");
    setNumber(instrument, "SLFDGNS", on ? (word | kInitBit) : (word & ~kInitBit));
}

void wireLoopBack(Instrument& instrument, std::int64_t unwired, std::int64_t above)
{
    instrument.onWrite = wired(unwired, above);
}

void registerDiscreteModels()
{
    for (const int code : {TprBrensa420::kTypeCode, TprBrensa421::kTypeCode, TprBrensa422::kTypeCode})
        registerModel(code, [code](Instrument& in) { populateDiscrete(in, code); });
}

} // namespace sim
