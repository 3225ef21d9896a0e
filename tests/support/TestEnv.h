#pragma once

#include "core/platform/ComputerTime.h"
#include "core/platform/Platform.h"

#include <QLocale>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace test {

// Services that record what the program would have shown.
struct RecordedMessage {
    QString caption;
    QString text;
    platform::MsgIcon icon;
};

class RecordingMessages : public platform::MessageBoxes {
public:
    int show(QWidget*, const QString& caption, const QString& text, platform::MsgIcon icon, int buttons) override;
    QList<RecordedMessage> shown;
    int answer = 0; // 0: the first offered button
    // Runs while a box is up, with its text: the user reading it.
    std::function<void(const QString& text)> whileShown;
};

class RecordingHelp : public platform::Help {
public:
    void showContext(QWidget* owner, int context) override
    {
        contexts << context;
        owners << owner;
    }
    QList<QWidget*> owners;
    void showContents(QWidget*) override { contents++; }
    QList<int> contexts;
    int contents = 0;
};

class CountingBeeper : public platform::Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Virtual time that can act as it passes (press a button in the middle of a
// long operation, say).
class HookedClock : public platform::VirtualClock {
public:
    void sleepMs(qint64 ms) override
    {
        VirtualClock::sleepMs(ms);
        if (onSleep)
            onSleep(ms);
    }
    std::function<void(qint64)> onSleep;
};

// Modal windows run for real unless a test scripts them: the script gets the
// dialog and returns its result.
class ScriptedModal : public platform::ModalRunner {
public:
    int runModal(QDialog* dialog) override;
    std::function<int(QDialog*)> script;
    QStringList shown; // objectNames, in order
};

class ScriptedFileDialogs : public platform::FileDialogs {
public:
    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString&) override;
    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString&, const QString&) override;
    QStringList answers;  // taken in order; an empty text cancels
    QStringList captions; // what was asked
    QStringList offered;  // the folder or file each dialog started at
};

// The computer's clock as a test fixes it; the system's until then.
class FixedComputerTime : public platform::ComputerTime {
public:
    QDateTime now() const override { return fixed.isValid() ? fixed : QDateTime::currentDateTime(); }
    QDateTime fixed;
};

// Fresh services for every test; tests reach them through these accessors.
HookedClock& clock();
ScriptedModal& modal();
ScriptedFileDialogs& files();
RecordingMessages& messages();
// The texts of the message boxes shown so far, in order.
QStringList shownTexts();
RecordingHelp& help();
CountingBeeper& beeper();
FixedComputerTime& computerTime();
void installFreshServices();

class Environment : public testing::Environment {
public:
    void SetUp() override;
};

// Every test starts on fresh services and the Russian number format, so
// that none meets what an earlier test of the same process left: a clock
// hook or a busy cursor that points into a fixture already gone.
class FreshStart : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
};

// Resets the services before each test of a suite that derives from it.
class Test : public testing::Test {
protected:
    void SetUp() override { installFreshServices(); }
};

} // namespace test

class QWidget;
namespace test {
// Saves the widget as <name>.png in $TELVANE_SNAPSHOTS when that is set, so
// every window can be looked at after a test run.
void snapshot(QWidget* widget, const QString& name);
// The text over a calibration dialog's point lamps (in its box of points)
// that starts with "Настройка", or "<none>".
QString lampsHeading(const QWidget* dialog);
// What a screen reader calls the widget: its accessible interface's name.
QString spokenName(const QWidget* widget);
} // namespace test

namespace test {
// Whether a refusal text starts with head and then names the entry
// "KEY = rest" (or "KEY: rest") as the program names a register: by its key
// alone, or by its caption on the page with the key in brackets
// ("Tab: caption (KEY) = rest"). The key is the leading run of Latin
// letters, digits and underscores.
bool namesRefused(const QString& text, const QString& head, const QString& named);
bool namesRefused(const QString& text, const QString& head, const QString& key, const QString& value);
} // namespace test
