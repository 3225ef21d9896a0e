#include "sim/SimBrensa45X.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Cp1251.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimModels.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number;
};

// A module at rest: two inputs measuring, the first regulator heating on
// timer 1 in automatic mode with its PWM signal on, discrete output 1 and
// comparator H1 on, every regulator's PWM at 10 s with a 50 ms shortest
// pulse, the network watchdog at 5 s, the functional alarm kept from the
// first input's sensor break and under-range, compensation on; every input
// function and comparator function one the page offers, and every output's
// network function, PWM period and safe current too.
// clang-format off
constexpr Value kValues[] = {
    {"DEVICEBAUDRATE", 6}, {"MODBUSFORMAT", 0}, {"NETWDT", 50}, {"STARTDELAY", 3}, {"DOUTSAFESTATE", 0x5},
    {"INPUTFUNC1", 1}, {"SENSORTYPE1", 24}, {"FILTER1", 2}, {"DECIMALPOINT1", 1}, {"LBT1", -50}, {"HBT1", 150},
    {"SHIFT1", 0.5}, {"CORRFACTOR1", 1}, {"TIMERENDSP1", 60}, {"STARTTIMERZONE1", 2.5},
    {"INPUTFUNC2", 3}, {"SENSORTYPE2", 4}, {"FILTER2", 1}, {"DECIMALPOINT2", 2}, {"LBT2", 0}, {"HBT2", 100},
    {"CORRFACTOR2", 1}, {"CORRFACTOR3", 1}, {"CORRFACTOR4", 1}, {"INPUTFUNC3", 1}, {"INPUTFUNC4", 1},
    {"DIFUNC1", 1}, {"DIFUNC2", 2}, {"COUNTENABLE", 0x3}, {"DIFILTER", 0x21}, {"TMAXTACHO1", 10},
    {"SETPOINT1", 80}, {"RAMP1", 5}, {"PBAND1", 10}, {"INTCOEFF1", 120}, {"DIFFCOEFF1", 30}, {"PWMPERIOD1", 10},
    {"POWERMAX1", 100}, {"PIDATTRIB1", 0x10}, {"PIDNETCONTROLDIRUNHALT1", 600},
    {"PWMPERIOD2", 10}, {"PWMPERIOD3", 10}, {"PWMPERIOD4", 10},
    {"MINPULSE1", 5}, {"MINPULSE2", 5}, {"MINPULSE3", 5}, {"MINPULSE4", 5},
    {"CONVINPUT1", 4}, {"CONVSPHH1", 100}, {"CONVALARM1", 3.6},
    {"COMPINPUT1", 4}, {"COMPFUNC1", 1}, {"COMPSPHH1", 90}, {"COMPSPH1", 85}, {"COMPDELAYON1", 5},
    {"COMPFUNC2", 1}, {"COMPFUNC3", 1}, {"COMPFUNC4", 1},
    {"COMPATTRIB1", 0x11}, {"OUTTYPE1", 1}, {"OUTTYPE2", 1}, {"OUTTYPE3", 1}, {"OUTTYPE4", 1},
    {"HOSTOUTSAFE1", 4}, {"HOSTOUTSAFE2", 4}, {"HOSTOUTSAFE3", 4}, {"HOSTOUTSAFE4", 4}, {"HOSTDOUTDELAY2", 150},
    {"HOSTDOUTFUNC1", 1}, {"HOSTDOUTFUNC2", 1}, {"HOSTDOUTFUNC3", 1}, {"HOSTDOUTFUNC4", 1},
    {"HOSTDOUTPWM1", 100}, {"HOSTDOUTPWM2", 100}, {"HOSTDOUTPWM3", 100}, {"HOSTDOUTPWM4", 100},
    {"ALARMMASK", 0x5}, {"ALARMDELAY", 12},
    {"TIMERSP1", 90}, {"TIMERPROGRAMCONTROL1", 0x11}, {"TIMERPAUSEVALUE1", 1.5}, {"TIMEROUT1", 3},
    {"OPERATINGTIME", 412}, {"DEVICEDIAG", 0x10}, {"INPUTDIAG", 0}, {"VERIFYCRC", 0x4C1D},
    {"INPUTVALUEPH1", 23.5}, {"INPUTFUNCVALUE1", 23.5}, {"INPUTVALUE1", 109.152},
    {"INPUTVALUEPH2", 12.25}, {"INPUTFUNCVALUE2", 51.5625}, {"INPUTVALUE2", 12.25},
    {"PIDPOWER1", 42.5}, {"OUTVALUE1", 10.8},
    {"WORKMODE1", 1}, {"PIDCURSP1", 35}, {"PIDDIFFSTATE1", 11.5}, {"PIDEOUT1", 42.5}, {"PIDIOUT1", 10.8},
    {"CONVCURDIFF1", 23.5}, {"CONVCURPCNT1", 23.5}, {"CONVIOUT1", 7.76},
    {"DOUTS", 0x01000101},
    {"CJCTEMPERATURE", 22.25}, {"CJCTEMPERATURECALIBRATION", 25}, {"CJCDIODECALIBRATION", 598.25},
    {"CJCDIODE", 601.5},
};
// clang-format on

// The discrete-output variants: relays, and no current-output values.
constexpr int kRelay = 2;

constexpr std::uint32_t kCompensation = 1u << 4;
constexpr int kCompensationOn = 20;
constexpr int kCompensationOff = 21;
constexpr std::int64_t kFirstAddress = 1;
constexpr std::int64_t kLastAddress = 247;

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : TprBrensa45X::Registers())
        if (key == r.key)
            return r;
    throw std::logic_error("the Brensa-45X has no register " + std::string(key));
}

bool isWriteTo(const WriteEvent& e, std::string_view key)
{
    return e.protocol == Protocol::Modbus && e.firstRegister == row(key).modbusRegister;
}

// The adjustment data of the input and the output chosen for analysis:
// each input's offsets and gains a little its own, each output's DAC codes.
void showConverterData(Instrument& in)
{
    const double input = brensa45XValue(in, "SELECTADCCHANNEL").value_or(0);
    const double output = brensa45XValue(in, "SELECTDACCHANNEL").value_or(0);
    int k = 0;
    for (const char* offset : {"ADC0OFFSET50MV", "ADC0OFFSET1V", "ADC0OFFSET5MA", "ADC0OFFSET20MA"})
        setBrensa45X(in, offset, 10 * input + ++k);
    k = 0;
    for (const char* gain : {"ADCGAIN50MV", "ADCGAIN1V", "ADCGAIN5MA", "ADCGAIN20MA", "ADCGAIN100OHM", "ADCGAIN500OHM",
                             "ADCGAIN1200OHM", "ADCGAIN2400OHM", "ADCGAIN4800OHM"})
        setBrensa45X(in, gain, 1 + 0.001 * (++k) + 0.0001 * input);
    setBrensa45X(in, "IEX", 250 + input);
    setBrensa45X(in, "DAC4MASAMPLE", 6550 + output);
    setBrensa45X(in, "DAC20MASAMPLE", 32760 + output);
}

// A compensation command is carried out only right after the guard, and
// reads back as 0 once done or refused; any other command is left as
// written.
void serviceCommand(Instrument& in)
{
    const auto command = static_cast<int>(brensa45XValue(in, "CALIBRATIONCOMMAND").value_or(0));
    const auto guard = static_cast<std::uint32_t>(brensa45XValue(in, "CALIBRATIONENABLE").value_or(0));
    if (command != kCompensationOn && command != kCompensationOff)
        return;
    // Without the guard right before it the command is refused, and gone.
    if (guard != chosen::kBrensa45XServiceGuard) {
        setBrensa45X(in, "CALIBRATIONCOMMAND", 0);
        return;
    }
    auto status = static_cast<std::uint32_t>(brensa45XValue(in, "DEVICEDIAG").value_or(0));
    status = command == kCompensationOn ? status | kCompensation : status & ~kCompensation;
    setBrensa45X(in, "DEVICEDIAG", status);
    setBrensa45X(in, "CALIBRATIONCOMMAND", 0);
    setBrensa45X(in, "CALIBRATIONENABLE", 0);
}

// The calibration commands, each only under its mode word: a point on an
// input (16, 8 for all four, the input's index) with 2 or 3, the cold
// junction (128 + index) with 4, an output at 4 mA (32 + index) trimmed by
// 5 and 6 and stored by 9, at 20 mA (64 + index) by 7, 8 and 10. A trim
// moves the output's current by the step in CLBU, in microamperes.
constexpr std::uint32_t kCale = 1u << 12;
constexpr double kMilliampsPerStep = 0.001;

bool calibrationCommand(Instrument& in, Brensa45XKnobs& knobs, QList<std::pair<qint64, int>>& done)
{
    const auto code = static_cast<int>(brensa45XValue(in, "CALIBRATIONCOMMAND").value_or(0));
    const auto mode = static_cast<std::int64_t>(brensa45XValue(in, "CALIBRATIONENABLE").value_or(0));
    const bool input = (mode & ~std::int64_t(0x0B)) == 0x10;
    const bool coldJunction = mode >= 128 && mode <= 131;
    const bool at4mA = mode >= 32 && mode <= 35;
    const bool at20mA = mode >= 64 && mode <= 67;
    const bool taken = ((code == 2 || code == 3) && input) || (code == 4 && coldJunction) || (code == 9 && at4mA)
                       || (code == 10 && at20mA);
    const bool trimmed = ((code == 5 || code == 6) && at4mA) || ((code == 7 || code == 8) && at20mA);
    if (!taken && !trimmed)
        return false;
    done.append({mode, code});
    if (trimmed) {
        const std::string output = "OUTVALUE" + std::to_string((mode & 3) + 1);
        const double step = brensa45XValue(in, "CLBU").value_or(0) * kMilliampsPerStep * (code % 2 == 1 ? 1 : -1);
        setBrensa45X(in, output.c_str(), brensa45XValue(in, output.c_str()).value_or(0) + step);
        return true;
    }
    const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
    const auto status = static_cast<std::uint32_t>(brensa45XValue(in, "DEVICEDIAG").value_or(0));
    setBrensa45X(in, "DEVICEDIAG", refused ? status | kCale : status & ~kCale);
    return true;
}

// A new address is taken after the echo, which still goes out from the old one.
void takeAddress(Instrument& in)
{
    const auto to = static_cast<std::int64_t>(brensa45XValue(in, "DEVICEADDRESS").value_or(0));
    if (to >= kFirstAddress && to <= kLastAddress)
        in.address = static_cast<std::uint8_t>(to);
    else
        setBrensa45X(in, "DEVICEADDRESS", in.address);
}

// The regulators' network commands: 1 to 4 set the work mode (0 to 3), 11
// toggles the pause (PIDSTATEn bit 2), 7 runs the timer or program (PIDSTATEn
// bit 3 and DOUTS bit 27 + n), 8 resets both; any other code is left as
// written. Every command is logged, taken or not.
constexpr int kPauseBit = 2;
constexpr int kRunBit = 3;
constexpr int kTimerStateBit = 27;
constexpr int kPauseToggle = 11;
constexpr int kRun = 7;
constexpr int kHalt = 8;
constexpr int kLastModeCommand = 4;

std::string numbered(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

void regulatorCommand(Instrument& in, int n, int code)
{
    const std::string state = numbered("PIDSTATE", n);
    auto pid = static_cast<std::uint32_t>(brensa45XValue(in, state.c_str()).value_or(0));
    auto outputs = static_cast<std::uint32_t>(brensa45XValue(in, "DOUTS").value_or(0));
    const std::uint32_t timer = 1u << (kTimerStateBit + n);
    if (code >= 1 && code <= kLastModeCommand)
        setBrensa45X(in, numbered("WORKMODE", n).c_str(), code - 1);
    else if (code == kPauseToggle)
        pid ^= 1u << kPauseBit;
    else if (code == kRun) {
        pid |= 1u << kRunBit;
        outputs |= timer;
    } else if (code == kHalt) {
        pid &= ~(1u << kRunBit);
        outputs &= ~timer;
    }
    setBrensa45X(in, state.c_str(), pid);
    setBrensa45X(in, "DOUTS", outputs);
}

// The program window: STEPNUMn chooses a step and shows it in TIMERVALUEn,
// SPVALUEn and DOVALUEn; WRITESTEPn := 1 stores the window as that step.
// STEPSn is a plain register.
struct Programs {
    std::array<std::vector<Brensa45XStep>, 4> steps;
    Brensa45XProgramFaults faults;

    void choose(Instrument& in, int n)
    {
        const std::string number = numbered("STEPNUM", n);
        const auto step = static_cast<int>(brensa45XValue(in, number.c_str()).value_or(0));
        const std::vector<Brensa45XStep>& program = steps.at(std::size_t(n - 1));
        const Brensa45XStep shown =
            step >= 1 && step <= int(program.size()) ? program[std::size_t(step - 1)] : Brensa45XStep{};
        setBrensa45X(in, numbered("TIMERVALUE", n).c_str(), shown.seconds);
        setBrensa45X(in, numbered("SPVALUE", n).c_str(), shown.setPoint);
        setBrensa45X(in, numbered("DOVALUE", n).c_str(), shown.outputs);
        if (step == faults.wrongNumberAt)
            setBrensa45X(in, number.c_str(), step + 1);
    }

    void store(Instrument& in, int n)
    {
        const auto step = static_cast<int>(brensa45XValue(in, numbered("STEPNUM", n).c_str()).value_or(0));
        if (step < 1 || brensa45XValue(in, numbered("WRITESTEP", n).c_str()).value_or(0) != 1)
            return;
        std::vector<Brensa45XStep>& program = steps.at(std::size_t(n - 1));
        if (int(program.size()) < step)
            program.resize(std::size_t(step));
        program[std::size_t(step - 1)] = {
            static_cast<int>(brensa45XValue(in, numbered("TIMERVALUE", n).c_str()).value_or(0)),
            static_cast<int>(brensa45XValue(in, numbered("SPVALUE", n).c_str()).value_or(0)),
            static_cast<int>(brensa45XValue(in, numbered("DOVALUE", n).c_str()).value_or(0))};
    }

    void operator()(Instrument& in, const WriteEvent& e)
    {
        for (int n = 1; n <= 4; ++n) {
            if (isWriteTo(e, numbered("STEPNUM", n)))
                choose(in, n);
            else if (isWriteTo(e, numbered("WRITESTEP", n)))
                store(in, n);
            else if (isWriteTo(e, numbered("TIMERVALUE", n))) {
                const double step = brensa45XValue(in, numbered("STEPNUM", n).c_str()).value_or(0);
                if (faults.deafAtStep != 0 && step == faults.deafAtStep)
                    in.faults.loseReplies = 1;
                if (faults.silentFromStep != 0 && step == faults.silentFromStep)
                    in.faults.silent = true;
            }
        }
    }
};

struct ModuleFirmware {
    QList<std::pair<int, int>> commands;
    std::shared_ptr<Programs> programs = std::make_shared<Programs>();
    Brensa45XKnobs knobs;
    QList<std::pair<qint64, int>> calibrations;

    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (isWriteTo(e, "SELECTADCCHANNEL") || isWriteTo(e, "SELECTDACCHANNEL"))
            showConverterData(in);
        else if (isWriteTo(e, "CALIBRATIONCOMMAND") && !calibrationCommand(in, knobs, calibrations))
            serviceCommand(in);
        else if (isWriteTo(e, "DEVICEADDRESS"))
            takeAddress(in);
        for (int n = 1; n <= 4; ++n) {
            const std::string key = numbered("PIDNETCONTROLCMD", n);
            if (!isWriteTo(e, key))
                continue;
            const auto code = static_cast<int>(brensa45XValue(in, key.c_str()).value_or(0));
            commands.append({n, code});
            regulatorCommand(in, n, code);
        }
        (*programs)(in, e);
    }
};

Programs* programsOf(const Instrument& in)
{
    const auto* firmware = in.onWrite.target<ModuleFirmware>();
    return firmware ? firmware->programs.get() : nullptr;
}

} // namespace

Brensa45XKnobs* brensa45XKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<ModuleFirmware>();
    return firmware ? &firmware->knobs : nullptr;
}

QList<std::pair<qint64, int>> brensa45XCalibrations(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<ModuleFirmware>();
    return firmware ? firmware->calibrations : QList<std::pair<qint64, int>>();
}

QList<std::pair<int, int>> brensa45XCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<ModuleFirmware>();
    return firmware ? firmware->commands : QList<std::pair<int, int>>();
}

void setBrensa45X(Instrument& in, const char* key, double value)
{
    const RegDef& r = row(key);
    if (r.type == rtFLOAT)
        setRealByKey(in, TprBrensa45X::Registers(), key, value);
    else
        setByKey(in, TprBrensa45X::Registers(), key, static_cast<std::int64_t>(value));
}

std::optional<double> brensa45XValue(const Instrument& in, const char* key)
{
    const RegDef& r = row(key);
    if (in.protocol != Protocol::Modbus)
        return std::nullopt;
    if (r.type == rtFLOAT)
        return in.modbusReal(Table::Holding, r.modbusRegister, r.type);
    const std::optional<std::int64_t> v = in.modbusInt(Table::Holding, r.modbusRegister, r.type);
    return v ? std::optional<double>(double(*v)) : std::nullopt;
}

std::vector<Brensa45XStep> brensa45XProgram(const Instrument& instrument, int n)
{
    const Programs* programs = programsOf(instrument);
    return programs ? programs->steps.at(std::size_t(n - 1)) : std::vector<Brensa45XStep>();
}

void setBrensa45XProgram(Instrument& instrument, int n, const std::vector<Brensa45XStep>& steps)
{
    if (Programs* programs = programsOf(instrument))
        programs->steps.at(std::size_t(n - 1)) = steps;
    setBrensa45X(instrument, numbered("STEPS", n).c_str(), double(steps.size()));
}

void scriptBrensa45XProgram(Instrument& instrument, Brensa45XProgramFaults faults)
{
    if (Programs* programs = programsOf(instrument))
        programs->faults = faults;
}

bool populateBrensa45X(Instrument& instrument, int deviceCode)
{
    if (deviceCode != TprBrensa45X::kBrensa450 && deviceCode != TprBrensa45X::kBrensa451
        && deviceCode != TprBrensa45X::kBrensa452)
        return false;
    setTypeCode(instrument, TprBrensa45X::kTypeCode);
    // On a Kelvo line the module answers its type code alone: none of its
    // registers has a Kelvo address.
    if (instrument.protocol != Protocol::Modbus)
        return true;
    populateFromTable(instrument, TprBrensa45X::Registers());
    for (const Value& v : kValues)
        setBrensa45X(instrument, v.key, v.number);
    if (deviceCode != TprBrensa45X::kBrensa450)
        for (const char* output : {"OUTTYPE1", "OUTTYPE2", "OUTTYPE3", "OUTTYPE4"})
            setBrensa45X(instrument, output, kRelay);
    instrument.setModbusText(Table::Holding, row("FIRMWARE").modbusRegister, "1.12", 6);
    instrument.setModbusText(Table::Holding, row("DEVICENAME").modbusRegister,
                             cp1251::encode(QStringLiteral("Сушильная камера 2")), 30);
    setBrensa45X(instrument, "DEVICEID", TprBrensa45X::kTypeCode);
    setBrensa45X(instrument, "DEVICECODE", deviceCode);
    setBrensa45X(instrument, "DEVICEADDRESS", instrument.address);
    showConverterData(instrument);
    instrument.onWrite = ModuleFirmware{};
    return true;
}

void registerBrensa45XModels()
{
    registerModel(TprBrensa45X::kTypeCode, [](Instrument& in) { populateBrensa45X(in, TprBrensa45X::kBrensa450); });
}

} // namespace sim
