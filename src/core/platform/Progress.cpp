/*
 * Holds the progress service in one slot that is never null; replacing it while a ProgressGuard
 * lives would send begin and end to different objects.
 */
#include "core/platform/Progress.h"

namespace platform {

namespace {

class PlainProgress : public Progress {
public:
    void begin(QWidget*, const QString&, int) override {}
    void step(int) override {}
    void end() override {}
};

std::unique_ptr<Progress>& slot()
{
    static std::unique_ptr<Progress> service = std::make_unique<PlainProgress>();
    return service;
}

} // namespace

Progress& progress() { return *slot(); }

void setProgress(std::unique_ptr<Progress> p) { slot() = p ? std::move(p) : std::make_unique<PlainProgress>(); }

} // namespace platform
