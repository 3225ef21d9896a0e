#pragma once
// telvane-sim run as a child process, for the tests and benchmarks that
// talk to it over a real pseudo-terminal.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace sim {

class SimProcess {
public:
    // Starts the simulator and waits for the path of its terminal; throws
    // std::runtime_error when it does not start or exits first.
    SimProcess(const QString& program, const QStringList& arguments, int startMs = 10000);
    // Stops it the way a user would, killing it if it does not go.
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    QString portPath() const { return path_; }
    // SIGTERM and wait; the exit code of a clean exit, -1 otherwise.
    int terminate(int waitMs = 5000);
    // What it wrote after the path (standard output only).
    QByteArray readOutput();

private:
    QProcess process_;
    QString path_;
};

} // namespace sim
