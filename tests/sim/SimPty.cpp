/*
 * Opens a pseudo-terminal pair, puts its slave side into raw mode and turns terminal settings into
 * a rate, frame length, parity and stop bits. The constructor works from the master to the slave's
 * path to the open slave. When one of these steps fails it closes the master itself before
 * throwing, because the destructor does not run for a half-built object.
 */
#include "sim/SimPty.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// Reads errno on entry, so no other call may come between the failure and this one.
[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

struct Rate {
    speed_t code;
    int baud;
};

constexpr Rate kRates[] = {
    {B110, 110},       {B300, 300},       {B600, 600},       {B1200, 1200},     {B2400, 2400},
    {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
    {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

int baudOf(speed_t code)
{
    // The B constants are codes, not rates (on Linux B9600 is not the number 9600), so they have
    // to be looked up.
    for (const Rate& r : kRates)
        if (r.code == code)
            return r.baud;
    return 0;
}

int dataBitsOf(tcflag_t cflag)
{
    // The frame length is a field of several bits, so it is compared whole under its mask; CS8
    // takes the default branch.
    switch (cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

} // namespace

LineState lineStateOf(const termios& settings)
{
    LineState line;
    line.baud = baudOf(cfgetospeed(&settings));
    line.dataBits = dataBitsOf(settings.c_cflag);
    line.stopBits = (settings.c_cflag & CSTOPB) ? LineStopBits::Two : LineStopBits::One;
    // PARODD only chooses the kind of parity and means nothing while PARENB is clear.
    if (settings.c_cflag & PARENB)
        line.parity = (settings.c_cflag & PARODD) ? LineParity::Odd : LineParity::Even;
    else
        line.parity = LineParity::None;
    return line;
}

Pty::Pty()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        throwErrno("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        // Saved first because close may overwrite errno, and the exception has to carry the first
        // failure.
        const int saved = errno;
        ::close(master_);
        throw std::system_error(saved, std::generic_category(), "grantpt/unlockpt");
    }
    char name[128] = {};
    if (ptsname_r(master_, name, sizeof name) != 0) {
        const int saved = errno;
        ::close(master_);
        throw std::system_error(saved, std::generic_category(), "ptsname");
    }
    path_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        const int saved = errno;
        ::close(master_);
        throw std::system_error(saved, std::generic_category(), "open slave");
    }
    // Raw bytes both ways from the start, at the instruments' usual 9600 8-N-2,
    // so nothing echoes or edits a frame before a host has set the line.
    termios settings{};
    if (tcgetattr(slave_, &settings) == 0) {
        cfmakeraw(&settings);
        // cfmakeraw has already chosen eight data bits without parity; CSTOPB adds the second stop
        // bit, and CLOCAL ignores the modem control lines.
        settings.c_cflag |= CLOCAL | CREAD | CSTOPB;
        cfsetispeed(&settings, B9600);
        cfsetospeed(&settings, B9600);
        tcsetattr(slave_, TCSANOW, &settings);
    }
}

Pty::~Pty()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

LineState Pty::lineState() const
{
    termios settings{};
    // On the master the terminal calls act on the slave's settings.
    if (tcgetattr(master_, &settings) != 0)
        return LineState{0, LineParity::None, LineStopBits::One, 8};
    return lineStateOf(settings);
}

} // namespace sim
