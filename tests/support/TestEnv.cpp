#include "support/TestEnv.h"

namespace test {
namespace {
platform::VirtualClock* gClock = nullptr;
RecordingMessages* gMessages = nullptr;
RecordingHelp* gHelp = nullptr;
CountingBeeper* gBeeper = nullptr;
} // namespace

int RecordingMessages::show(QWidget*, const QString& caption, const QString& text, platform::MsgIcon icon,
                            int buttons)
{
    shown.append({caption, text, icon});
    if (answer)
        return answer;
    for (int b = 1; b <= platform::mbIgnore; b <<= 1)
        if (buttons & b)
            return b;
    return platform::mbOk;
}

platform::VirtualClock& clock() { return *gClock; }
RecordingMessages& messages() { return *gMessages; }
RecordingHelp& help() { return *gHelp; }
CountingBeeper& beeper() { return *gBeeper; }

void installFreshServices()
{
    auto c = std::make_unique<platform::VirtualClock>();
    gClock = c.get();
    platform::setClock(std::move(c));
    auto m = std::make_unique<RecordingMessages>();
    gMessages = m.get();
    platform::setMessages(std::move(m));
    auto h = std::make_unique<RecordingHelp>();
    gHelp = h.get();
    platform::setHelp(std::move(h));
    auto b = std::make_unique<CountingBeeper>();
    gBeeper = b.get();
    platform::setBeeper(std::move(b));
}

void Environment::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installFreshServices();
}

} // namespace test

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace test {

void snapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TELVANE_SNAPSHOTS");
    if (dir.isEmpty() || !widget)
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace test
