#pragma once
// The simulated bus serving a pseudo-terminal: requests come in on the
// master side, each is handed to the bus with the line settings the host
// set, and the answer goes back after the instrument's delay. Another
// thread may change the bus while it is served, under Bus::hold().

#include "sim/SimAssembler.h"
#include "sim/SimBus.h"
#include "sim/SimPty.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace sim {

class PtyServer {
public:
    using Log = std::function<void(const QString&)>;

    // Throws std::system_error when the wake-up pipe cannot be made.
    PtyServer(Bus& bus, Pty& pty, Log log = {});
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Serves until stop(); false when the terminal broke down.
    bool run();
    // Safe from a signal handler and from another thread.
    void stop();

    // The pause that ends a frame: three and a half characters at the
    // line's rate, but never so short that a host's scheduling splits a
    // request.
    static int pauseMs(const LineState& line);
    static constexpr int kShortestPauseMs = 10;

private:
    enum class Wait { Data, Timeout, Stopped, Broken };
    Wait waitFor(int timeoutMs);
    bool readAvailable(FrameAssembler& assembler);
    // False when the reply could not be written. busy says whether the
    // instrument was busy with the request (a stall): what came in meanwhile
    // went unheard.
    bool serve(const QByteArray& request, bool& busy);
    // Drops the requests that came in while an instrument was busy.
    bool dropUnheard(FrameAssembler& assembler);
    bool writeAll(const QByteArray& bytes);
    void log(const QString& text) const;

    Bus& bus_;
    Pty& pty_;
    Log log_;
    int wake_[2] = {-1, -1};
    // The bus's clock: when each request came, for a stalling instrument.
    QElapsedTimer clock_;
};

} // namespace sim
