/*
 * Fills in the records by which a dialog switches a service state: network control is built whole,
 * with command 30 for on and 31 for off, while compensation only gets its wording.
 */
#include "kits/service/ServiceStates.h"

#include "kits/service/ServiceCommands.h"

dlg::SwitchedState page::NetworkControlState(const char* statusKey, int bit, qint64 unlock)
{
    // The values go in by position, so their order must follow the members of dlg::SwitchedState.
    return {statusKey,
            bit,
            "CALIBRATIONENABLE",
            unlock,
            "CALIBRATIONCOMMAND",
            service::kNetworkControlOn,
            service::kNetworkControlOff,
            QStringLiteral("Управление выходом по сети"),
            QStringLiteral("включено"),
            QStringLiteral("отключено"),
            QStringLiteral("осталось"),
            0};
}

void page::NameCompensation(dlg::SwitchedState& state)
{
    state.caption = QStringLiteral("Компенсация термоЭДС ХС");
    state.whenOn = QStringLiteral("включена");
    state.whenOff = QStringLiteral("отключена");
    state.stayed = QStringLiteral("осталась");
}
