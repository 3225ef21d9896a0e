/*
 * Replaces the program's platform services with recording or scripted ones and gives tests access
 * to them. installFreshServices() hands each new service to the platform and keeps a plain pointer
 * to it, which the accessors dereference; it therefore has to run before any accessor is used.
 * Helpers at the end inspect widgets and check the wording of refusal texts.
 */
#include "support/TestEnv.h"

#include "support/RecordingProgress.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>

namespace test {
namespace {
// These do not own the services, and they are null until the first installation. Each installation
// points them at new objects, so a reference obtained from an accessor should not be kept across
// one.
HookedClock* gClock = nullptr;
ScriptedModal* gModal = nullptr;
ScriptedFileDialogs* gFiles = nullptr;
RecordingProgress* gProgress = nullptr;
RecordingMessages* gMessages = nullptr;
RecordingHelp* gHelp = nullptr;
CountingBeeper* gBeeper = nullptr;
FixedComputerTime* gComputerTime = nullptr;
} // namespace

int RecordingMessages::show(QWidget*, const QString& caption, const QString& text, platform::MsgIcon icon, int buttons)
{
    shown.append({caption, text, icon});
    // The message is recorded first, so the hook already finds it in shown.
    if (whileShown)
        whileShown(text);
    if (answer)
        return answer;
    // Tries the single bits upwards, so the lowest offered button wins: a mask with bits 2 and 4
    // set returns 2.
    for (int b = 1; b <= platform::mbIgnore; b <<= 1)
        if (buttons & b)
            return b;
    return platform::mbOk;
}

HookedClock& clock() { return *gClock; }
ScriptedModal& modal() { return *gModal; }
ScriptedFileDialogs& files() { return *gFiles; }
RecordingProgress& progress() { return *gProgress; }
RecordingMessages& messages() { return *gMessages; }
QStringList shownTexts()
{
    QStringList texts;
    for (const RecordedMessage& m : gMessages->shown)
        texts << m.text;
    return texts;
}
RecordingHelp& help() { return *gHelp; }
CountingBeeper& beeper() { return *gBeeper; }
FixedComputerTime& computerTime() { return *gComputerTime; }

void installFreshServices()
{
    // Clears the flag in case an earlier test left it set.
    platform::setEnding(false);
    auto c = std::make_unique<HookedClock>();
    // The pointer has to be taken before the move, which leaves the unique_ptr empty. The same
    // holds for each service below.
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
    auto r = std::make_unique<ScriptedModal>();
    gModal = r.get();
    platform::setModalRunner(std::move(r));
    auto f = std::make_unique<ScriptedFileDialogs>();
    gFiles = f.get();
    platform::setFileDialogs(std::move(f));
    auto p = std::make_unique<RecordingProgress>();
    gProgress = p.get();
    platform::setProgress(std::move(p));
    // No pointer is kept for this one, as it has no accessor.
    platform::setBusyCursor(std::make_unique<platform::PlainBusyCursor>());
    auto t = std::make_unique<FixedComputerTime>();
    gComputerTime = t.get();
    platform::setComputerTime(std::move(t));
}

int ScriptedModal::runModal(QDialog* dialog)
{
    // Recorded before the dialog runs, so a script finds its own dialog last in the list. Without
    // a script exec() blocks until something closes the dialog.
    shown << dialog->objectName();
    return script ? script(dialog) : dialog->exec();
}

QString ScriptedFileDialogs::openFileName(QWidget*, const QString& caption, const QString& dir, const QString&)
{
    captions << caption;
    offered << dir;
    // Open and save dialogs draw on the same queue, so answers must be listed in the order the
    // dialogs appear. An exhausted queue acts as a cancel.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

QString ScriptedFileDialogs::saveFileName(QWidget*, const QString& caption, const QString& dir, const QString&,
                                          const QString&)
{
    captions << caption;
    offered << dir;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

// Runs once before the first suite, so suite-wide setup already has services; FreshStart then
// renews them for each test.
void Environment::SetUp()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installFreshServices();
}

// Called before the fixture is constructed. Suites derived from Test install another set in
// SetUp(), so hooks set in such a fixture's constructor are lost.
void FreshStart::OnTestStart(const testing::TestInfo&)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    installFreshServices();
}

} // namespace test

#include <QAccessible>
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
    // A later snapshot of the same name overwrites the earlier one.
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QString lampsHeading(const QWidget* dialog)
{
    const auto* points = dialog ? dialog->findChild<QGroupBox*>(QStringLiteral("rgCalibration")) : nullptr;
    if (points)
        for (const QLabel* label : points->findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Настройка")))
                return label->text();
    return QStringLiteral("<none>");
}

QString spokenName(const QWidget* widget)
{
    // Asking for an interface changes nothing of the widget.
    const QAccessibleInterface* iface =
        widget ? QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget)) : nullptr;
    // Qt keeps ownership of the interface, so it is not deleted here. A null widget gives an empty
    // name.
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace test

// For the head "Refused: " and named "K_1 = 5", both "Refused: K_1 = 5" and "Refused: Main: Gain
// (K_1) = 5" match.
bool test::namesRefused(const QString& text, const QString& head, const QString& named)
{
    if (!text.startsWith(head))
        return false;
    const QString rest = text.mid(head.size());
    if (rest.startsWith(named))
        return true;
    // Named by the page: "Tab: caption (KEY)" and then what followed the key.
    qsizetype keyLength = 0;
    // The limit to codes below 128 is needed because isLetterOrNumber() also accepts Cyrillic
    // letters, which belong to captions.
    while (keyLength < named.size()
           && ((named[keyLength].unicode() < 128 && named[keyLength].isLetterOrNumber())
               || named[keyLength] == QLatin1Char('_')))
        ++keyLength;
    if (keyLength == 0)
        return false;
    // Puts the key in brackets and keeps what followed it: "K_1 = 5" becomes " (K_1) = 5".
    const QString bracketed = QStringLiteral(" (") + named.left(keyLength) + QLatin1Char(')') + named.mid(keyLength);
    const QString firstLine = rest.section(QLatin1Char('\r'), 0, 0);
    // Only the text before the first carriage return counts, and the position must be above 0, so
    // that some caption stands before the bracket.
    return firstLine.indexOf(bracketed) > 0;
}

bool test::namesRefused(const QString& text, const QString& head, const QString& key, const QString& value)
{
    // Both values go into one arg() call, so a %2 inside the key is not taken for a placeholder.
    return namesRefused(text, head, QStringLiteral("%1 = \"%2\": ").arg(key, value));
}
