#include "fuzz/FuzzModels.h"

#include "core/nodes/DeviceFactory.h"
#include "core/page/AppContext.h"
#include "core/platform/Platform.h"
#include "devices/Families.h"
#include "sim/SimModels.h"

#include <QApplication>
#include <QTabWidget>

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

} // namespace

void Models::start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    platform::setClock(std::make_unique<platform::VirtualClock>());
    platform::setMessages(std::make_unique<RecordedBoxes>());
    platform::setFileDialogs(std::make_unique<OfferedFile>());
    setAppContext(&gContext);
    get();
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
    for (int code = 0; code < 256; ++code)
        if (deviceFactory().isRegistered(code))
            codes_.push_back(code);
    port_.SetComPort(&line_);
    line_.open();
    port_.ApplySettings();
    host_->resize(640, 480);
}

// The models go before the window that holds their pages, and before the
// application; what is left at exit would be taken for a leak.
Models::~Models()
{
    for (auto& [key, open] : open_)
        delete open.model;
    host_.reset();
}

OpenModel& Models::open(int code, sim::Protocol protocol)
{
    // Nothing of the input before: no instrument, no request, no reply on its way.
    bus_.clear();
    bus_.traffic.clear();
    line_.close();
    line_.open();
    sim::populateModel(bus_.add(1, protocol), code);
    port_.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
    port_.ApplySettings();
    OpenModel& open = open_[{code, protocol}];
    if (!open.model) {
        NewDevice made = deviceFactory().CreateDevice(code, 1, &port_, host_.get());
        open.model = qobject_cast<TprModel*>(made.node.release());
        if (!open.model)
            __builtin_trap(); // every registered model is table-driven
        open.model->SetHost(host_.get());
        open.model->SetActive(true);
        open.page = qobject_cast<TDevicePage*>(open.model->Form());
        for (const QStringList* keys : {&open.model->IdNames, &open.model->ParamNames})
            for (const QString& key : *keys)
                if (QString value; open.model->ReadParam(key, value))
                    open.fresh[key] = value;
        bus_.clear();
        sim::populateModel(bus_.add(1, protocol), code);
    }
    takeShown();
    return open;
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
