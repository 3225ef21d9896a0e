/*
 * Starts a child process, takes the first line of its standard output as the terminal's path, and
 * later stops it. One deadline covers both the start and the wait for that line, and output after
 * the line stays buffered until it is read. The destructor uses the same stop as an explicit call.
 */
#include "sim/SimProcess.h"

#include <QDeadlineTimer>
#include <stdexcept>

namespace sim {

SimProcess::SimProcess(const QString& program, const QStringList& arguments, int startMs)
{
    // Its log goes where ours goes, so a full pipe can never stall it.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    QDeadlineTimer deadline(startMs);
    if (!process_.waitForStarted(int(deadline.remainingTime())))
        throw std::runtime_error("telvane-sim did not start: " + process_.errorString().toStdString());
    while (!process_.canReadLine()) {
        if (process_.state() != QProcess::Running || deadline.hasExpired())
            break;
        process_.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    }
    // A complete line that arrived before the child ended or the time ran out still counts.
    if (!process_.canReadLine()) {
        terminate(1000);
        throw std::runtime_error("telvane-sim gave no terminal path");
    }
    path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

SimProcess::~SimProcess() { terminate(); }

int SimProcess::terminate(int waitMs)
{
    // Reached again when the destructor follows an explicit stop: the stored result is returned
    // and no signal is sent.
    if (process_.state() == QProcess::NotRunning)
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    process_.terminate();
    if (process_.waitForFinished(waitMs))
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    process_.kill();
    process_.waitForFinished(waitMs);
    return -1;
}

QByteArray SimProcess::readOutput() { return process_.readAllStandardOutput(); }

} // namespace sim
