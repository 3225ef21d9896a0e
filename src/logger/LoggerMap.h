#pragma once
// The register map of the Havro data logger: its clock, its line settings,
// and the slot window through which its polling table travels.

#include "core/nodes/MapChecks.h"

namespace logger {

// The logger waits this long after every write; the shortest of all models.
inline constexpr int kWritePauseMs = 10;

namespace map {

// Key | Kelvo channel | Kelvo register | Modbus register | string size | type | Modbus function.
inline constexpr RegDef kMap[] = {
    {"KELVOID", 0, 0, 0, 0, rtUBYTE, 4},
    {"RTCDATE", 0, 1, 1, 0, rtUINT, 3},
    {"RTCHOUR", 0, 2, 2, 0, rtUBYTE, 3},
    {"RTCMINSEC", 0, 3, 3, 0, rtUINT, 3},
    {"EXCHHOUR", 0, 4, 4, 0, rtUBYTE, 3},
    {"EXCHMINSEC", 0, 5, 5, 0, rtUINT, 3},
    {"DEVICEBAUDRATE", 0, 6, 6, 0, rtUBYTE, 3},
    {"KELVOFORMAT", 0, 7, 7, 0, rtUINT, 3},
    {"MODBUSFORMAT", 0, 8, 8, 0, rtUINT, 3},
    {"WRMODE", 0, 9, 9, 0, rtUBYTE, 3},
    {"FLASHMODE", 0, 10, 10, 0, rtUBYTE, 3},
    {"SLOTS", 0, 12, 12, 0, rtUBYTE, 3},
    {"SLOTNUM", 0, 11, 11, 0, rtUBYTE, 3},
    {"DEVKELVOID", 0, 13, 13, 0, rtUBYTE, 3},
    {"DEVPROTOCOL", 0, 14, 14, 0, rtUBYTE, 3},
    {"DEVADDRESS", 0, 15, 15, 0, rtUBYTE, 3},
    {"DEVREG", 0, 16, 16, 0, rtUINT, 3},
    {"DEVCHA", 0, 17, 17, 0, rtUBYTE, 3},
    {"DEVTYPE", 0, 18, 18, 0, rtUBYTE, 3},
    {"DEVACTION", 0, 19, 19, 0, rtUBYTE, 3},
    // 32 bytes: Modbus registers 20 to 35.
    {"DEVNAME", 0, 20, 20, 32, rtASCIIZ, 3},
    // Kelvo numbers its parameters, Modbus its words: the name sits at 21 and 38.
    {"HAVRONAME", 0, 21, 38, 8, rtASCIIZ, 3},
};

inline constexpr const char* kIdNames[] = {"KELVOID"};
inline constexpr const char* kParamNames[] = {"EXCHHOUR",     "EXCHMINSEC", "DEVICEBAUDRATE", "KELVOFORMAT",
                                              "MODBUSFORMAT", "WRMODE",     "FLASHMODE",      "HAVRONAME"};

} // namespace map

} // namespace logger
