/*
 * Turns text into numbers and numbers into text. Every parser runs the text through normalise,
 * which checks its shape and rewrites it with the C locale's point, and then lets Qt convert it
 * and judge the size. The try forms write their output only on success; the throwing forms call
 * them and turn false into an EConvertError that quotes the text. In the other direction general
 * builds its text from a C locale scientific form and puts in the locale's separator last, while
 * fixed leaves the work to QLocale.
 */
#include "core/registers/NumberText.h"

#include <cmath>
#include <limits>

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

EOverflow::EOverflow() : std::runtime_error("Переполнение при операции с плавающей точкой") {}

namespace numtext {
namespace {

// ASCII digits only; QChar::isDigit would let other scripts' digits through.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

enum class Exponent { Taken, Refused };

// Checks the shape of a number and returns it in the C locale's form, so
// that the conversion itself never sees a locale-specific character.
bool normalise(const QString& text, QChar decimalPoint, bool allowFraction, QString& out,
               Exponent exponent = Exponent::Taken)
{
    out.clear();
    int i = 0;
    const int n = int(text.size());
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        out += text[i++];
    // Counts the digits on both sides of the separator together, so with a comma locale ",5" and
    // "5," have a valid shape while "," and "-" do not.
    int digits = 0;
    while (i < n && isDigit(text[i])) {
        out += text[i++];
        ++digits;
    }
    if (allowFraction && i < n && text[i] == decimalPoint) {
        out += u'.';
        ++i;
        while (i < n && isDigit(text[i])) {
            out += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // With the exponent refused, the "e" stays unread and the last check fails: "1e3" stops at i =
    // 1 with n = 3.
    if (allowFraction && exponent == Exponent::Taken && i < n && (text[i] == u'e' || text[i] == u'E')) {
        out += u'e';
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            out += text[i++];
        int expDigits = 0;
        while (i < n && isDigit(text[i])) {
            out += text[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Whatever is left over, such as a space, a grouping mark or a second separator, refuses the
    // text.
    return i == n;
}

[[noreturn]] void invalidInteger(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' - недопустимое целое значение").arg(text));
}

[[noreturn]] void invalidReal(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' - недопустимое значение с плавающей точкой").arg(text));
}

} // namespace

bool tryInt64(const QString& text, qint64& value)
{
    QString norm;
    if (!normalise(text, u'.', false, norm))
        return false;
    bool ok = false;
    const qint64 v = norm.toLongLong(&ok, 10);
    // The shape says nothing about size: 9223372036854775808 gets this far and fails here.
    if (!ok)
        return false;
    value = v;
    return true;
}

bool tryInt32(const QString& text, qint32& value)
{
    qint64 v = 0;
    // The range is tested in 64 bits, before the narrowing: 2147483648 is refused instead of
    // wrapping to a negative number.
    if (!tryInt64(text, v) || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(v);
    return true;
}

namespace {

bool parseReal(const QString& text, double& value, const QLocale& locale, Exponent exponent)
{
    QString norm;
    if (!normalise(text, locale.decimalPoint().at(0), true, norm, exponent))
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(norm, &ok);
    // A number too large for a double, such as "1e999", is refused, so no infinity leaves the
    // parsers.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

bool tryDouble(const QString& text, double& value, const QLocale& locale)
{
    return parseReal(text, value, locale, Exponent::Taken);
}

bool tryEntryDouble(const QString& text, double& value, const QLocale& locale)
{
    return parseReal(text, value, locale, Exponent::Refused);
}

double toEntryDouble(const QString& text, const QLocale& locale)
{
    double v = 0;
    if (!tryEntryDouble(text, v, locale))
        invalidReal(text);
    return v;
}

bool hasExponent(const QString& text, const QLocale& locale)
{
    double v = 0;
    // Both calls differ only in whether an exponent may stand, so passing the first and failing
    // the second proves there is one.
    return tryDouble(text, v, locale) && !tryEntryDouble(text, v, locale);
}

qint32 toInt32(const QString& text)
{
    qint32 v = 0;
    if (!tryInt32(text, v))
        invalidInteger(text);
    return v;
}

bool tryStatusWord(const QString& text, quint32& word)
{
    qint64 v = 0;
    if (!tryInt64(text, v) || v < 0 || v > qint64(std::numeric_limits<quint32>::max()))
        return false;
    word = quint32(v);
    return true;
}

quint32 toStatusWord(const QString& text)
{
    quint32 word = 0;
    if (!tryStatusWord(text, word))
        invalidInteger(text);
    return word;
}

qint64 toInt64(const QString& text)
{
    qint64 v = 0;
    if (!tryInt64(text, v))
        invalidInteger(text);
    return v;
}

double toDouble(const QString& text, const QLocale& locale)
{
    double v = 0;
    if (!tryDouble(text, v, locale))
        invalidReal(text);
    return v;
}

bool isRealText(const QString& text, const QLocale& locale)
{
    double v = 0;
    return tryDouble(text, v, locale);
}

namespace {

QString withLocale(QString cText, const QLocale& locale)
{
    cText.replace(u'.', locale.decimalPoint());
    return cText;
}

QString stripFraction(QString s)
{
    // Without a point the zeros are part of the integer, and "100" must keep them.
    if (!s.contains(u'.'))
        return s;
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

} // namespace

QString general(double value, const QLocale& locale)
{
    if (std::isnan(value))
        return std::signbit(value) ? QStringLiteral("-NAN") : QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Negative zero compares equal to 0 too, so it never shows a minus sign.
    if (value == 0)
        return QStringLiteral("0");

    // Round to 15 significant digits first; the exponent of the rounded
    // value decides the notation (9.999999999999999 becomes 10).
    const QString sci = QLocale::c().toString(value, 'e', 14);
    const qsizetype ePos = sci.indexOf(u'e');
    const int exponent = sci.mid(ePos + 1).toInt();
    QString mantissa = sci.left(ePos);
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);

    QString result;
    // For 1234.5 the exponent is 3 and the digits are 123450000000000, split after the fourth into
    // 1234.50000000000 and stripped to 1234.5. For 0.00012 the exponent is -4, which puts three
    // zeros after "0.".
    if (exponent >= -5 && exponent < 15) {
        QString digits = mantissa;
        digits.remove(u'.');
        if (exponent >= 0) {
            result = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        } else {
            result = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
        }
        result = stripFraction(result);
    } else {
        result = stripFraction(mantissa) + u'E' + QString::number(exponent);
    }
    if (negative)
        result.prepend(u'-');
    return withLocale(result, locale);
}

QString fixed(double value, int decimals, const QLocale& locale)
{
    if (std::isnan(value) || std::isinf(value))
        return general(value, locale);
    QLocale l = locale;
    // The parsers above accept no grouping marks, so none are written.
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l.toString(value, 'f', decimals);
}

QString integer(qint64 value) { return QString::number(value); }
QString unsignedInteger(quint64 value) { return QString::number(value); }

double single(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return value;
    if (value > kMax)
        return std::numeric_limits<double>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<double>::infinity();
    // The value is within the float range by now, so the cast is defined and only rounds.
    return static_cast<float>(value);
}

} // namespace numtext
