#include "sim/SimInstrument.h"

#include "core/nodes/Catalogue.h"
#include "sim/SimCrc.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace sim {

namespace {

QString modelName(int typeCode)
{
    if (typeCode <= 0)
        return QStringLiteral("no model");
    const TypeEntry* type = FindType(typeCode);
    if (!type)
        return QStringLiteral("type %1").arg(typeCode);
    QString name = QString::fromLatin1(type->protocolClass);
    return name.startsWith(QLatin1String("Tpr")) ? name.mid(3) : name;
}

} // namespace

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
    auto reply = dispatch(request);
    if (reply && faults.stallMs > 0 && faults.stallsOn && faults.stallsOn(request)) {
        replyDelayMs_ += faults.stallMs;
        busyUntilMs_ = line.atMs + replyDelayMs_;
    }
    // An interface switched off by this request goes quiet once its answer is out.
    const bool last = std::exchange(switchingOff, false);
    // A silent instrument still carries the request out; only its answer is lost.
    if (!reply || faults.silent) {
        faults.silent = faults.silent || last;
        return std::nullopt;
    }
    faults.silent = last;
    if (faults.loseReplies > 0) {
        --faults.loseReplies;
        return std::nullopt;
    }
    if (protocol == Protocol::Modbus && reply->size() == 5 && (std::uint8_t(reply->at(1)) & 0x80) != 0)
        ++refusalsSent;
    return withFaults(*reply);
}

std::optional<QByteArray> Instrument::dispatch(const QByteArray& request)
{
    // Whether the request is this instrument's own, by the address it had
    // before a behaviour could move it.
    const bool own = request.size() >= 4 && static_cast<std::uint8_t>(request[0]) == address && modbusCrcOk(request);
    try {
        if (onRequest)
            onRequest(*this, request);
        return protocol == Protocol::Modbus ? answerModbus(request) : answerKelvo(request);
    } catch (const std::exception& e) {
        return refuse(request, own, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return refuse(request, own, QStringLiteral("unknown fault"));
    }
}

// A real instrument whose firmware fails on a request answers Modbus with a
// slave device failure, from the address the request named; Kelvo has no way
// to refuse, so a Kelvo instrument stays silent. A request it did not take
// for its own gets nothing either way.
std::optional<QByteArray> Instrument::refuse(const QByteArray& request, bool own, const QString& cause) const
{
    const QString line =
        QStringLiteral("instrument %1 (%2 on %3) refused a request it failed on: %4")
            .arg(address)
            .arg(modelName(typeCode), protocol == Protocol::Modbus ? QStringLiteral("Modbus") : QStringLiteral("Kelvo"),
                 cause.simplified());
    if (faultLog)
        faultLog(line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (protocol != Protocol::Modbus || !own)
        return std::nullopt;
    constexpr char kDeviceFailure = 4;
    QByteArray reply = request.left(2);
    reply[1] = static_cast<char>(reply[1] | 0x80);
    return sealModbus(reply + kDeviceFailure);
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
