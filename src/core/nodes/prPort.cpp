#include "core/nodes/prPort.h"

#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"

#include <algorithm>
#include <cmath>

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

// Kelvo replies name their register, so a late one is refused by itself.
int TprPort::KelvoTransact(const TKelvoFrame& request, TKelvoFrame& reply)
{
    const platform::Blocking blocking;
    unanswered_ = false;
    reply.clear();
    reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected, kKelvoFrameBytes);
    return reply.Length;
}
