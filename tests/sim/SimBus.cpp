/*
 * Puts one request to the instruments in the order they were added and folds their answers into a
 * single result. No answer gives std::nullopt, one passes through unchanged, and two or more
 * become one damaged frame in collide(). The request is logged before anybody is asked, and the
 * log goes to traceSink when the bus is destroyed.
 */
#include "sim/SimBus.h"

#include "sim/SimCrc.h"

#include <algorithm>

namespace sim {

namespace {

struct Answer {
    QByteArray bytes;
    int delayMs;
    Protocol protocol;
};

// Both drivers pull the wires at once: the bytes overlay, and the checksum
// is forced wrong so that even identical replies do not pass as one.
Reply collide(const QList<Answer>& answers)
{
    Reply reply{{}, answers.front().delayMs};
    for (const Answer& a : answers) {
        reply.delayMs = std::min(reply.delayMs, a.delayMs);
        // The shorter reply counts as zeros past its end, so the longer one's tail comes through
        // as sent; where both have a byte, 0x01 and 0x02 give 0x03.
        if (a.bytes.size() > reply.bytes.size())
            reply.bytes.resize(a.bytes.size(), '\0');
        for (qsizetype i = 0; i < a.bytes.size(); ++i)
            reply.bytes[i] = static_cast<char>(reply.bytes[i] | a.bytes[i]);
    }
    if (reply.bytes.isEmpty())
        return reply;
    const bool modbus = answers.front().protocol == Protocol::Modbus;
    // The first answer's protocol decides how many checksum bytes are cut, even among mixed
    // protocols.
    const QByteArray body = reply.bytes.left(std::max<qsizetype>(0, reply.bytes.size() - (modbus ? 2 : 1)));
    const char good = modbus ? sealModbus(body).back() : sealKelvo(body).back();
    reply.bytes.back() = static_cast<char>(~good);
    return reply;
}

} // namespace

Bus::~Bus()
{
    if (traceSink)
        traceSink(traffic);
}

Instrument& Bus::add(std::uint8_t address, Protocol protocol, LineFormat format)
{
    // The vector may move its pointers as it grows, but the instruments stay put.
    instruments_.push_back(std::make_unique<Instrument>(address, protocol, format));
    return *instruments_.back();
}

Instrument* Bus::find(std::uint8_t address) const
{
    for (const auto& i : instruments_)
        if (i->address == address)
            return i.get();
    return nullptr;
}

bool Bus::remove(std::uint8_t address)
{
    return std::erase_if(instruments_, [address](const auto& i) { return i->address == address; }) > 0;
}

void Bus::clear() { instruments_.clear(); }

std::optional<Reply> Bus::transact(const QByteArray& request, const LineState& line)
{
    traffic.append(request);
    QList<Answer> answers;
    for (const auto& i : instruments_)
        if (auto bytes = i->respond(request, line))
            answers.append({*bytes, i->replyDelayMs(), i->protocol});
    if (answers.isEmpty())
        return std::nullopt;
    if (answers.size() == 1)
        return Reply{answers.front().bytes, answers.front().delayMs};
    return collide(answers);
}

} // namespace sim
