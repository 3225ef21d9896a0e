#pragma once
// A port on the in-process bus with every family registered, and models made
// by the factory as a search would make them.

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "devices/Families.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <memory>

class ModelBusTest : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;

    void SetUp() override
    {
        test::Test::SetUp();
        registerFamilies();
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
    }

    // The model of the type code at the address, or nothing when the code
    // makes no table-driven model.
    std::unique_ptr<TprModel> make(int code, quint32 address = 7)
    {
        NewDevice made = deviceFactory().CreateDevice(code, address, &port, nullptr);
        auto* model = qobject_cast<TprModel*>(made.node.get());
        if (!model)
            return nullptr;
        made.node.release();
        return std::unique_ptr<TprModel>(model);
    }
};
