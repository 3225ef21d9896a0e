#include "sim/SimMeters.h"

#include "core/registers/ChosenValues.h"
#include "devices/meters/prTarkel6X.h"
#include "sim/SimModels.h"

#include <string_view>

using namespace meters;

namespace sim {

namespace {

struct Value {
    const char* key;
    double number;
};

// A Pt100 at 23,5 °C shown with one decimal on a 0,0 ... 100,0 scale; the
// scaled settings are integers in tenths. The Tarkel-60's lists hold codes
// its page offers, so a configuration saved from it loads back.
// clang-format off
constexpr Value kMeterValues[] = {
    {"DAYSONLINESTATE", 412}, {"INPUTVALUE", 23.5}, {"INPUTOHM", 109.152}, {"CJCT", 22.25},
    {"INPUTTYPE", 25}, {"DECIMALPOINT", 1}, {"SCALEBEGIN", 0}, {"SCALEEND", 1000}, {"FILTER", 2},
    {"CORRECTIONVALUE", -5}, {"STARTBLOCKTIME", 10}, {"IOUTFUNC", 1}, {"PBAND", 100}, {"PSETPOINT", 500},
    {"IOUTTYPE", 2}, {"COMPLOW", -500}, {"COMPHIGH", 1500}, {"COMPFUNC", 1}, {"COMPHH", 800}, {"COMPH", 10},
    {"INPUTERRTIMER", 5}, {"DEVICEBAUDRATE", 3}, {"PERMISSIONSCONFIG", 1}, {"PERMISSIONSCONTROL", 1},
    {"MAINPARAM", 1}, {"OPERPARAM1", 1}, {"OPERPARAM2", 2}, {"OPERPARAM3", 3}, {"OPERPARAM4", 4}, {"OPERPARAM5", 5},
    {"ENABLECJC", 1},
};
// clang-format on

// A furnace at 118,4 °C on its way to a set point of 120,5 °C.
// clang-format off
constexpr Value kTarkel64Values[] = {
    {"INPUTVALUE", 118.4}, {"INPUTOHM", 145.3}, {"CJCT", 22.25}, {"IOUT", 9.6}, {"IOUTNORM", 35},
    {"CURRENTSP", 120.5}, {"ACTIVESP", 120.5}, {"CURRENTDEVIATION", -2.1}, {"REGULATIONMODE", 1},
    {"SETPOINT", 120.5}, {"RAMP", 2.5}, {"PBAND", 15.25}, {"INTCOEFF", 240}, {"DIFFCOEFF", 60},
    {"HISTERESIS", 0.5}, {"PWMPERIOD", 10}, {"POWERMAX", 100}, {"POWERPAUSEVALUE", -10},
    {"TUNINGCORRECTION", 1}, {"INPUTTYPE", 25}, {"DECIMALPOINT", 1}, {"SCALEBEGIN", -50.5},
    {"SCALEEND", 850}, {"FILTER", 2}, {"CORRECTIONVALUE", 0.25}, {"COMPHH1", 130}, {"COMPH1", 1.5},
    {"DOUTFUNC1", 1}, {"DEVICEBAUDRATE", 3}, {"PERMISSIONSCONFIG", 1}, {"OPERPARAM0", 1}, {"WORKMODE", 1},
    {"POWEROUT", 35}, {"ENABLECJC", 1}, {"LOOPDIAGRANGE", 2.5}, {"STARTBLOCKTIME", 10},
};
// clang-format on

struct MeterKind {
    int typeCode;
    std::span<const RegDef> registers;
    std::span<const Value> values;
};

const MeterKind kKinds[] = {
    {TprTarkel60::kTypeCode, TprTarkel60::Registers(), kMeterValues},
    {TprTarkel61::kTypeCode, TprTarkel61::Registers(), kMeterValues},
    {TprTarkel62::kTypeCode, TprTarkel62::Registers(), kMeterValues},
    {TprTarkel63C::kTypeCode, TprTarkel63C::Registers(), kMeterValues},
    {TprTarkel64::kTypeCode, TprTarkel64::Registers(), kTarkel64Values},
};

// The calibration points of the Tarkel-60 to Tarkel-63 meters: the lower
// command clears a point that is done, else takes its lower reference; the
// upper command completes a point whose lower reference was taken.
struct CalPoint {
    int lower;
    const char* state;
};
// clang-format off
constexpr CalPoint kCalPoints[] = {
    {128, "CALSTATE80MV"},  {64, "CALSTATE1000MV"}, {32, "CALSTATEI22MA"}, {16, "CALSTATE100OHM"},
    {8, "CALSTATE250OHM"},  {4, "CALSTATE500OHM"},  {2, "CALSTATEO22MA"},  {112, "CALSTATECJC"},
};
// clang-format on
constexpr std::int64_t kStateDone = 17;
constexpr std::int64_t kStateLowerTaken = 1;

// The Tarkel-64's points: each command reports its point done in the state
// register (120 and 121 only enter an output mode); 126 switches the
// interface off: the meter answers that write, then nothing more.
struct Tarkel64Command {
    int code;
    const char* state;
};
// clang-format off
constexpr Tarkel64Command kTarkel64Commands[] = {
    {112, "CALSTATE50MV"},  {113, "CALSTATE50MV"},   {114, "CALSTATE1000MV"}, {115, "CALSTATE1000MV"},
    {116, "CALSTATEI20MA"}, {117, "CALSTATEI20MA"},  {118, "CALSTATE500OHM"}, {119, "CALSTATE500OHM"},
    {122, "CALSTATEO20MA"}, {123, "CALSTATEO20MA"},  {124, "CALSTATECJC"},    {125, "CALSTATECJC"},
};
// clang-format on
constexpr std::int64_t kSwitchOff = 126;

// Takes a command or a reference only right after the guard, and uses the
// guard up with it; a command without the guard is stored and ignored.
class MeterCalibrationFirmware {
public:
    MeterCalibrationFirmware(std::span<const RegDef> rows, bool tarkel64) : rows_(rows), tarkel64_(tarkel64) {}

    void operator()(Instrument& in, const WriteEvent& e)
    {
        // The smaller meters' register without a key: 1 there switches the
        // interface off for good, the write answered first.
        if (const RegDef* kill = row(map::kKillRS485);
            !tarkel64_ && kill && e.firstRegister == kill->modbusRegister && e.words.value(0) == 1)
            in.switchingOff = true;
        const RegDef* enable = row("CALENABLE");
        const RegDef* command = row("CALCOMMAND");
        const RegDef* value = row("CALVALUE");
        const bool isCommand = command && e.firstRegister == command->modbusRegister;
        if (!enable || (!isCommand && !(value && e.firstRegister == value->modbusRegister)))
            return;
        const bool guarded = in.modbusInt(Table::Holding, enable->modbusRegister, enable->type)
                             == std::int64_t(chosen::kMeterCalibrationGuard);
        in.setModbus(Table::Holding, enable->modbusRegister, enable->type, 0);
        if (guarded && isCommand)
            execute(in, in.modbusInt(Table::Holding, command->modbusRegister, command->type).value_or(0));
    }

private:
    const RegDef* row(std::string_view key) const
    {
        for (const RegDef& r : rows_)
            if (key == r.key)
                return &r;
        return nullptr;
    }

    void execute(Instrument& in, std::int64_t code)
    {
        if (tarkel64_) {
            executeTarkel64(in, code);
            return;
        }
        for (const CalPoint& p : kCalPoints) {
            const RegDef* state = row(p.state);
            if (!state || (code != p.lower && code != p.lower + 1))
                continue;
            const std::int64_t now = in.modbusInt(Table::Input, state->modbusRegister, state->type).value_or(0);
            std::int64_t next = now;
            if (code == p.lower)
                next = now == kStateDone ? 0 : kStateLowerTaken;
            else if (now == kStateLowerTaken)
                next = kStateDone;
            in.setModbus(Table::Input, state->modbusRegister, state->type, next);
        }
    }

    void executeTarkel64(Instrument& in, std::int64_t code)
    {
        if (code == kSwitchOff)
            in.switchingOff = true;
        for (const Tarkel64Command& c : kTarkel64Commands)
            if (const RegDef* state = row(c.state); state && code == c.code)
                in.setModbus(Table::Input, state->modbusRegister, state->type, kStateDone);
    }

    std::span<const RegDef> rows_;
    bool tarkel64_;
};

const MeterKind* kindOf(int typeCode)
{
    for (const MeterKind& kind : kKinds)
        if (kind.typeCode == typeCode)
            return &kind;
    return nullptr;
}

// A value for a register the model has not got is left out: the four
// smaller meters share one list.
void apply(Instrument& instrument, std::span<const RegDef> rows, std::span<const Value> values)
{
    for (const Value& v : values) {
        for (const RegDef& r : rows) {
            if (std::string_view(r.key) != v.key)
                continue;
            const Table bank = r.modbusFunction == 4 ? Table::Input : Table::Holding;
            if (r.type == rtFLOAT)
                instrument.setModbus(bank, r.modbusRegister, r.type, v.number);
            else
                instrument.setModbus(bank, r.modbusRegister, r.type, static_cast<std::int64_t>(v.number));
        }
    }
}

} // namespace

std::span<const RegDef> meterRegisters(int typeCode)
{
    const MeterKind* kind = kindOf(typeCode);
    return kind ? kind->registers : std::span<const RegDef>();
}

bool populateMeter(Instrument& instrument, int typeCode)
{
    const MeterKind* kind = kindOf(typeCode);
    if (!kind)
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, kind->registers);
    if (instrument.protocol == Protocol::Modbus) {
        apply(instrument, kind->registers, kind->values);
        instrument.onWrite = MeterCalibrationFirmware(kind->registers, typeCode == TprTarkel64::kTypeCode);
        const Value address[] = {{"DEVICEADDRESS", double(instrument.address)}};
        apply(instrument, kind->registers, address);
    }
    return true;
}

void registerMeterModels()
{
    for (const MeterKind& kind : kKinds)
        registerModel(kind.typeCode,
                      [code = kind.typeCode](Instrument& instrument) { populateMeter(instrument, code); });
}

} // namespace sim
