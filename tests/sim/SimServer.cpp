/*
 * Runs one loop over a pseudo-terminal: bytes read from the master side are gathered into frames,
 * each frame is put to the bus, and the reply goes back after its delay. A frame ends when the
 * assembler recognises it or when the line falls quiet for a pause worked out from the host's line
 * settings. The bus is touched only under its hold, which is released before the delay is waited
 * out, so another thread can change the bus meanwhile. A byte in the wake-up pipe ends the loop;
 * it is not read back, so a stopped server stays stopped.
 */
#include "sim/SimServer.h"

#include "sim/FrameText.h"

#include <QElapsedTimer>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace sim {

namespace {

QList<Protocol> protocolsOn(const Bus& bus)
{
    const auto held = bus.hold();
    QList<Protocol> protocols;
    for (const auto& i : bus.instruments())
        if (!protocols.contains(i->protocol))
            protocols.append(i->protocol);
    return protocols;
}

QString hexText(const QByteArray& bytes) { return QString::fromStdString(shown(bytes)); }

} // namespace

PtyServer::PtyServer(Bus& bus, Pty& pty, Log log) : bus_(bus), pty_(pty), log_(std::move(log))
{
    // Non-blocking, so that stop() returns at once from a signal handler even when the pipe is
    // full.
    if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    clock_.start();
}

PtyServer::~PtyServer()
{
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void PtyServer::stop()
{
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already means "stop".
    [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
}

int PtyServer::pauseMs(const LineState& line)
{
    const double pause = 3.5 * CharTimeMs(line.baud, line.dataBits, line.parity, line.stopBits);
    // Rounded up, then raised to the minimum: a pause of 4.01 ms becomes 5 and is lifted to 10,
    // while 32.1 ms gives 33.
    return std::max(kShortestPauseMs, static_cast<int>(std::ceil(pause)));
}

void PtyServer::log(const QString& text) const
{
    if (log_)
        log_(text);
}

PtyServer::Wait PtyServer::waitFor(int timeoutMs)
{
    pollfd fds[2] = {{pty_.master(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int n = 0;
    do {
        n = ::poll(fds, 2, timeoutMs);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return Wait::Broken;
    // Stop is looked at before data, so a host that keeps sending cannot hold the server past
    // stop().
    if (fds[1].revents & POLLIN)
        return Wait::Stopped;
    if (n == 0)
        return Wait::Timeout;
    if (fds[0].revents & POLLIN)
        return Wait::Data;
    return Wait::Broken;
}

bool PtyServer::readAvailable(FrameAssembler& assembler)
{
    char chunk[512];
    const ssize_t n = ::read(pty_.master(), chunk, sizeof chunk);
    // An interrupted or empty read is no breakdown; it just adds nothing to the assembler.
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    assembler.append(QByteArray(chunk, n));
    return true;
}

bool PtyServer::writeAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(pty_.master(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool PtyServer::serve(const QByteArray& request, bool& busy)
{
    LineState line = pty_.lineState();
    // Stamped before the hold is asked for, so waiting for another thread does not shift the time
    // the request came.
    line.atMs = clock_.elapsed();
    log(QStringLiteral("-> %1").arg(hexText(request)));
    std::optional<Reply> reply;
    busy = false;
    {
        const auto held = bus_.hold();
        // A reply delay above the plain faults.delayMs marks a stall: with delayMs at 50, a delay
        // of 50 is merely slow, while 2050 makes the instrument busy.
        reply = bus_.transact(request, line);
        for (const auto& i : bus_.instruments())
            busy = busy || i->replyDelayMs() > i->faults.delayMs;
        // A simulator that runs for days keeps no record of its traffic.
        bus_.traffic.clear();
        for (const auto& i : bus_.instruments())
            i->received.clear();
    }
    if (!reply || reply->bytes.isEmpty()) {
        log(QStringLiteral("<- no reply"));
        return true;
    }
    if (reply->delayMs > 0) {
        QElapsedTimer timer;
        timer.start();
        // The host's next bytes wait in the terminal until the reply is out.
        while (timer.elapsed() < reply->delayMs) {
            pollfd wake{wake_[0], POLLIN, 0};
            // A stop during the delay gives up the reply but is no failure; the byte stays in the
            // pipe for the next waitFor() to find.
            if (::poll(&wake, 1, int(reply->delayMs - timer.elapsed())) > 0)
                return true;
        }
    }
    log(QStringLiteral("<- %1").arg(hexText(reply->bytes)));
    return writeAll(reply->bytes);
}

bool PtyServer::dropUnheard(FrameAssembler& assembler)
{
    // Frames already gathered go too; after that the terminal is emptied with a zero timeout, so
    // this ends as soon as nothing more is waiting.
    assembler.clear();
    for (;;) {
        pollfd fd{pty_.master(), POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN))
            return true;
        char chunk[512];
        const ssize_t n = ::read(pty_.master(), chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        log(QStringLiteral("-> %1 (unheard: busy)").arg(hexText(QByteArray(chunk, n))));
    }
}

bool PtyServer::run()
{
    FrameAssembler assembler(protocolsOn(bus_));
    for (;;) {
        // With nothing pending there is no frame to end, so the wait is unlimited. The line
        // settings are read anew each round, as the host may change them.
        const int timeout = assembler.pending() ? pauseMs(pty_.lineState()) : -1;
        switch (waitFor(timeout)) {
        case Wait::Stopped:
            return true;
        case Wait::Broken:
            return false;
        case Wait::Data:
            if (!readAvailable(assembler))
                return false;
            while (auto request = assembler.next()) {
                bool busy = false;
                if (!serve(*request, busy) || (busy && !dropUnheard(assembler)))
                    return false;
            }
            if (!assembler.overfull())
                break;
            // An overfull assembler is not given more time: its bytes are taken out as if the line
            // had fallen silent.
            [[fallthrough]];
        case Wait::Timeout:
            while (auto request = assembler.atPause()) {
                bool busy = false;
                if (!serve(*request, busy) || (busy && !dropUnheard(assembler)))
                    return false;
            }
            break;
        }
    }
}

} // namespace sim
