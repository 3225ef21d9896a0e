#include "sim/SimInstrument.h"

#include "sim/SimCrc.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

Instrument::Instrument(std::uint8_t address_, Protocol protocol_, LineFormat format_)
    : address(address_), protocol(protocol_), format(format_)
{
}

bool StoresToMemory(Protocol protocol, const QByteArray& request)
{
    if (protocol == Protocol::Kelvo)
        return request.size() > 3 && request[3] != 0;
    const int function = request.size() > 1 ? static_cast<quint8>(request[1]) : 0;
    return function == 6 || function == 16;
}

std::optional<QByteArray> Instrument::respond(const QByteArray& request, const LineState& line)
{
    replyDelayMs_ = faults.delayMs;
    if (!hears(line))
        return std::nullopt;
    if (faults.cutAfter == 0) {
        faults.cut = true;
        faults.cutAfter = -1;
    }
    if (faults.cut) {
        if (onLost)
            onLost(request);
        return std::nullopt;
    }
    if (faults.cutAfter > 0)
        --faults.cutAfter;
    // Busy with an earlier request, it does not even hear this one.
    if (line.atMs < busyUntilMs_)
        return std::nullopt;
    if (onRequest)
        onRequest(*this, request);
    auto reply = protocol == Protocol::Modbus ? answerModbus(request) : answerKelvo(request);
    if (reply && faults.stallMs > 0 && faults.stallsOn && faults.stallsOn(request)) {
        replyDelayMs_ += faults.stallMs;
        busyUntilMs_ = line.atMs + replyDelayMs_;
    }
    // A silent instrument still carries the request out; only its answer is lost.
    if (!reply || faults.silent)
        return std::nullopt;
    if (faults.loseReplies > 0) {
        --faults.loseReplies;
        return std::nullopt;
    }
    return withFaults(*reply);
}

bool Instrument::hears(const LineState& line) const
{
    return line.baud == format.baud && line.parity == format.parity && line.dataBits == format.dataBits
           && (format.anyStopBits || line.stopBits == format.stopBits);
}

QByteArray Instrument::withFaults(QByteArray reply) const
{
    if (faults.wrongAddress && !reply.isEmpty()) {
        const qsizetype bodySize = reply.size() - (protocol == Protocol::Modbus ? 2 : 1);
        QByteArray body = reply.left(bodySize);
        body[0] = static_cast<char>(address + 1);
        reply = protocol == Protocol::Modbus ? sealModbus(body) : sealKelvo(body);
    }
    if (faults.badCrc && !reply.isEmpty())
        reply.back() = static_cast<char>(~reply.back());
    if (faults.cutBytes > 0)
        reply.chop(std::min<qsizetype>(faults.cutBytes, reply.size()));
    if (!faults.garbage.isEmpty())
        reply = faults.garbage;
    return reply;
}

void Instrument::setRegisters(Table t, std::uint16_t first, const QList<std::uint16_t>& words)
{
    if (first + words.size() > 0x10000)
        throw std::out_of_range("registers beyond 0xFFFF");
    Registers& bank = table(t);
    for (int i = 0; i < words.size(); ++i)
        bank[static_cast<std::uint16_t>(first + i)] = words[i];
}

std::optional<QList<std::uint16_t>> Instrument::registers(Table t, std::uint16_t first, int count) const
{
    const Registers& bank = table(t);
    QList<std::uint16_t> words;
    for (int r = first; r < first + count; ++r) {
        const auto it = bank.find(static_cast<std::uint16_t>(r));
        if (r > 0xFFFF || it == bank.end())
            return std::nullopt;
        words.append(it->second);
    }
    return words;
}

} // namespace sim
