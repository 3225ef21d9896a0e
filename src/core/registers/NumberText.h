#pragma once
// Numbers as the user reads and types them: plain decimal integers, real
// numbers with the locale's decimal separator, and the general format of
// 15 significant digits in which real register values are shown.

#include <QLocale>
#include <QString>
#include <stdexcept>

// A text that is not a number of the required kind.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A real value outside the range of the type it is written to.
class EOverflow : public std::runtime_error {
public:
    EOverflow();
};

namespace numtext {

// Parsers accept only an optional sign, digits, the locale's decimal
// separator and an optional exponent; no spaces, no grouping, no "nan"/"inf".
qint32 toInt32(const QString& text);
qint64 toInt64(const QString& text);
double toDouble(const QString& text, const QLocale& locale = QLocale());
// A status or diagnostic word of an unsigned 32-bit register: 0 up to
// 4294967295, so bit 31 is a bit like any other and never a sign. Anything
// else does not convert.
quint32 toStatusWord(const QString& text);
// Non-throwing forms.
bool tryStatusWord(const QString& text, quint32& word);
bool tryInt32(const QString& text, qint32& value);
bool tryInt64(const QString& text, qint64& value);
bool tryDouble(const QString& text, double& value, const QLocale& locale = QLocale());
// A number the user types into an entry: as toDouble, without an exponent.
// "1e3" would reach the instrument as 1000 where the user meant 1,3, so no
// entry takes one; register replies and configuration files keep the
// exponent (the general format writes one).
double toEntryDouble(const QString& text, const QLocale& locale = QLocale());
bool tryEntryDouble(const QString& text, double& value, const QLocale& locale = QLocale());
// Whether the text is a number written with an exponent, which no entry
// takes; an entry's own checks judge every other text.
bool hasExponent(const QString& text, const QLocale& locale = QLocale());
// Whether the text is a real number in the locale's form.
bool isRealText(const QString& text, const QLocale& locale = QLocale());
// The value as the instrument would hold it in single precision; a value
// beyond the single range becomes an infinity of its sign (a plain cast
// would be undefined there).
double single(double value);

// The general format: up to 15 significant digits, trailing zeros and an
// unneeded separator removed, fixed notation from 0.00001 up to 15 integer
// digits, otherwise scientific with "E". NaN and infinities as "NAN",
// "-NAN", "INF", "-INF".
QString general(double value, const QLocale& locale = QLocale());

// Fixed notation with the given number of decimals, halves away from zero.
QString fixed(double value, int decimals, const QLocale& locale = QLocale());

// Integer texts: plain decimal, leading "-" for negatives.
QString integer(qint64 value);
QString unsignedInteger(quint64 value);

} // namespace numtext
