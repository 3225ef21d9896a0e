#pragma once
// What the simulated logger was asked, one text per Modbus request:
// "KEY=value" for a write, "KEY?" for a read.

#include "core/link/Frames.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The logger's 22 registers where the logger keeps them, written out here
// rather than taken from the program's map, so that a slip in the map
// shows as a request to another register.
struct HavroRegister {
    const char* key;
    int function; // of a read
    int modbus;
    int kelvo;
    TRegisterType type;
    int size; // of a text, in bytes
};

// clang-format off
inline constexpr HavroRegister kHavroRegisters[] = {
    {"KELVOID", 4, 0, 0, rtUBYTE, 0},      {"RTCDATE", 3, 1, 1, rtUINT, 0},
    {"RTCHOUR", 3, 2, 2, rtUBYTE, 0},      {"RTCMINSEC", 3, 3, 3, rtUINT, 0},
    {"EXCHHOUR", 3, 4, 4, rtUBYTE, 0},     {"EXCHMINSEC", 3, 5, 5, rtUINT, 0},
    {"DEVICEBAUDRATE", 3, 6, 6, rtUBYTE, 0}, {"KELVOFORMAT", 3, 7, 7, rtUINT, 0},
    {"MODBUSFORMAT", 3, 8, 8, rtUINT, 0},  {"WRMODE", 3, 9, 9, rtUBYTE, 0},
    {"FLASHMODE", 3, 10, 10, rtUBYTE, 0},  {"SLOTS", 3, 12, 12, rtUBYTE, 0},
    {"SLOTNUM", 3, 11, 11, rtUBYTE, 0},    {"DEVKELVOID", 3, 13, 13, rtUBYTE, 0},
    {"DEVPROTOCOL", 3, 14, 14, rtUBYTE, 0}, {"DEVADDRESS", 3, 15, 15, rtUBYTE, 0},
    {"DEVREG", 3, 16, 16, rtUINT, 0},      {"DEVCHA", 3, 17, 17, rtUBYTE, 0},
    {"DEVTYPE", 3, 18, 18, rtUBYTE, 0},    {"DEVACTION", 3, 19, 19, rtUBYTE, 0},
    {"DEVNAME", 3, 20, 20, rtASCIIZ, 32},  {"HAVRONAME", 3, 38, 21, rtASCIIZ, 8},
};
// clang-format on

inline QStringList HavroRequests(const QList<QByteArray>& traffic, int from = 0)
{
    QStringList out;
    for (int i = from; i < traffic.size(); ++i) {
        const QByteArray& f = traffic[i];
        if (f.size() < 4)
            continue;
        const int function = quint8(f[1]);
        const int reg = (quint8(f[2]) << 8) | quint8(f[3]);
        QString key = QStringLiteral("#%1").arg(reg);
        const HavroRegister* row = nullptr;
        for (const HavroRegister& r : kHavroRegisters)
            if (r.modbus == reg && (function == 16 || r.function == function))
                row = &r;
        if (row)
            key = QString::fromLatin1(row->key);
        if (function != 16 || f.size() < 9) {
            out << key + QLatin1Char('?');
        } else if (row && row->type == rtASCIIZ) {
            out << key + QLatin1Char('=') + QString::fromLatin1(f.mid(7, row->size)).section(QChar(0), 0, 0);
        } else {
            out << key + QLatin1Char('=') + QString::number((quint8(f[7]) << 8) | quint8(f[8]));
        }
    }
    return out;
}
