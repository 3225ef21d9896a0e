#pragma once
// The simulator's own notation for a bus: devices and the registers they
// hold, given on the command line or in a small text file.
//
//   device    ADDRESS:PROTOCOL:TYPECODE[:BAUD[:FORMAT]]   e.g. 1:modbus:149, 5:kelvo:200:19200:8N*
//   register  ADDRESS:REGISTER:TYPE=VALUE                  (Modbus, holding or input bank)
//             ADDRESS:CHANNEL:REGISTER:TYPE=VALUE          (Kelvo)
//
// A bus file holds one entry per line: a device on its own (or after the
// word "device"), or "holding", "input" or "kelvo" and a register; blank
// lines and lines starting with '#' are skipped.

#include "sim/SimBus.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace sim {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString& text);
    QString text;
};

// Outside input as an error message shows it: NUL, the other control and
// the invisible format characters, '\\' and '"' escaped as in C, so that a
// message is never cut short or rearranged on the terminal. escaped() keeps
// the whole text (a file name); quoted() keeps its first kQuotedLength
// characters and "…" in double quotes, so a huge value stays one line.
QString escaped(QStringView text);
QString quoted(QStringView text);
constexpr qsizetype kQuotedLength = 40;

class BusBuilder {
public:
    explicit BusBuilder(Bus& bus) : bus_(bus) {}

    // Adds the instrument with its type code and its family's model.
    Instrument& device(const QString& spec);
    void modbusRegister(Table table, const QString& spec);
    void kelvoRegister(const QString& spec);
    // "ADDRESS:MS": every instrument at the address answers MS ms late.
    void delay(const QString& spec);
    // "ADDRESS:MS": every instrument at the address stays busy MS ms with
    // each write it stores, deaf to the requests that come meanwhile.
    void stall(const QString& spec);
    void line(const QString& text);
    // Errors name the file and the line. A line longer than kLongestLine
    // bytes is refused, so that a file without line ends cannot fill memory.
    void file(const QString& path);
    static constexpr qsizetype kLongestLine = 64 * 1024;

private:
    Instrument& instrumentAt(int address, Protocol protocol) const;
    // "ADDRESS:MS" for every instrument at the address.
    void eachAt(const QString& spec, const QString& what, const std::function<void(Instrument&, int)>& set);
    Bus& bus_;
};

} // namespace sim
