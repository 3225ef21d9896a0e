#include "core/link/QtSerialLine.h"

#include "core/platform/Platform.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace {

QSerialPort::Parity qtParity(LineParity p)
{
    switch (p) {
    case LineParity::Odd:
        return QSerialPort::OddParity;
    case LineParity::Even:
        return QSerialPort::EvenParity;
    case LineParity::Mark:
        return QSerialPort::MarkParity;
    case LineParity::Space:
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits qtStopBits(LineStopBits s)
{
    switch (s) {
    case LineStopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case LineStopBits::Two:
        return QSerialPort::TwoStop;
    default:
        return QSerialPort::OneStop;
    }
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

QtSerialLine::QtSerialLine() { port_.setFlowControl(QSerialPort::NoFlowControl); }

QtSerialLine::~QtSerialLine()
{
    if (port_.isOpen())
        port_.close();
}

bool QtSerialLine::check(bool ok, LineFailure kind)
{
    const QSerialPort::SerialPortError error = port_.error();
    // A call that failed without saying why has nothing to report either.
    if (error == QSerialPort::NoError)
        return false;
    const QString text = port_.errorString();
    port_.clearError();
    // Running out of time is the caller's business, not a failure.
    if (ok || error == QSerialPort::TimeoutError)
        return false;
    if (error == QSerialPort::UnsupportedOperationError) {
        fail(LineFailure::Ignored, text);
        return false;
    }
    fail(kind, text);
    return true;
}

void QtSerialLine::setBaudRate(int baud)
{
    SerialLine::setBaudRate(baud);
    if (port_.isOpen())
        check(port_.setBaudRate(baud), LineFailure::Ignored);
}

void QtSerialLine::setDataBits(int bits)
{
    SerialLine::setDataBits(bits);
    if (port_.isOpen())
        check(port_.setDataBits(static_cast<QSerialPort::DataBits>(bits)), LineFailure::Ignored);
}

void QtSerialLine::setParity(LineParity p)
{
    SerialLine::setParity(p);
    if (port_.isOpen())
        check(port_.setParity(qtParity(p)), LineFailure::Ignored);
}

void QtSerialLine::setStopBits(LineStopBits s)
{
    SerialLine::setStopBits(s);
    if (port_.isOpen())
        check(port_.setStopBits(qtStopBits(s)), LineFailure::Ignored);
}

// Settings a device cannot take (parity, DTR and RTS on a pseudo-terminal)
// are ignored one by one, so each of the others still applies.
void QtSerialLine::applyAll()
{
    check(port_.setBaudRate(baudRate()), LineFailure::Ignored);
    check(port_.setDataBits(static_cast<QSerialPort::DataBits>(dataBits())), LineFailure::Ignored);
    check(port_.setParity(qtParity(parity())), LineFailure::Ignored);
    check(port_.setStopBits(qtStopBits(stopBits())), LineFailure::Ignored);
    check(port_.setFlowControl(QSerialPort::NoFlowControl), LineFailure::Ignored);
    check(port_.setDataTerminalReady(dtr()), LineFailure::Ignored);
    check(port_.setRequestToSend(rts()), LineFailure::Ignored);
}

void QtSerialLine::open()
{
    if (port_.isOpen())
        return;
    port_.setPortName(portName());
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString detail = port_.errorString();
        port_.clearError();
        throw ComPortError(detail);
    }
    applyAll();
}

void QtSerialLine::close()
{
    if (port_.isOpen())
        port_.close();
    port_.clearError();
}

bool QtSerialLine::isOpen() const { return port_.isOpen(); }

void QtSerialLine::purge()
{
    if (!port_.isOpen())
        return;
    // Bytes the driver already delivered sit in Qt's own buffer; drop them too.
    port_.readAll();
    check(port_.clear(QSerialPort::AllDirections), LineFailure::Purge);
}

void QtSerialLine::clearErrors() { port_.clearError(); }

// True when everything went out; a write time-out leaves the rest unsent.
bool QtSerialLine::waitWritten(int count)
{
    const int limit = count * timeouts().WriteTotalMultiplier + timeouts().WriteTotalConstant;
    const QDeadlineTimer deadline(std::max(limit, 1));
    while (port_.bytesToWrite() > 0) {
        const bool ok = port_.waitForBytesWritten(std::max(remainingMs(deadline), 1));
        if (check(ok, LineFailure::Write))
            return false;
        if (!ok && deadline.hasExpired())
            return false;
    }
    return true;
}

int QtSerialLine::write(const std::uint8_t* data, int count)
{
    // A closed QSerialPort refuses without an error; for the program that is no reply.
    if (!port_.isOpen())
        return -1;
    if (count <= 0)
        return 0;
    const qint64 queued = port_.write(reinterpret_cast<const char*>(data), count);
    if (queued < 0) {
        check(false, LineFailure::Write);
        return 0;
    }
    if (waitWritten(count))
        return static_cast<int>(queued);
    // Whatever did not go out within the time-out must not trail into the
    // next exchange.
    const qint64 unsent = port_.bytesToWrite();
    if (port_.isOpen())
        port_.clear(QSerialPort::Output);
    port_.clearError();
    return static_cast<int>(std::max<qint64>(queued - unsent, 0));
}

int QtSerialLine::read(std::uint8_t* data, int count)
{
    if (!port_.isOpen())
        return -1;
    if (count <= 0)
        return 0;
    platform::Clock& clock = platform::clock();
    const qint64 deadline = clock.nowMs() + std::max(readTimeoutMs(count), 0);
    bool failed = false;
    while (port_.bytesAvailable() < count) {
        const qint64 left = deadline - clock.nowMs();
        if (left <= 0)
            break;
        const bool arrived = port_.waitForReadyRead(static_cast<int>(left));
        // A failing port hands over what had arrived before it failed.
        failed = check(arrived, LineFailure::Read);
        // A wait that ran out heard nothing for the whole time left.
        if (failed || !arrived)
            break;
    }
    // A blocking port takes in what the system holds only when asked. A
    // program woken late finds its time up with the reply long there: it is
    // taken all the same, without waiting any more.
    while (!failed && port_.isOpen() && port_.bytesAvailable() < count) {
        const bool arrived = port_.waitForReadyRead(0);
        failed = check(arrived, LineFailure::Read);
        if (!arrived)
            break;
    }
    if (!port_.isOpen())
        return 0;
    const qint64 n = port_.read(reinterpret_cast<char*>(data), count);
    if (n < 0) {
        check(false, LineFailure::Read);
        return 0;
    }
    return static_cast<int>(n);
}

void QtSerialLine::waitQuiet(int quietMs)
{
    if (!port_.isOpen() || quietMs <= 0)
        return;
    const QDeadlineTimer limit(qint64(quietMs) * kQuietWindowsAtMost);
    port_.readAll();
    while (!limit.hasExpired()) {
        const bool arrived = port_.waitForReadyRead(std::min(quietMs, std::max(remainingMs(limit), 1)));
        if (check(arrived, LineFailure::Read) || !arrived || !port_.isOpen())
            return;
        port_.readAll();
    }
}

bool QtSerialLine::heardWithin(int windowMs)
{
    if (!port_.isOpen())
        return false;
    if (port_.bytesAvailable() > 0)
        return true;
    // No window still looks at what the system holds.
    const bool arrived = port_.waitForReadyRead(std::max(windowMs, 0));
    if (check(arrived, LineFailure::Read))
        return false;
    return arrived && port_.isOpen();
}

void QtSerialLine::setDtr(bool on)
{
    SerialLine::setDtr(on);
    if (port_.isOpen())
        check(port_.setDataTerminalReady(on), LineFailure::Ignored);
}

void QtSerialLine::setRts(bool on)
{
    SerialLine::setRts(on);
    if (port_.isOpen())
        check(port_.setRequestToSend(on), LineFailure::Ignored);
}
