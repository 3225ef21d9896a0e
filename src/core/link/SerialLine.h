#pragma once
// The serial line as the program uses it: one port at a time, blocking
// writes and reads bounded by the line's time-outs, failures reported through
// a callback. The Qt SerialPort implementation drives real ports; the tests
// plug in an in-process line that talks to a simulated bus.

#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

enum class LineParity { None, Odd, Even, Mark, Space };
enum class LineStopBits { One, OneAndHalf, Two };

// The five time-outs of a line, in milliseconds. A read of n bytes gives up
// after n × ReadTotalMultiplier + ReadTotalConstant.
struct LineTimeouts {
    int ReadInterval = 0;
    int ReadTotalMultiplier = 0;
    int ReadTotalConstant = 0;
    int WriteTotalMultiplier = 0;
    int WriteTotalConstant = 0;

    bool operator==(const LineTimeouts&) const = default;
};

// What failed. Ignored failures are operations the device cannot do (parity
// on a pseudo-terminal); every other kind means the port is gone.
enum class LineFailure { Write, Read, Purge, ClearErrors, Ignored };

// Opening a port that cannot be opened.
class ComPortError : public std::runtime_error {
public:
    explicit ComPortError(const QString& detail = {});
    QString detail;
};

class SerialLine {
public:
    using FailureHandler = std::function<void(LineFailure, const QString&)>;

    virtual ~SerialLine() = default;

    virtual void setPortName(const QString& name) { portName_ = name; }
    QString portName() const { return portName_; }
    virtual void setBaudRate(int baud) { baud_ = baud; }
    int baudRate() const { return baud_; }
    virtual void setDataBits(int bits) { dataBits_ = bits; }
    int dataBits() const { return dataBits_; }
    virtual void setParity(LineParity p) { parity_ = p; }
    LineParity parity() const { return parity_; }
    virtual void setParityCheck(bool on) { parityCheck_ = on; }
    bool parityCheck() const { return parityCheck_; }
    virtual void setStopBits(LineStopBits s) { stopBits_ = s; }
    LineStopBits stopBits() const { return stopBits_; }
    virtual void setEventChar(char c) { eventChar_ = c; }
    char eventChar() const { return eventChar_; }
    virtual void setTimeouts(const LineTimeouts& t) { timeouts_ = t; }
    const LineTimeouts& timeouts() const { return timeouts_; }

    // Throws ComPortError when the port cannot be opened.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Empties both directions' buffers.
    virtual void purge() = 0;
    virtual void clearErrors() = 0;
    // Blocking; the count of bytes written or read.
    virtual int write(const std::uint8_t* data, int count) = 0;
    virtual int read(std::uint8_t* data, int count) = 0;
    // Takes in and drops whatever arrives until nothing has come for
    // quietMs; a closed line returns at once. A line that never goes quiet
    // (another talker on the bus) is given up on after kQuietWindowsAtMost
    // windows, so the program cannot hang on it.
    virtual void waitQuiet(int quietMs) = 0;
    static constexpr int kQuietWindowsAtMost = 4;
    // Waits up to windowMs for a byte to come in; true as soon as one is
    // there (it stays to be read or drained). A closed line returns false at
    // once.
    virtual bool heardWithin(int windowMs) = 0;

    virtual void setDtr(bool on) { dtr_ = on; }
    bool dtr() const { return dtr_; }
    virtual void setRts(bool on) { rts_ = on; }
    bool rts() const { return rts_; }

    void setFailureHandler(FailureHandler h) { failure_ = std::move(h); }

    // Total read time-out for count bytes under the current settings.
    int readTimeoutMs(int count) const { return count * timeouts_.ReadTotalMultiplier + timeouts_.ReadTotalConstant; }

protected:
    void fail(LineFailure kind, const QString& text) const
    {
        if (failure_)
            failure_(kind, text);
    }

private:
    QString portName_;
    int baud_ = 9600;
    int dataBits_ = 8;
    LineParity parity_ = LineParity::None;
    bool parityCheck_ = false;
    LineStopBits stopBits_ = LineStopBits::One;
    char eventChar_ = 0;
    LineTimeouts timeouts_;
    bool dtr_ = true;
    bool rts_ = false;
    FailureHandler failure_;
};

// Time of one character on the line in milliseconds: start bit, data bits,
// parity bit and stop bits (one and a half counts as two).
double CharTimeMs(int baud, int dataBits, LineParity parity, LineStopBits stopBits);
double CharTimeMs(const SerialLine& line);
