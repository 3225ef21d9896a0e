#pragma once
// How far a long operation of a window has come (a configuration file's
// exchanges, say): the program shows it where the window can, tests record
// it. One operation at a time; a process without windows shows nothing.

#include <QString>
#include <memory>

class QWidget;

namespace platform {

class Progress {
public:
    virtual ~Progress() = default;
    // The operation begins: text says what it does, total counts its steps.
    virtual void begin(QWidget* owner, const QString& text, int total) = 0;
    // done of its total steps are over.
    virtual void step(int done) = 0;
    virtual void end() = 0;
};

// The service in force; setting one hands it over, null restores the one
// that shows nothing.
Progress& progress();
void setProgress(std::unique_ptr<Progress> p);

// A long operation's progress from its beginning to its end, however it ends.
class ProgressGuard {
public:
    ProgressGuard(QWidget* owner, const QString& text, int total) { progress().begin(owner, text, total); }
    ~ProgressGuard() { progress().end(); }
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;
    // One more step is over.
    void step() { progress().step(++done_); }

private:
    int done_ = 0;
};

} // namespace platform
