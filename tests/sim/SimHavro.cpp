/*
 * Plays a logger whose polling table is seen through one set of DEV registers. A write to SLOTNUM
 * copies that slot of the table into the registers, and a write to a DEV register copies the
 * registers back into the slot SLOTNUM names, so a slot has to be selected before it is changed.
 * The table and the knobs live in a HavroLogger held by the write hook; a counter shared with the
 * request hook makes later replies vanish. Registers are reached by key, which hides the protocol
 * in use.
 */
#include "sim/SimHavro.h"

#include "logger/prHavro.h"
#include "sim/SimModels.h"

#include <string_view>

using namespace logger;

namespace sim {

namespace {

const RegDef* rowOf(std::string_view key)
{
    for (const RegDef& r : logger::map::kMap)
        if (key == r.key)
            return &r;
    return nullptr;
}

// A write over several registers is known by its first one alone. On Modbus the row must be a
// holding register (function 3), since an input register may bear the same number.
const RegDef* written(const WriteEvent& e)
{
    for (const RegDef& r : logger::map::kMap) {
        const bool hit = e.protocol == Protocol::Modbus ? r.modbusRegister == e.firstRegister && r.modbusFunction == 3
                                                        : r.kelvoChannel == e.channel && r.kelvoRegister == e.reg;
        if (hit)
            return &r;
    }
    return nullptr;
}

// What an unused slot of the window shows.
const HavroSlot kEmptySlot{0, 0, 0, 0, 0, 0, 0, {}};

Table bankOf(const RegDef& r) { return r.modbusFunction == 4 ? Table::Input : Table::Holding; }

// The DEV registers carry the selected slot; a write to them changes it.
class SlotWindow {
public:
    // DEVICEBAUDRATE shares the DEV prefix but belongs to the logger itself; without the exception
    // a change of baud rate would be stored as a slot edit.
    void operator()(Instrument& instrument, const WriteEvent& event)
    {
        const RegDef* row = written(event);
        if (!row)
            return;
        const std::string_view key = row->key;
        if (key == "SLOTNUM")
            select(instrument);
        else if (key.starts_with("DEV") && key != "DEVICEBAUDRATE")
            store(instrument);
    }

    // Held by pointer because the hook is a copy of the window: all copies must work on one table.
    std::shared_ptr<HavroLogger> logger = std::make_shared<HavroLogger>();
    // Replies still to lose, shared with the request hook.
    std::shared_ptr<int> repliesToLose = std::make_shared<int>(0);

private:
    void select(Instrument& instrument)
    {
        const int n = int(havroNumber(instrument, "SLOTNUM").value_or(0));
        logger->selected << n;
        // The request hook has already run for this write, so the loss starts with the next
        // request and the write itself is still answered.
        if (n == logger->loseReadBackOf)
            *repliesToLose = logger->lostReadBacks;
        // Cleared before show, so that the window comes up empty.
        if (n == logger::kNewTable)
            logger->slots.clear();
        show(instrument, n);
        // Comes after show: with the knob at 4, the registers hold slot 4 while SLOTNUM reads 5,
        // and a DEV write would then go to slot 5.
        if (n == logger->slotNumberMismatch)
            setHavroNumber(instrument, "SLOTNUM", n + 1);
    }

    void show(Instrument& instrument, int n)
    {
        // A number past the end of the table shows zeros, not the defaults of HavroSlot.
        const HavroSlot slot = n < int(logger->slots.size()) ? logger->slots[std::size_t(n)] : kEmptySlot;
        setHavroNumber(instrument, "DEVKELVOID", slot.devKelvoId);
        setHavroNumber(instrument, "DEVPROTOCOL", slot.protocol);
        setHavroNumber(instrument, "DEVADDRESS", slot.address);
        setHavroNumber(instrument, "DEVREG", slot.reg);
        setHavroNumber(instrument, "DEVCHA", slot.channel);
        setHavroNumber(instrument, "DEVTYPE", slot.type);
        setHavroNumber(instrument, "DEVACTION", slot.action);
        setHavroText(instrument, "DEVNAME", slot.name);
    }

    void store(Instrument& instrument)
    {
        // Counted before the comparison, so the first write is 1 and a knob of 0 never matches.
        // Only the reply is lost; the write is still stored below.
        if (++logger->devWrites == logger->failDevWrite)
            instrument.faults.loseReplies = 1;
        const int n = int(havroNumber(instrument, "SLOTNUM").value_or(0));
        if (n >= logger::kNewTable)
            return;
        // A write beyond the end fills the gap with empty slots: slot 3 in a table of one makes
        // four, with 1 and 2 empty. The SLOTS register is left as it is.
        if (int(logger->slots.size()) <= n)
            logger->slots.resize(std::size_t(n) + 1, kEmptySlot);
        HavroSlot& s = logger->slots[std::size_t(n)];
        // The whole slot is read back, whichever register was written; the others still hold what
        // show or earlier writes put there.
        s.devKelvoId = int(havroNumber(instrument, "DEVKELVOID").value_or(0));
        s.protocol = int(havroNumber(instrument, "DEVPROTOCOL").value_or(0));
        s.address = int(havroNumber(instrument, "DEVADDRESS").value_or(0));
        s.reg = int(havroNumber(instrument, "DEVREG").value_or(0));
        s.channel = int(havroNumber(instrument, "DEVCHA").value_or(0));
        s.type = int(havroNumber(instrument, "DEVTYPE").value_or(0));
        s.action = int(havroNumber(instrument, "DEVACTION").value_or(0));
        s.name = havroText(instrument, "DEVNAME").value_or(QByteArray());
    }
};

// Dates and times go in packed: RTCDATE is day * 2048 + month * 64 + two-digit year, here 63576,
// and the MINSEC registers hold minutes * 256 + seconds.
struct Value {
    const char* key;
    std::int64_t number;
};

// A logger polling every ten minutes at 9600 Bd, its clock at 31 January
// 2024, 09:05:00.
// clang-format off
constexpr Value kValues[] = {
    {"RTCDATE", 31 * 2048 + 1 * 64 + 24}, {"RTCHOUR", 9}, {"RTCMINSEC", 5 * 256}, {"EXCHHOUR", 0},
    {"EXCHMINSEC", 10 * 256}, {"DEVICEBAUDRATE", 3}, {"KELVOFORMAT", 1}, {"MODBUSFORMAT", 0},
    {"WRMODE", 1}, {"FLASHMODE", 0}, {"SLOTS", 0}, {"SLOTNUM", 0},
};
// clang-format on

} // namespace

// A key the map lacks is passed over silently, so a misspelt one changes nothing.
void setHavroNumber(Instrument& instrument, const char* key, std::int64_t value)
{
    const RegDef* r = rowOf(key);
    if (!r)
        return;
    if (instrument.protocol == Protocol::Modbus)
        instrument.setModbus(bankOf(*r), r->modbusRegister, r->type, value);
    else
        instrument.setKelvo(r->kelvoChannel, r->kelvoRegister, r->type, value);
}

std::optional<std::int64_t> havroNumber(const Instrument& instrument, const char* key)
{
    const RegDef* r = rowOf(key);
    if (!r)
        return std::nullopt;
    return instrument.protocol == Protocol::Modbus ? instrument.modbusInt(bankOf(*r), r->modbusRegister, r->type)
                                                   : instrument.kelvoInt(r->kelvoChannel, r->kelvoRegister);
}

void setHavroText(Instrument& instrument, const char* key, const QByteArray& text)
{
    const RegDef* r = rowOf(key);
    if (!r)
        return;
    if (instrument.protocol == Protocol::Modbus)
        instrument.setModbusText(bankOf(*r), r->modbusRegister, text, int(r->stringSize));
    else
        instrument.setKelvo(r->kelvoChannel, r->kelvoRegister, rtASCIIZ, text.left(31));
}

std::optional<QByteArray> havroText(const Instrument& instrument, const char* key)
{
    const RegDef* r = rowOf(key);
    if (!r)
        return std::nullopt;
    return instrument.protocol == Protocol::Modbus
               ? instrument.modbusText(bankOf(*r), r->modbusRegister, int(r->stringSize))
               : instrument.kelvoText(r->kelvoChannel, r->kelvoRegister);
}

bool populateHavro(Instrument& instrument, int typeCode)
{
    if (typeCode != TprHavro::kTypeCode)
        return false;
    setTypeCode(instrument, typeCode);
    populateFromTable(instrument, TprHavro::Registers());
    for (const Value& v : kValues)
        setHavroNumber(instrument, v.key, v.number);
    setHavroText(instrument, "HAVRONAME", "HAVRO1");
    const SlotWindow window;
    // Runs before the request is answered, so the fault set here takes this request's own reply.
    // It must share the counter of the very window installed below.
    instrument.onRequest = [toLose = window.repliesToLose](Instrument& logger, const QByteArray&) {
        if (*toLose > 0) {
            --*toLose;
            logger.faults.loseReplies = 1;
        }
    };
    instrument.onWrite = window;
    return true;
}

HavroLogger* havroLogger(Instrument& instrument)
{
    // Gives null as well once another write hook has replaced the window.
    auto* window = instrument.onWrite.target<SlotWindow>();
    return window ? window->logger.get() : nullptr;
}

// The DEV registers go on showing the old slot until SLOTNUM is written again.
void setHavroSlots(Instrument& instrument, const std::vector<HavroSlot>& slots)
{
    if (HavroLogger* logger = havroLogger(instrument))
        logger->slots = slots;
    setHavroNumber(instrument, "SLOTS", std::int64_t(slots.size()));
}

void registerHavroModels()
{
    registerModel(TprHavro::kTypeCode, [](Instrument& instrument) { populateHavro(instrument, TprHavro::kTypeCode); });
}

} // namespace sim
