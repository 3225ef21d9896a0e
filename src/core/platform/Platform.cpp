/*
 * Keeps one replaceable service of each kind in a slot built on first use, and implements the
 * clocks and the shorthands that work through those slots. Each shorthand looks its service up at
 * the moment of the call, so installing another one redirects later calls. Message boxes also
 * depend on two process-wide values, the ending flag and the count of error boxes.
 */
#include "core/platform/Platform.h"

#include "core/platform/InputTimes.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace platform {

qint64 SystemClock::nowMs() const
{
    // The first call starts the timer, so times count from that call and serve for differences,
    // not as dates.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void SystemClock::sleepMs(qint64 ms)
{
    // The cast to unsigned would turn a negative pause into an enormous one.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void VirtualClock::sleepMs(qint64 ms)
{
    // A negative pause must not turn time back; it still counts as a sleep, of length 0.
    if (ms < 0)
        ms = 0;
    now_ += ms;
    slept_ += ms;
    ++sleeps_;
}

int PlainMessageBoxes::show(QWidget*, const QString& caption, const QString& text, MsgIcon, int buttons)
{
    std::fprintf(stderr, "[%s] %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    // Tries the flags from the lowest bit up: mbYes | mbNo (12) passes 1 and 2 and returns 4,
    // mbYes.
    for (int b = 1; b <= mbIgnore; b <<= 1)
        if (buttons & b)
            return b;
    return mbOk;
}

namespace {

template <class T, class Plain>
struct Slot {
    std::unique_ptr<T> value = std::make_unique<Plain>();
    T& get() { return *value; }
    void set(std::unique_ptr<T> v) { value = v ? std::move(v) : std::make_unique<Plain>(); }
};

Slot<Clock, SystemClock>& clockSlot()
{
    static Slot<Clock, SystemClock> s;
    return s;
}
Slot<MessageBoxes, PlainMessageBoxes>& messageSlot()
{
    static Slot<MessageBoxes, PlainMessageBoxes> s;
    return s;
}
Slot<Beeper, PlainBeeper>& beeperSlot()
{
    static Slot<Beeper, PlainBeeper> s;
    return s;
}
Slot<BusyCursor, PlainBusyCursor>& cursorSlot()
{
    static Slot<BusyCursor, PlainBusyCursor> s;
    return s;
}
Slot<FileDialogs, PlainFileDialogs>& fileSlot()
{
    static Slot<FileDialogs, PlainFileDialogs> s;
    return s;
}
Slot<Help, PlainHelp>& helpSlot()
{
    static Slot<Help, PlainHelp> s;
    return s;
}
Slot<ModalRunner, PlainModalRunner>& modalSlot()
{
    static Slot<ModalRunner, PlainModalRunner> s;
    return s;
}

} // namespace

Clock& clock() { return clockSlot().get(); }
MessageBoxes& messages() { return messageSlot().get(); }
Beeper& beeper() { return beeperSlot().get(); }
BusyCursor& busyCursor() { return cursorSlot().get(); }
FileDialogs& fileDialogs() { return fileSlot().get(); }
Help& help() { return helpSlot().get(); }
ModalRunner& modalRunner() { return modalSlot().get(); }

void setClock(std::unique_ptr<Clock> c)
{
    clockSlot().set(std::move(c));
    // Moments kept on the old clock mean nothing on the new one.
    ResetInputTimes();
}
void setMessages(std::unique_ptr<MessageBoxes> m) { messageSlot().set(std::move(m)); }
void setBeeper(std::unique_ptr<Beeper> b) { beeperSlot().set(std::move(b)); }
void setBusyCursor(std::unique_ptr<BusyCursor> c) { cursorSlot().set(std::move(c)); }
void setFileDialogs(std::unique_ptr<FileDialogs> d) { fileSlot().set(std::move(d)); }
void setHelp(std::unique_ptr<Help> h) { helpSlot().set(std::move(h)); }
void setModalRunner(std::unique_ptr<ModalRunner> r) { modalSlot().set(std::move(r)); }

namespace {
bool gEnding = false;
} // namespace

void setEnding(bool ending) { gEnding = ending; }

bool ending() { return gEnding; }

void sleepMs(qint64 ms)
{
    // Lives until the sleep has returned; its destructor then notes the time, which makes input
    // from during the pause stale.
    Blocking blocking;
    clock().sleepMs(ms);
}

namespace {
int gErrorBoxes = 0;
} // namespace

int errorBoxesShown() { return gErrorBoxes; }

int messageBox(QWidget* owner, const QString& text, MsgIcon icon, int buttons)
{
    // Counted before the ending check, so a box that is held back still tells callers comparing
    // errorBoxesShown() that a failure occurred.
    if (icon == MsgIcon::Error)
        ++gErrorBoxes;
    if (gEnding) {
        // The order decides between several quiet buttons: mbYes | mbNo | mbCancel answers
        // mbCancel, mbYes | mbNo answers mbNo.
        for (const int quiet : {mbCancel, mbNo, mbAbort, mbIgnore})
            if (buttons & quiet)
                return quiet;
        return mbOk;
    }
    return messages().show(owner, QString::fromLatin1(kAppCaption), text, icon, buttons);
}

void heldStateBox(QWidget* owner, const QString& text)
{
    // Going straight to the service avoids messageBox's quiet answer while ending, so the count is
    // raised here.
    ++gErrorBoxes;
    messages().show(owner, QString::fromLatin1(kAppCaption), text, MsgIcon::Error, mbOk);
}

} // namespace platform
