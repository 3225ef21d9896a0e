#include "sim/SimTarkel80.h"

#include "core/registers/Cp1251.h"
#include "devices/regulators/prTarkel8X.h"
#include "sim/SimModels.h"
#include "sim/SimTarkel80Dialogs.h"

#include <string>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number;
};

// Two inputs measuring (a Pt100 at 23,5 °C with one decimal, 4...20 mA with
// two), two loops regulating at 80 and 50 (the first heating through its
// PWM output, comparator H1 and discrete output 2 on; the comparators and
// converters set to watch them), the functional alarm kept from
// the first input's sensor break, cold-junction compensation on.
// clang-format off
constexpr Value kValues[] = {
    {"DEVICEBAUDRATE", 6}, {"MODBUSFORMAT", 0}, {"CONFIGPASS", 12}, {"OPERPASS", 34}, {"STARTDELAY", 3},
    {"INDICATIONCYCLE", 2}, {"ALARMMASK", 0x01}, {"ALARMDELAY", 5}, {"VERIFYCRC", 0x3A7C},
    {"INPUTFUNC1", 1}, {"SENSORTYPE1", 24}, {"FILTER1", 2}, {"DECIMALPOINT1", 1}, {"LBT1", -50}, {"HBT1", 150},
    {"INPUTFUNC2", 1}, {"SENSORTYPE2", 4}, {"FILTER2", 1}, {"DECIMALPOINT2", 2}, {"LBT2", 0}, {"HBT2", 100},
    {"SHIFT1", 0.5}, {"SHIFT2", 0},
    {"PIDINPUT1", 0}, {"WORKMODE1", 1}, {"SETPOINT1", 80}, {"CURSETPOINT1", 80}, {"RAMP1", 5}, {"PBAND1", 10},
    {"INTCOEFF1", 120}, {"DIFFCOEFF1", 30}, {"PIDREVERSE1", 0}, {"PWMPERIOD1", 10}, {"POWERMAX1", 100},
    {"POWERMIN1", 0}, {"POWERALARM1", 0}, {"TUNINGCORRECTION1", 0}, {"VISSELECT1", 3},
    {"PIDINPUT2", 1}, {"WORKMODE2", 1}, {"SETPOINT2", 50}, {"CURSETPOINT2", 48.5}, {"RAMP2", 0}, {"PBAND2", 5},
    {"INTCOEFF2", 60}, {"DIFFCOEFF2", 15}, {"PIDREVERSE2", 1}, {"PWMPERIOD2", 20}, {"POWERMAX2", 80},
    {"POWERMIN2", 5}, {"POWERALARM2", 0}, {"TUNINGCORRECTION2", 1.5}, {"VISSELECT2", 1},
    {"CORRFACTOR1", 1}, {"CORRFACTOR2", 1},
    {"COMPINPUT1", 2}, {"COMPFUNC1", 1}, {"COMPSPHH1", 90}, {"COMPSPH1", 85}, {"COMPDELAYON1", 5},
    {"COMPINPUT2", 2}, {"COMPFUNC2", 4}, {"COMPSPHH2", 10}, {"COMPSPH2", 15}, {"COMPATTRIB2", 2},
    {"COMPINPUT3", 3}, {"COMPFUNC3", 7}, {"COMPSPHH3", 40}, {"COMPSPH3", 60}, {"COMPDELAYOFF3", 12},
    {"COMPINPUT4", 3}, {"COMPFUNC4", 12}, {"COMPSPHH4", 50}, {"COMPSPH4", 2},
    {"PIDSPHH1", 88}, {"PIDSPH1", 86},
    {"CONVINPUT1", 2}, {"CONVSPHH1", 100}, {"CONVSPH1", 0}, {"CONVALARM1", 3.6}, {"PIDATTRIB1", 0x1000},
    {"CONVINPUT2", 3}, {"CONVREVERSE2", 1}, {"CONVSPHH2", 50}, {"CONVSPH2", -50}, {"CONVALARM2", 21.5},
    {"PIDATTRIB2", 0x3000},
    {"OUTINPUT1", 0}, {"OUTINPUT2", 4}, {"OUTINPUT3", 1}, {"OUTINPUT4", 5}, {"OUTINPUT5", 8},
    {"HOSTDOUTFUNC2", 1}, {"HOSTDOUTFUNC4", 4}, {"HOSTDOUTFUNC5", 2}, {"HOSTPOWER1", 12}, {"HOSTPOWER2", 50},
    {"HOSTDOUTPWM1", 100}, {"HOSTDOUTPWM2", 200}, {"HOSTDOUTPWM3", 100}, {"HOSTDOUTPWM4", 150},
    {"HOSTDOUTPWM5", 100}, {"HOSTDOUTDELAY5", 1000}, {"ALARMATTRIB", 0x11},
    {"HOSTDOUTS", 0x02}, {"OPERPARAM1_0", 0x8651}, {"OPERPARAM2_0", 0x8652},
    {"OPERATINGTIME", 412}, {"DEVICEDIAG", 0x10}, {"INPUTDIAG", 0}, {"DOUTS", 0x01000102},
    {"INPUTVALUEPH1", 23.5}, {"INPUTFUNCVALUE1", 23.5}, {"INPUTVALUE1", 109.152}, {"VISVALUE1", 23.5},
    {"INPUTVALUEPH2", 12.25}, {"INPUTFUNCVALUE2", 51.5625}, {"INPUTVALUE2", 12.25}, {"VISVALUE2", 51.5625},
    {"PIDPOWER1", 42.5}, {"PIDPOWER2", 17.25}, {"OUTVALUE1", 10.8}, {"OUTVALUE3", 6.76},
    {"CJCTEMPERATURE", 22.25}, {"CJCTEMPERATURECALIBRATION", 25}, {"CJCDIODECALIBRATION", 598.25},
    {"CJCDIODE", 601.5},
};
// clang-format on

// The output types by output: the analog-output variant's outputs 1 and 3
// are current outputs, every other output a relay.
struct Kind {
    int typeCode;
    int deviceCode;
    int outputTypes[5];
};
constexpr Kind kKinds[] = {
    {TprTarkel8X::kTarkel80_2R_2R, 100, {2, 2, 2, 2, 2}},
    {TprTarkel8X::kTarkel80_2AT_2T, 96, {1, 2, 1, 2, 2}},
};

constexpr std::int64_t kFirstAddress = 1;
constexpr std::int64_t kLastAddress = 247;

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : TprTarkel8X::Registers())
        if (key == r.key)
            return r;
    throw std::logic_error("the Tarkel-80 has no register " + std::string(key));
}

// The adjustment data of the input and the output chosen for analysis:
// each input's offsets and gains a little its own, each output's DAC codes.
void showConverterData(Instrument& in)
{
    const RegDef& adc = row("SELECTADCCHANNEL");
    const RegDef& dac = row("SELECTDACCHANNEL");
    const double input = double(in.modbusInt(Table::Holding, adc.modbusRegister, adc.type).value_or(0));
    const double output = double(in.modbusInt(Table::Holding, dac.modbusRegister, dac.type).value_or(0));
    int k = 0;
    for (const char* offset : {"ADC0OFFSET50MV", "ADC0OFFSET1V", "ADC0OFFSET5MA", "ADC0OFFSET20MA"})
        setTarkel80(in, offset, 10 * input + ++k);
    k = 0;
    for (const char* gain : {"ADCGAIN50MV", "ADCGAIN1V", "ADCGAIN5MA", "ADCGAIN20MA", "ADCGAIN100OHM", "ADCGAIN250OHM",
                             "ADCGAIN500OHM", "ADCGAIN1200OHM", "ADCGAIN2400OHM", "ADCGAIN4800OHM"})
        setTarkel80(in, gain, 1 + 0.001 * (++k) + 0.0001 * input);
    setTarkel80(in, "IEX", 250 + input);
    setTarkel80(in, "DAC4MASAMPLE", 6550 + output);
    setTarkel80(in, "DAC20MASAMPLE", 32760 + output);
}

// A new address is taken after the echo, which still goes out from the old
// one; a new input or output for analysis shows its data.
void firmware(Instrument& in, const WriteEvent& e)
{
    if (e.protocol == Protocol::Modbus
        && (e.firstRegister == row("SELECTADCCHANNEL").modbusRegister
            || e.firstRegister == row("SELECTDACCHANNEL").modbusRegister))
        showConverterData(in);
    const RegDef& address = row("DEVICEADDRESS");
    if (e.protocol != Protocol::Modbus || e.firstRegister != address.modbusRegister)
        return;
    const std::int64_t to = in.modbusInt(Table::Holding, address.modbusRegister, address.type).value_or(0);
    if (to >= kFirstAddress && to <= kLastAddress)
        in.address = static_cast<std::uint8_t>(to);
    else
        setTarkel80(in, "DEVICEADDRESS", in.address);
}

} // namespace

void setTarkel80(Instrument& in, const char* key, double value)
{
    const RegDef& r = row(key);
    if (r.type == rtFLOAT)
        setRealByKey(in, TprTarkel8X::Registers(), key, value);
    else
        setByKey(in, TprTarkel8X::Registers(), key, static_cast<std::int64_t>(value));
}

bool populateTarkel80(Instrument& instrument, int typeCode, int deviceCode)
{
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (k.typeCode == typeCode)
            kind = &k;
    if (!kind)
        return false;
    setTypeCode(instrument, typeCode);
    // On a Kelvo line the regulator answers its type code alone: none of its
    // registers has a Kelvo address.
    if (instrument.protocol != Protocol::Modbus)
        return true;
    populateFromTable(instrument, TprTarkel8X::Registers());
    for (const Value& v : kValues)
        setTarkel80(instrument, v.key, v.number);
    instrument.setModbusText(Table::Holding, row("FIRMWARE").modbusRegister, "2.03", 6);
    instrument.setModbusText(Table::Holding, row("DEVICENAME").modbusRegister, cp1251::encode(QStringLiteral("Печь 1")),
                             14);
    // The identity a configuration file is checked against is the type code.
    setTarkel80(instrument, "DEVICEID", typeCode);
    setTarkel80(instrument, "DEVICECODE", deviceCode ? deviceCode : kind->deviceCode);
    setTarkel80(instrument, "LOCKINTERFACE", 11);
    showConverterData(instrument);
    for (int n = 1; n <= 5; ++n)
        setTarkel80(instrument, ("OUTTYPE" + std::to_string(n)).c_str(), kind->outputTypes[n - 1]);
    setTarkel80(instrument, "DEVICEADDRESS", instrument.address);
    instrument.onWrite = tarkel80Firmware(firmware);
    return true;
}

void registerTarkel80Models()
{
    for (const Kind& kind : kKinds)
        registerModel(kind.typeCode, [code = kind.typeCode](Instrument& in) { populateTarkel80(in, code); });
}

} // namespace sim
