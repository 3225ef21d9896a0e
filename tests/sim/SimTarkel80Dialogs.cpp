/*
 * Plays the regulator's side of the calibration dialogue on each Modbus write to the command
 * register. The mode word in CALIBRATIONENABLE decides which command codes have an effect, so it
 * has to be stored before the command. Any write, command or not, then goes on to the wrapped
 * settings handler. The scripted refusals and the record of commands live inside the hook object,
 * so they are reached through the instrument's onWrite and go when it is replaced.
 */
#include "sim/SimTarkel80Dialogs.h"

#include "core/registers/ChosenValues.h"
#include "devices/regulators/prTarkel8X.h"
#include "sim/SimModels.h"
#include "sim/SimTarkel80.h"

#include <stdexcept>
#include <string_view>

namespace sim {

namespace {

// DEVICEDIAG: cold-junction compensation on; CALE, the last point or store
// refused.
constexpr std::int64_t kCompensationOn = 0x10;
constexpr std::int64_t kCale = 0x100;
constexpr int kCompensationOnCommand = 20;
constexpr int kCompensationOffCommand = 21;
// A trim moves the output by the step in CLBU, in microamperes.
constexpr double kMilliampsPerStep = 0.001;

const RegDef& reg(std::string_view key)
{
    for (const RegDef& r : TprTarkel8X::Registers())
        if (key == r.key)
            return r;
    throw std::logic_error("the Tarkel-80 has no register " + std::string(key));
}

// A register without a value reads as 0, which is no command's code.
std::int64_t number(const Instrument& in, const char* key)
{
    const RegDef& r = reg(key);
    return in.modbusInt(Table::Holding, r.modbusRegister, r.type).value_or(0);
}

double real(const Instrument& in, const char* key)
{
    const RegDef& r = reg(key);
    return in.modbusReal(Table::Holding, r.modbusRegister, r.type).value_or(0);
}

// The mode words: an input point on one input or on all (16, 8 for the
// group, the input's index), the cold junction (128 + input), an output
// point (32 at 4 mA, 64 at 20 mA, + the output's index 0 or 2).
bool inputMode(std::int64_t mode) { return (mode & ~std::int64_t(0x0B)) == 0x10; }
bool coldJunctionMode(std::int64_t mode) { return mode >= 128 && mode <= 131; }
// Base 32 takes 32 and 34, base 64 takes 64 and 66; 33 fits neither.
bool outputMode(std::int64_t mode, std::int64_t base) { return mode == base || mode == base + 2; }

class Tarkel80Firmware {
public:
    explicit Tarkel80Firmware(Instrument::WriteHook settings) : settings_(std::move(settings)) {}

    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (e.protocol == Protocol::Modbus && e.firstRegister == reg("CALIBRATIONCOMMAND").modbusRegister)
            execute(in);
        if (settings_)
            settings_(in, e);
    }

    RegulatorKnobs knobs;
    QList<std::pair<qint64, int>> commands;

private:
    void execute(Instrument& in)
    {
        const int code = int(number(in, "CALIBRATIONCOMMAND"));
        const std::int64_t mode = number(in, "CALIBRATIONENABLE");
        const std::int64_t diag = number(in, "DEVICEDIAG");
        if (mode == std::int64_t(chosen::kRegulatorServiceGuard)) {
            if (code == kCompensationOnCommand)
                setTarkel80(in, "DEVICEDIAG", double(diag | kCompensationOn));
            else if (code == kCompensationOffCommand)
                setTarkel80(in, "DEVICEDIAG", double(diag & ~kCompensationOn));
            // Under the guard nothing goes on the record, and CALE keeps its state.
            return;
        }
        const bool fourMilliamps = outputMode(mode, 32);
        const bool twentyMilliamps = outputMode(mode, 64);
        const bool taken = ((code == 2 || code == 3) && inputMode(mode)) || (code == 4 && coldJunctionMode(mode))
                           || (code == 9 && fourMilliamps) || (code == 10 && twentyMilliamps);
        const bool trimmed =
            ((code == 5 || code == 6) && fourMilliamps) || ((code == 7 || code == 8) && twentyMilliamps);
        // A command its mode does not open leaves no trace: no record, no CALE, and no scripted
        // refusal used up.
        if (!taken && !trimmed)
            return;
        commands.append({mode, code});
        if (trimmed) {
            // The low two bits hold the output's index: mode 34 gives 2 and so OUTVALUE3, mode 64
            // gives 0 and so OUTVALUE1.
            const QByteArray output = "OUTVALUE" + QByteArray::number((mode & 3) + 1);
            // Odd codes raise and even ones lower: with CLBU at 50, code 5 adds 0.05 mA and code 8
            // takes 0.05 mA away.
            const double step = real(in, "CLBU") * kMilliampsPerStep * (code % 2 == 1 ? 1 : -1);
            setTarkel80(in, output.constData(), real(in, output.constData()) + step);
            return;
        }
        const bool refused = !knobs.refusals.isEmpty() && knobs.refusals.takeFirst();
        // An accepted point also clears the CALE of an earlier refusal and keeps the other bits:
        // 0x110 becomes 0x10.
        setTarkel80(in, "DEVICEDIAG", double(refused ? diag | kCale : diag & ~kCale));
    }

    Instrument::WriteHook settings_;
};

} // namespace

Instrument::WriteHook tarkel80Firmware(Instrument::WriteHook settings) { return Tarkel80Firmware(std::move(settings)); }

RegulatorKnobs* tarkel80Knobs(Instrument& instrument)
{
    // target() gives null when the hook is of another type. The pointer leads into the hook
    // itself, so it must not be used after onWrite is replaced.
    auto* firmware = instrument.onWrite.target<Tarkel80Firmware>();
    return firmware ? &firmware->knobs : nullptr;
}

QList<std::pair<qint64, int>> tarkel80Commands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<Tarkel80Firmware>();
    return firmware ? firmware->commands : QList<std::pair<qint64, int>>();
}

} // namespace sim
