/*
 * Plays the module's firmware on top of an Instrument's register banks. populateBrensa44X fills
 * the banks and hangs two hooks on the instrument: onWrite runs Firmware, which reacts to a few
 * registers by their first address, and onRequest runs countRead, which lets a calibration outcome
 * appear after enough polls. The hooks share one Pending: a command fills it, the polls use it up.
 * Lookups by key go through the table that the type code in input register 0 selects, so that code
 * has to be in place before a register is set or read by key.
 */
#include "sim/SimBrensa44X.h"

#include "core/registers/ChosenValues.h"
#include "devices/brensa44x/prBrensa44X.h"
#include "sim/SimModels.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sim {

namespace {

// One double serves real and integer rows alike: it holds any 32-bit integer exactly, such as
// COUNTER2's 4000000000, which a signed 32-bit int could not.
struct Value {
    const char* key;
    double number;
};

// A furnace at 118,4 °C on its way to a set point of 120,5 °C, the output
// under the regulator.
// clang-format off
constexpr Value kBrensa440Values[] = {
    {"INPUTVALUE", 118.4}, {"INPUTMV", 4.812}, {"INPUTOHM", 145.3}, {"INPUTMA", 0.125}, {"IOUT", 9.6},
    {"CJCT", 22.25}, {"ADCCODE", 31250}, {"DINPUTS", 0x5}, {"ACTIVETIMER", 12}, {"IOUTNORM", 35},
    {"CURRENTSP", 120.5}, {"ACTIVESP", 120.5}, {"CURRENTDEVIATION", -2.1}, {"MVERSION", 112},
    {"ACTIVETIMERS", 725}, {"REGULATIONMODE", 0}, {"SETPOINT", 120.5}, {"RAMP", 2.5}, {"PBAND", 15.25},
    {"INTCOEFF", 240}, {"DIFFCOEFF", 60}, {"HISTERESIS", 0.5}, {"PWMPERIOD", 10}, {"POWERMAX", 100},
    {"POWERPAUSEVALUE", -10}, {"TUNINGCORRECTION", 1}, {"INPUTTYPE", 22}, {"SCALEBEGIN", -50.5},
    {"SCALEEND", 850}, {"FILTER", 2}, {"CORRECTIONVALUE", 0.25}, {"IOUTFUNC", 1}, {"IOUTTYPE", 0},
    {"STARTTIMER", 5}, {"DELAYTIMER", 30}, {"READYTIMER", 20}, {"COMPHH1", 130}, {"COMPH1", 1.5},
    {"COMPFUNC1", 2}, {"DOUTPUTS", 0x3}, {"DOUTFUNC1", 1}, {"INPUTERRTIME", 5}, {"STARTBLOCKTIME", 10},
    {"LOOPDIAGRANGE", 2.5}, {"LOGGERMAX", 131.2}, {"LOGGERMIN", 19.75}, {"DAYSONLINE", 412},
    {"DEVICEBAUDRATE", 1}, {"WORKMODE", 1}, {"POWEROUT", 35}, {"IOUTHOST", 12},
};
// A tank's level on the input, two counters running.
constexpr Value kBrensa441Values[] = {
    {"INPUTVALUE", 62.5}, {"INPUTMV", 0.5}, {"INPUTOHM", 0.25}, {"INPUTMA", 14}, {"IOUT", 12.8},
    {"CJCT", 21.5}, {"ADCCODE", 28011}, {"DINPUTS", 0x9}, {"IOUTNORM", 55}, {"MVERSION", 105},
    {"INPUTTYPE", 4}, {"SCALEBEGIN", 0}, {"SCALEEND", 100}, {"FILTER", 3}, {"IOUTTYPE", 1},
    {"DOUTPUTS", 0x1}, {"INPUTERRTIME", 5}, {"STARTBLOCKTIME", 10}, {"LOGGERMAX", 88.5}, {"LOGGERMIN", 12.25},
    {"DAYSONLINE", 1730}, {"DEVICEBAUDRATE", 1}, {"IOUTHOST", 55}, {"FREQ1", 12.5}, {"FREQ2", 0.75},
    {"FUNCTIONDI1", 0}, {"FUNCTIONDI2", 3}, {"COUNTERSENABLE", 0x3}, {"FILTERS", 1}, {"COUNTERSDIRECTION", 0x2},
    {"OVERFLOW", 0x4}, {"COUNTER1", 123456}, {"COUNTER2", 4000000000.0}, {"FDI", 0x1}, {"OUTDIGFUNC1", 1},
    {"OUTDIGFUNC2", 4}, {"OUTDIGFUNC3", 1}, {"OUTDIGFUNC4", 1}, {"OUTDIGFUNC5", 1}, {"OUTDIGFUNC6", 2}, {"SRTIME1", 1500}, {"TPWM2", 2000}, {"OUTPOWER2", 37.5},
};
// What SETDEFAULTS = 1 leaves: a Pt 100 input on 0 ... 100 without root,
// correction or filter, the output on 4 ... 20 mA, compensation on.
constexpr Value kDefaults[] = {
    {"INPUTTYPE", 22}, {"SCALEBEGIN", 0}, {"SCALEEND", 100}, {"SQRTENABLE", 0}, {"FILTER", 0},
    {"CORRECTIONVALUE", 0}, {"IOUTTYPE", 0}, {"IOUTERRSTATE", 0}, {"ENABLECJC", 0}, {"IOUTHOST", 0},
};
// clang-format on

// The commands and the state register each reports in; the output's mode
// commands (120, 121) report nothing.
struct Command {
    int code;
    // Null: the command is still logged, but it takes nothing from the outcomes and leaves a
    // waiting state as it is.
    const char* state;
};
// clang-format off
constexpr Command kCommands[] = {
    {112, "CALSTATE50MV"},  {113, "CALSTATE50MV"},  {114, "CALSTATE1000MV"}, {115, "CALSTATE1000MV"},
    {116, "CALSTATEI20MA"}, {117, "CALSTATEI20MA"}, {118, "CALSTATE500OHM"}, {119, "CALSTATE500OHM"},
    {120, nullptr},         {121, nullptr},         {122, "CALSTATEO20MA"},  {123, "CALSTATEO20MA"},
    {124, "CALSTATECJC"},   {125, "CALSTATECJC"},
};
// clang-format on

constexpr int kRestart = 16384;
// Modbus's range for single devices; 0 is the broadcast address.
constexpr std::int64_t kFirstAddress = 1;
constexpr std::int64_t kLastAddress = 247;

// Chosen anew at each call from what the instrument holds. Any code but the 441's, or none at all,
// gives the 440's table.
std::span<const RegDef> rowsOf(const Instrument& in)
{
    const std::optional<std::int64_t> code = in.modbusInt(Table::Input, 0, rtUINT);
    return code == TprBrensa441::kTypeCode ? TprBrensa441::Registers() : TprBrensa440::Registers();
}

const RegDef* find(std::span<const RegDef> rows, std::string_view key)
{
    for (const RegDef& r : rows)
        if (key == r.key)
            return &r;
    return nullptr;
}

// The reference is into the module's table, not to a copy; Pending keeps its address from the
// command until the outcome shows.
const RegDef& row(const Instrument& in, std::string_view key)
{
    if (const RegDef* r = find(rowsOf(in), key))
        return *r;
    throw std::logic_error("the module has no register " + std::string(key));
}

// Function 4 reads input registers; a row with any other function is taken as holding.
Table bankOf(const RegDef& r) { return r.modbusFunction == 4 ? Table::Input : Table::Holding; }

// A state waiting for its outcome.
struct Pending {
    // Null while nothing waits, which makes countRead return at once.
    const RegDef* state = nullptr;
    // None for a command that never finishes: its state stays at 0.
    std::optional<std::int64_t> outcome;
    // Reads of the state still to go by with 0 in the register.
    int readsLeft = 0;
};

struct Firmware {
    Brensa44XKnobs knobs;
    // Shared, so that a copy of Firmware and the onRequest hook still work on the same Pending.
    std::shared_ptr<Pending> pending;

    void operator()(Instrument& in, const WriteEvent& e);
    void command(Instrument& in, int code);
};

// The outcome shows once its reads have gone by; a read of the state is a
// function-4 request for its first register.
void countRead(Instrument& in, const QByteArray& request, Pending& p)
{
    if (!p.state || !p.outcome || request.size() < 4 || quint8(request[1]) != 4)
        return;
    // The request starts with device address and function, then the first register, high byte
    // first: 0x01 0x2C is 300. Without quint8 a byte from 0x80 up could be sign-extended and spoil
    // the number.
    const auto first = static_cast<std::uint16_t>((quint8(request[2]) << 8) | quint8(request[3]));
    if (first != p.state->modbusRegister)
        return;
    // With readsLeft at 2, the first two reads count it down to 1 and 0, and the third puts the
    // outcome in the register.
    if (p.readsLeft > 0) {
        --p.readsLeft;
        return;
    }
    in.setModbus(Table::Input, p.state->modbusRegister, p.state->type, *p.outcome);
    p.state = nullptr;
}

void Firmware::command(Instrument& in, int code)
{
    Brensa44XKnobs& own = knobs;
    // Logged before the search, so commands without a state are in the list too.
    own.commands.append(code);
    for (const Command& c : kCommands) {
        if (c.code != code || !c.state)
            continue;
        const RegDef& state = row(in, c.state);
        // The register may still hold the 17 of an earlier command, which a poll would take for
        // this one's outcome.
        in.setModbus(Table::Input, state.modbusRegister, state.type, 0);
        const std::optional<std::int64_t> outcome =
            own.outcomes.isEmpty() ? std::optional<std::int64_t>(kBrensa44XDone) : own.outcomes.takeFirst();
        *pending = {&state, outcome, own.pollsBefore};
        // With no polls to wait for, the outcome is there as soon as the write is handled.
        // Otherwise countRead delivers it, unless another command with a state comes first: that
        // one replaces the waiting entry, and the earlier state stays at 0.
        if (outcome && own.pollsBefore == 0) {
            in.setModbus(Table::Input, state.modbusRegister, state.type, *outcome);
            pending->state = nullptr;
        }
    }
}

void Firmware::operator()(Instrument& in, const WriteEvent& e)
{
    if (e.protocol != Protocol::Modbus)
        return;
    // row throws on an unknown key, so the keys tested here must be in both modules' tables. Only
    // the first register counts: a block write that starts lower and runs across one of them sets
    // nothing off.
    const auto at = [&](const char* key) { return e.firstRegister == row(in, key).modbusRegister; };
    if (at("CALCOMMAND")) {
        const RegDef& enable = row(in, "CALENABLE");
        const bool guarded = in.modbusInt(Table::Holding, enable.modbusRegister, enable.type)
                             == std::int64_t(chosen::kBrensa44XCalibrationGuard);
        // Cleared whether it matched or not, and after guarded was read: a second command needs
        // the guard written again.
        in.setModbus(Table::Holding, enable.modbusRegister, enable.type, 0);
        if (guarded)
            command(in, static_cast<int>(brensa44XValue(in, "CALCOMMAND").value_or(0)));
    } else if (at("SETDEFAULTS")) {
        if (brensa44XValue(in, "SETDEFAULTS") == 1.0)
            for (const Value& v : kDefaults)
                setBrensa44X(in, v.key, v.number);
        // Reads back as 0 whatever was written, though only 1 restores the defaults.
        setBrensa44X(in, "SETDEFAULTS", 0);
    } else if (at("VIRTUALINPUTS")) {
        // Bit 14 alone restarts the module, which comes back with its
        // virtual inputs and outputs off.
        if (brensa44XValue(in, "VIRTUALINPUTS") == double(kRestart)) {
            setBrensa44X(in, "VIRTUALINPUTS", 0);
            setBrensa44X(in, "DOUTPUTS", 0);
            ++knobs.restarts;
        }
    } else if (at("DEVICEADDRESS")) {
        // The new address is taken after the echo, which still goes out from the old one.
        const auto to = static_cast<std::int64_t>(brensa44XValue(in, "DEVICEADDRESS").value_or(0));
        // Writing 300, for instance, leaves the address alone and puts the current one back in the
        // register.
        if (to >= kFirstAddress && to <= kLastAddress)
            in.address = static_cast<std::uint8_t>(to);
        else
            setBrensa44X(in, "DEVICEADDRESS", in.address);
    }
}

} // namespace

void setBrensa44X(Instrument& in, const char* key, double value)
{
    const RegDef& r = row(in, key);
    if (r.type == rtFLOAT)
        in.setModbus(bankOf(r), r.modbusRegister, r.type, value);
    else
        in.setModbus(bankOf(r), r.modbusRegister, r.type, static_cast<std::int64_t>(value));
}

std::optional<double> brensa44XValue(const Instrument& in, const char* key)
{
    // Looked up before the protocol is checked, so a wrong key throws on a Kelvo line as well.
    const RegDef& r = row(in, key);
    if (in.protocol != Protocol::Modbus)
        return std::nullopt;
    if (r.type == rtFLOAT)
        return in.modbusReal(bankOf(r), r.modbusRegister, r.type);
    const std::optional<std::int64_t> v = in.modbusInt(bankOf(r), r.modbusRegister, r.type);
    return v ? std::optional<double>(double(*v)) : std::nullopt;
}

bool populateBrensa44X(Instrument& in, int typeCode)
{
    const bool is440 = typeCode == TprBrensa440::kTypeCode;
    if (!is440 && typeCode != TprBrensa441::kTypeCode)
        return false;
    // Must come first: until the code is set, rowsOf would give a 441 the 440's table.
    setTypeCode(in, typeCode);
    // On a Kelvo line the module answers its type code alone: none of its
    // registers has a Kelvo address.
    if (in.protocol != Protocol::Modbus)
        return true;
    // The general fill goes before the chosen values, so that these have the last word.
    populateFromTable(in, is440 ? TprBrensa440::Registers() : TprBrensa441::Registers());
    // Arrays of different lengths are different types; as spans both fit the one conditional.
    for (const Value& v : is440 ? std::span<const Value>(kBrensa440Values) : std::span<const Value>(kBrensa441Values))
        setBrensa44X(in, v.key, v.number);
    setBrensa44X(in, "KELVOID", typeCode);
    setBrensa44X(in, "DEVICEADDRESS", in.address);
    // At rest each group reads as done, before any command was given.
    for (const char* state :
         {"CALSTATE50MV", "CALSTATE1000MV", "CALSTATEI20MA", "CALSTATE500OHM", "CALSTATEO20MA", "CALSTATECJC"})
        setBrensa44X(in, state, kBrensa44XDone);
    // Firmware::command assigns to this object and never swaps the pointer; a new one there would
    // leave countRead watching the old.
    auto pending = std::make_shared<Pending>();
    in.onRequest = [pending](Instrument& instrument, const QByteArray& request) {
        countRead(instrument, request, *pending);
    };
    // Fresh knobs: no outcomes listed and no polls to wait, so each command with a state is done
    // at once.
    in.onWrite = Firmware{{}, pending};
    return true;
}

Brensa44XKnobs* brensa44XKnobs(Instrument& in)
{
    // Null when onWrite is empty or holds something else, as on a Kelvo line that never had the
    // hook set. The knobs live inside the hook, so populating the instrument again makes an
    // earlier pointer invalid.
    auto* firmware = in.onWrite.target<Firmware>();
    return firmware ? &firmware->knobs : nullptr;
}

void registerBrensa44XModels()
{
    for (const int code : {TprBrensa440::kTypeCode, TprBrensa441::kTypeCode})
        registerModel(code, [code](Instrument& in) { populateBrensa44X(in, code); });
}

} // namespace sim
