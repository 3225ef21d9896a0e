#pragma once
// Seams between the program and the machine: time, message boxes, beep,
// cursor, file dialogs, help and modal windows. The program installs the
// widget-based services at start-up; tests install scripted ones.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QWidget;
class QDialog;

namespace platform {

// Every fixed pause and every time-out of the program runs on this clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual void sleepMs(qint64 ms) = 0;
};

// Real time: a monotonic clock and a blocking sleep.
class SystemClock : public Clock {
public:
    qint64 nowMs() const override;
    void sleepMs(qint64 ms) override;
};

// Time that passes only when somebody sleeps: a 45 s sequence runs at once.
class VirtualClock : public Clock {
public:
    qint64 nowMs() const override { return now_; }
    void sleepMs(qint64 ms) override;
    void advance(qint64 ms) { sleepMs(ms); }
    qint64 slept() const { return slept_; }
    int sleeps() const { return sleeps_; }
    void resetCounters()
    {
        slept_ = 0;
        sleeps_ = 0;
    }

private:
    qint64 now_ = 0;
    qint64 slept_ = 0;
    int sleeps_ = 0;
};

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons as flags; the result of a message box is one of them.
enum MsgButton : int {
    mbNone = 0,
    mbOk = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    mbAbort = 16,
    mbRetry = 32,
    mbIgnore = 64
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int show(QWidget* owner, const QString& caption, const QString& text, MsgIcon icon, int buttons) = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class BusyCursor {
public:
    virtual ~BusyCursor() = default;
    virtual void push() = 0;
    virtual void pop() = 0;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Empty result: the user cancelled.
    virtual QString openFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* owner, const QString& caption, const QString& dir, const QString& filter,
                                 const QString& defaultSuffix) = 0;
};

class Help {
public:
    virtual ~Help() = default;
    virtual void showContext(QWidget* owner, int context) = 0;
    virtual void showContents(QWidget* owner) = 0;
};

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the dialog modally and returns its result code.
    virtual int runModal(QDialog* dialog) = 0;
};

// Plain services for a process without windows: messages go to standard
// error and answer with their first button, dialogs are cancelled.
class PlainMessageBoxes : public MessageBoxes {
public:
    int show(QWidget*, const QString& caption, const QString& text, MsgIcon, int buttons) override;
};
class PlainBeeper : public Beeper {
public:
    void beep() override {}
};
class PlainBusyCursor : public BusyCursor {
public:
    void push() override { ++depth; }
    void pop() override { --depth; }
    int depth = 0;
};
class PlainFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};
class PlainHelp : public Help {
public:
    void showContext(QWidget*, int) override {}
    void showContents(QWidget*) override {}
};
class PlainModalRunner : public ModalRunner {
public:
    int runModal(QDialog*) override { return 0; }
};

// The services in force. Setting one hands it over; the previous one is
// released. Getters never return null.
Clock& clock();
MessageBoxes& messages();
Beeper& beeper();
BusyCursor& busyCursor();
FileDialogs& fileDialogs();
Help& help();
ModalRunner& modalRunner();

void setClock(std::unique_ptr<Clock> c);
void setMessages(std::unique_ptr<MessageBoxes> m);
void setBeeper(std::unique_ptr<Beeper> b);
void setBusyCursor(std::unique_ptr<BusyCursor> c);
void setFileDialogs(std::unique_ptr<FileDialogs> d);
void setHelp(std::unique_ptr<Help> h);
void setModalRunner(std::unique_ptr<ModalRunner> r);

// Shorthands used all over the program.
// A fixed pause: the window answers no input until it ends (InputTimes.h).
void sleepMs(qint64 ms);
inline void beep() { beeper().beep(); }
int messageBox(QWidget* owner, const QString& text, MsgIcon icon, int buttons = mbOk);
inline void errorBox(QWidget* owner, const QString& text) { messageBox(owner, text, MsgIcon::Error); }
inline void infoBox(QWidget* owner, const QString& text) { messageBox(owner, text, MsgIcon::Information); }
// How many error boxes the program has shown so far: a request that showed
// one while it ran has told its failure itself.
int errorBoxesShown();

// Set once the program has reported a failure that ends it (its serial
// line is gone): the handlers that still unwind show no more message
// boxes, since every failure they meet is that one. A box not shown
// answers with its cancelling button, or OK.
void setEnding(bool ending);
bool ending();
// An error box that says what an instrument was left holding by an
// operation cut short (a transfer of many registers), shown even while the
// program ends: the port's box cannot say it, and the user must know that
// the operation has to be repeated.
void heldStateBox(QWidget* owner, const QString& text);

// Every message box of the program carries this caption.
inline constexpr const char* kAppCaption = "Telvane";

// Hourglass for the lifetime of a handler that talks to an instrument.
class BusyCursorGuard {
public:
    BusyCursorGuard() { busyCursor().push(); }
    ~BusyCursorGuard() { busyCursor().pop(); }
    BusyCursorGuard(const BusyCursorGuard&) = delete;
    BusyCursorGuard& operator=(const BusyCursorGuard&) = delete;
};

} // namespace platform
