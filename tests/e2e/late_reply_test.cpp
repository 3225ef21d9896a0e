// An instrument that answers correctly but after the program's time-out,
// over a pseudo-terminal: its late reply must never pass as the answer to
// the next request.

#include "e2e/E2eLine.h"
#include "sim/SimProcess.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Six registers in a row, each holding its own number times 100.
constexpr RegDef kRow[] = {
    {"R10", 0, 0, 10, 0, rtUINT, 3}, {"R11", 0, 0, 11, 0, rtUINT, 3}, {"R12", 0, 0, 12, 0, rtUINT, 3},
    {"R13", 0, 0, 13, 0, rtUINT, 3}, {"R14", 0, 0, 14, 0, rtUINT, 3}, {"R15", 0, 0, 15, 0, rtUINT, 3},
};
constexpr ModelSpec kRowModel{kRow, 200};

QStringList busArguments()
{
    QStringList arguments;
    // 1 answers 120 ms late, after the time-out; 2 within it.
    for (const int address : {1, 2}) {
        arguments << QStringLiteral("--device") << QStringLiteral("%1:modbus:60").arg(address);
        for (int r = 10; r <= 15; ++r)
            arguments << QStringLiteral("--holding")
                      << QStringLiteral("%1:%2:uint=%3").arg(address).arg(r).arg(r * 100);
    }
    arguments << QStringLiteral("--delay") << QStringLiteral("1:120") << QStringLiteral("--delay")
              << QStringLiteral("2:30");
    return arguments;
}

class LatePeer : public LineTest {};

TEST_F(LatePeer, ALateReplyIsNeverTakenForTheNextRegister)
{
    sim::SimProcess sim(QStringLiteral(TELVANE_SIM_PATH), busArguments());
    openOn(sim.portPath(), spModbus, 1);
    port.SetTimeout(80);
    TprModel row(kRowModel);
    row.SetPort(&port);

    // The late instrument: a read gets no answer, never a wrong one.
    row.SetAddress(1);
    for (int r = 10; r <= 15; ++r) {
        QString text;
        if (row.ReadParam(QStringLiteral("R%1").arg(r), text)) {
            EXPECT_EQ(text, QString::number(r * 100)) << "R" << r;
        }
    }
    // One in time on the same line reads every register right, at once.
    row.SetAddress(2);
    for (int r = 10; r <= 15; ++r) {
        QString text;
        EXPECT_TRUE(row.ReadParam(QStringLiteral("R%1").arg(r), text)) << "R" << r;
        EXPECT_EQ(text, QString::number(r * 100)) << "R" << r;
    }
    EXPECT_TRUE(fatalFailures().isEmpty());
}

} // namespace
} // namespace e2e
