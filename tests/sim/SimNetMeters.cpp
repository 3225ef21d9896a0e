#include "sim/SimNetMeters.h"

#include "devices/netmeters/prUlvan18X.h"
#include "sim/SimModels.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

// A meter on a 230 V line drawing 2 A at cos φ 0,9, switched on for two days.
// Every setting holds a value its page offers, so a saved configuration
// loads back.
// clang-format off
constexpr Value kValues[] = {
    {"SYSREQ", 0x1A2B}, {"SECS", 9}, {"MINS", 5}, {"HOURS", 13}, {"DAYS", 2}, {"STARTDELAY", 5},
    {"DEVICEBAUDRATE", 6}, {"MODBUSFORMAT", 2}, {"DEVICEFUNC", 16}, {"NETTIMEOUT", 50},
    {"FIRMWARE", 0, "1.04"}, {"SERIALNUM", 0, "Ulvan18X"}, {"RESTARTSTATUS", 1}, {"NETWDTSTATUS", 0},
    {"INDALARMMASK", 2}, {"URANGE", 1}, {"IRANGE", 1}, {"UCOEFF", 1}, {"ICOEFF", 1}, {"PHASECORR", -3},
    {"ULOWRANGE", 200}, {"ILOWRANGE", 0.1}, {"UHIGHRANGE", 250}, {"IHIGHRANGE", 4.5}, {"AOUTFUNC", 3},
    {"AOUTSOURCE", 0}, {"AOUTALARMMASK", 258}, {"AOUTLOW", 0}, {"AOUTHIGH", 500}, {"DOUTFUNC", 2},
    {"DOUTSOURCE", 1}, {"DOUTALARMMASK", 0}, {"DOUTSS", 4}, {"DOUTS", 1}, {"DOUTHYST", 0.5},
    {"DOUTDELAY", 150}, {"DOUTPWM", 100}, {"OUTPARAMS", 8}, {"MEANTIME", 25}, {"ENERGYUNITSACTIVE", 3},
    {"ENERGYUNITSREACTIVE", 3}, {"ENERGYMEASURETIME", 15}, {"DEVICEDIAG", 0}, {"INPUTDIAG", 0},
    {"FREQ", 50.02}, {"URMS", 230.1}, {"IRMS", 2.004}, {"FULLPOWER", 461.1}, {"ACTIVEPOWER", 415},
    {"REACTIVEPOWER", 201}, {"COSPHI", 0.9}, {"PHI", 26}, {"ENERGYACTIVE", 1234}, {"ENERGYREACTIVE", 567},
    {"URMSAVERAGE", 230}, {"IRMSAVERAGE", 2}, {"FULLPOWERAVERAGE", 460}, {"ACTIVEPOWERAVERAGE", 414},
    {"REACTIVEPOWERAVERAGE", 200}, {"COSPHIAVERAGE", 0.9}, {"PHIAVERAGE", 26}, {"URMSMIN", 221.5},
    {"URMSMAX", 238.2}, {"IRMSMIN", 1.5}, {"IRMSMAX", 2.5}, {"FULLPOWERMIN", 300}, {"FULLPOWERMAX", 600},
    {"ACTIVEPOWERMIN", 280}, {"ACTIVEPOWERMAX", 540}, {"REACTIVEPOWERMIN", 120}, {"REACTIVEPOWERMAX", 260},
    {"AOUTVALUE", 11.36}, {"URMSVALUE", 2.301}, {"IRMSVALUE", 0.4}, {"OPERATINGTIME", 2},
    {"ENERGYACTIVEKWTCH", 1234.5}, {"DAC4MASAMPLE", 819}, {"DAC20MASAMPLE", 4095}, {"OFFSETU", 3},
    {"PHASECODE", 12}, {"OFFSETI", -2}, {"UGAIN", 1.002}, {"IGAIN", 0.998},
};
// clang-format on

// A register the map leaves alone: where the meter keeps its count of take-overs.
constexpr std::uint16_t kTakeOverCount = 392;
constexpr std::int64_t kPhaseEnable = 64;
constexpr std::int64_t kTakeOver = 29;
constexpr std::uint8_t kFirstAddress = 1;
constexpr std::uint8_t kLastAddress = 247;

std::span<const RegDef> rows() { return TprUlvan18X::Registers(); }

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

void set(Instrument& in, const Value& v)
{
    const RegDef& r = row(v.key);
    if (v.text)
        in.setModbusText(Table::Holding, r.modbusRegister, QByteArray(v.text), int(r.stringSize));
    else if (r.type == rtFLOAT)
        setReal(in, v.key, v.number);
    else
        setNumber(in, v.key, static_cast<std::int64_t>(v.number));
}

bool hits(const WriteEvent& e, std::string_view key) { return e.firstRegister == row(key).modbusRegister; }

// RESETMINMAX: bit 0 voltage, 1 current, 2 active, 3 reactive, 4 apparent
// power; the minimum and the maximum start again from the present value.
void resetMinMax(Instrument& in)
{
    const std::int64_t bits = number(in, "RESETMINMAX");
    constexpr const char* kStems[] = {"URMS", "IRMS", "ACTIVEPOWER", "REACTIVEPOWER", "FULLPOWER"};
    for (int bit = 0; bit < int(std::size(kStems)); ++bit)
        if ((bits >> bit) & 1) {
            const std::string stem = kStems[bit];
            const double now = real(in, stem);
            setReal(in, stem + "MIN", now);
            setReal(in, stem + "MAX", now);
        }
    setNumber(in, "RESETMINMAX", 0);
}

// RESETENERGY: bit 0 active, bit 4 reactive.
void resetEnergy(Instrument& in)
{
    const std::int64_t bits = number(in, "RESETENERGY");
    if (bits & 1) {
        setNumber(in, "ENERGYACTIVE", 0);
        setReal(in, "ENERGYACTIVEKWTCH", 0);
    }
    if ((bits >> 4) & 1)
        setNumber(in, "ENERGYREACTIVE", 0);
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

void firmware(Instrument& in, const WriteEvent& e)
{
    if (hits(e, "RESETMINMAX"))
        resetMinMax(in);
    else if (hits(e, "RESETENERGY"))
        resetEnergy(in);
    else if (hits(e, "DEVICEADDRESS"))
        moveTo(in);
}

// DEVICEDIAG's CALE: the last calibration step failed.
constexpr std::int64_t kCale = 1 << 19;

// The enable code each calibration command needs (the 4 mA and 20 mA
// outputs, the voltage and the current input, the phase correction), and
// whether it takes a point rather than steps a trim.
struct CalibrationCommand {
    int code;
    std::int64_t enable;
    std::int64_t otherEnable; // 0: none
    bool takes;
};
// clang-format off
constexpr CalibrationCommand kCommands[] = {
    {2, 0x10, 0x20, true}, {3, 0x10, 0x20, true},
    {5, 0x100, 0, false}, {6, 0x100, 0, false}, {9, 0x100, 0, true},
    {7, 0x200, 0, false}, {8, 0x200, 0, false}, {10, 0x200, 0, true},
    {26, 0x40, 0, false}, {27, 0x40, 0, false}, {28, 0x40, 0, true},
};
// clang-format on
constexpr int kPhaseUp = 26;
constexpr int kPhaseDown = 27;
// What a step of the phase correction does to the reactive power shown.
constexpr double kPhaseStepVar = 1.5;

// The meter's calibration as far as the program can see it: a command
// under a code it does not belong to, or a point it is told to refuse, sets
// CALE; a point taken clears it; the phase trims move the reactive power.
// A command carried out reads back as 0; the enable code stays.
class NetMeterFirmware {
public:
    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (hits(e, "CALIBRATIONCOMMAND"))
            command(in);
        else
            firmware(in, e);
    }

    NetMeterKnobs knobs;
    QList<std::pair<qint64, int>> commands;

private:
    void command(Instrument& in)
    {
        const int code = int(number(in, "CALIBRATIONCOMMAND"));
        const std::int64_t enable = number(in, "CALIBRATIONENABLE");
        if (code == 0)
            return;
        commands.append({enable, code});
        setNumber(in, "CALIBRATIONCOMMAND", 0);
        if (code == kTakeOver && enable == kPhaseEnable) {
            in.setModbus(Table::Holding, kTakeOverCount, rtUINT, netMeterTakeOvers(in) + 1);
            setNumber(in, "CALIBRATIONENABLE", 0);
            return;
        }
        const std::int64_t diag = number(in, "DEVICEDIAG");
        const CalibrationCommand* known = nullptr;
        for (const CalibrationCommand& c : kCommands)
            if (c.code == code)
                known = &c;
        if (!known || enable == 0 || (enable != known->enable && enable != known->otherEnable)) {
            setNumber(in, "DEVICEDIAG", diag | kCale);
            return;
        }
        if (code == kPhaseUp || code == kPhaseDown)
            setReal(in, "REACTIVEPOWER",
                    real(in, "REACTIVEPOWER") + (code == kPhaseUp ? kPhaseStepVar : -kPhaseStepVar));
        if (!known->takes)
            return;
        const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
        setNumber(in, "DEVICEDIAG", refused ? diag | kCale : diag & ~kCale);
    }
};

// Every write past the knob's count is refused before it is carried out.
void refuseWrites(Instrument& in, const QByteArray& request)
{
    constexpr int kWrite = 16;
    constexpr int kRefused = 4;
    auto* knobs = netMeterKnobs(in);
    if (!knobs || knobs->writesBeforeRefusal < 0)
        return;
    bool write = request.size() > 1 && quint8(request[1]) == kWrite;
    if (write && knobs->writesBeforeRefusal > 0) {
        --knobs->writesBeforeRefusal;
        write = false;
    }
    in.faults.exceptionCode = write ? kRefused : 0;
}

} // namespace

bool populateNetMeter(Instrument& instrument, int typeCode)
{
    if (std::ranges::find(TprUlvan18X::kTypeCodes, typeCode) == std::end(TprUlvan18X::kTypeCodes))
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, rows());
    for (const Value& v : kValues)
        set(instrument, v);
    setNumber(instrument, "KELVOID", typeCode);
    setNumber(instrument, "DEVICEADDRESS", instrument.address);
    instrument.setModbus(Table::Holding, kTakeOverCount, rtUINT, 0);
    instrument.onWrite = NetMeterFirmware();
    instrument.onRequest = refuseWrites;
    return true;
}

NetMeterKnobs* netMeterKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<NetMeterFirmware>();
    return firmware ? &firmware->knobs : nullptr;
}

QList<std::pair<qint64, int>> netMeterCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<NetMeterFirmware>();
    return firmware ? firmware->commands : QList<std::pair<qint64, int>>();
}

int netMeterTakeOvers(const Instrument& instrument)
{
    return int(instrument.modbusInt(Table::Holding, kTakeOverCount, rtUINT).value_or(0));
}

void registerNetMeterModels()
{
    for (const int code : TprUlvan18X::kTypeCodes)
        registerModel(code, [code](Instrument& in) { populateNetMeter(in, code); });
}

} // namespace sim
