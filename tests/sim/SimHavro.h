#pragma once
// The simulated Havro data logger: its registers from the program's own
// table, a packed clock that may hold impossible values, and the slot
// window through which its polling table is read and written, with knobs
// that make the window misbehave.

#include "sim/SimInstrument.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace sim {

// One slot as the logger keeps it: the values of the DEV registers.
struct HavroSlot {
    int devKelvoId = 255;
    int protocol = 1;
    int address = 1;
    int reg = 0;
    int channel = 0;
    int type = 0;
    int action = 0;
    QByteArray name;
    bool operator==(const HavroSlot&) const = default;
};

struct HavroLogger {
    std::vector<HavroSlot> slots; // the table; SLOTS is a register of its own
    // The read-back of SLOTNUM after it was set to this number gives the
    // next number instead; -1: never.
    int slotNumberMismatch = -1;
    // After SLOTNUM is set to this number, the replies to the next
    // lostReadBacks requests (the read-backs of the number) vanish; -1: never.
    int loseReadBackOf = -1;
    int lostReadBacks = 1;
    // The k-th write to a DEV register (from 1) goes unanswered; 0: never.
    int failDevWrite = 0;
    int devWrites = 0;
    // The slot numbers written to SLOTNUM, in order.
    QList<int> selected;
};

// Gives the instrument the logger; false for another code.
bool populateHavro(Instrument& instrument, int typeCode);
void registerHavroModels();

// The logger's slot state; null for an instrument that is no logger.
HavroLogger* havroLogger(Instrument& instrument);
// Puts a table into the logger and SLOTS to its size.
void setHavroSlots(Instrument& instrument, const std::vector<HavroSlot>& slots);

// Registers of the logger by key on either protocol.
void setHavroNumber(Instrument& instrument, const char* key, std::int64_t value);
std::optional<std::int64_t> havroNumber(const Instrument& instrument, const char* key);
void setHavroText(Instrument& instrument, const char* key, const QByteArray& text);
std::optional<QByteArray> havroText(const Instrument& instrument, const char* key);

} // namespace sim
