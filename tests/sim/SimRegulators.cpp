#include "sim/SimRegulators.h"

#include "core/registers/ChosenValues.h"
#include "devices/regulators/prTarkel7X.h"
#include "sim/SimModels.h"

#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number;
};

// Two channels measuring (a Pt100 at 23,5 °C, 4...20 mA), the first with
// one decimal and the second with two, output H1 at 12 mA, L1 and F on,
// cold-junction compensation on. Channels 3 and 4, which only Tarkel-71
// has, measure too, so its pages show numbers everywhere.
// clang-format off
constexpr Value kValues[] = {
    {"DEVICEBAUDRATE", 6}, {"MODBUSFORMAT", 0}, {"CONFIGPASS", 12}, {"OPERPASS", 34}, {"STARTDELAY", 3},
    {"INDICATIONCYCLE", 2}, {"DELAYF", 5},
    {"INPUTFUNC1", 1}, {"SENSORTYPE1", 24}, {"FILTER1", 2}, {"DECIMALPOINT1", 1}, {"LBT1", -50}, {"HBT1", 150},
    {"INPUTFUNC2", 1}, {"SENSORTYPE2", 4}, {"FILTER2", 1}, {"DECIMALPOINT2", 2}, {"LBT2", 0}, {"HBT2", 100},
    {"INPUTFUNC3", 1}, {"DECIMALPOINT3", 1}, {"INPUTFUNC4", 1}, {"DECIMALPOINT4", 1},
    {"OUTFUNCHH1", 1}, {"SPHH1", 80.5}, {"OUTFUNCLL1", 1}, {"OUTFUNCHH2", 1}, {"OUTFUNCLL2", 1},
    {"OPERATINGTIME", 412}, {"DEVICEDIAG", 0x10}, {"INPUTDIAG", 0},
    {"INPUTVALUEPH1", 23.5}, {"INPUTFUNCVALUE1", 23.5}, {"INPUTVALUE1", 109.152},
    {"INPUTVALUEPH2", 12.25}, {"INPUTFUNCVALUE2", 51.5625}, {"INPUTVALUE2", 12.25},
    {"INPUTVALUEPH3", 20.125}, {"INPUTFUNCVALUE3", 20.125}, {"INPUTVALUE3", 107.85},
    {"INPUTVALUEPH4", 21}, {"INPUTFUNCVALUE4", 21}, {"INPUTVALUE4", 108.2},
    {"DOUTS", 0x110}, {"OUTVALUE1", 12}, {"OUTVALUE2", 4}, {"OUTVALUE3", 8}, {"OUTVALUE4", 20},
    {"CJCTEMPERATURE", 22.25}, {"CJCTEMPERATURECALIBRATION", 25}, {"CJCDIODECALIBRATION", 598.25},
    {"CJCDIODE", 601.5}, {"IEX", 250},
};
// clang-format on

// What a Tarkel-71 adds on its channels 3 and 4 (type K, 0...20 mA) and
// its common output L (comparator L1, opened on a fault).
constexpr Value kTarkel71Values[] = {
    {"SENSORTYPE3", 8}, {"FILTER3", 1},    {"HBT3", 1000},    {"SENSORTYPE4", 3}, {"FILTER4", 1},  {"HBT4", 20},
    {"OUTFUNCHH3", 2},  {"OUTFUNCLL3", 1}, {"OUTFUNCHH4", 1}, {"OUTFUNCLL4", 3},  {"FOUTFUNC", 1},
};

struct Kind {
    int typeCode;
    int deviceCode;
};
// clang-format off
constexpr Kind kKinds[] = {
    {TprTarkel7X::kTarkel70_2R_2R, 0x20},  {TprTarkel7X::kTarkel70_2AT_2R, 0x24},
    {TprTarkel7X::kTarkel70_2AT_2AT, 0x25}, {TprTarkel7X::kTarkel71_4R, 0x40},
    {TprTarkel7X::kTarkel71_2AT_2R, 0x44}, {TprTarkel7X::kTarkel71_4AT, 0x45},
};
// clang-format on

// LOCKINTERFACE: the interface open, as a regulator leaves the works; any
// other code locks it, and the page ticks its lock box for every one.
constexpr double kInterfaceOpen = 11;
constexpr std::int64_t kFirstAddress = 1;
constexpr std::int64_t kLastAddress = 247;
// DEVICEDIAG: set while cold-junction compensation is on.
constexpr std::int64_t kCompensationOn = 0x10;
// CALIBRATIONCOMMAND codes of the service commands.
constexpr std::int64_t kCompensationOnCommand = 20;
constexpr std::int64_t kCompensationOffCommand = 21;
constexpr std::int64_t kTakeDeviceCode = 100;

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : TprTarkel7X::Registers())
        if (key == r.key)
            return r;
    throw std::logic_error("the regulators have no register " + std::string(key));
}

void set(Instrument& in, const char* key, double value)
{
    const RegDef& r = row(key);
    if (r.type == rtFLOAT)
        setRealByKey(in, TprTarkel7X::Registers(), key, value);
    else
        setByKey(in, TprTarkel7X::Registers(), key, static_cast<std::int64_t>(value));
}

std::optional<std::int64_t> number(const Instrument& in, const char* key)
{
    const RegDef& r = row(key);
    return in.protocol == Protocol::Modbus ? in.modbusInt(Table::Holding, r.modbusRegister, r.type)
                                           : in.kelvoInt(r.kelvoChannel, r.kelvoRegister);
}

std::optional<double> real(const Instrument& in, const char* key)
{
    const RegDef& r = row(key);
    return in.protocol == Protocol::Modbus ? in.modbusReal(Table::Holding, r.modbusRegister, r.type)
                                           : in.kelvoReal(r.kelvoChannel, r.kelvoRegister);
}

bool hits(const WriteEvent& e, const char* key)
{
    const RegDef& r = row(key);
    return e.protocol == Protocol::Modbus ? e.firstRegister == r.modbusRegister
                                          : e.channel == r.kelvoChannel && e.reg == r.kelvoRegister;
}

// What the regulator does with the writes that are more than settings: a
// new address (taken after the echo, which still goes out from the old
// one), and the service commands given right after the guard.
void firmware(Instrument& in, const WriteEvent& e)
{
    if (hits(e, "DEVICEADDRESS")) {
        const std::int64_t to = number(in, "DEVICEADDRESS").value_or(0);
        if (to >= kFirstAddress && to <= kLastAddress)
            in.address = static_cast<std::uint8_t>(to);
        else
            set(in, "DEVICEADDRESS", in.address);
        return;
    }
    if (!hits(e, "CALIBRATIONCOMMAND")
        || number(in, "CALIBRATIONENABLE").value_or(0) != std::int64_t(chosen::kRegulatorServiceGuard))
        return;
    const std::int64_t command = number(in, "CALIBRATIONCOMMAND").value_or(0);
    const std::int64_t diag = number(in, "DEVICEDIAG").value_or(0);
    if (command == kCompensationOnCommand)
        set(in, "DEVICEDIAG", double(diag | kCompensationOn));
    else if (command == kCompensationOffCommand)
        set(in, "DEVICEDIAG", double(diag & ~kCompensationOn));
    else if (command == kTakeDeviceCode)
        set(in, "DEVICECODE", real(in, "CLBU").value_or(0));
}

// DEVICEDIAG: outputs under network control, and CALE.
constexpr std::int64_t kNetworkControl = 0x20;
constexpr std::int64_t kCale = 0x100;
constexpr std::int64_t kNetworkOnCommand = 30;
constexpr std::int64_t kNetworkOffCommand = 31;

// A mode word that names an input point on one input or on all, the cold
// junction, or an output point (32 + output at 4 mA, 64 + output at 20 mA).
bool inputMode(std::int64_t mode) { return (mode & ~std::int64_t(0x0B)) == 0x10; }
bool coldJunctionMode(std::int64_t mode) { return mode >= 128 && mode <= 131; }
bool fourMilliampMode(std::int64_t mode) { return mode >= 32 && mode <= 35; }
bool twentyMilliampMode(std::int64_t mode) { return mode >= 64 && mode <= 67; }

// The regulator's calibration as far as the program can see it: the points
// and stores it takes set or clear CALE, the trims are carried out silently;
// and the network control of the outputs, given after the guard.
class RegulatorFirmware {
public:
    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (hits(e, "CALIBRATIONCOMMAND"))
            execute(in);
        firmware(in, e);
    }

    RegulatorKnobs knobs;
    QList<std::pair<qint64, int>> commands;

private:
    void execute(Instrument& in)
    {
        const int code = int(number(in, "CALIBRATIONCOMMAND").value_or(0));
        const std::int64_t mode = number(in, "CALIBRATIONENABLE").value_or(0);
        std::int64_t diag = number(in, "DEVICEDIAG").value_or(0);
        if (mode == std::int64_t(chosen::kRegulatorServiceGuard)) {
            if (code == kNetworkOnCommand || code == kNetworkOffCommand)
                set(in, "DEVICEDIAG",
                    double(code == kNetworkOnCommand ? diag | kNetworkControl : diag & ~kNetworkControl));
            return;
        }
        const bool taken = ((code == 2 || code == 3) && inputMode(mode)) || (code == 4 && coldJunctionMode(mode))
                           || (code == 9 && fourMilliampMode(mode)) || (code == 10 && twentyMilliampMode(mode));
        const bool trimmed = ((code == 5 || code == 6) && fourMilliampMode(mode))
                             || ((code == 7 || code == 8) && twentyMilliampMode(mode));
        if (!taken && !trimmed)
            return;
        commands.append({mode, code});
        if (!taken)
            return;
        const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
        set(in, "DEVICEDIAG", double(refused ? diag | kCale : diag & ~kCale));
    }
};

} // namespace

RegulatorKnobs* regulatorKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<RegulatorFirmware>();
    return firmware ? &firmware->knobs : nullptr;
}

QList<std::pair<qint64, int>> regulatorCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<RegulatorFirmware>();
    return firmware ? firmware->commands : QList<std::pair<qint64, int>>();
}

bool populateRegulator(Instrument& instrument, int typeCode, int deviceCode)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (k.typeCode == typeCode)
            kind = &k;
    if (!kind)
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, TprTarkel7X::Registers());
    for (const Value& v : kValues)
        set(instrument, v.key, v.number);
    if (typeCode == TprTarkel7X::kTarkel71_4R || typeCode == TprTarkel7X::kTarkel71_2AT_2R
        || typeCode == TprTarkel7X::kTarkel71_4AT)
        for (const Value& v : kTarkel71Values)
            set(instrument, v.key, v.number);
    if (instrument.protocol == Protocol::Modbus)
        instrument.setModbusText(Table::Holding, row("FIRMWARE").modbusRegister, "1.07", 6);
    else
        instrument.setKelvo(0, row("FIRMWARE").kelvoRegister, rtASCIIZ, QByteArray("1.07"));
    // The identity a configuration file is checked against is the type code.
    set(instrument, "DEVICEID", typeCode);
    set(instrument, "DEVICECODE", deviceCode ? deviceCode : kind->deviceCode);
    set(instrument, "LOCKINTERFACE", kInterfaceOpen);
    set(instrument, "DEVICEADDRESS", instrument.address);
    set(instrument, "DATACOMMUNICATIONPROTOCOL", instrument.protocol == Protocol::Kelvo ? 1 : 0);
    instrument.onWrite = RegulatorFirmware();
    return true;
}

void registerRegulatorModels()
{
    for (const Kind& kind : kKinds)
        registerModel(kind.typeCode, [code = kind.typeCode](Instrument& in) { populateRegulator(in, code); });
}

} // namespace sim
