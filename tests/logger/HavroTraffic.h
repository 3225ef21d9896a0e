/*
 * Turns recorded Modbus frames into readable texts by looking up each frame's start register in
 * the logger's map, so a test can compare them with plain strings.
 */
#pragma once
// What the simulated logger was asked, one text per Modbus request:
// "KEY=value" for a write, "KEY?" for a read.

#include "logger/prHavro.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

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
        const RegDef* row = nullptr;
        // A write matches on the register alone, a read on its function too; an unmapped register
        // 300 stays "#300".
        for (const RegDef& r : havro::kMap)
            if (r.modbusRegister == reg && (function == 16 || r.modbusFunction == function))
                row = &r;
        if (row)
            key = QString::fromLatin1(row->key);
        if (function != 16 || f.size() < 9) {
            out << key + QLatin1Char('?');
        } else if (row && row->type == rtASCIIZ) {
            // Data starts at byte 7, after the register count and byte count; the text ends at its
            // first NUL.
            out << key + QLatin1Char('=') + QString::fromLatin1(f.mid(7, int(row->stringSize))).section(QChar(0), 0, 0);
        } else {
            out << key + QLatin1Char('=') + QString::number((quint8(f[7]) << 8) | quint8(f[8]));
        }
    }
    return out;
}
