#include "sim/SimFreqPower.h"

#include "core/registers/ChosenValues.h"
#include "devices/freqpower/prUlvan16X.h"
#include "devices/freqpower/prUlvan17X.h"
#include "sim/SimModels.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace sim {

namespace {

struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

// A digital signal of 1 kHz on a 4–20 mA output scaled over 0–10 kHz.
// clang-format off
constexpr Value kUlvan160Values[] = {
    {"DEVICEBAUDRATE", 10}, {"MODBUSFORMAT", 0}, {"PAROLE", 12}, {"FIRMWARE", 0, "1.02"},
    {"SERIALNUM", 0, "Ulvan160"}, {"MEASURETYPE", 0}, {"SCALELOW", 0}, {"SCALEHIGH", 10000},
    {"ALERTFUNC", 0x80}, {"ALERTVALUE", 50}, {"DEVICEFUNCTION", 1}, {"OUTTYPE", 1},
    {"INPUTVALUEFREQ", 1000}, {"INPUTVALUEPERIOD", 0.001}, {"INPUTVALUEPW", 0.0005}, {"IOUTVALUE", 5.6},
    {"DIAGNOSTICS", 0}, {"IOUTHOSTCONTROL", 0}, {"IOUTHOSTVALUE", 12}, {"HOSTDO", 0},
    {"DAC4MASAMPLE", 6553}, {"DAC20MASAMPLE", 32767}, {"DAC1VSAMPLE", 1638}, {"DAC10VSAMPLE", 16383},
};
// The mains frequency of 50 Hz on 4–20 mA over 0–100 Hz.
constexpr Value kUlvan162Values[] = {
    {"SERIALNUM", 0, "Ulvan162"}, {"MEASURETYPE", 7}, {"SCALEHIGH", 100},
    {"INPUTVALUEFREQ", 50}, {"INPUTVALUEPERIOD", 0.02}, {"INPUTVALUEPW", 0.01}, {"IOUTVALUE", 12},
};
// 230 V and 2 A at cos φ 0,9, the active power on 4–20 mA over 0–1000 W.
constexpr Value kUlvan170Values[] = {
    {"DEVICEBAUDRATE", 10}, {"MODBUSFORMAT", 0}, {"PAROLE", 12}, {"FIRMWARE", 0, "1.05"},
    {"SERIALNUM", 0, "Ulvan170"}, {"URANGE", 1}, {"IRANGE", 1}, {"MEASURETYPE", 1}, {"SCALELOW", 0},
    {"SCALEHIGH", 1000}, {"ALERTFUNC", 0x80}, {"ALERTVALUE", 50}, {"DEVICEFUNCTION", 1}, {"OUTTYPE", 2},
    {"VOLTAGERMS", 230.1}, {"CURRENTRMS", 2.004}, {"TOTALPOWER", 461.1}, {"ACTIVEPOWER", 415},
    {"REACTIVEPOWER", 201}, {"COSFI", 0.9}, {"MODFI", 26}, {"IOUTVALUE", 12}, {"DIAGNOSTICS", 0},
    {"IOUTHOSTVALUE", 12}, {"HOSTDO", 0}, {"DAC4MASAMPLE", 6553}, {"DAC20MASAMPLE", 32767},
    {"DAC1VSAMPLE", 1638}, {"DAC10VSAMPLE", 16383}, {"OFFSETU", 3}, {"OFFSETI", -2}, {"UGAIN150", 1.002},
    {"UGAIN400", 1.001}, {"IGAIN1", 0.998}, {"IGAIN5", 0.999},
};
// clang-format on

// Commands and the values CALIBRATIONENABLE must hold before them.
constexpr int kRestart = 23;
constexpr int kHostOn = 30;
constexpr int kHostOff = 31;
constexpr int kLatchReset = 33;
constexpr quint16 kLatchBit = 1 << 3;
// The power converters tell network control of the output in DIAGNOSTICS.
constexpr quint16 kHostBit = 1 << 9;
// The input points: the zero, the middle and the upper point of a channel,
// taken under the channel's value (voltage: the restart guard).
constexpr int kInputCommands[] = {2, 53, 3};
constexpr int kVoltageMeasure = 4;
constexpr int kCurrentMeasure = 5;
constexpr quint16 kCale = 1 << 15;
constexpr quint8 kFirstAddress = 1;
constexpr quint8 kLastAddress = 247;

// The output points: the point's code, then its up, down and store commands.
struct OutputPoint {
    int enable;
    int up;
    int down;
    int store;
};
constexpr OutputPoint kOutputPoints[] = {{0x10, 5, 6, 7}, {0x20, 8, 9, 10}, {0x40, 11, 12, 13}, {0x80, 14, 15, 16}};

// The instrument's registers by key, on whichever protocol it speaks.
class Registers {
public:
    Registers(Instrument& instrument, std::span<const RegDef> rows) : in_(instrument), rows_(rows) {}

    const RegDef* row(std::string_view key) const
    {
        for (const RegDef& r : rows_)
            if (key == r.key)
                return &r;
        return nullptr;
    }

    const RegDef* written(const WriteEvent& e) const
    {
        for (const RegDef& r : rows_)
            if (e.protocol == Protocol::Modbus ? r.modbusRegister == e.firstRegister : r.kelvoRegister == e.reg)
                return &r;
        return nullptr;
    }

    double number(std::string_view key) const
    {
        const RegDef* r = row(key);
        if (!r)
            return 0;
        const std::optional<double> v = in_.protocol == Protocol::Modbus
                                            ? in_.modbusReal(Table::Holding, r->modbusRegister, r->type)
                                            : in_.kelvoReal(r->kelvoChannel, r->kelvoRegister);
        return v.value_or(0);
    }

    void set(std::string_view key, double value)
    {
        const std::string name(key);
        if (const RegDef* r = row(key); r && r->type == rtFLOAT)
            setRealByKey(in_, rows_, name.c_str(), value);
        else
            setByKey(in_, rows_, name.c_str(), static_cast<std::int64_t>(value));
    }

    void setText(std::string_view key, const QByteArray& text)
    {
        const RegDef* r = row(key);
        if (!r)
            return;
        if (in_.protocol == Protocol::Modbus)
            in_.setModbusText(Table::Holding, r->modbusRegister, text, int(r->stringSize));
        else
            in_.setKelvo(r->kelvoChannel, r->kelvoRegister, rtASCIIZ, text);
    }

private:
    Instrument& in_;
    std::span<const RegDef> rows_;
};

// The converter's firmware as far as the program can see it; it lives in
// the instrument's write hook and keeps its record there.
class Firmware {
public:
    Firmware(std::span<const RegDef> rows, bool alarm) : rows_(rows), alarm_(alarm) {}

    void operator()(Instrument& instrument, const WriteEvent& event)
    {
        Registers regs(instrument, rows_);
        const RegDef* row = regs.written(event);
        if (!row)
            return;
        const std::string_view key = row->key;
        if (key == "DEVICEADDRESS")
            moveTo(instrument, regs);
        else if (key == "CALIBRATIONCOMMAND")
            execute(instrument, regs);
    }

    QList<int> carriedOut;
    FreqPowerKnobs knobs;

private:
    // The echo goes out from the old address; the next request needs the new one.
    static void moveTo(Instrument& instrument, Registers& regs)
    {
        const double to = regs.number("DEVICEADDRESS");
        if (to >= kFirstAddress && to <= kLastAddress)
            instrument.address = static_cast<std::uint8_t>(to);
        else
            regs.set("DEVICEADDRESS", instrument.address);
    }

    // The network guard needs 16 bits; a Kelvo line carries its low byte.
    static int networkGuard(const Instrument& instrument)
    {
        return instrument.protocol == Protocol::Modbus ? chosen::kNetworkGuard : chosen::kNetworkGuard & 0xFF;
    }

    // A command carried out reads back as 0; one refused stays as written.
    void execute(Instrument& instrument, Registers& regs)
    {
        const int code = static_cast<int>(regs.number("CALIBRATIONCOMMAND"));
        const int enable = static_cast<int>(regs.number("CALIBRATIONENABLE"));
        auto status = static_cast<quint16>(regs.number("DIAGNOSTICS"));
        bool done = false;
        if (code == kRestart && enable == chosen::kRestartGuard) {
            done = true;
        } else if ((code == kHostOn || code == kHostOff) && enable == networkGuard(instrument)) {
            if (regs.row("IOUTHOSTCONTROL"))
                regs.set("IOUTHOSTCONTROL", code == kHostOn ? 1 : 0);
            else
                status = code == kHostOn ? quint16(status | kHostBit) : quint16(status & ~kHostBit);
            done = true;
        } else if (code == kLatchReset && alarm_ && enable == networkGuard(instrument)) {
            status &= quint16(~kLatchBit);
            done = true;
        } else if (regs.row("VOLTAGERMS") && inputPoint(regs, code, enable)) {
            status = knobs.caleAfter.contains(code) ? quint16(status | kCale) : quint16(status & ~kCale);
            done = true;
        } else {
            done = outputPoint(regs, code, enable, status);
        }
        if (!done)
            return;
        regs.set("DIAGNOSTICS", status);
        regs.set("CALIBRATIONCOMMAND", 0);
        carriedOut << code;
    }

    // An input point of the channel the measure type names, under that channel's value.
    static bool inputPoint(Registers& regs, int code, int enable)
    {
        if (std::find(std::begin(kInputCommands), std::end(kInputCommands), code) == std::end(kInputCommands))
            return false;
        const int measure = static_cast<int>(regs.number("MEASURETYPE"));
        return (measure == kVoltageMeasure && enable == chosen::kRestartGuard)
               || (measure == kCurrentMeasure && enable == chosen::kCurrentChannelEnable);
    }

    // A trim moves the output by CLBU thousandths; a store reports in CALE.
    bool outputPoint(Registers& regs, int code, int enable, quint16& status) const
    {
        for (const OutputPoint& p : kOutputPoints) {
            if (p.enable != enable)
                continue;
            if (code == p.up || code == p.down)
                regs.set("IOUTVALUE", regs.number("IOUTVALUE") + (code == p.up ? 1 : -1) * regs.number("CLBU") / 1000);
            else if (code == p.store)
                status = knobs.caleAfter.contains(code) ? quint16(status | kCale) : quint16(status & ~kCale);
            else
                continue;
            return true;
        }
        return false;
    }

    std::span<const RegDef> rows_;
    bool alarm_;
};

struct Kind {
    int typeCode;
    std::span<const RegDef> rows;
    std::span<const Value> values;
    std::span<const Value> own;
    bool alarm;
};

const Kind kKinds[] = {
    {TprUlvan16X::kUlvan160, TprUlvan16X::Registers(), kUlvan160Values, {}, true},
    {TprUlvan16X::kUlvan161, TprUlvan16X::Registers(), kUlvan160Values, {}, false},
    {TprUlvan16X::kUlvan162, TprUlvan16X::Registers(), kUlvan160Values, kUlvan162Values, true},
    {TprUlvan16X::kUlvan163, TprUlvan16X::Registers(), kUlvan160Values, kUlvan162Values, false},
    {TprUlvan17X::kUlvan170, TprUlvan17X::Registers(), kUlvan170Values, {}, true},
    {TprUlvan17X::kUlvan171, TprUlvan17X::Registers(), kUlvan170Values, {}, false},
};

void apply(Registers& regs, std::span<const Value> values)
{
    for (const Value& v : values) {
        if (v.text)
            regs.setText(v.key, QByteArray(v.text));
        else
            regs.set(v.key, v.number);
    }
}

} // namespace

bool populateFreqPower(Instrument& instrument, int typeCode)
{
    for (const Kind& kind : kKinds) {
        if (kind.typeCode != typeCode)
            continue;
        populateFromTable(instrument, kind.rows);
        Registers regs(instrument, kind.rows);
        apply(regs, kind.values);
        apply(regs, kind.own);
        // On Kelvo channel 0 register 0 is the search's type code, which KELVOID shares.
        if (instrument.protocol == Protocol::Modbus)
            regs.set("KELVOID", typeCode);
        regs.set("DEVICEADDRESS", instrument.address);
        regs.set("DATACOMMUNICATIONPROTOCOL", instrument.protocol == Protocol::Kelvo ? 1 : 0);
        instrument.onWrite = Firmware(kind.rows, kind.alarm);
        return true;
    }
    return false;
}

FreqPowerKnobs* freqPowerKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<Firmware>();
    return firmware ? &firmware->knobs : nullptr;
}

QList<int> freqPowerCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<Firmware>();
    return firmware ? firmware->carriedOut : QList<int>();
}

void registerFreqPowerModels()
{
    for (const Kind& kind : kKinds)
        registerModel(kind.typeCode,
                      [code = kind.typeCode](Instrument& instrument) { populateFreqPower(instrument, code); });
}

} // namespace sim
