/*
 * Simulates four converters, two with thermocouple settings and two with the kRtd ones, on either
 * protocol. Populating fills the register table, lays the common values and then the sensor's own
 * over it, and installs a write hook. From then on the hook traces each write back to its register
 * row, and a command is judged by the enable value stored before it. Results show in the
 * registers, mainly in DIAGNOSTICS, while the scripted refusals and the record of commands sit in
 * the hook object.
 */
#include "sim/SimUlvan20X.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Cp1251.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimModels.h"

#include <stdexcept>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    // A double serves float and integer registers alike; setUlvan20X picks the form by the
    // register's type.
    double number;
};

// A converter at rest: 4...20 mA out, its discrete output off, compensation
// on where it has a cold junction.
// clang-format off
constexpr Value kCommon[] = {
    {"DEVICEBAUDRATE", 10}, {"MODBUSFORMAT", 0}, {"STARTDELAY", 5}, {"INPUTRANGE", 1}, {"CORRECTIONVALUE", 0.5},
    {"FILTER", 2}, {"AOUTFUNC", 1}, {"DOUTFUNC", 1}, {"DOUTSS", 100}, {"DOUTS", 50}, {"DOUTHYST", 2.5},
    {"DOUTDELAY", 125}, {"OUTATTR", 0}, {"ALERTVALUE1", 3.6}, {"ALERTVALUE2", 22}, {"VERIFYCRC", 0xBEEF},
    {"IOUTVALUE", 7.125}, {"IOUTPOWER", 19.5}, {"IOUTHOSTVALUE", 12}, {"OUTTYPE", 3}, {"OPERATINGTIME", 37},
    {"CRYSTALTEMP", 31.5}, {"DAC4MASAMPLE", 800}, {"DAC20MASAMPLE", 4000}, {"OFFSETU", -12}, {"UGAIN", 1.0012},
    {"FLOAT219", 0.125}, {"FLOAT221", 1.5},
};
// DIAGNOSTICS 0x20000 is bit 17, the kCompensation flag, so these converters start with
// compensation on.
constexpr Value kThermocouple[] = {
    {"MEASURETYPE", 2}, {"SCALELOW", -150}, {"SCALEHIGH", 1300}, {"INPUTT", 23.4}, {"INPUTMV", 0.937},
    {"CJCTEMPERATURE", 22.5}, {"DIAGNOSTICS", 0x20000}, {"CJCDIODE", 601.5}, {"CJCDIODECALIBRATION", 598.25},
    {"CJCTEMPERATURECALIBRATION", 25},
};
constexpr Value kRtd[] = {
    {"MEASURETYPE", 6}, {"SCALELOW", -200}, {"SCALEHIGH", 100}, {"INPUTT", 25.1}, {"INPUTMV", 109.73},
    {"DIAGNOSTICS", 0},
};
// clang-format on

constexpr int kNetworkControl = 1 << 20;
constexpr int kCompensation = 1 << 17;

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : TprUlvan20X::Registers())
        if (key == r.key)
            return r;
    // Throwing lets callers use the returned reference without a check.
    throw std::logic_error("the converters have no register " + std::string(key));
}

const RegDef* written(const WriteEvent& e)
{
    // The first matching row wins. Modbus goes by the first register written alone; Kelvo needs
    // both channel and register, and skips rows marked noKelvo so that they cannot match by
    // chance.
    for (const RegDef& r : TprUlvan20X::Registers()) {
        const bool hit = e.protocol == Protocol::Modbus
                             ? r.modbusRegister == e.firstRegister
                             : !r.noKelvo && r.kelvoChannel == e.channel && r.kelvoRegister == e.reg;
        if (hit)
            return &r;
    }
    return nullptr;
}

// DIAGNOSTICS: the calibration error (CALE) of the last point or store.
constexpr std::uint32_t kCale = 1u << 19;
// A trim moves the output by the step in CLBU, in microamperes.
constexpr double kMilliampsPerStep = 0.001;

// The calibration commands each enable value opens: the trims and the
// store of the 4 mA and the 20 mA point, the input's zero and span, the
// cold junction.
struct Opened {
    std::uint32_t enable;
    int up;
    int down;
    QList<int> takes;
};
// Enable 0x100, for example, opens trim up 5, trim down 6 and store 9. A 0 for up and down means
// no trims; command 0 is turned away before this table is searched, so it cannot match them.
const Opened kOpened[] = {{0x100, 5, 6, {9}}, {0x200, 7, 8, {10}}, {0x10, 0, 0, {2, 3}}, {0x80, 0, 0, {4}}};

class Ulvan20XFirmware {
public:
    void operator()(Instrument& in, const WriteEvent& e)
    {
        const RegDef* r = written(e);
        if (!r)
            return;
        const std::string_view key(r->key);
        // A new sensor type comes with a range of its own.
        if (key == "MEASURETYPE")
            setUlvan20X(in, "INPUTRANGE", 1);
        // The write is already stored at this point, so execute() reads the command back from the
        // registers.
        if (key == "CALIBRATIONCOMMAND")
            execute(in);
    }

    // One entry is used up by each point or store that its enable value opens; trims and unopened
    // commands use none. An empty list means acceptance.
    QList<bool> refusals;
    QList<std::pair<qint64, int>> commands;

private:
    // The service commands: taken only right after the guard, and read
    // back as 0 once carried out. The calibration commands: taken only
    // after the enable value that opens them; a store or a point the
    // instrument was not opened for, or one a test refuses, sets CALE.
    void execute(Instrument& in)
    {
        const auto command = static_cast<int>(ulvan20XValue(in, "CALIBRATIONCOMMAND").value_or(0));
        const auto enable = static_cast<std::uint32_t>(ulvan20XValue(in, "CALIBRATIONENABLE").value_or(0));
        auto status = static_cast<std::uint32_t>(ulvan20XValue(in, "DIAGNOSTICS").value_or(0));
        // 0 is what a finished service command leaves in the register, so it is neither recorded
        // nor judged.
        if (command == 0)
            return;
        if (enable == chosen::kUlvan20XServiceGuard) {
            service(in, command, status);
            return;
        }
        // Recorded before it is judged, so the list also holds commands that end in CALE. Service
        // commands have returned above and are not in it.
        commands.append({qint64(enable), command});
        for (const Opened& o : kOpened) {
            if (o.enable != enable)
                continue;
            if (command != 0 && (command == o.up || command == o.down)) {
                const double step = ulvan20XValue(in, "CLBU").value_or(0) * kMilliampsPerStep;
                const double now = ulvan20XValue(in, "IOUTVALUE").value_or(0);
                // With CLBU at 20 the step is 0.02 mA: from 7.125, command 5 gives 7.145 and
                // command 6 gives 7.105. A trim leaves CALE as it was.
                setUlvan20X(in, "IOUTVALUE", now + (command == o.up ? step : -step));
                return;
            }
            if (o.takes.contains(command)) {
                const bool refused = !refusals.isEmpty() && refusals.takeFirst();
                // Only the CALE bit changes, so the compensation and network control flags survive
                // a calibration.
                setUlvan20X(in, "DIAGNOSTICS", refused ? status | kCale : status & ~kCale);
                return;
            }
        }
        // Reached when the enable value is unknown or does not open this command: store 10 under
        // enable 0x100 ends here.
        setUlvan20X(in, "DIAGNOSTICS", status | kCale);
    }

    static void service(Instrument& in, int command, std::uint32_t status)
    {
        switch (command) {
        case 30:
            status |= kNetworkControl;
            break;
        case 31:
            status &= ~std::uint32_t(kNetworkControl);
            break;
        case 20:
            status |= kCompensation;
            break;
        case 21:
            status &= ~std::uint32_t(kCompensation);
            break;
        default:
            // An unknown code leaves the command register as written, so it does not read back as
            // 0 like a command carried out.
            return;
        }
        setUlvan20X(in, "DIAGNOSTICS", status);
        setUlvan20X(in, "CALIBRATIONCOMMAND", 0);
    }
};

} // namespace

void setUlvan20X(Instrument& in, const char* key, double value)
{
    const RegDef& r = row(key);
    // An integer register gets the value cut toward zero: 2.9 is stored as 2.
    if (r.type == rtFLOAT)
        setRealByKey(in, TprUlvan20X::Registers(), key, value);
    else
        setByKey(in, TprUlvan20X::Registers(), key, static_cast<std::int64_t>(value));
}

std::optional<double> ulvan20XValue(const Instrument& in, const char* key)
{
    const RegDef& r = row(key);
    // The value comes from the store of the instrument's own protocol. An empty result means that
    // it has no such value there, which execute() takes as 0.
    if (in.protocol == Protocol::Modbus) {
        if (r.type == rtFLOAT)
            return in.modbusReal(Table::Holding, r.modbusRegister, r.type);
        const std::optional<std::int64_t> v = in.modbusInt(Table::Holding, r.modbusRegister, r.type);
        return v ? std::optional<double>(double(*v)) : std::nullopt;
    }
    if (r.noKelvo)
        return std::nullopt;
    if (r.type == rtFLOAT)
        return in.kelvoReal(r.kelvoChannel, r.kelvoRegister);
    const std::optional<std::int64_t> v = in.kelvoInt(r.kelvoChannel, r.kelvoRegister);
    return v ? std::optional<double>(double(*v)) : std::nullopt;
}

bool populateUlvan20X(Instrument& in, int typeCode, int deviceCode)
{
    // The type codes are treated as one unbroken run, and the check stands before any change so
    // that a foreign code leaves the instrument untouched.
    if (typeCode < TprUlvan20X::kUlvan200 || typeCode > TprUlvan20X::kUlvan203)
        return false;
    const bool thermocouple = typeCode == TprUlvan20X::kUlvan200 || typeCode == TprUlvan20X::kUlvan202;
    setTypeCode(in, typeCode);
    populateFromTable(in, TprUlvan20X::Registers());
    for (const Value& v : kCommon)
        setUlvan20X(in, v.key, v.number);
    // The two tables differ in length, ten entries and six, so they are different array types; the
    // spans give both branches one type.
    for (const Value& v : thermocouple ? std::span<const Value>(kThermocouple) : std::span<const Value>(kRtd))
        setUlvan20X(in, v.key, v.number);
    const QByteArray name = cp1251::encode(thermocouple ? QStringLiteral("Печь 2, зона 1") : QStringLiteral("Котел 3"));
    // Texts cannot go through setUlvan20X, which takes numbers. On Modbus each is given a length,
    // 6 and 22; on Kelvo they go in as rtASCIIZ values on channel 0.
    if (in.protocol == Protocol::Modbus) {
        in.setModbusText(Table::Holding, row("FIRMWARE").modbusRegister, "1.05", 6);
        in.setModbusText(Table::Holding, row("SERIALNUM").modbusRegister, name, 22);
    } else {
        in.setKelvo(0, row("FIRMWARE").kelvoRegister, rtASCIIZ, QByteArray("1.05"));
        in.setKelvo(0, row("SERIALNUM").kelvoRegister, rtASCIIZ, name);
    }
    setUlvan20X(in, "KELVOID", typeCode);
    setUlvan20X(in, "DEVICECODE", deviceCode);
    setUlvan20X(in, "DEVICEADDRESS", in.address);
    // A fresh hook: populating an instrument again empties its refusals and its record of
    // commands.
    in.onWrite = Ulvan20XFirmware();
    return true;
}

QList<bool>* ulvan20XRefusals(Instrument& instrument)
{
    // Null when the instrument's hook is not this firmware. The list belongs to the hook, so the
    // pointer is good only until onWrite is replaced.
    auto* firmware = instrument.onWrite.target<Ulvan20XFirmware>();
    return firmware ? &firmware->refusals : nullptr;
}

QList<std::pair<qint64, int>> ulvan20XCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<Ulvan20XFirmware>();
    // Returned as a copy, so later writes do not change a list a test already holds.
    return firmware ? firmware->commands : QList<std::pair<qint64, int>>();
}

void registerUlvan20XModels()
{
    // The code is captured by value because the loop variable is gone by the time a populator
    // runs.
    for (int code = TprUlvan20X::kUlvan200; code <= TprUlvan20X::kUlvan203; ++code)
        registerModel(code, [code](Instrument& in) { populateUlvan20X(in, code); });
}

} // namespace sim
