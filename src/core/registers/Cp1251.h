#pragma once
// The instruments' and the configuration files' 8-bit code page.

#include <QByteArray>
#include <QString>

namespace cp1251 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, int count);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
// Whether the character has a byte in the code page.
bool encodable(QChar c);
// The character's byte, or -1.
int byteOf(QChar c);

} // namespace cp1251
