// The simulated three-phase network meters (Ulvan-190, Ulvan-191), built
// from the program's own map.

#include "core/registers/ChosenValues.h"
#include "devices/netmeters/prUlvan19X.h"
#include "sim/SimModels.h"
#include "sim/SimNetMeters.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace sim {

namespace {

std::span<const RegDef> rows() { return TprUlvan19X::Registers(); }

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : rows())
        if (key == r.key)
            return r;
    throw std::invalid_argument(std::string(key));
}

std::int64_t number(const Instrument& in, std::string_view key)
{
    const RegDef& r = row(key);
    return in.modbusInt(Table::Holding, r.modbusRegister, r.type).value_or(0);
}

double real(const Instrument& in, std::string_view key)
{
    const RegDef& r = row(key);
    return in.modbusReal(Table::Holding, r.modbusRegister, r.type).value_or(0);
}

void setNumber(Instrument& in, std::string_view key, std::int64_t value)
{
    setByKey(in, rows(), std::string(key).c_str(), value);
}

void setReal(Instrument& in, std::string_view key, double value)
{
    setRealByKey(in, rows(), std::string(key).c_str(), value);
}

void setValue(Instrument& in, const std::string& key, double value)
{
    if (row(key).type == rtFLOAT)
        setReal(in, key, value);
    else
        setNumber(in, key, static_cast<std::int64_t>(value));
}

constexpr const char* kPhases[] = {"A", "B", "C"};

// A value per phase and, where the stem has one, the sum or the mean.
struct PerPhase {
    const char* stem;
    double a, b, c;
};

// A meter on a 230/400 V line drawing about 2 A per phase at cos φ 0,9,
// switched on for two days. Every setting holds a value its page offers,
// so a saved configuration loads back.
// clang-format off
constexpr PerPhase kPhaseValues[] = {
    {"URANGE", 1, 1, 1}, {"IRANGE", 1, 1, 1}, {"UCOEFF", 1, 1, 1}, {"ICOEFF", 1, 1, 1},
    {"PHASECORR", -3, 0, 2}, {"ULOWRANGE", 200, 200, 200}, {"ILOWRANGE", 0.1, 0.1, 0.1},
    {"UHIGHRANGE", 250, 250, 250}, {"IHIGHRANGE", 4.5, 4.5, 4.5}, {"MEANTIME", 25, 25, 25},
    {"URMS", 230.1, 229.8, 231.0}, {"IRMS", 2.004, 1.998, 2.011},
    {"FULLPOWER", 461.1, 459.1, 464.6}, {"ACTIVEPOWER", 415, 413.2, 418.1},
    {"REACTIVEPOWER", 201, 200.1, 202.5}, {"COSPHI", 0.9, 0.9, 0.9}, {"PHI", 26, 26, 26},
    {"ENERGYACTIVE", 1234, 1230, 1241}, {"ENERGYREACTIVE", 567, 565, 570},
    {"URMSAVERAGE", 230, 229.9, 230.9}, {"IRMSAVERAGE", 2, 2, 2.01},
    {"FULLPOWERAVERAGE", 460, 459, 464}, {"ACTIVEPOWERAVERAGE", 414, 413, 418},
    {"REACTIVEPOWERAVERAGE", 200, 200, 202}, {"COSPHIAVERAGE", 0.9, 0.9, 0.9}, {"PHIAVERAGE", 26, 26, 26},
    {"URMSMIN", 221.5, 222.0, 220.8}, {"URMSMAX", 238.2, 237.9, 239.1}, {"IRMSMIN", 1.5, 1.4, 1.6},
    {"IRMSMAX", 2.5, 2.6, 2.4}, {"FULLPOWERMIN", 300, 310, 305}, {"FULLPOWERMAX", 600, 590, 610},
    {"ACTIVEPOWERMIN", 280, 285, 290}, {"ACTIVEPOWERMAX", 540, 530, 550},
    {"REACTIVEPOWERMIN", 120, 125, 118}, {"REACTIVEPOWERMAX", 260, 255, 265},
    {"URMSVALUE", 2.301, 2.298, 2.310}, {"IRMSVALUE", 0.4, 0.399, 0.402},
};

struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

constexpr Value kValues[] = {
    {"SYSREQ", 0x3C4D}, {"SECS", 9}, {"MINS", 5}, {"HOURS", 13}, {"DAYS", 2}, {"STARTDELAY", 5},
    {"DEVICEBAUDRATE", 6}, {"MODBUSFORMAT", 2}, {"DEVICEFUNC", 16}, {"NETTIMEOUT", 50},
    {"FIRMWARE", 0, "2.01"}, {"SERIALNUM", 0, "Ulvan19X"}, {"RESTARTSTATUS", 1}, {"NETWDTSTATUS", 0},
    {"MEASURECIRCUIT", 0}, {"INDALARMMASK", 2},
    {"AOUTFUNC1", 3}, {"AOUTSOURCE1", 0}, {"AOUTALARMMASK1", 258}, {"AOUTLOW1", 0}, {"AOUTHIGH1", 500},
    {"AOUTFUNC2", 3}, {"AOUTSOURCE2", 3}, {"AOUTALARMMASK2", 0}, {"AOUTLOW2", 0}, {"AOUTHIGH2", 5},
    {"DOUTFUNC1", 2}, {"DOUTSOURCE1", 3}, {"DOUTALARMMASK1", 0}, {"DOUTSS1", 4}, {"DOUTS1", 1},
    {"DOUTHYST1", 0.5}, {"DOUTDELAY1", 150}, {"DOUTPWM1", 100}, {"OUTPARAMS1", 8},
    {"DOUTFUNC2", 12}, {"DOUTSOURCE2", 0}, {"DOUTALARMMASK2", 16384}, {"DOUTSS2", 250}, {"DOUTS2", 210},
    {"DOUTHYST2", 1}, {"DOUTDELAY2", 35}, {"DOUTPWM2", 200}, {"OUTPARAMS2", 2},
    {"ENERGYUNITSACTIVE", 3}, {"ENERGYUNITSREACTIVE", 3}, {"ENERGYMEASURETIME", 15},
    {"DEVICEDIAG", 0}, {"INPUTDIAG", 0}, {"FREQ", 50.02},
    {"URMSAB", 398.5}, {"URMSBC", 399.1}, {"URMSCA", 398.8},
    {"UPHASEMEAN", 230.3}, {"ULINEMEAN", 398.8}, {"IPHASEMEAN", 2.004}, {"FULLPOWERMEAN", 461.6},
    {"ACTIVEPOWERMEAN", 415.4}, {"REACTIVEPOWERMEAN", 201.2}, {"COSPHIMEAN", 0.9},
    {"FULLPOWERSUMM", 1384.8}, {"ACTIVEPOWERSUMM", 1246.3}, {"REACTIVEPOWERSUMM", 603.6},
    {"ENERGYACTIVESUMM", 3705}, {"ENERGYREACTIVESUMM", 1702}, {"ENERGYACTIVEKWTCHSUMM", 3705.5},
    {"AOUTVALUE1", 11.36}, {"AOUTVALUE2", 10.41}, {"OPERATINGTIME", 2}, {"HOSTDOUTVALUE", 0},
    {"DAC4MASAMPLE1", 819}, {"DAC4MASAMPLE2", 821}, {"DAC20MASAMPLE1", 4095}, {"DAC20MASAMPLE2", 4090},
    {"INPUTCHANNELSELECT", 4}, {"OFFSETU", 3}, {"PHASECODE", 12}, {"OFFSETI", -2}, {"UGAIN", 1.002},
    {"IGAIN", 0.998},
};
// clang-format on

// Registers the map leaves alone (508 to 511): how often the meter took a
// setting over (command 29) under each enable value from 0x3F to 0x42.
constexpr std::uint16_t kTakeOverCounts = 508;
constexpr std::int64_t kFirstTakeOverEnable = chosen::kNetMeterWatchdogAlarmEnable;
constexpr std::int64_t kLastTakeOverEnable = 0x42;
// Register 6, which the map leaves alone too: how many commands the meter
// still carries out before it refuses one (0: it refuses none).
constexpr std::uint16_t kRefuseAfter = 6;
constexpr std::int64_t kTakeOver = 29;
// DEVICEDIAG's CALE: the meter did not carry out the last calibration command.
constexpr std::int64_t kCale = 0x80000;
constexpr std::uint8_t kFirstAddress = 1;
constexpr std::uint8_t kLastAddress = 247;

bool hits(const WriteEvent& e, std::string_view key) { return e.firstRegister == row(key).modbusRegister; }

// RESETMINMAX: three bits per quantity, phase A first: the minimum and the
// maximum start again from the present value.
void resetMinMax(Instrument& in)
{
    const std::int64_t bits = number(in, "RESETMINMAX");
    constexpr struct {
        const char* stem;
        int firstBit;
    } kQuantities[] = {{"URMS", 0}, {"IRMS", 6}, {"ACTIVEPOWER", 9}, {"REACTIVEPOWER", 12}, {"FULLPOWER", 15}};
    for (const auto& q : kQuantities)
        for (int p = 0; p < 3; ++p)
            if ((bits >> (q.firstBit + p)) & 1) {
                const std::string phase = kPhases[p];
                const double now = real(in, q.stem + phase);
                setReal(in, q.stem + std::string("MIN") + phase, now);
                setReal(in, q.stem + std::string("MAX") + phase, now);
            }
    setNumber(in, "RESETMINMAX", 0);
}

// RESETENERGY: the low four bits clear the active counters, the next four
// the reactive ones.
void resetEnergy(Instrument& in)
{
    const std::int64_t bits = number(in, "RESETENERGY");
    for (const char* suffix : {"A", "B", "C", "SUMM"}) {
        if (bits & 0x0F)
            setNumber(in, std::string("ENERGYACTIVE") + suffix, 0);
        if (bits & 0xF0)
            setNumber(in, std::string("ENERGYREACTIVE") + suffix, 0);
    }
    if (bits & 0x0F)
        setReal(in, "ENERGYACTIVEKWTCHSUMM", 0);
    setNumber(in, "RESETENERGY", 0);
}

// A new address takes effect after the echo, which still goes out from the old one.
void moveTo(Instrument& in)
{
    const std::int64_t to = number(in, "DEVICEADDRESS");
    if (to >= kFirstAddress && to <= kLastAddress)
        in.address = static_cast<std::uint8_t>(to);
    else
        setNumber(in, "DEVICEADDRESS", in.address);
}

// Whether the meter takes the command under the enable value: each
// output's commands under that output's codes only (output 2 only on a
// meter that has it), the measuring channels' under a phase's code.
bool takes(std::int64_t command, std::int64_t enable, bool twoOutputs)
{
    const auto output = [&](std::int64_t point) { return enable == point || (twoOutputs && enable == point + 1); };
    const auto phase = [&](std::int64_t base) { return enable >= base && enable <= base + 2; };
    switch (command) {
    case 2:
    case 3:
        return phase(0x10) || phase(0x20);
    case 5:
    case 6:
    case 9:
        return output(0x100);
    case 7:
    case 8:
    case 10:
        return output(0x200);
    case 26:
    case 27:
    case 28:
        return phase(0x40);
    case kTakeOver:
        return phase(0x40) || enable == chosen::kNetMeterWatchdogAlarmEnable;
    default:
        return false;
    }
}

void command(Instrument& in)
{
    const std::int64_t enable = number(in, "CALIBRATIONENABLE");
    const std::int64_t code = number(in, "CALIBRATIONCOMMAND");
    if (code == 0)
        return;
    bool done = takes(code, enable, TprUlvan19X::TwoOutputs(int(number(in, "KELVOID"))));
    const std::int64_t left = in.modbusInt(Table::Holding, kRefuseAfter, rtUINT).value_or(0);
    if (left > 0) {
        in.setModbus(Table::Holding, kRefuseAfter, rtUINT, left - 1);
        done = done && left != 1;
    }
    const std::int64_t diag = number(in, "DEVICEDIAG");
    setNumber(in, "DEVICEDIAG", done ? diag & ~kCale : diag | kCale);
    if (done && code == kTakeOver) {
        const auto reg = static_cast<std::uint16_t>(kTakeOverCounts + (enable - kFirstTakeOverEnable));
        in.setModbus(Table::Holding, reg, rtUINT, in.modbusInt(Table::Holding, reg, rtUINT).value_or(0) + 1);
    }
    setNumber(in, "CALIBRATIONCOMMAND", 0);
}

void firmware(Instrument& in, const WriteEvent& e)
{
    if (hits(e, "RESETMINMAX"))
        resetMinMax(in);
    else if (hits(e, "RESETENERGY"))
        resetEnergy(in);
    else if (hits(e, "DEVICEADDRESS"))
        moveTo(in);
    else if (hits(e, "CALIBRATIONCOMMAND"))
        command(in);
}

} // namespace

bool populateThreePhaseMeter(Instrument& instrument, int typeCode)
{
    if (std::ranges::find(TprUlvan19X::kTypeCodes, typeCode) == std::end(TprUlvan19X::kTypeCodes))
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, rows());
    for (const PerPhase& v : kPhaseValues) {
        setValue(instrument, std::string(v.stem) + "A", v.a);
        setValue(instrument, std::string(v.stem) + "B", v.b);
        setValue(instrument, std::string(v.stem) + "C", v.c);
    }
    for (const Value& v : kValues) {
        const RegDef& r = row(v.key);
        if (v.text)
            instrument.setModbusText(Table::Holding, r.modbusRegister, QByteArray(v.text), int(r.stringSize));
        else
            setValue(instrument, v.key, v.number);
    }
    setNumber(instrument, "KELVOID", typeCode);
    setNumber(instrument, "DEVICEADDRESS", instrument.address);
    for (std::int64_t e = kFirstTakeOverEnable; e <= kLastTakeOverEnable; ++e)
        instrument.setModbus(Table::Holding, static_cast<std::uint16_t>(kTakeOverCounts + (e - kFirstTakeOverEnable)),
                             rtUINT, 0);
    instrument.setModbus(Table::Holding, kRefuseAfter, rtUINT, 0);
    instrument.onWrite = firmware;
    return true;
}

void refuseThreePhaseCommand(Instrument& instrument, int nth)
{
    instrument.setModbus(Table::Holding, kRefuseAfter, rtUINT, nth);
}

int threePhaseTakeOvers(const Instrument& instrument, int enable)
{
    if (enable < kFirstTakeOverEnable || enable > kLastTakeOverEnable)
        return 0;
    const auto reg = static_cast<std::uint16_t>(kTakeOverCounts + (enable - kFirstTakeOverEnable));
    return int(instrument.modbusInt(Table::Holding, reg, rtUINT).value_or(0));
}

void registerThreePhaseMeterModels()
{
    for (const int code : TprUlvan19X::kTypeCodes)
        registerModel(code, [code](Instrument& in) { populateThreePhaseMeter(in, code); });
}

} // namespace sim
