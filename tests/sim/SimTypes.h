#pragma once
// The vocabulary of the simulated bus: which protocol an instrument speaks,
// how its line is set, what misbehaviour it has been told to show, and what a
// write looked like to it.

#include "core/link/Frames.h"
#include "core/link/SerialLine.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>

namespace sim {

enum class Protocol { Modbus, Kelvo };

// The two Modbus register banks: function 3 reads holding registers (and 16
// writes them), function 4 reads input registers.
enum class Table { Holding, Input };

// The line settings an instrument listens on. A host on any other rate,
// parity or frame length sees no answer at all, as with a real device whose
// UART drops the garbled characters.
struct LineFormat {
    int baud = 9600;
    LineParity parity = LineParity::None;
    LineStopBits stopBits = LineStopBits::Two;
    bool anyStopBits = false; // a receiver that does not mind extra stop bits
    int dataBits = 8;
};

// The host side's settings at the moment it wrote a request, and that
// moment on the bus's clock (a stalling instrument's time).
struct LineState {
    int baud = 9600;
    LineParity parity = LineParity::None;
    LineStopBits stopBits = LineStopBits::One;
    int dataBits = 8;
    qint64 atMs = 0;
};

// Misbehaviour laid over a well-formed reply, so the host's rejection paths
// can be driven on purpose.
struct Faults {
    bool silent = false;
    int cutBytes = 0;          // trailing bytes lost
    bool badCrc = false;       // last byte flipped
    bool wrongAddress = false; // another address, correctly checksummed
    int exceptionCode = 0;     // Modbus: every request answered with this exception
    int delayMs = 0;           // before the first byte of the reply
    int loseReplies = 0;       // the next replies vanish on the line, then it recovers
    QByteArray garbage;        // if non-empty, sent instead of the reply
    // An instrument busy with a request (storing to its memory): it answers
    // that request stallMs late, and every request that comes meanwhile goes
    // unheard. stallsOn says which requests keep it busy so; none by default.
    int stallMs = 0;
    std::function<bool(const QByteArray& request)> stallsOn;
    // The line to the instrument is cut: no request reaches it, so it
    // neither carries one out nor answers (a silent instrument still does
    // what it hears).
    bool cut = false;
    // The line is cut once the instrument has heard this many more requests
    // (0: the next request is lost already); -1: it stays.
    int cutAfter = -1;
};

// The requests that store: a Modbus write (functions 6 and 16), a Kelvo
// write. A stalling instrument's usual busy spell.
bool StoresToMemory(Protocol protocol, const QByteArray& request);

struct Reply {
    QByteArray bytes;
    int delayMs = 0;
};

// A write the instrument has just stored, as its firmware would see it.
struct WriteEvent {
    Protocol protocol = Protocol::Modbus;
    // Modbus
    std::uint16_t firstRegister = 0;
    QList<std::uint16_t> words;
    // Kelvo
    std::uint8_t channel = 0;
    std::uint8_t reg = 0;
    TRegisterType type = rtUnknown;
    QByteArray data; // little-endian value, or the text without its zero
};

} // namespace sim
