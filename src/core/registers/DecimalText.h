#pragma once
// Exact arithmetic on decimal texts. A value the user typed as 0,3 must
// become 3 tenths, not 2.9999999 of them, so scaled entries are worked out
// digit by digit instead of through binary floating point.

#include <QLocale>
#include <QString>
#include <string>

namespace decimal {

// value = (negative ? -1 : 1) * digits * 10^exponent; digits holds no
// leading zeros and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// Reads a number in the form the project's parser accepts (sign, digits,
// the locale's separator, exponent); false for anything else, "nan" and
// "inf" included.
bool parse(const QString& text, Decimal& out, const QLocale& locale = QLocale());

// The shortest decimal that reads back as the same single-precision value:
// 0.1f gives 1 * 10^-1.
Decimal fromFloat(float value);

Decimal multiply(const Decimal& a, const Decimal& b);

// Results of more than a few thousand digits throw EOverflow.

// a / b rounded to the given number of decimals, halves away from zero.
// The divisor is at most 18 significant digits (a constant such as a
// register step) and must not be zero.
Decimal divide(const Decimal& a, const Decimal& b, int decimals);

// a rounded to the given number of decimals, halves away from zero.
Decimal round(const Decimal& a, int decimals);

// -1, 0 or 1 as a is below, equal to or above b, exactly: a bound typed as
// 1e-07 is not a float's neighbour of it.
int compare(const Decimal& a, const Decimal& b);
// Whether the text reads as a number (see parse) from low to high, both
// included.
bool within(const QString& text, const Decimal& low, const Decimal& high, const QLocale& locale = QLocale());

// Fixed notation with exactly the given number of decimals and the locale's
// separator; a value that rounds to zero carries no sign.
QString toFixed(const Decimal& a, int decimals, const QLocale& locale = QLocale());

} // namespace decimal
