#include "sim/SimIoModules.h"

#include "devices/iomodules/prBrensa410.h"
#include "sim/SimModels.h"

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
};
// clang-format on

constexpr std::int64_t kInitBit = 0x8000;
constexpr std::uint8_t kFirstAddress = 1;
constexpr std::uint8_t kLastAddress = 247;

const RegDef& row(std::string_view key)
{
    for (const RegDef& r : TprBrensa410::Registers())
        if (key == r.key)
            return r;
    throw std::invalid_argument(std::string(key));
}

std::int64_t number(const Instrument& in, std::string_view key)
{
    const RegDef& r = row(key);
    return (in.protocol == Protocol::Modbus ? in.modbusInt(Table::Holding, r.modbusRegister, r.type)
                                            : in.kelvoInt(r.kelvoChannel, r.kelvoRegister))
        .value_or(0);
}

void setNumber(Instrument& in, std::string_view key, std::int64_t value)
{
    setByKey(in, TprBrensa410::Registers(), std::string(key).c_str(), value);
}

void set(Instrument& in, const Value& v)
{
    const RegDef& r = row(v.key);
    if (v.text) {
        if (in.protocol == Protocol::Modbus)
            in.setModbusText(Table::Holding, r.modbusRegister, QByteArray(v.text), int(r.stringSize), r.swapped);
        else
            in.setKelvo(r.kelvoChannel, r.kelvoRegister, rtASCIIZ, QByteArray(v.text));
    } else if (r.type == rtFLOAT) {
        setRealByKey(in, TprBrensa410::Registers(), v.key, v.number);
    } else {
        setByKey(in, TprBrensa410::Registers(), v.key, static_cast<std::int64_t>(v.number));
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

bool hits(const WriteEvent& e, std::string_view key)
{
    const RegDef& r = row(key);
    return e.protocol == Protocol::Modbus ? e.firstRegister == r.modbusRegister
                                          : e.channel == r.kelvoChannel && e.reg == r.kelvoRegister;
}

} // namespace

bool populateIoModule(Instrument& instrument, int typeCode, int revision)
{
    if (typeCode != TprBrensa410::kTypeCode)
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, TprBrensa410::Registers());
    for (const Value& v : kValues410)
        set(instrument, v);
    setNumber(instrument, "REVID", revision);
    setNumber(instrument, "NETADDR", instrument.address);
    instrument.onWrite = [](Instrument& in, const WriteEvent& e) {
        if (hits(e, "NETADDR"))
            moveTo(in);
    };
    return true;
}

void setIoModuleInitMode(Instrument& instrument, bool on)
{
    const std::int64_t word = number(instrument, "SLFDGNS");
    setNumber(instrument, "SLFDGNS", on ? (word | kInitBit) : (word & ~kInitBit));
}

void registerIoModuleModels()
{
    registerModel(TprBrensa410::kTypeCode, [](Instrument& in) { populateIoModule(in, TprBrensa410::kTypeCode); });
}

} // namespace sim
