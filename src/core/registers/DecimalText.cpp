/*
 * Computes on numbers held as a sign, a string of digits and a power of ten, so tenths stay exact.
 * parse and fromFloat build such values through parseAscii; multiply, divide and round make new
 * ones, and toFixed turns one into text. New results go through normalise, which strips zeros at
 * both ends, and isZero and compare count on there being no leading zeros. The functions keep no
 * state between calls.
 */
#include "core/registers/DecimalText.h"

#include "core/registers/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace decimal {
namespace {

// Beyond this the exponent of a valid text only shifts zeros or values that
// the callers refuse as out of range anyway.
constexpr int kExponentLimit = 1000000;

// No register value or shown text comes near this many digits; a request
// for more is a value out of any range, not a reason to fill the memory.
constexpr long kDigitLimit = 4096;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves trailing zeros into the exponent: "01200" with exponent -2 becomes "12" with exponent 0. A
// string of zeros becomes the default Decimal, which also drops the sign of "-0".
void normalise(Decimal& d)
{
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d = Decimal{};
        return;
    }
    d.digits.erase(0, first);
    const std::size_t last = d.digits.find_last_not_of('0');
    d.exponent += static_cast<int>(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

// A text already known to have the shape of a number, with '.' as separator.
// Kept whole: one pass over the characters of a number: sign, digits, point, exponent.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
bool parseAscii(std::string_view s, Decimal& out)
{
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        d.negative = s[i++] == '-';
    // Counts the digits after the point, which join the same string. "-12.50e3" collects 1250 with
    // exponent 3 - 2 = 1, and normalise leaves 125 with exponent 2.
    int fraction = 0;
    bool any = false;
    for (; i < s.size() && isDigit(s[i]); ++i, any = true)
        d.digits += s[i];
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++fraction, any = true)
            d.digits += s[i];
    }
    if (!any)
        return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            negative = s[i++] == '-';
        if (i == s.size())
            return false;
        // Capping at each step keeps the sum from overflowing, however long the exponent is.
        for (; i < s.size() && isDigit(s[i]); ++i)
            exponent = std::min<long>(exponent * 10 + (s[i] - '0'), kExponentLimit);
        if (negative)
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    d.exponent = static_cast<int>(exponent) - fraction;
    normalise(d);
    out = d;
    return true;
}

// Adds one unit of the last digit.
void increment(std::string& digits)
{
    // "199" becomes "200" and "999" becomes "1000"; an empty string becomes "1", which round and
    // divide need when no kept digit is left.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

bool parse(const QString& text, Decimal& out, const QLocale& locale)
{
    double check = 0;
    if (!numtext::tryDouble(text, check, locale))
        return false;
    const QChar separator = locale.decimalPoint().at(0);
    // tryDouble has decided the form; its value is dropped and the characters are read again
    // exactly. A character outside Latin-1 turns into NUL, which parseAscii refuses.
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text)
        ascii += c == separator ? '.' : c.toLatin1();
    return parseAscii(ascii, out);
}

Decimal fromFloat(float value)
{
    Decimal d;
    if (!std::isfinite(value))
        return d;
    char buf[64];
    // to_chars writes the shortest text that gives the float back, with '.' whatever the locale,
    // so 0.1f is "0.1" and not 0.100000001.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    parseAscii(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), d);
    return d;
}

Decimal multiply(const Decimal& a, const Decimal& b)
{
    if (a.isZero() || b.isZero())
        return {};
    // Long multiplication: digits i and j meet in cell i + j + 1, and cell 0 takes the last carry.
    // 12 * 34 fills 0, 3, 10, 8, and carrying from the right gives 0408.
    std::vector<int> sum(a.digits.size() + b.digits.size(), 0);
    for (std::size_t i = a.digits.size(); i-- > 0;)
        for (std::size_t j = b.digits.size(); j-- > 0;)
            sum[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    for (std::size_t k = sum.size(); k-- > 1;) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    Decimal r;
    r.negative = a.negative != b.negative;
    for (int v : sum)
        r.digits += static_cast<char>('0' + v);
    r.exponent = a.exponent + b.exponent;
    normalise(r);
    return r;
}

Decimal divide(const Decimal& a, const Decimal& b, int decimals)
{
    // With 18 digits at most, rest * 10 + 9 stays below 10^19 and fits 64 bits.
    if (b.isZero() || b.digits.size() > 18)
        throw std::invalid_argument("decimal::divide: unsupported divisor");
    if (a.isZero())
        return {};
    const std::uint64_t divisor = std::stoull(b.digits);
    // Quotient digits down to one place beyond the last kept decimal; the
    // extra digit decides the rounding.
    const long count = static_cast<long>(a.digits.size()) + a.exponent - b.exponent + decimals + 1;
    // The quotient is then below a tenth of the last kept place and rounds to zero.
    if (count <= 0)
        return {};
    if (count > kDigitLimit)
        throw EOverflow();
    std::string digits;
    digits.reserve(static_cast<std::size_t>(count));
    std::uint64_t rest = 0;
    for (long i = 0; i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Past a's last digit, zeros are brought down. 0.25 / 0.1 with no decimals has count 2:
        // the digits are 2 and 5, and the 5 rounds the result up to 3.
        rest = rest * 10 + (k < a.digits.size() ? static_cast<std::uint64_t>(a.digits[k] - '0') : 0);
        digits += static_cast<char>('0' + rest / divisor);
        rest %= divisor;
    }
    const bool up = digits.back() >= '5';
    digits.pop_back();
    if (up)
        increment(digits);
    Decimal r;
    r.negative = a.negative != b.negative;
    r.digits = digits;
    r.exponent = -decimals;
    normalise(r);
    return r;
}

Decimal round(const Decimal& a, int decimals)
{
    if (a.isZero() || a.exponent >= -decimals)
        return a;
    // How many leading digits stay: 12.345 to one decimal keeps 5 - 3 + 1 = 3, giving 12.3. For
    // 0.06 it is 0, and increment makes 0.1 out of the empty string.
    const long keep = static_cast<long>(a.digits.size()) + a.exponent + decimals;
    if (keep < 0)
        return {};
    const std::size_t k = static_cast<std::size_t>(keep);
    Decimal r;
    r.negative = a.negative;
    r.digits = a.digits.substr(0, k);
    if (a.digits[k] >= '5')
        increment(r.digits);
    r.exponent = -decimals;
    normalise(r);
    return r;
}

QString toFixed(const Decimal& a, int decimals, const QLocale& locale)
{
    const Decimal r = round(a, decimals);
    if (static_cast<long>(r.digits.size()) + r.exponent > kDigitLimit)
        throw EOverflow();
    // Writes the number out in units of the last decimal; after round the count of zeros to add is
    // not negative. 12.5 with two decimals is 1250, split into 12 and 50. decimals itself must not
    // be negative.
    std::string full = r.digits + std::string(static_cast<std::size_t>(r.isZero() ? 0 : r.exponent + decimals), '0');
    const std::size_t width = static_cast<std::size_t>(decimals) + 1;
    if (full.size() < width)
        full.insert(0, width - full.size(), '0');
    const std::size_t point = full.size() - static_cast<std::size_t>(decimals);
    QString text = r.negative && !r.isZero() ? QStringLiteral("-") : QString();
    text += QString::fromLatin1(full.data(), static_cast<qsizetype>(point));
    if (decimals > 0) {
        text += locale.decimalPoint();
        text += QString::fromLatin1(full.data() + point, static_cast<qsizetype>(decimals));
    }
    return text;
}

// Kept whole: sign, then integer digits, then fraction digits, compared in one pass.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
int compare(const Decimal& a, const Decimal& b)
{
    const int signA = a.isZero() ? 0 : a.negative ? -1 : 1;
    const int signB = b.isZero() ? 0 : b.negative ? -1 : 1;
    if (signA != signB || signA == 0)
        return signA < signB ? -1 : signA > signB ? 1 : 0;
    // Same sign: compare the magnitudes by the place of the leading digit,
    // then digit by digit.
    const long topA = long(a.digits.size()) + a.exponent;
    const long topB = long(b.digits.size()) + b.exponent;
    int magnitude = 0;
    if (topA != topB) {
        magnitude = topA < topB ? -1 : 1;
    } else {
        const std::size_t n = std::max(a.digits.size(), b.digits.size());
        for (std::size_t i = 0; i < n && magnitude == 0; ++i) {
            // Digits past the end count as zeros, so 1.2 is below 1.25.
            const char da = i < a.digits.size() ? a.digits[i] : '0';
            const char db = i < b.digits.size() ? b.digits[i] : '0';
            magnitude = da < db ? -1 : da > db ? 1 : 0;
        }
    }
    // Between negative numbers the larger magnitude is the smaller value.
    return signA * magnitude;
}

bool within(const QString& text, const Decimal& low, const Decimal& high, const QLocale& locale)
{
    Decimal value;
    return parse(text, value, locale) && compare(value, low) >= 0 && compare(value, high) <= 0;
}

} // namespace decimal
