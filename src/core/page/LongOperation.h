#pragma once
// A long operation of a settings page (a table transfer, a loop-back
// test): what it holds while it runs, the handle its steps work through,
// and what its final part gives back however it ends. The page runs it
// (TDevicePage::RunLongOperation).

#include <QString>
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
};

// The running operation as its steps see it.
class LongRun {
public:
    LongRun(TDevicePage& page, const LongOperation& operation) : page_(page), operation_(operation) {}

    TDevicePage& Page() const { return page_; }
    // A new line of the log, and text appended to its last line.
    void Line(const QString& text);
    void Append(const QString& text);
    // Processes the pending messages (the stop command among them); true
    // when a stop has been asked.
    bool CheckPoint();
    bool StopRequested() const;
    // Switches on lamp n of the operation's row; a name the page lacks is skipped.
    void Light(int n);

private:
    TDevicePage& page_;
    const LongOperation& operation_;
};

} // namespace page
