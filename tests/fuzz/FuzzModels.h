#pragma once
// Every model the device factory knows, on the in-process bus, for the
// fuzzers that reach past the frames: each model is made once with its
// page (as the program makes it, in protected mode), and each input gets a
// fresh simulated instrument of one model, in one of its variants, to talk
// to.

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace fuzz {

// One instrument an input may pick: a type code the factory knows and, for
// a code that serves several variants told apart by a register (a device
// code, a firmware revision), one of them.
struct Case {
    int code = 0;
    // The register that tells the variant and the value the instrument
    // reports in it; none for a code of one model.
    const char* key = nullptr;
    int value = 0;
    // Gives a fresh simulated instrument the case's registers; false when
    // the simulator has no model of it.
    std::function<bool(sim::Instrument&)> populate;
};

// The variants of the codes that serve several, each as the simulator
// makes it (FuzzVariants.cpp).
std::vector<Case> variants();

// An instrument as the program knows it: the model and its page.
struct OpenModel {
    TprModel* model = nullptr;
    TDevicePage* page = nullptr;
    // The case its page was last shown for.
    std::size_t shownFor = std::size_t(-1);
};

class Models {
public:
    // Starts the application once: offscreen, on virtual time, its message
    // boxes recorded instead of shown, protected settings unlocked; and
    // makes every model with its page, or only the models of the codes
    // given. Called from LLVMFuzzerInitialize with libFuzzer's arguments.
    static void start(int* argc, char*** argv, const std::vector<int>& codes = {});
    static Models& get();

    // Every registered type code once, a code that serves several variants
    // once per variant; in order of code.
    const std::vector<Case>& cases() const { return cases_; }
    // The case an input's byte picks.
    std::size_t pick(std::uint8_t byte) const { return byte % cases_.size(); }
    // The case's model with its page, shown as for the case's variant, on a
    // bus that holds only a fresh instrument of the case at address 1,
    // speaking the protocol.
    OpenModel& open(std::size_t index, sim::Protocol protocol);
    sim::Instrument& instrument() { return *bus_.instruments().front(); }
    // What a fresh instrument of the case holds in the keys of the model's
    // lists, by key, as the model reads them; the instrument is fresh again
    // afterwards.
    const std::map<QString, QString>& fresh(std::size_t index, sim::Protocol protocol);

    // What the event loop would deliver after the input: the events the
    // pages posted (layouts, deferred deletes), so they do not pile up from
    // one input to the next.
    static void settle();

    // The file the next load picks.
    void offerFile(const QString& path);
    // The texts of the boxes shown since the last call.
    QStringList takeShown();

private:
    Models();
    ~Models();
    // A fresh instrument of the case alone on the bus, nothing of the input
    // before left on the line.
    void freshInstrument(const Case& c, sim::Protocol protocol);

    std::vector<Case> cases_;
    sim::Bus bus_;
    sim::SimLine line_{bus_};
    TprPort port_;
    std::unique_ptr<QWidget> host_;
    // The models by code: a page is built alike whatever the protocol.
    std::map<int, OpenModel> open_;
    std::map<std::pair<std::size_t, sim::Protocol>, std::map<QString, QString>> fresh_;
};

// The writes among the requests an instrument received.
int writesReceived(const sim::Instrument& instrument);

} // namespace fuzz
