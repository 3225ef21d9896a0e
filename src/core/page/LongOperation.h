#pragma once
// A long operation of a settings page (a table transfer, a loop-back
// test): what it holds while it runs, the handle its steps work through,
// and what its final part gives back however it ends. The page runs it
// (TDevicePage::RunLongOperation).

#include "core/page/SavedSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDevicePage;

namespace page {

struct LongOperation {
    // The polling stops for the run and starts again in the final part; an
    // operation that reads for itself wants no tick between its steps.
    bool pausesTicks = false;
    // The command that started it, disabled until the end, and the one that
    // stops it, enabled until the end: the only command of the page that
    // reaches it meanwhile. Control names; empty for none.
    QString start;
    QString stop;
    // The log (a plain-text memo by name), cleared at the start.
    QString log;
    // Lamps named stem + n, n = 1 … lampCount, switched off at the start.
    QString lamps;
    int lampCount = 0;
    // The first thing of the final part: what leaves the instrument in a
    // known state. Its result is not examined.
    std::function<void(TDevicePage&)> restore;
    // Asked first, when it starts: what the operation's set-up hangs on (a
    // firmware revision that decides what it writes). A text back stops it
    // before anything is read for keeping or changed: the log and one error
    // box show the text and notStarted.
    std::function<QString(TDevicePage&)> decides;
    // The settings the operation changes to do its work, asked for when it
    // starts (a key list may hang on a read of its own). Each is read, with
    // the retries of a parameter read, before the run; one that cannot be
    // read would stay as the operation left it, so then nothing runs and
    // nothing is changed: the log and one error box name the unread ones.
    // Otherwise the final part writes every one back after the restore,
    // with the retries of a parameter write, and names in the log and in
    // one error box each that the instrument still refuses. In the order
    // given, which is the order they come back in.
    std::function<QStringList(TDevicePage&)> keeps;
    // What the log and the box say when a kept setting could not be read,
    // and what the instrument keeps when one would not come back.
    QString notStarted;
    Remains remains;
};

// The running operation as its steps see it.
class LongRun {
public:
    LongRun(TDevicePage& page, const LongOperation& operation) : page_(page), operation_(operation) {}

    TDevicePage& Page() const { return page_; }
    // A new line of the log, and text appended to its last line.
    void Line(const QString& text);
    void Append(const QString& text);
    // How far a step of many has come, shown after the log's last line
    // ("3 из 17") and painted at once; the next Line or Append takes it away.
    void Progress(int done, int total);
    // Paints what changed, taking no input: the window keeps showing the
    // operation between its check points.
    void Repaint();
    // A fixed pause during which the window keeps painting.
    void Pause(int ms);
    // Processes the pending messages (the stop command among them); true
    // when a stop has been asked.
    bool CheckPoint();
    bool StopRequested() const;
    // Switches on lamp n of the operation's row; a name the page lacks is skipped.
    void Light(int n);

private:
    // Takes the shown progress off the log's last line.
    void dropProgress();

    TDevicePage& page_;
    const LongOperation& operation_;
    int progressLength_ = 0;
};

// A pause of the operation lasts this long at most between two paints.
inline constexpr int kPaintSliceMs = 1000;

} // namespace page
