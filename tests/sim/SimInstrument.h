#pragma once
// One simulated instrument on the bus: its address, protocol and line
// settings, its registers, the faults it has been told to show, and the
// record of what it was asked.

#include "sim/SimTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace sim {

// A Kelvo parameter: its type and its little-endian data (a string's text
// without the zero byte).
struct KelvoEntry {
    TRegisterType type = rtUnknown;
    QByteArray data;

    bool operator==(const KelvoEntry&) const = default;
};

class Instrument {
public:
    using WriteHook = std::function<void(Instrument&, const WriteEvent&)>;
    using Registers = std::map<std::uint16_t, std::uint16_t>;

    Instrument(std::uint8_t address, Protocol protocol, LineFormat format = {});

    std::uint8_t address;
    Protocol protocol;
    LineFormat format;
    Faults faults;
    // The type code the instrument was made as (setTypeCode), 0 for one set
    // up register by register. A model's behaviours go by it: a master may
    // overwrite the registers that tell the code, never the firmware.
    int typeCode = 0;

    // Where a fault inside a model's behaviour is told, one line naming the
    // instrument and the fault; standard error when empty. The instrument
    // itself refuses the request and goes on serving.
    static inline std::function<void(const QString&)> faultLog;

    // Modbus registers; one that is not here does not exist.
    Registers holding;
    Registers input;
    // Kelvo parameters by (channel, register).
    std::map<std::pair<std::uint8_t, std::uint8_t>, KelvoEntry> kelvo;

    // Every well-formed request addressed to this instrument, as received.
    QList<QByteArray> received;
    // Runs after a write has been stored, before the echo goes out, so a
    // model can act on commands.
    WriteHook onWrite;
    // Runs on every request the instrument hears, before it is answered, so
    // a model can lay its faults on particular exchanges.
    std::function<void(Instrument&, const QByteArray& request)> onRequest;
    // Runs on every request the cut line keeps from the instrument.
    std::function<void(const QByteArray& request)> onLost;
    // Set by a model's behaviour while it handles a request that switches
    // its interface off: it still answers that request, then nothing more
    // (faults.silent).
    bool switchingOff = false;
    // How many exception replies it has sent: requests it told the master
    // it refused.
    int refusalsSent = 0;

    // The reply, if the instrument answers at all.
    std::optional<QByteArray> respond(const QByteArray& request, const LineState& line);
    // How late the last reply goes out: the delay, and a stall's.
    int replyDelayMs() const { return replyDelayMs_; }

    Registers& table(Table t) { return t == Table::Holding ? holding : input; }
    const Registers& table(Table t) const { return t == Table::Holding ? holding : input; }

    // Modbus values: lowest-order register first, each register big-endian.
    void setRegisters(Table t, std::uint16_t first, const QList<std::uint16_t>& words);
    std::optional<QList<std::uint16_t>> registers(Table t, std::uint16_t first, int count) const;
    template <std::integral T>
    void setModbus(Table t, std::uint16_t reg, TRegisterType type, T value)
    {
        setRegisters(t, reg, numberWords(type, static_cast<std::int64_t>(value)));
    }
    void setModbus(Table t, std::uint16_t reg, TRegisterType type, double value);
    std::optional<std::int64_t> modbusInt(Table t, std::uint16_t reg, TRegisterType type) const;
    std::optional<double> modbusReal(Table t, std::uint16_t reg, TRegisterType type) const;
    // Strings fill size / 2 registers in text order, zero-padded; swapped
    // exchanges the bytes of every register.
    void setModbusText(Table t, std::uint16_t reg, const QByteArray& text, int size, bool swapped = false);
    std::optional<QByteArray> modbusText(Table t, std::uint16_t reg, int size, bool swapped = false) const;

    // Kelvo values; a string (rtASCIIZ) holds at most 31 characters and no zero.
    template <std::integral T>
    void setKelvo(std::uint8_t channel, std::uint8_t reg, TRegisterType type, T value)
    {
        setKelvoInt(channel, reg, type, static_cast<std::int64_t>(value));
    }
    void setKelvo(std::uint8_t channel, std::uint8_t reg, TRegisterType type, double value);
    void setKelvo(std::uint8_t channel, std::uint8_t reg, TRegisterType type, const QByteArray& text);
    const KelvoEntry* kelvoEntry(std::uint8_t channel, std::uint8_t reg) const;
    std::optional<std::int64_t> kelvoInt(std::uint8_t channel, std::uint8_t reg) const;
    std::optional<double> kelvoReal(std::uint8_t channel, std::uint8_t reg) const;
    std::optional<QByteArray> kelvoText(std::uint8_t channel, std::uint8_t reg) const;

private:
    bool hears(const LineState& line) const;
    // A request that makes it busy: until this time it hears nothing.
    qint64 busyUntilMs_ = 0;
    int replyDelayMs_ = 0;
    QByteArray withFaults(QByteArray reply) const;
    // The model's own handling of a request it hears, faults inside it
    // caught: the one place the bus hands a request to a model.
    std::optional<QByteArray> dispatch(const QByteArray& request);
    std::optional<QByteArray> refuse(const QByteArray& request, bool own, const QString& cause) const;

    std::optional<QByteArray> answerModbus(const QByteArray& request);
    QByteArray readModbus(Table t, const QByteArray& request) const;
    QByteArray writeModbus(const QByteArray& request);
    QByteArray modbusException(int function, int code) const;

    std::optional<QByteArray> answerKelvo(const QByteArray& request);
    QByteArray readKelvo(const KelvoEntry& entry, const QByteArray& request) const;
    std::optional<QByteArray> writeKelvo(KelvoEntry& entry, const QByteArray& request);

    static QList<std::uint16_t> numberWords(TRegisterType type, std::int64_t value);
    std::optional<QByteArray> modbusValueBytes(Table t, std::uint16_t reg, TRegisterType type) const;
    void setKelvoInt(std::uint8_t channel, std::uint8_t reg, TRegisterType type, std::int64_t value);
};

} // namespace sim
