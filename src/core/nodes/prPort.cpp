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
    ++hearing_.asked;
    // A page switch whose reopening failed leaves the line closed: that is
    // no reply, not a lost port.
    if (!comPort_ || !comPort_->isOpen())
        return 0;
    length = std::clamp(length, 0, capacity);
    expected = std::clamp(expected, 0, capacity);
    comPort_->purge();
    comPort_->write(request, length);
    const int n = std::clamp(comPort_->read(reply, expected), 0, expected);
    if (n > 0)
        ++hearing_.heard;
    return n;
}

void TprPort::EndGiveBack()
{
    if (givingBack_ > 0 && --givingBack_ == 0)
        silent_ = false;
}

void TprPort::NoteAttempts(const Hearing& before)
{
    if (givingBack_ == 0)
        return;
    if (hearing_.heard != before.heard)
        silent_ = false;
    else if (hearing_.asked != before.asked)
        silent_ = true;
}

void TprPort::confirmWrite(const TModbusFrame& request, TModbusFrame& reply, qint64 sentMs)
{
    for (int ask = 0; echoOfAnother(request, reply, sentMs); ++ask) {
        reply.clear();
        if (ask == kConfirmAsks)
            break;
        reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected, kModbusFrameBytes);
    }
    if (reply.Length == 0)
        owedWrites_.append({QByteArray(reinterpret_cast<const char*>(request.Frame), request.Length), sentMs});
}

void TprPort::NoteReply(bool accepted)
{
    if (accepted)
        unanswered_.remove(lastAddress_);
    else
        unanswered_[lastAddress_].open = true;
}

int TprPort::ModbusTransact(const TModbusFrame& request, TModbusFrame& reply, LateReply late)
{
    const platform::Blocking blocking;
    reply.clear();
    const quint8 address = request.Frame[0];
    const int quietMs = comPort_ ? comPort_->readTimeoutMs(std::clamp(request.Expected, 0, kModbusFrameBytes)) : 0;
    Unanswered run = unanswered_.value(address);
    // A reply later than the longest listening cannot be told from one in
    // time: by now it has come and gone.
    if (run.open && platform::clock().nowMs() - run.lastSentMs > kLateReplyListenMs + quietMs)
        run = {};
    const bool unansweredBefore = late == LateReply::Settle && run.open && comPort_ && comPort_->isOpen();
    // The transaction purges after the wait. A give-back on a silent line
    // has nothing to wait out: a reply that still came is suspect all the
    // same, and is listened past and confirmed below.
    if (unansweredBefore && !Silent())
        comPort_->waitQuiet(quietMs);
    const qint64 sentMs = platform::clock().nowMs();
    // An instrument that is late is about equally late every time, and it
    // answers requests in the order they came: had this reply been the late
    // one of an unanswered request, the reply of the request after that one
    // would follow it by the time between the two. So the line is listened
    // to for the longest such time since the instrument last answered. Only
    // a request that got nothing back leaves a reply on its way: one whose
    // reply came but was refused (an exception, a damaged frame) does not.
    run.gapMs = unansweredBefore ? std::max(run.gapMs, sentMs - run.lastSentMs) : 0;
    const bool suspect = unansweredBefore && run.nothingCame;
    reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected, kModbusFrameBytes);
    const int listenMs = static_cast<int>(std::min<qint64>(run.gapMs, kLateReplyListenMs)) + quietMs;
    if (suspect && reply.Length > 0 && comPort_->isOpen() && comPort_->heardWithin(listenMs)) {
        reply.clear();
        comPort_->waitQuiet(quietMs);
    }
    if (suspect && reply.Length > 0 && IsModbusRead(request))
        confirm(request, reply, quietMs);
    // Since the instrument last answered, the echoes of its earlier writes
    // have come or never will.
    if (!unansweredBefore)
        owedWrites_.removeIf([address](const OwedWrite& w) { return quint8(w.frame[0]) == address; });
    if (IsModbusWrite(request))
        confirmWrite(request, reply, sentMs);
    run.nothingCame = reply.Length == 0 || suspect;
    run.lastSentMs = sentMs;
    run.open = true;
    unanswered_.insert(address, run);
    lastAddress_ = address;
    lastSuspect_ = suspect;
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

bool TprPort::echoOfAnother(const TModbusFrame& request, const TModbusFrame& reply, qint64 sentMs)
{
    // Address, function, register and count: all a write's echo tells.
    constexpr int kHeader = 6;
    // An echo later than the longest listening is no longer waited for.
    const qint64 expired = sentMs - kLateReplyListenMs;
    owedWrites_.removeIf([expired](const OwedWrite& w) { return w.sentMs < expired; });
    if (reply.Length < kHeader || request.Length < kHeader
        || std::memcmp(reply.Frame, request.Frame, size_t(kHeader)) != 0)
        return false;
    const QByteArray frame(reinterpret_cast<const char*>(request.Frame), request.Length);
    for (qsizetype i = 0; i < owedWrites_.size(); ++i) {
        const QByteArray& owed = owedWrites_[i].frame;
        if (owed != frame && owed.left(kHeader) == frame.left(kHeader)) {
            owedWrites_.removeAt(i);
            return true;
        }
    }
    return false;
}

namespace {

bool isKelvoWrite(const TKelvoFrame& request) { return request.Length > 3 && request.Frame[3] == 1; }

bool sameKelvoFrame(const TKelvoFrame& a, const TKelvoFrame& b)
{
    return a.Length == b.Length && std::equal(a.Frame, a.Frame + std::clamp(a.Length, 0, kKelvoFrameBytes), b.Frame);
}

// Whether the reply has the shape of the request's: the register, and a
// read's type or a write's echo.
bool fitsKelvo(const TKelvoFrame& request, const TKelvoFrame& reply)
{
    return isKelvoWrite(request) ? AcceptKelvoWrite(request, reply) : AcceptKelvoRead(request, reply);
}

} // namespace

TprPort::KelvoVerdict TprPort::attributeKelvo(QList<KelvoOwed>& owed, const TKelvoFrame& request,
                                              const TKelvoFrame& reply) const
{
    const auto its =
        std::find_if(owed.begin(), owed.end(), [&reply](const KelvoOwed& o) { return fitsKelvo(o.request, reply); });
    if (its == owed.end())
        return fitsKelvo(request, reply) ? KelvoVerdict::Own : KelvoVerdict::None;
    // Those owed before it had their replies lost: the instrument answers in order.
    const TKelvoFrame earlier = its->request;
    owed.erase(owed.begin(), its + 1);
    if (!fitsKelvo(request, reply))
        return KelvoVerdict::None;
    // A read reply names its register: it is that register's value all the same.
    if (!isKelvoWrite(request))
        return KelvoVerdict::Earlier;
    // The echo of an earlier attempt of this very write tells that the
    // instrument took these bytes, unless a write of another value to the
    // register went out after it and may have been taken later.
    const bool another = std::any_of(owed.begin(), owed.end(), [&request](const KelvoOwed& o) {
        return isKelvoWrite(o.request) && std::memcmp(o.request.Frame, request.Frame, 4) == 0
               && !sameKelvoFrame(o.request, request);
    });
    return sameKelvoFrame(earlier, request) && !another ? KelvoVerdict::Earlier : KelvoVerdict::Doubted;
}

// A write whose echo is doubted is sent again, up to kConfirmAsks times,
// and only its own echo (or that of an earlier attempt of it) answers it. A
// request that was not answered by its own reply is owed one.
int TprPort::KelvoTransact(const TKelvoFrame& request, TKelvoFrame& reply)
{
    const platform::Blocking blocking;
    const quint8 address = request.Frame[0];
    QList<KelvoOwed>& owed = kelvoOwed_[address];
    for (int ask = 0;; ++ask) {
        const qint64 sentMs = platform::clock().nowMs();
        owed.removeIf([sentMs](const KelvoOwed& o) { return o.sentMs < sentMs - kLateReplyListenMs; });
        reply.clear();
        reply.Length = transact(request.Frame, request.Length, reply.Frame, request.Expected, kKelvoFrameBytes);
        const KelvoVerdict verdict = reply.Length > 0 ? attributeKelvo(owed, request, reply) : KelvoVerdict::None;
        if (verdict == KelvoVerdict::Own) {
            owed.clear();
            break;
        }
        owed.append({request, sentMs});
        if (verdict != KelvoVerdict::Doubted)
            break;
        reply.clear();
        if (ask == kConfirmAsks)
            break;
    }
    if (owed.isEmpty())
        kelvoOwed_.remove(address);
    return reply.Length;
}
