#include "sim/SimIoModules.h"

#include "core/registers/ChosenValues.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimModels.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

// A module running for three days with cold-junction compensation on,
// indicating its inputs: thermocouples of type K on inputs 1 to 4, 4...20 mA
// on the others, input 5 scaled to 0...100. Every setting holds a value its
// page offers, so a saved configuration loads back.
// clang-format off
constexpr Value kValues410[] = {
    {"KELVOID", 200}, {"KELVOID2", 202}, {"MNAME", 0, "Brensa410"}, {"MVERSION", 0, "2.17"},
    {"DISPLAY", 0, "Brensa"}, {"SECNS", 56}, {"MINTS", 34}, {"HOURS", 12}, {"DAYS", 3}, {"NETWDT", 50},
    {"NETBDRT", 6}, {"MDBFMT", 0}, {"DCSFMT", 0}, {"SLFDGNS", 0x100}, {"ICON1", 8}, {"ICON2", 1}, {"ICON3", 0},
    {"GR1IND", 2}, {"GR2IND", 1}, {"GR1INDFL", 8}, {"GR2INDPH", 4}, {"TINDICATION", 2}, {"CHINDICATION", 255},
    {"IFCH1", 0x10}, {"IFCH2", 0x21}, {"IFCH5", 0x01}, {"INPTYPE1", 6}, {"INPTYPE2", 6}, {"INPTYPE3", 6},
    {"INPTYPE4", 6}, {"INPTYPE5", 5}, {"INPTYPE6", 5}, {"INPTYPE7", 5}, {"INPTYPE8", 5}, {"PRIOR1", 3},
    {"PRIOR2", 2}, {"PRIOR3", 1}, {"PRIOR4", 1}, {"PRIOR5", 3}, {"PRIOR6", 2}, {"PRIOR7", 1}, {"PRIOR8", 0},
    {"FILTER1", 1}, {"FILTER5", 3}, {"MAPENABLE", 16}, {"HBS5", 20}, {"LBS5", 4}, {"HBT5", 100},
    {"CJT", 23.5}, {"ANALOGINPUT1", 215.5}, {"ANALOGINPUT2", 230.25}, {"ANALOGINPUT5", 12.5},
    {"OPERATINGTIME", 103}, {"VERIFYCRC", 4660}, {"NWDTSTATUS", 0}, {"RSTSTATUS", 1},
    {"INPUTVALUE1", 8.812}, {"INPUTVALUE2", 9.416}, {"INPUTVALUE5", 12.5}, {"CJCTEMPERATURE", 23.5},
    {"CJCDIODE", 612.25}, {"CJCTEMPERATURECALIBRATION", 25}, {"CJCDIODECALIBRATION", 608.5},
};
// clang-format on

// A Brensa-413 with inputs of several ranges: input 4 of 4...20 mA scaled
// to 0...100, input 7's sensor broken, input 8 switched off.
// clang-format off
constexpr Value kValues413[] = {
    {"KELVOID", 200}, {"KELVOID2", 206}, {"MNAME", 0, "Brensa413"}, {"MVERSION", 0, "1.05"},
    {"DISPLAY", 0, "Brensa"}, {"SECNS", 56}, {"MINTS", 34}, {"HOURS", 12}, {"DAYS", 3}, {"NETWDT", 50},
    {"NETBDRT", 6}, {"MDBFMT", 0}, {"DCSFMT", 0}, {"SLFDGNS", 0}, {"ICON1", 8}, {"ICON2", 1}, {"ICON3", 0},
    {"GR1IND", 2}, {"GR2IND", 1}, {"GR1INDFL", 8}, {"GR2INDPH", 4}, {"TINDICATION", 2}, {"CHINDICATION", 255},
    {"IFCH1", 0x30}, {"IFCH4", 0x11}, {"INPTYPE1", 3}, {"INPTYPE2", 6}, {"INPTYPE3", 11}, {"INPTYPE4", 13},
    {"INPTYPE5", 12}, {"INPTYPE6", 0}, {"INPTYPE7", 7}, {"INPTYPE8", 13}, {"PRIOR1", 3}, {"PRIOR2", 2},
    {"PRIOR3", 1}, {"PRIOR4", 3}, {"PRIOR5", 2}, {"PRIOR6", 1}, {"PRIOR7", 3}, {"PRIOR8", 0}, {"FILTER1", 1},
    {"FILTER4", 2}, {"MAPENABLE", 8}, {"HBS4", 20}, {"LBS4", 4}, {"HBT4", 100}, {"ANALOGINPUT1", 0.512},
    {"ANALOGINPUT2", 7.25}, {"ANALOGINPUT3", 2.5}, {"ANALOGINPUT4", 43.75}, {"ANALOGINPUT5", 12.5},
    {"ANALOGINPUT6", -12.125}, {"TCOD", 0x40}, {"NWDTSTATUS", 0}, {"RSTSTATUS", 1},
};
// clang-format on

// A Brensa-412 indicating its inputs: a 1000 ohm range on input 1, a
// platinum thermometer on input 2 and a copper one with a broken sensor on
// input 3, polled at falling priorities.
// clang-format off
constexpr Value kValues412[] = {
    {"KELVOID", 200}, {"MNAME", 0, "Brensa412"}, {"MVERSION", 0, "1.05"}, {"DISPLAY", 0, "Brensa"},
    {"SECNS", 56}, {"MINTS", 34}, {"HOURS", 12}, {"DAYS", 3}, {"NETWDT", 50}, {"NETBDRT", 6}, {"MDBFMT", 0},
    {"DCSFMT", 0}, {"SLFDGNS", 0}, {"ICON1", 8}, {"ICON2", 1}, {"ICON3", 0}, {"GR1IND", 0x30}, {"GR1INDFL", 0x10},
    {"GR1INDPH", 0x20}, {"TINDICATION", 2}, {"CHINDICATION", 7}, {"IFCH1", 0x10}, {"IFCH2", 0x21}, {"IFCH3", 0x01},
    {"INPTYPE1", 3}, {"INPTYPE2", 8}, {"INPTYPE3", 5}, {"PRIOR1", 2}, {"PRIOR2", 1}, {"PRIOR3", 1}, {"FILTER1", 1},
    {"FILTER2", 3}, {"TCOD", 0x04}, {"ANALOGINPUT1", 998.765}, {"ANALOGINPUT2", 23.456}, {"ANALOGINPUT3", 0},
    {"NWDTSTATUS", 0}, {"RSTSTATUS", 1},
};
// clang-format on

// A Brensa-430 indicating its inputs and outputs: inputs 1.1 and 1.3 live
// at 50 Hz, a latched "1" on 1.1 and a latched "0" on 2.2, the first
// functional inputs passing their inputs on, the case at 31.2 °C.
// clang-format off
constexpr Value kValues430[] = {
    {"KELVOID", 54}, {"MNAME", 0, "Brensa430"}, {"MVERSION", 0, "1.4"}, {"SECNS", 56}, {"MINTS", 34},
    {"HOURS", 12}, {"DAYS", 3}, {"NETWDT", 50}, {"NETBDRT", 6}, {"MDBFMT", 0}, {"ICON1", 8}, {"ICON2", 4},
    {"GR1IND", 5}, {"GR2IND", 1}, {"GR1INDFL", 4}, {"GR2INDPH", 2}, {"REVID", 3}, {"DIGINPUT", 0x0005},
    {"LHDIGINPUT", 0x0001}, {"LLDIGINPUT", 0x0010}, {"FREQ1", 50}, {"FREQ3", 50.02}, {"FILTERAC1", 1},
    {"FILTERAC2", 2}, {"INPUTFUNC1", 1}, {"INPUTFUNC2", 1}, {"INPUTFUNC3", 1}, {"INPUTFUNC4", 2},
    {"INPUTFUNC5", 3}, {"INPUTFUNC6", 4}, {"INPUTFUNC7", 5}, {"INPUTFUNC8", 6}, {"INPUTFUNC9", 1},
    {"INPUTFUNC10", 1}, {"INPUTFUNC11", 1}, {"INPUTFUNC12", 1}, {"INPUTMASK4", 0x0005}, {"INPUTMASK5", 0x0006},
    {"INPUTMASK7", 0x0003}, {"INPUTMASK8", 0x0030}, {"OUTDIGFUNC1", 1}, {"OUTDIGFUNC2", 1}, {"OUTDIGFUNC3", 1},
    {"OUTDIGFUNC4", 1}, {"PMAX1", 100}, {"PMAX2", 100}, {"PMAX3", 100}, {"PMAX4", 100}, {"OPERATINGTIME", 103},
    {"CASETEMP", 312}, {"SETTEMP", 25}, {"NWDTSTATUS", 0}, {"RSTSTATUS", 1}, {"DIGOUTPUT", 0x0001},
    {"SAVOUTPUT", 0x0003}, {"PUPDIGOUTPUT", 0x0002}, {"OUTCONTROL", 1}, {"PMIN1", -10}, {"SETPOWER1", 50},
    {"P01", 150}, {"P11", 1000},
};
// clang-format on

// A Brensa-411 driving 12,5 mA on output 1 (4...20 mA, slew rate code 3)
// and 5 V on output 2 (0...10 V, at once), indicating its outputs; output 1
// takes its saved value at power-up.
// clang-format off
constexpr Value kValues411[] = {
    {"KELVOID", 200}, {"MNAME", 0, "Brensa411"}, {"MVERSION", 0, "1.06"}, {"DISPLAY", 0, "Out"}, {"SECNS", 5},
    {"MINTS", 4}, {"HOURS", 3}, {"DAYS", 2}, {"NETWDT", 50}, {"NETBDRT", 6}, {"MDBFMT", 0}, {"DCSFMT", 0},
    {"SLFDGNS", 0}, {"ICON1", 8}, {"ICON2", 1}, {"ICON3", 0}, {"GR1IND", 0x41}, {"GR1INDFL", 1}, {"GR1INDPH", 0},
    {"TINDICATION", 2}, {"CHINDICATION", 3}, {"IFCH1", 0x20}, {"IFCH2", 0x10}, {"OUTTYPE1", 1}, {"OUTTYPE2", 2},
    {"SLEWRATE1", 3}, {"SLEWRATE2", 0}, {"SETPOINTCH1", 12.5}, {"SETPOINTCH2", 5}, {"OUTPUTPUPCH1", 4},
    {"OUTPUTPUPCH2", 0}, {"OUTPUTSAFECH1", 4}, {"OUTPUTSAFECH2", 2.5}, {"SAVEDOUTPUTCH1", 12.5},
    {"SAVEDOUTPUTCH2", 5}, {"OUTPUTCONTROL", 1}, {"NWDTSTATUS", 0}, {"RSTSTATUS", 1},
};
// clang-format on

constexpr std::int64_t kInitBit = 0x8000;
// SETTEMPCOMMAND: adjust the case sensor to SETTEMP (whole degrees), or
// adjust the levels of the inputs whose bits the command sets.
constexpr std::int64_t kAdjustTemperature = 0x8000;
constexpr std::uint8_t kFirstAddress = 1;
constexpr std::uint8_t kLastAddress = 247;

// The mains-voltage modules' tables by their codes.
std::span<const RegDef> mainsRows(std::int64_t code)
{
    switch (code) {
    case TprBrensa430::kTypeCode:
        return TprBrensa430::Registers();
    case TprBrensa431::kTypeCode:
        return TprBrensa431::Registers();
    case TprBrensa432::kTypeCode:
        return TprBrensa432::Registers();
    case TprBrensa433::kTypeCode:
        return TprBrensa433::Registers();
    case TprBrensa434::kTypeCode:
        return TprBrensa434::Registers();
    default:
        return {};
    }
}

// The module's table, by the model it was made as: a master's write to the
// registers that tell the code does not make it another module.
std::span<const RegDef> rows(const Instrument& in)
{
    const std::span<const RegDef> mains = mainsRows(in.typeCode);
    if (!mains.empty())
        return mains;
    switch (in.typeCode) {
    case TprBrensa411::kTypeCode:
        return TprBrensa411::Registers();
    case TprBrensa412::kTypeCode:
        return TprBrensa412::Registers();
    case TprBrensa413::kTypeCode:
        return TprBrensa413::Registers();
    default:
        return TprBrensa410::Registers();
    }
}

bool has(std::span<const RegDef> regs, std::string_view key)
{
    return std::ranges::any_of(regs, [key](const RegDef& r) { return key == r.key; });
}

const RegDef& row(std::span<const RegDef> regs, std::string_view key)
{
    for (const RegDef& r : regs)
        if (key == r.key)
            return r;
    throw std::invalid_argument(std::string(key));
}

std::int64_t number(const Instrument& in, std::string_view key)
{
    const RegDef& r = row(rows(in), key);
    return (in.protocol == Protocol::Modbus ? in.modbusInt(Table::Holding, r.modbusRegister, r.type)
                                            : in.kelvoInt(r.kelvoChannel, r.kelvoRegister))
        .value_or(0);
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

bool hits(const Instrument& in, const WriteEvent& e, std::string_view key)
{
    const RegDef& r = row(rows(in), key);
    return e.protocol == Protocol::Modbus ? e.firstRegister == r.modbusRegister
                                          : e.channel == r.kelvoChannel && e.reg == r.kelvoRegister;
}

// The functional inputs as the module makes them of its inputs: an input
// passed on or inverted (the input of the same number), or its mask's
// inputs combined. A module without inputs has none.
void evaluate(Instrument& in)
{
    int count = 0;
    while (has(rows(in), "INPUTFUNC" + std::to_string(count + 1)))
        ++count;
    if (count == 0)
        return;
    const std::int64_t inputs = number(in, "DIGINPUT");
    std::int64_t functional = 0;
    for (int n = 1; n <= count; ++n) {
        const std::int64_t mask = number(in, "INPUTMASK" + std::to_string(n));
        const bool own = (inputs >> (n - 1)) & 1;
        const bool all = mask != 0 && (inputs & mask) == mask;
        const bool any = (inputs & mask) != 0;
        bool on = false;
        switch (number(in, "INPUTFUNC" + std::to_string(n))) {
        case 1:
            on = own;
            break;
        case 2:
            on = all;
            break;
        case 3:
            on = any;
            break;
        case 4:
            on = !own;
            break;
        case 5:
            on = !all;
            break;
        case 6:
            on = !any;
            break;
        default:
            break;
        }
        functional |= std::int64_t(on) << (n - 1);
    }
    setNumber(in, "FDIGINPUT", functional);
}

// Writing bit k - 1 of RSTLATCH resets both latches of input k.
void resetLatches(Instrument& in)
{
    const std::int64_t bits = number(in, "RSTLATCH");
    for (const char* latch : {"LHDIGINPUT", "LLDIGINPUT"})
        setNumber(in, latch, number(in, latch) & ~bits);
    setNumber(in, "RSTLATCH", 0);
}

// A service command acts once: the case sensor reads the reference it was
// adjusted to; the register then reads 0 again.
void serviceCommand(Instrument& in)
{
    if (number(in, "SETTEMPCOMMAND") == kAdjustTemperature)
        setNumber(in, "CASETEMP", number(in, "SETTEMP") * 10);
    setNumber(in, "SETTEMPCOMMAND", 0);
}

// SMSTS: the module did not take the last calibration command.
constexpr std::int64_t kCale = 0x20;
constexpr std::int64_t kZero = 2;
constexpr std::int64_t kGain = 3;
constexpr std::int64_t kColdJunction = 4;
constexpr std::int64_t kCompensationOn = 20;
constexpr std::int64_t kCompensationOff = 21;
constexpr std::int64_t kCompensation = 0x100;

// The service values of the input SELECTADCCHANNEL chooses (0…7): offsets
// and gains that tell the inputs apart.
void selectAdc(Instrument& in)
{
    const std::int64_t input = number(in, "SELECTADCCHANNEL");
    const char* const offsets[] = {"ADC0OFFSET50MV", "ADC0OFFSET150MV", "ADC0OFFSET500MV", "ADC0OFFSET1V",
                                   "ADC0OFFSET20MA"};
    const char* const gains[] = {"ADCGAIN50MV", "ADCGAIN150MV", "ADCGAIN500MV", "ADCGAIN1V", "ADCGAIN20MA"};
    for (int range = 0; range < 5; ++range) {
        setNumber(in, offsets[range], 10 * (input + 1) + range);
        setRealByKey(in, TprBrensa410::Registers(), gains[range], 1.0 + 0.125 * double(input) + 0.5 * range);
    }
}

// A calibration command, carried out while an input or a group is armed;
// the cold junction's only right after the guard. Each answered as the
// knobs say: a refusal sets CALE, anything else clears it.
void calibrate(Instrument& in, IoModuleKnobs& knobs)
{
    const std::int64_t command = number(in, "CALIBRATION");
    const std::int64_t group = number(in, "EGRCALIBRATION");
    // Compensation on (20) and off (21), SLFDGNS bit 8, behind the guard too.
    if ((command == kCompensationOn || command == kCompensationOff) && group == chosen::kBrensa410ColdJunctionGuard) {
        const std::int64_t word = number(in, "SLFDGNS");
        setNumber(in, "SLFDGNS", command == kCompensationOn ? word | kCompensation : word & ~kCompensation);
        return;
    }
    const std::int64_t channels = number(in, "ECHCALIBRATION");
    const bool armed = command == kColdJunction
                           ? group == chosen::kBrensa410ColdJunctionGuard
                           : (command == kZero || command == kGain) && (group != 0 || channels != 0);
    if (!armed)
        return;
    knobs.commands.append({command, group, channels});
    const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
    const std::int64_t status = number(in, "SMSTS");
    setNumber(in, "SMSTS", refused ? status | kCale : status & ~kCale);
}

// The analog modules' own handling of writes, with the knobs a test reaches.
struct AnalogFirmware {
    IoModuleKnobs knobs;

    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (hits(in, e, "NETADDR"))
            moveTo(in);
        else if (hits(in, e, "CALIBRATION"))
            calibrate(in, knobs);
        else if (has(rows(in), "SELECTADCCHANNEL") && hits(in, e, "SELECTADCCHANNEL"))
            selectAdc(in);
    }
};

// An output drives its set point, or nothing while it is switched off.
constexpr std::int64_t kOutputOff = 255;
constexpr std::int64_t kTrim = 1;
// SMSTS: the last trim of output n failed, at bit n + 3.
constexpr int kTrimVerdictShift = 4;

double real(const Instrument& in, std::string_view key)
{
    const RegDef& r = row(rows(in), key);
    return (in.protocol == Protocol::Modbus ? in.modbusReal(Table::Holding, r.modbusRegister, r.type)
                                            : in.kelvoReal(r.kelvoChannel, r.kelvoRegister))
        .value_or(0);
}

void driveOutputs(Instrument& in)
{
    for (int n = 1; n <= 2; ++n) {
        const std::string k = std::to_string(n);
        const bool off = number(in, "OUTTYPE" + k) == kOutputOff;
        setRealByKey(in, TprBrensa411::Registers(), ("OUTPUTCH" + k).c_str(), off ? 0.0 : real(in, "SETPOINTCH" + k));
    }
}

// A trim command of output n, carried out while TUNINGENABLE names that
// output; the knobs' refusals set its bit of SMSTS, anything else clears it.
// The command reads 0 again once carried out.
void trim(Instrument& in, IoModuleKnobs& knobs, int n)
{
    const std::string command = "TUNINGCH" + std::to_string(n);
    const std::int64_t enabled = number(in, "TUNINGENABLE");
    if (number(in, command) != kTrim || enabled != n)
        return;
    setNumber(in, command, 0);
    knobs.commands.append({kTrim, enabled, n});
    const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
    const std::int64_t bit = std::int64_t(n) << kTrimVerdictShift;
    const std::int64_t status = number(in, "SMSTS");
    setNumber(in, "SMSTS", refused ? status | bit : status & ~bit);
}

struct Firmware411 {
    IoModuleKnobs knobs;

    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (hits(in, e, "NETADDR"))
            moveTo(in);
        for (int n = 1; n <= 2; ++n)
            if (hits(in, e, "TUNINGCH" + std::to_string(n)))
                trim(in, knobs, n);
        driveOutputs(in);
    }
};

} // namespace

IoModuleKnobs* ioModuleKnobs(Instrument& instrument)
{
    if (auto* firmware = instrument.onWrite.target<Firmware411>())
        return &firmware->knobs;
    auto* firmware = instrument.onWrite.target<AnalogFirmware>();
    return firmware ? &firmware->knobs : nullptr;
}

bool populateIoModule(Instrument& instrument, int typeCode, int revision)
{
    if (const std::span<const RegDef> mains = mainsRows(typeCode); !mains.empty()) {
        // The mains modules speak Modbus alone: on a Kelvo line there is no
        // such module to answer.
        if (instrument.protocol != Protocol::Modbus)
            return false;
        // The variants hold the Brensa-430's values where they have its keys.
        setTypeCode(instrument, typeCode);
        populateFromTable(instrument, mains);
        for (const Value& v : kValues430)
            if (has(mains, v.key))
                set(instrument, mains, v);
        setNumber(instrument, "KELVOID", typeCode);
        // Outputs past the Brensa-430's fourth keep their state whatever the input.
        for (int j = 5; has(mains, "OUTDIGFUNC" + std::to_string(j)); ++j)
            setNumber(instrument, "OUTDIGFUNC" + std::to_string(j), 1);
        const std::string name = "Brensa" + std::to_string(430 + typeCode - TprBrensa430::kTypeCode);
        set(instrument, mains, Value{"MNAME", 0, name.c_str()});
        setNumber(instrument, "NETADDR", instrument.address);
        evaluate(instrument);
        instrument.onWrite = [](Instrument& in, const WriteEvent& e) {
            if (hits(in, e, "NETADDR"))
                moveTo(in);
            else if (has(rows(in), "RSTLATCH") && hits(in, e, "RSTLATCH"))
                resetLatches(in);
            else if (hits(in, e, "SETTEMPCOMMAND"))
                serviceCommand(in);
            evaluate(in);
        };
        return true;
    }
    if (typeCode == TprBrensa413::kTypeCode) {
        setTypeCode(instrument, typeCode);
        populateFromTable(instrument, TprBrensa413::Registers());
        for (const Value& v : kValues413)
            set(instrument, TprBrensa413::Registers(), v);
        setNumber(instrument, "NETADDR", instrument.address);
        instrument.onWrite = AnalogFirmware{};
        return true;
    }
    if (typeCode == TprBrensa411::kTypeCode) {
        setTypeCode(instrument, typeCode);
        populateFromTable(instrument, TprBrensa411::Registers());
        for (const Value& v : kValues411)
            set(instrument, TprBrensa411::Registers(), v);
        setNumber(instrument, "NETADDR", instrument.address);
        driveOutputs(instrument);
        instrument.onWrite = Firmware411{};
        return true;
    }
    if (typeCode == TprBrensa412::kTypeCode) {
        setTypeCode(instrument, typeCode);
        populateFromTable(instrument, TprBrensa412::Registers());
        for (const Value& v : kValues412)
            set(instrument, TprBrensa412::Registers(), v);
        setNumber(instrument, "NETADDR", instrument.address);
        instrument.onWrite = AnalogFirmware{};
        return true;
    }
    if (typeCode != TprBrensa410::kTypeCode)
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, TprBrensa410::Registers());
    for (const Value& v : kValues410)
        set(instrument, TprBrensa410::Registers(), v);
    setNumber(instrument, "REVID", revision);
    setNumber(instrument, "NETADDR", instrument.address);
    selectAdc(instrument);
    instrument.onWrite = AnalogFirmware{};
    return true;
}

void setIoModuleInitMode(Instrument& instrument, bool on)
{
    const std::int64_t word = number(instrument, "SLFDGNS");
    setNumber(instrument, "SLFDGNS", on ? (word | kInitBit) : (word & ~kInitBit));
}

void registerIoModuleModels()
{
    for (const int code : {TprBrensa410::kTypeCode, TprBrensa411::kTypeCode, TprBrensa412::kTypeCode,
                           TprBrensa413::kTypeCode, TprBrensa430::kTypeCode, TprBrensa431::kTypeCode,
                           TprBrensa432::kTypeCode, TprBrensa433::kTypeCode, TprBrensa434::kTypeCode})
        registerModel(code, [code](Instrument& in) { populateIoModule(in, code); });
}

} // namespace sim
