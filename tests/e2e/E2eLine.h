#pragma once
// The program's side of an end-to-end exchange: the real Qt serial line,
// a port node and a small model over it, on real time, recording every
// failure the line reports.

#include "core/link/QtSerialLine.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/platform/Platform.h"
#include "support/TestEnv.h"

#include <QList>
#include <memory>

namespace e2e {

// One register of each kind the instruments use; MISSING is on no instrument.
// clang-format off
inline constexpr RegDef kRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUBYTE, 4},
    {"FLAG", 1, 1, 1, 0, rtBOOL, 3},
    {"LEVEL", 1, 2, 2, 0, rtINT, 3},
    {"COUNTER", 1, 3, 4, 0, rtLONG, 3},
    {"SETPOINT", 1, 4, 6, 0, rtFLOAT, 3},
    {"TOTAL", 1, 5, 8, 0, rtDOUBLE, 3},
    {"NAME", 2, 0, 12, 16, rtASCIIZ, 3},
    {"MISSING", 3, 0, 100, 0, rtUINT, 3},
};
// clang-format on
inline constexpr ModelSpec kModel{kRegisters, 200};

// Generous against a loaded machine; a missing register costs it once.
inline constexpr int kReplyTimeoutMs = 200;

class LineTest : public test::Test {
protected:
    void SetUp() override
    {
        test::Test::SetUp();
        // The pauses are real here: the instruments on the other end keep real time.
        platform::setClock(std::make_unique<platform::SystemClock>());
        line.setFailureHandler([this](LineFailure kind, const QString&) { failures.append(kind); });
        port.SetComPort(&line);
        model.SetPort(&port);
    }

    void TearDown() override
    {
        line.close();
        test::Test::TearDown();
    }

    // Opens the line on path with the port's settings, as the main window does.
    void openOn(const QString& path, quint8 protocol, quint32 address)
    {
        port.SetPortName(path);
        port.SetProtocol(protocol);
        port.SetTimeout(kReplyTimeoutMs);
        try {
            line.open();
        } catch (const ComPortError& e) {
            ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << e.detail.toStdString();
            throw;
        }
        port.ApplySettings();
        model.SetAddress(address);
    }

    QString read(const char* key)
    {
        QString text;
        return model.ReadParam(QString::fromLatin1(key), text) ? text : QStringLiteral("<no reply>");
    }

    QList<LineFailure> fatalFailures() const
    {
        QList<LineFailure> fatal;
        for (LineFailure f : failures)
            if (f != LineFailure::Ignored)
                fatal.append(f);
        return fatal;
    }

    QtSerialLine line;
    TprPort port;
    TprModel model{kModel};
    QList<LineFailure> failures;
};

} // namespace e2e
