#pragma once
// The computer's own date and time, which the program sets instruments'
// clocks from. The program asks the system; tests fix the moment, so what
// a clock is set to does not depend on when the test runs.

#include <QDateTime>
#include <memory>

namespace platform {

class ComputerTime {
public:
    virtual ~ComputerTime() = default;
    // The local date and time now.
    virtual QDateTime now() const = 0;
};

// The service in force; setting one hands it over, null restores the
// system's clock.
ComputerTime& computerTime();
void setComputerTime(std::unique_ptr<ComputerTime> time);

} // namespace platform
