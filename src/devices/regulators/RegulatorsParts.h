#pragma once
// What the regulators' tabs share: keys and control names numbered by
// channel, and how a decimal point read hands its value on.

#include "core/registers/NumberText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace regulators {

inline QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

inline QByteArray Name(const char* stem, int n) { return QByteArray(stem) + QByteArray::number(n); }

// A decimal point read hands its value on only when it is a number of
// decimals, so a text that is none leaves the channel's format and bounds
// as they were.
inline QString DecimalsText(const QStringList& texts) { return QString::number(numtext::toInt32(texts.value(0))); }

} // namespace regulators
