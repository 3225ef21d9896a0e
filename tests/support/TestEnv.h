#pragma once

#include "core/platform/Platform.h"

#include <QLocale>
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
};

class RecordingHelp : public platform::Help {
public:
    void showContext(QWidget*, int context) override { contexts << context; }
    void showContents(QWidget*) override { contents++; }
    QList<int> contexts;
    int contents = 0;
};

class CountingBeeper : public platform::Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Fresh services for every test; tests reach them through these accessors.
platform::VirtualClock& clock();
RecordingMessages& messages();
RecordingHelp& help();
CountingBeeper& beeper();
void installFreshServices();

class Environment : public testing::Environment {
public:
    void SetUp() override;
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
} // namespace test
