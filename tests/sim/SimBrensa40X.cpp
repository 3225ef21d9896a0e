#include "sim/SimBrensa40X.h"

#include "core/registers/ChosenValues.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/prBrensa40X.h"
#include "sim/SimModels.h"

#include <string_view>

using namespace brensa;

namespace sim {

namespace {

struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

// A module measuring a Pt100 at 23,5 °C on input 1 and 4...20 mA on input
// 2, one counter running, output 1 at 12 mA. Every list setting holds a
// code its page offers, so a saved configuration loads back.
// clang-format off
constexpr Value kValues[] = {
    {"FIRMWARE", 0, "2.04"}, {"DEVICENAME", 0, "Brensa"}, {"DEVICEBAUDRATE", 6}, {"MODBUSFORMAT", 2},
    {"NETTIMEOUT", 50}, {"STARTDELAY", 3}, {"INPUTFUNC1", 1}, {"SENSORTYPE1", 25}, {"FILTER1", 2},
    {"LBT1", -50}, {"HBT1", 150.5}, {"INPUTFUNC2", 1}, {"SENSORTYPE2", 3}, {"FILTER2", 1}, {"LBT2", 0},
    {"HBT2", 100}, {"FUNCTIONDI1", 1}, {"COUNTERSENABLE", 1}, {"FILTERS", 0x0021}, {"OUTTYPE1", 1},
    {"OUTTYPE2", 1}, {"OUTTYPE3", 1}, {"OUTTYPE4", 1}, {"OUTANFUNC1", 2}, {"P21", 60.25}, {"P31", 5},
    {"INPUTFUNC3", 1}, {"INPUTFUNC4", 1}, {"OUTANFUNC2", 1}, {"OUTANFUNC3", 1}, {"OUTANFUNC4", 1},
    {"PMAX1", 100}, {"OUTSAFEPOWERON1", 4}, {"OPERATINGTIME", 312}, {"DEVICEDIAG", 0x10},
    {"COUNTER1", 1234}, {"FREQ1", 12.5}, {"INPUTFUNCVALUE1", 23.5}, {"INPUTVALUEPH1", 23.5},
    {"INPUTVALUE1", 109.152}, {"OUTVALUE1", 12}, {"OUTPOWER1", 50}, {"CJCTEMPERATURE", 22.25},
    {"IEX", 250},
    // Discrete inputs 1 and 3 on, a latch, a counter at its top.
    {"DI", 5}, {"FDI", 1}, {"LATCHHI", 3}, {"LATCHLO", 4}, {"OVERFLOW", 8}, {"COUNTER2", 4294967295.0},
    {"CJCTEMPERATURECALIBRATION", 25}, {"CJCDIODECALIBRATION", 598.25}, {"CJCDIODE", 601.5},
};
// clang-format on

// The device code each model's designation starts with.
struct Kind {
    int typeCode;
    int deviceCode;
};
constexpr Kind kKinds[] = {
    {TprBrensa40X::kBrensa400Code, 96},
    {TprBrensa40X::kBrensa401Code, 97},
    {TprBrensa40X::kBrensa402Code, 98},
};

constexpr quint8 kFirstAddress = 1;
constexpr quint8 kLastAddress = 247;

const RegDef* row(std::string_view key)
{
    for (const RegDef& r : TprBrensa40X::Registers())
        if (key == r.key)
            return &r;
    return nullptr;
}

// Every register of the module is a holding register.
void setNumber(Instrument& in, const RegDef& r, double value)
{
    const bool real = r.type == rtFLOAT || r.type == rtDOUBLE;
    if (in.protocol == Protocol::Modbus) {
        if (real)
            in.setModbus(Table::Holding, r.modbusRegister, r.type, value);
        else
            in.setModbus(Table::Holding, r.modbusRegister, r.type, static_cast<std::int64_t>(value));
    } else if (real) {
        in.setKelvo(r.kelvoChannel, r.kelvoRegister, r.type, value);
    } else {
        in.setKelvo(r.kelvoChannel, r.kelvoRegister, r.type, static_cast<std::int64_t>(value));
    }
}

void set(Instrument& in, const Value& v)
{
    const RegDef* r = row(v.key);
    if (!r)
        return;
    if (!v.text)
        setNumber(in, *r, v.number);
    else if (in.protocol == Protocol::Modbus)
        in.setModbusText(Table::Holding, r->modbusRegister, QByteArray(v.text), int(r->stringSize));
    else
        in.setKelvo(r->kelvoChannel, r->kelvoRegister, rtASCIIZ, QByteArray(v.text));
}

std::optional<std::int64_t> number(const Instrument& in, const RegDef& r)
{
    return in.protocol == Protocol::Modbus ? in.modbusInt(Table::Holding, r.modbusRegister, r.type)
                                           : in.kelvoInt(r.kelvoChannel, r.kelvoRegister);
}

bool hits(const WriteEvent& e, const RegDef& r)
{
    return e.protocol == Protocol::Modbus ? e.firstRegister == r.modbusRegister
                                          : e.channel == r.kelvoChannel && e.reg == r.kelvoRegister;
}

// A new address takes effect after the echo, which still goes out from the old one.
void moveTo(Instrument& in)
{
    const RegDef* address = row("DEVICEADDRESS");
    const std::int64_t to = number(in, *address).value_or(0);
    if (to >= kFirstAddress && to <= kLastAddress)
        in.address = static_cast<std::uint8_t>(to);
    else
        setNumber(in, *address, in.address);
}

// DEVICEDIAG: compensation on, and CALE.
constexpr std::int64_t kCompensationOn = 0x10;
constexpr std::int64_t kCale = 0x10000;

// A mode word that names an input point on one input or on all.
bool inputMode(std::int64_t mode) { return (mode & ~std::int64_t(0x0B)) == 0x10; }
bool coldJunctionMode(std::int64_t mode) { return mode >= 128 && mode <= 131; }
// An output point's mode word: 32 + output for 4 mA, 64 + output for 20 mA.
bool fourMilliampMode(std::int64_t mode) { return mode >= 32 && mode <= 35; }
bool twentyMilliampMode(std::int64_t mode) { return mode >= 64 && mode <= 67; }
// Trim up and down (5, 6 at 4 mA; 7, 8 at 20 mA): carried out, nothing reported.
bool trims(int code, std::int64_t mode)
{
    return ((code == 5 || code == 6) && fourMilliampMode(mode))
           || ((code == 7 || code == 8) && twentyMilliampMode(mode));
}
// Storing the trimmed point (9 at 4 mA, 10 at 20 mA): reported like a point.
bool stores(int code, std::int64_t mode)
{
    return (code == 9 && fourMilliampMode(mode)) || (code == 10 && twentyMilliampMode(mode));
}

// The module's firmware as far as the program can see it; it lives in the
// instrument's write hook and keeps its record there.
class BrensaFirmware {
public:
    void operator()(Instrument& in, const WriteEvent& e)
    {
        if (hits(e, *row("DEVICEADDRESS")))
            moveTo(in);
        else if (hits(e, *row("CALIBRATIONCOMMAND")))
            execute(in);
        else if (hits(e, *row("SELECTADCCHANNEL")) || hits(e, *row("SELECTDACCHANNEL")))
            showConverters(in);
    }

    BrensaKnobs knobs;
    QList<std::pair<qint64, int>> commands;

    bool takeDeviceCode(Instrument& in, int code, std::int64_t mode);
    static void showConverters(Instrument& in);

private:
    void execute(Instrument& in)
    {
        const int code = int(number(in, *row("CALIBRATIONCOMMAND")).value_or(0));
        const std::int64_t mode = number(in, *row("CALIBRATIONENABLE")).value_or(0);
        const bool taken = ((code == 2 || code == 3) && inputMode(mode)) || (code == 4 && coldJunctionMode(mode))
                           || stores(code, mode);
        if (trims(code, mode)) {
            commands.append({mode, code});
            return;
        }
        if (takeDeviceCode(in, code, mode))
            return;
        const bool service = (code == 20 || code == 21) && mode == std::int64_t(chosen::kBrensaServiceEnable);
        if (!taken && !service)
            return;
        commands.append({mode, code});
        std::int64_t diag = number(in, *row("DEVICEDIAG")).value_or(0);
        if (service)
            diag = code == 20 ? (diag | kCompensationOn) : (diag & ~kCompensationOn);
        else
            diag = (!knobs.refusals.isEmpty() && knobs.refusals.takeFirst()) ? (diag | kCale) : (diag & ~kCale);
        setNumber(in, *row("DEVICEDIAG"), double(diag));
    }
};

// The device code the module takes from CLBU on command 100 after the
// service enable value; the closing command 0 changes nothing.
bool BrensaFirmware::takeDeviceCode(Instrument& in, int code, std::int64_t mode)
{
    if (mode != std::int64_t(chosen::kBrensaServiceEnable) || (code != 100 && code != 0))
        return false;
    commands.append({mode, code});
    if (code == 100) {
        const RegDef& clbu = *row("CLBU");
        const double reference =
            (in.protocol == Protocol::Modbus ? in.modbusReal(Table::Holding, clbu.modbusRegister, rtFLOAT)
                                             : in.kelvoReal(clbu.kelvoChannel, clbu.kelvoRegister))
                .value_or(0);
        setNumber(in, *row("DEVICECODE"), reference);
    }
    return true;
}

// The converter data of the chosen input and output, each channel its own:
// offsets 10c+1..10c+4 (negative for the 50 mV range), gains 1 + (c+1)k/1024,
// output codes 6000+c and 30000+c.
void BrensaFirmware::showConverters(Instrument& in)
{
    const std::int64_t adc = number(in, *row("SELECTADCCHANNEL")).value_or(0);
    const std::int64_t dac = number(in, *row("SELECTDACCHANNEL")).value_or(0);
    const char* const offsets[] = {"ADC0OFFSET50MV", "ADC0OFFSET1V", "ADC0OFFSET5MA", "ADC0OFFSET20MA"};
    for (int k = 0; k < 4; ++k)
        setNumber(in, *row(offsets[k]), double((k == 0 ? -1 : 1) * (10 * adc + k + 1)));
    const char* const gains[] = {"ADCGAIN50MV", "ADCGAIN1V",     "ADCGAIN5MA",
                                 "ADCGAIN20MA", "ADCGAIN100OHM", "ADCGAIN500OHM"};
    for (int k = 0; k < 6; ++k)
        setNumber(in, *row(gains[k]), 1.0 + double((adc + 1) * (k + 1)) / 1024.0);
    setNumber(in, *row("DAC4MASAMPLE"), double(6000 + dac));
    setNumber(in, *row("DAC20MASAMPLE"), double(30000 + dac));
}

// The model's discrete outputs: relays switching on a comparator after
// half a second, output 2 safe on, all of them delayed.
void populateDiscreteOutputs(Instrument& in, int typeCode)
{
    for (const TBrensaVariant& variant : BrensaVariants()) {
        if (variant.typeCode != typeCode
            || variant.outputs
                   == std::array{BrensaOutput::Analog, BrensaOutput::Analog, BrensaOutput::Analog,
                                 BrensaOutput::Analog})
            continue;
        for (int n = 1; n <= 4; ++n) {
            if (variant.AnalogOutput(n))
                continue;
            const QByteArray digit = QByteArray::number(n);
            for (const auto& [stem, value] : {std::pair{"OUTTYPE", 2.0},
                                              {"OUTDIGFUNC", 10.0},
                                              {"P0", 5.0},
                                              {"P2", 50.0},
                                              {"P3", 2.0},
                                              {"PMAX", 100.0}})
                set(in, {(QByteArray(stem) + digit).constData(), value});
        }
        set(in, {"DOUTSAFEPOWERON", 2});
        set(in, {"DEVICEFUNCTION", 0xF});
    }
}

} // namespace

bool populateBrensa40X(Instrument& instrument, int typeCode)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (k.typeCode == typeCode)
            kind = &k;
    if (!kind)
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, TprBrensa40X::Registers());
    for (const Value& v : kValues)
        set(instrument, v);
    populateDiscreteOutputs(instrument, typeCode);
    // The identity a configuration file is checked against is the type code.
    set(instrument, {"DEVICEID", double(typeCode)});
    set(instrument, {"DEVICECODE", double(kind->deviceCode)});
    set(instrument, {"DEVICEADDRESS", double(instrument.address)});
    set(instrument, {"DATACOMMUNICATIONPROTOCOL", instrument.protocol == Protocol::Kelvo ? 1.0 : 0.0});
    BrensaFirmware::showConverters(instrument);
    instrument.onWrite = BrensaFirmware();
    return true;
}

BrensaKnobs* brensaKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<BrensaFirmware>();
    return firmware ? &firmware->knobs : nullptr;
}

QList<std::pair<qint64, int>> brensaCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<BrensaFirmware>();
    return firmware ? firmware->commands : QList<std::pair<qint64, int>>();
}

void registerBrensa40XModels()
{
    for (const Kind& kind : kKinds)
        registerModel(kind.typeCode, [code = kind.typeCode](Instrument& in) { populateBrensa40X(in, code); });
}

} // namespace sim
