#include "fuzz/FuzzModels.h"

#include "core/nodes/DeviceFactory.h"
#include "core/page/AppContext.h"
#include "core/page/AppHelp.h"
#include "core/platform/Platform.h"
#include "devices/Families.h"
#include "sim/SimModels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// fontconfig keeps what it caches through offsets that LeakSanitizer cannot
// follow; the check libFuzzer makes after each input would take the first
// font a page lays out for a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace fuzz {

namespace {

QStringList gShown;
QString gOffered;

class RecordedBoxes : public platform::MessageBoxes {
public:
    int show(QWidget*, const QString&, const QString& text, platform::MsgIcon, int buttons) override
    {
        gShown << text;
        for (int b = 1; b <= platform::mbIgnore; b <<= 1)
            if (buttons & b)
                return b;
        return platform::mbOk;
    }
};

class OfferedFile : public platform::FileDialogs {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return gOffered; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

// Protected settings unlocked, so every tab and dialog of a page is there.
class Unlocked : public AppContext {
public:
    bool ProtectedSettings() const override { return true; }
    void HoldInstrument(bool) override {}
};

Unlocked gContext;

// libFuzzer reads its flags once this start-up has returned, the last of a
// flag winning, and counts -max_total_time from the start of the process.
// Building every page takes seconds under the sanitizers; they are added to
// the time given, so that the fuzzer spends all of that on inputs.
void addToTotalTime(int* argc, char*** argv, qint64 tookMs)
{
    constexpr char kFlag[] = "-max_total_time=";
    constexpr std::size_t kFlagLength = sizeof kFlag - 1;
    long given = 0;
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], kFlag, kFlagLength) == 0)
            given = std::strtol((*argv)[i] + kFlagLength, nullptr, 10);
    if (given <= 0)
        return;
    static std::string flag;
    static std::vector<char*> args;
    flag = kFlag + std::to_string(given + tookMs / 1000 + 1);
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

} // namespace

void Models::start(int* argc, char*** argv, const std::vector<int>& codes)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    platform::setClock(std::make_unique<platform::VirtualClock>());
    platform::setMessages(std::make_unique<RecordedBoxes>());
    platform::setFileDialogs(std::make_unique<OfferedFile>());
    setAppContext(&gContext);
    // The pages' help hooks are listed in a static of their own; made
    // first, it outlives the models, whose pages unhook at exit.
    InstalledAppHelpHooks();
    // TELVANE_FUZZ_CASES=1 lists the cases by the byte that picks them, for
    // writing seeds.
    if (qEnvironmentVariableIsSet("TELVANE_FUZZ_CASES")) {
        const std::vector<Case>& cases = get().cases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            std::fprintf(stderr, "%zu %d %s %d\n", i, cases[i].code, cases[i].key ? cases[i].key : "-", cases[i].value);
    }
    // Every model with its page, made here and not by the first input that
    // picks it: a big page takes a second or more to build under the
    // sanitizers, which made those inputs slow units, and the seeds (one per
    // case) took longer than a short run has before any new input was tried.
    QElapsedTimer took;
    took.start();
    Models& models = get();
    for (std::size_t i = 0; i < models.cases().size(); ++i)
        if (codes.empty() || std::ranges::find(codes, models.cases()[i].code) != codes.end())
            models.open(i, sim::Protocol::Modbus);
    settle();
    addToTotalTime(argc, argv, took.elapsed());
}

Models& Models::get()
{
    static Models models;
    return models;
}

Models::Models() : host_(std::make_unique<QWidget>())
{
    registerFamilies();
    sim::registerModels();
    const std::vector<Case> several = variants();
    for (int code = 0; code < 256; ++code) {
        if (!deviceFactory().isRegistered(code))
            continue;
        const std::size_t before = cases_.size();
        for (const Case& c : several)
            if (c.code == code)
                cases_.push_back(c);
        if (cases_.size() == before)
            cases_.push_back({code, nullptr, 0, [code](sim::Instrument& in) { return sim::populateModel(in, code); }});
    }
    port_.SetComPort(&line_);
    line_.open();
    port_.ApplySettings();
    host_->resize(640, 480);
}

// The models go before the window that holds their pages, and before the
// application; what is left at exit would be taken for a leak.
Models::~Models()
{
    for (auto& [code, open] : open_)
        delete open.model;
    host_.reset();
}

void Models::freshInstrument(const Case& c, sim::Protocol protocol)
{
    bus_.clear();
    bus_.traffic.clear();
    line_.close();
    line_.open();
    c.populate(bus_.add(1, protocol));
}

OpenModel& Models::open(std::size_t index, sim::Protocol protocol)
{
    const Case& c = cases_.at(index);
    freshInstrument(c, protocol);
    port_.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
    port_.ApplySettings();
    // The host window is never shown, so a page shows (as when the user
    // selects its node) only when told: when it is made, and again for a
    // case of another variant, as a page settles what a variant shows when
    // it shows. What that asked of the instrument is no part of the input.
    OpenModel& open = open_[c.code];
    if (!open.model) {
        NewDevice device = deviceFactory().CreateDevice(c.code, 1, &port_, host_.get());
        open.model = qobject_cast<TprModel*>(device.node.release());
        if (!open.model)
            __builtin_trap(); // every registered model is table-driven
        open.model->SetHost(host_.get());
        open.model->SetActive(true);
        open.page = qobject_cast<TDevicePage*>(open.model->Form());
    }
    if (open.page && open.shownFor != index) {
        open.page->FormShow();
        open.shownFor = index;
        freshInstrument(c, protocol);
    }
    takeShown();
    return open;
}

const std::map<QString, QString>& Models::fresh(std::size_t index, sim::Protocol protocol)
{
    const auto [it, added] = fresh_.try_emplace({index, protocol});
    if (added) {
        TprModel& model = *open_.at(cases_.at(index).code).model;
        for (const QStringList* keys : {&model.IdNames, &model.ParamNames})
            for (const QString& key : *keys)
                if (QString value; model.ReadParam(key, value))
                    it->second[key] = value;
        freshInstrument(cases_.at(index), protocol);
        takeShown();
    }
    return it->second;
}

void Models::settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Models::offerFile(const QString& path) { gOffered = path; }

QStringList Models::takeShown()
{
    QStringList shown;
    shown.swap(gShown);
    return shown;
}

int writesReceived(const sim::Instrument& instrument)
{
    constexpr char kWriteOne = 6;
    constexpr char kWriteMany = 16;
    int writes = 0;
    for (const QByteArray& r : instrument.received) {
        if (r.size() < 4)
            continue;
        if (instrument.protocol == sim::Protocol::Modbus ? r[1] == kWriteOne || r[1] == kWriteMany : r[3] != 0)
            ++writes;
    }
    return writes;
}

} // namespace fuzz
