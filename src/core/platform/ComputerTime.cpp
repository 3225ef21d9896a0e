/*
 * Keeps the replaceable source of local time in one slot, built on first use and never left null;
 * replacing the source destroys the old one, ending references from computerTime().
 */
#include "core/platform/ComputerTime.h"

namespace platform {

namespace {

class SystemTime : public ComputerTime {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

std::unique_ptr<ComputerTime>& slot()
{
    static std::unique_ptr<ComputerTime> service = std::make_unique<SystemTime>();
    return service;
}

} // namespace

ComputerTime& computerTime() { return *slot(); }

void setComputerTime(std::unique_ptr<ComputerTime> time)
{
    slot() = time ? std::move(time) : std::make_unique<SystemTime>();
}

} // namespace platform
