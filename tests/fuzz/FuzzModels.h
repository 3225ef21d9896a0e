#pragma once
// Every model the device factory knows, on the in-process bus, for the
// fuzzers that reach past the frames: each model is made once with its
// page (as the program makes it, in protected mode), and each input gets a
// fresh simulated instrument of that model to talk to.

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace fuzz {

// An instrument as the program knows it: the model, its page, and what a
// fresh simulated instrument of it holds in the model's key lists.
struct OpenModel {
    TprModel* model = nullptr;
    TDevicePage* page = nullptr;
    // The keys' values as read from a fresh instrument, by key.
    std::map<QString, QString> fresh;
};

class Models {
public:
    // Starts the application once: offscreen, on virtual time, its message
    // boxes recorded instead of shown, protected settings unlocked.
    static void start(int* argc, char*** argv);
    static Models& get();

    // The registered type codes, in order.
    const std::vector<int>& codes() const { return codes_; }
    // The model of the type code with its page, on a bus that holds only a
    // fresh instrument of it at address 1, speaking the protocol.
    OpenModel& open(int code, sim::Protocol protocol);
    sim::Instrument& instrument() { return *bus_.instruments().front(); }

    // The file the next load picks.
    void offerFile(const QString& path);
    // The texts of the boxes shown since the last call.
    QStringList takeShown();

private:
    Models();
    ~Models();
    QString path_;
    std::vector<int> codes_;
    sim::Bus bus_;
    sim::SimLine line_{bus_};
    TprPort port_;
    std::unique_ptr<QWidget> host_;
    std::map<std::pair<int, sim::Protocol>, OpenModel> open_;
};

// The writes among the requests an instrument received.
int writesReceived(const sim::Instrument& instrument);

} // namespace fuzz
