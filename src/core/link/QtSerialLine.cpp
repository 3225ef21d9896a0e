#include "core/link/QtSerialLine.h"

#include <QDeadlineTimer>

namespace {

QSerialPort::Parity qtParity(LineParity p)
{
    switch (p) {
    case LineParity::Odd: return QSerialPort::OddParity;
    case LineParity::Even: return QSerialPort::EvenParity;
    case LineParity::Mark: return QSerialPort::MarkParity;
    case LineParity::Space: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits qtStopBits(LineStopBits s)
{
    switch (s) {
    case LineStopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case LineStopBits::Two: return QSerialPort::TwoStop;
    default: return QSerialPort::OneStop;
    }
}

} // namespace

QtSerialLine::QtSerialLine()
{
    port_.setFlowControl(QSerialPort::NoFlowControl);
}

QtSerialLine::~QtSerialLine()
{
    if (port_.isOpen())
        port_.close();
}

bool QtSerialLine::report(LineFailure kind)
{
    const QSerialPort::SerialPortError error = port_.error();
    if (error == QSerialPort::NoError)
        return false;
    const QString text = port_.errorString();
    port_.clearError();
    if (error == QSerialPort::UnsupportedOperationError) {
        fail(LineFailure::Ignored, text);
        return false;
    }
    if (error == QSerialPort::TimeoutError)
        return false;
    fail(kind, text);
    return true;
}

void QtSerialLine::setBaudRate(int baud)
{
    SerialLine::setBaudRate(baud);
    if (port_.isOpen() && !port_.setBaudRate(baud))
        report(LineFailure::Ignored);
}

void QtSerialLine::setDataBits(int bits)
{
    SerialLine::setDataBits(bits);
    if (port_.isOpen() && !port_.setDataBits(static_cast<QSerialPort::DataBits>(bits)))
        report(LineFailure::Ignored);
}

void QtSerialLine::setParity(LineParity p)
{
    SerialLine::setParity(p);
    if (port_.isOpen() && !port_.setParity(qtParity(p)))
        report(LineFailure::Ignored);
}

void QtSerialLine::setStopBits(LineStopBits s)
{
    SerialLine::setStopBits(s);
    if (port_.isOpen() && !port_.setStopBits(qtStopBits(s)))
        report(LineFailure::Ignored);
}

void QtSerialLine::applyAll()
{
    port_.setBaudRate(baudRate());
    port_.setDataBits(static_cast<QSerialPort::DataBits>(dataBits()));
    port_.setParity(qtParity(parity()));
    port_.setStopBits(qtStopBits(stopBits()));
    port_.setFlowControl(QSerialPort::NoFlowControl);
    report(LineFailure::Ignored);
    port_.setDataTerminalReady(dtr());
    report(LineFailure::Ignored);
    port_.setRequestToSend(rts());
    report(LineFailure::Ignored);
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
    // Bytes the driver already delivered sit in Qt's own buffer; drain them too.
    port_.readAll();
    if (!port_.clear(QSerialPort::AllDirections))
        report(LineFailure::Purge);
}

void QtSerialLine::clearErrors()
{
    port_.clearError();
}

int QtSerialLine::write(const std::uint8_t* data, int count)
{
    // A closed QSerialPort refuses silently; for the program that is no reply.
    if (!port_.isOpen())
        return -1;
    const qint64 n = port_.write(reinterpret_cast<const char*>(data), count);
    if (n < 0) {
        report(LineFailure::Write);
        return -1;
    }
    const int limit = count * timeouts().WriteTotalMultiplier + timeouts().WriteTotalConstant;
    QDeadlineTimer deadline(limit > 0 ? limit : 1);
    while (port_.bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_.waitForBytesWritten(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            if (report(LineFailure::Write))
                return -1;
            break;
        }
    }
    return static_cast<int>(n);
}

int QtSerialLine::read(std::uint8_t* data, int count)
{
    if (!port_.isOpen() || count <= 0)
        return 0;
    QDeadlineTimer deadline(std::max(readTimeoutMs(count), 0));
    while (port_.bytesAvailable() < count && !deadline.hasExpired()) {
        if (!port_.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) {
            if (report(LineFailure::Read))
                return 0;
            if (deadline.hasExpired())
                break;
        }
    }
    const qint64 n = port_.read(reinterpret_cast<char*>(data), count);
    if (n < 0) {
        report(LineFailure::Read);
        return 0;
    }
    return static_cast<int>(n);
}

void QtSerialLine::setDtr(bool on)
{
    SerialLine::setDtr(on);
    if (port_.isOpen() && !port_.setDataTerminalReady(on))
        report(LineFailure::Ignored);
}

void QtSerialLine::setRts(bool on)
{
    SerialLine::setRts(on);
    if (port_.isOpen() && !port_.setRequestToSend(on))
        report(LineFailure::Ignored);
}
