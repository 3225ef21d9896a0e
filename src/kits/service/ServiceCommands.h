#pragma once
// The service commands of the instruments that take them through
// CALIBRATIONCOMMAND behind an unlock word: cold-junction compensation on and
// off, network control of the output on and off, and a new device code. The
// unlock word is the family's; the commands and their order are the same for
// every family that has them.

#include "core/page/PageBindings.h"

#include <QString>
#include <functional>

class TDevicePage;

namespace page {

// The word the instrument must find in its enable register right before it
// takes a service command.
struct ServiceUnlock {
    const char* enableKey = "CALIBRATIONENABLE";
    quint32 value = 0;
    const char* commandKey = "CALIBRATIONCOMMAND";
};

namespace service {
inline constexpr int kCompensationOn = 20;
inline constexpr int kCompensationOff = 21;
// The output driven over the network, and given back to the instrument.
inline constexpr int kNetworkControlOn = 30;
inline constexpr int kNetworkControlOff = 31;
// A current output's value over the network (and its safe current), in
// milliamperes: a value typed exactly at a bound is taken.
inline constexpr double kNetworkCurrentLow = 3.599;
inline constexpr double kNetworkCurrentHigh = 22.001;
inline constexpr int kTakeDeviceCode = 100;
inline constexpr int kEndOfCommand = 0;
// DEVICEDIAG: set while cold-junction compensation is on.
inline constexpr int kCompensationBit = 4;
} // namespace service

// The unlock word, then the command.
void SendServiceCommand(TDevicePage& page, const ServiceUnlock& unlock, int command);

// Where the compensation box learns whether compensation is on.
enum class StatusRead {
    // The refresh's last read of the status word.
    LastRead,
    // A read of the status word right at the click, its result not judged:
    // a failed read leaves the word empty, and nothing is sent.
    Afresh,
};

// The click of the compensation box: the command turns compensation the
// other way from what the status word says, whatever the box shows;
// without a good read nothing is sent and the focus stays.
write::Click CompensationToggle(ServiceUnlock unlock, QString statusKey = QStringLiteral("DEVICEDIAG"),
                                int bit = service::kCompensationBit, StatusRead status = StatusRead::LastRead);

// The click of a compensation box the refresh never sets (a commandBox):
// the status word is read afresh and the command turns compensation the
// other way from what it says; after a failed read nothing is sent.
std::function<void(TDevicePage&, bool checked)> CompensationCommand(ServiceUnlock unlock,
                                                                    QString statusKey = QStringLiteral("DEVICEDIAG"),
                                                                    int bit = service::kCompensationBit);

// The command of a device-code list: the instrument takes the code from
// the reference value of the chosen designation ("24h: ..."), then the
// command ends; a text that names no code sends only the unlock word and the end.
std::function<void(TDevicePage&, const QString& text)> DeviceCodeCommand(ServiceUnlock unlock);

} // namespace page
