#pragma once
// The Havro data logger: it polls other instruments on its own line, keeps
// their values in archives and answers the configurator on Modbus or Kelvo.
// Its slot window (SLOTNUM and the DEV registers) reads and writes the
// table of what it polls, one slot at a time.

#include "core/nodes/prModel.h"
#include "logger/LoggerMap.h"

#include <QDateTime>
#include <optional>

namespace logger {

// The logger polls at most this many parameters.
inline constexpr int kMaxSlots = 250;
// Written to SLOTNUM before a new table: the logger forgets the old one.
inline constexpr int kNewTable = 255;
// The clock keeps years since 2000 in six bits.
inline constexpr int kFirstYear = 2000;
inline constexpr int kLastYear = 2063;

// The clock's three registers.
struct ClockWords {
    int date = 0; // day << 11 | month << 6 | (year - 2000)
    int hour = 0;
    int minSec = 0; // minute << 8 | second
    bool operator==(const ClockWords&) const = default;
};

// None for a year outside 2000..2063, which six bits cannot hold.
std::optional<ClockWords> PackClock(const QDateTime& time);
// None when the words name no real date and time (month 0, 31 April, hour 24).
std::optional<QDateTime> UnpackClock(const ClockWords& words);

// A period of hours, minutes and seconds: the minutes and seconds word.
inline int MinSec(int minute, int second) { return minute * 256 + second; }
// None when the words name no time of day.
std::optional<QTime> UnpackPeriod(int hour, int minSec);

// The character formats of the logger's two exchanges, by list position.
inline constexpr int kFormatCodes[] = {0, 1, 256, 257, 512, 513};
// parity 0 none, 1 even, 2 odd; stop bits 1 or 2.
inline int FormatCode(int parity, int stopBits) { return parity * 256 + (stopBits - 1); }
// The list position of a format code; -1 for a code the list has not.
int FormatIndex(qint64 code);

inline constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

} // namespace logger

class TprHavro : public TprModelOf<TprModel, logger::map::kMap, 199> {
    Q_OBJECT
public:
    explicit TprHavro(QObject* owner = nullptr);
};
