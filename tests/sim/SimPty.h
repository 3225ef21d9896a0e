#pragma once
// A pseudo-terminal as the simulated bus's end of a serial line. The host
// opens the slave side by its path, as it would open a serial port; the bus
// reads and writes the master side.

#include "sim/SimTypes.h"

#include <QByteArray>
#include <QString>

struct termios;

namespace sim {

class Pty {
public:
    // Throws std::system_error when the system has no terminal to give.
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master() const { return master_; }
    QString slavePath() const { return path_; }

    // The settings the host last gave its side. A Linux pseudo-terminal
    // keeps the rate, the frame length and the stop bits but drops parity.
    LineState lineState() const;

private:
    int master_ = -1;
    // Held open for the life of the pair: without it the master hangs up
    // every time the host closes its port, and the terminal loses its
    // settings between two hosts.
    int slave_ = -1;
    QString path_;
};

// The line a terminal's settings describe; a rate outside the standard
// table reads as 0, which no instrument listens on.
LineState lineStateOf(const termios& settings);

} // namespace sim
