#pragma once
// The timers and counters on the simulated bus: one instrument at address 7,
// on the protocol the test asks for.

#include "sim/SimQuarda.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

class QuardaBusTest : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, sim::Protocol protocol)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populateQuarda(instrument, code));
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    static QString read(TprModel& model, const QString& key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(key, value);
        return value;
    }
};
