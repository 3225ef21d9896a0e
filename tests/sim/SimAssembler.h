#pragma once
// Cuts the byte stream a host writes into requests, as the instruments'
// receivers do: a request ends where its own bytes say it ends, and what is
// left when the line falls silent ends at the pause. On a bus that carries
// both protocols a request counts as whole only once its checksum holds and
// no longer reading of the bytes still waits for more of them.

#include "sim/SimTypes.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace sim {

class FrameAssembler {
public:
    explicit FrameAssembler(QList<Protocol> protocols);

    void append(const QByteArray& bytes);
    bool pending() const { return !buffer_.isEmpty(); }
    // Drops whatever has come in so far.
    void clear() { buffer_.clear(); }
    const QByteArray& buffered() const { return buffer_; }

    // The next request whose end is known, taken off the buffer. Bytes that
    // cannot begin a request under any protocol are dropped one by one
    // until a request could begin.
    std::optional<QByteArray> next();
    // The line fell silent: the next frame the buffer holds, the whole rest
    // of it when no request can be found. Nothing when the buffer is empty.
    std::optional<QByteArray> atPause();

    // A host that never pauses cannot fill memory: past this the buffer is
    // taken as if the line had fallen silent.
    static constexpr int kMostBuffered = 1024;
    bool overfull() const { return buffer_.size() > kMostBuffered; }

private:
    enum class Verdict { Ready, Waiting, Rejected };
    struct Reading {
        Verdict verdict = Verdict::Rejected;
        int length = 0;
    };
    Reading read(Protocol protocol) const;
    // The longest ready reading, or 0 when there is none.
    int readyLength(bool* anyWaiting) const;
    QByteArray take(int length);

    QList<Protocol> protocols_;
    QByteArray buffer_;
};

} // namespace sim
