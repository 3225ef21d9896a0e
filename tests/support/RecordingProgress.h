#pragma once
// The progress of long operations as the tests see it (installed with the
// other fresh services, TestEnv.h).

#include "core/platform/Progress.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace test {

// Each begin as "text: total", each step's count, and the ends.
class RecordingProgress : public platform::Progress {
public:
    void begin(QWidget*, const QString& text, int total) override
    {
        begun << QStringLiteral("%1: %2").arg(text).arg(total);
        if (onBegin)
            onBegin();
    }
    void step(int done) override { steps << done; }
    void end() override { ++ended; }
    QStringList begun;
    QList<int> steps;
    int ended = 0;
    std::function<void()> onBegin;
};

RecordingProgress& progress();

} // namespace test
