#include "core/nodes/prPort.h"

#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TprPort::TprPort(QObject* owner) : TprNode(owner) {}

void TprPort::SetPortName(const QString& name)
{
    portName_ = name;
    if (comPort_)
        comPort_->setPortName(name);
}

void TprPort::SetProtocol(quint8 protocol)
{
    protocol_ = protocol;
    ApplyProtocol();
}

void TprPort::SetBaud(const QString& baud)
{
    baud_ = baud;
    ApplyBaud();
}

void TprPort::SetParity(const QString& parity)
{
    parity_ = parity;
    ApplyParity();
}

void TprPort::SetTimeout(qint32 timeout)
{
    timeout_ = timeout;
    ApplyTimeouts();
}

void TprPort::ApplySettings()
{
    ApplyProtocol();
    ApplyBaud();
    ApplyTimeouts();
    ApplyParity();
}

void TprPort::ApplyProtocol()
{
    if (comPort_)
        comPort_->setEventChar(0);
}

void TprPort::ApplyBaud()
{
    static const QStringList rates = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                                      QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                                      QStringLiteral("57600"), QStringLiteral("115200")};
    if (comPort_ && rates.contains(baud_))
        comPort_->setBaudRate(baud_.toInt());
}

void TprPort::ApplyParity()
{
    if (!comPort_)
        return;
    comPort_->setDataBits(8);
    comPort_->setParityCheck(true);
    if (parity_ == QStringLiteral("8-O-1 (Нечетность)")) {
        comPort_->setParity(LineParity::Odd);
        comPort_->setStopBits(LineStopBits::One);
    } else if (parity_ == QStringLiteral("8-E-1 (Четность)")) {
        comPort_->setParity(LineParity::Even);
        comPort_->setStopBits(LineStopBits::One);
    } else {
        comPort_->setParity(LineParity::None);
        // A Kelvo line keeps whatever stop bits the line last had.
        if (protocol_ == spModbus)
            comPort_->setStopBits(parity_ == QStringLiteral("8-N-1") ? LineStopBits::One : LineStopBits::Two);
    }
}

double TprPort::CharTimeMs() const { return comPort_ ? ::CharTimeMs(*comPort_) : 0.0; }

LineTimeouts LineTimeoutsFor(double c, qint32 timeout)
{
    const int m = static_cast<int>(std::trunc(c)) + 1;
    LineTimeouts t;
    t.ReadInterval = 0;
    t.WriteTotalMultiplier = m;
    t.WriteTotalConstant = 200;
    if (timeout == 0) {
        t.ReadTotalMultiplier = m;
        t.ReadTotalConstant = static_cast<int>(std::trunc(16 * c)) + 50;
    } else {
        t.ReadTotalMultiplier = 0;
        t.ReadTotalConstant = timeout;
    }
    return t;
}

void TprPort::ApplyTimeouts()
{
    if (comPort_)
        comPort_->setTimeouts(LineTimeoutsFor(CharTimeMs(), timeout_));
}

int TprPort::transact(const std::uint8_t* request, int length, std::uint8_t* reply, int expected, int capacity)
{
    // A page switch whose reopening failed leaves the line closed: that is
    // no reply, not a lost port.
    if (!comPort_ || !comPort_->isOpen())
        return 0;
    length = std::clamp(length, 0, capacity);
    expected = std::clamp(expected, 0, capacity);
    comPort_->purge();
    comPort_->write(request, length);
    const int n = comPort_->read(reply, expected);
    return std::clamp(n, 0, expected);
}

template <typename Frame>
void TprPort::confirmWrite(const Frame& request, Frame& reply, int header, qint64 sentMs)
{
    for (int ask = 0; echoOfAnother(request.Frame, request.Length, reply.Frame, reply.Length, header, sentMs); ++ask) {
        reply.clear();
        if (ask == kConfirmAsks)
            break;
        reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected,
                                static_cast<int>(sizeof reply.Frame));
    }
    if (reply.Length == 0)
        owedWrites_.append({QByteArray(reinterpret_cast<const char*>(request.Frame), request.Length), sentMs});
}

int TprPort::ModbusTransact(const TModbusFrame& request, TModbusFrame& reply, LateReply late)
{
    const platform::Blocking blocking;
    reply.clear();
    const quint8 address = request.Frame[0];
    const bool unansweredBefore =
        late == LateReply::Settle && unanswered_ && address == lastAddress_ && comPort_ && comPort_->isOpen();
    const int quietMs = comPort_ ? comPort_->readTimeoutMs(std::clamp(request.Expected, 0, kModbusFrameBytes)) : 0;
    // The transaction purges after the wait.
    if (unansweredBefore)
        comPort_->waitQuiet(quietMs);
    const qint64 sentMs = platform::clock().nowMs();
    // An instrument that is late is about equally late every time, and it
    // answers requests in the order they came: had this reply been the late
    // one of an unanswered request, the reply of the request after that one
    // would follow it by the time between the two. So the line is listened
    // to for the longest such time since the instrument last answered. Only
    // a request that got nothing back leaves a reply on its way: one whose
    // reply came but was refused (an exception, a damaged frame) does not.
    unansweredGapMs_ = unansweredBefore ? std::max(unansweredGapMs_, sentMs - lastSentMs_) : 0;
    const bool suspect = unansweredBefore && nothingCame_;
    reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected, kModbusFrameBytes);
    const int listenMs = static_cast<int>(std::min<qint64>(unansweredGapMs_, kLateReplyListenMs)) + quietMs;
    if (suspect && reply.Length > 0 && comPort_->isOpen() && comPort_->heardWithin(listenMs)) {
        reply.clear();
        comPort_->waitQuiet(quietMs);
    }
    if (suspect && reply.Length > 0 && IsModbusRead(request))
        confirm(request, reply, quietMs);
    // Since the instrument last answered, or on another address: the
    // echoes of earlier writes have come or never will.
    if (!unansweredBefore)
        owedWrites_.clear();
    if (IsModbusWrite(request)) {
        // Address, function, register and count: all a write's echo tells.
        confirmWrite(request, reply, 6, sentMs);
    }
    nothingCame_ = reply.Length == 0 || suspect;
    lastAddress_ = address;
    lastSentMs_ = sentMs;
    unanswered_ = true;
    return reply.Length;
}

void TprPort::confirm(const TModbusFrame& request, TModbusFrame& reply, int quietMs)
{
    TModbusFrame previous = reply;
    for (int ask = 0; ask < kConfirmAsks && comPort_->isOpen(); ++ask) {
        comPort_->waitQuiet(quietMs);
        TModbusFrame again;
        again.Length = transact(request.Frame, request.Length, again.Frame, request.Expected, kModbusFrameBytes);
        if (again.Length == 0)
            break;
        if (again.Length == previous.Length && std::equal(again.Frame, again.Frame + again.Length, previous.Frame)) {
            reply = again;
            return;
        }
        previous = again;
    }
    reply.clear();
}

bool TprPort::echoOfAnother(const std::uint8_t* request, int length, const std::uint8_t* reply, int replyLength,
                            int header, qint64 sentMs)
{
    // An echo later than the longest listening is no longer waited for.
    const qint64 expired = sentMs - kLateReplyListenMs;
    owedWrites_.removeIf([expired](const OwedWrite& w) { return w.sentMs < expired; });
    if (replyLength < header || length < header || std::memcmp(reply, request, size_t(header)) != 0)
        return false;
    const QByteArray frame(reinterpret_cast<const char*>(request), length);
    for (qsizetype i = 0; i < owedWrites_.size(); ++i) {
        const QByteArray& owed = owedWrites_[i].frame;
        if (owed != frame && owed.left(header) == frame.left(header)) {
            owedWrites_.removeAt(i);
            return true;
        }
    }
    return false;
}

// Kelvo replies name their register, so a late read reply is refused by
// itself; a late write echo names the register too, but not the value.
int TprPort::KelvoTransact(const TKelvoFrame& request, TKelvoFrame& reply)
{
    const platform::Blocking blocking;
    unanswered_ = false;
    reply.clear();
    const qint64 sentMs = platform::clock().nowMs();
    reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected, kKelvoFrameBytes);
    const bool write = request.Length > 3 && request.Frame[3] == 1;
    if (write) {
        // Address, channel, register and the write's mark.
        confirmWrite(request, reply, 4, sentMs);
    }
    // An instrument answers in order: once it has answered, the echoes it
    // owed have come.
    if (reply.Length > 0 && (write ? AcceptKelvoWrite(request, reply) : AcceptKelvoRead(request, reply)))
        owedWrites_.removeIf(
            [address = request.Frame[0]](const OwedWrite& w) { return quint8(w.frame[0]) == address; });
    return reply.Length;
}
