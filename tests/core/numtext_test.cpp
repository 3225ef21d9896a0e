/*
 * Pins down how numbers become text and text becomes numbers under a given locale, and how Cp1251
 * bytes map to Unicode. The number tests mostly run tables of inputs through a Russian locale,
 * where the decimal separator is a comma. Parsing is checked in two styles: the try functions
 * report failure by their result, the to functions by throwing EConvertError. The tests share no
 * state, so their order does not matter.
 */
#include "core/registers/Cp1251.h"
#include "core/registers/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Output keeps at most 15 significant digits, so the 16-digit 1234567890123456 is rounded and
// moves to exponent form as 1,23456789012346E15. Small values switch between 0.00001, still
// written plainly, and 0.000001, written 1E-6. Negative zero loses its sign, but a negative NaN
// keeps it.
TEST(NumberText, GeneralFormat)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // clang-format off
    const struct { double value; const char* text; } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-2.5, "-2,5"},
        {static_cast<double>(0.1f), "0,100000001490116"},
        {0.1, "0,1"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-0.0000012345, "-1,2345E-6"},
        {9.9999999999999999, "10"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {1e300, "1E300"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::quiet_NaN(), "-NAN"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(numtext::general(c.value, ru), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(numtext::general(-2.5, QLocale::c()), QStringLiteral("-2.5"));
}

TEST(NumberText, ParsersAcceptOnlyPlainNumbers)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // clang-format off
    const struct { const char* text; bool real; bool integer; } cases[] = {
        {"0", true, true},      {"-12", true, true},   {"+7", true, true},
        {"1,5", true, false},   {",5", true, false},   {"5,", true, false},
        {"1,5e3", true, false}, {"1E-3", true, false}, {"1e", false, false},
        {"1.5", false, false},  {"", false, false},    {"-", false, false},
        {" 1", false, false},   {"1 ", false, false},  {"1 000", false, false},
        {"nan", false, false},  {"NAN", false, false}, {"inf", false, false},
        {"-INF", false, false}, {"0x10", false, false}, {"1e400", false, false},
        {"١٢", false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        double d = 0;
        qint64 i = 0;
        const QString text = QString::fromUtf8(c.text);
        // Under the Russian locale a point is refused, as are spaces, even as a group separator.
        // 1e400 fails because it overflows a double, rather than parsing as infinity.
        EXPECT_EQ(numtext::tryDouble(text, d, ru), c.real) << c.text;
        EXPECT_EQ(numtext::tryInt64(text, i), c.integer) << c.text;
        // An entry takes the same forms but an exponent.
        const bool exponent = text.contains(u'e', Qt::CaseInsensitive);
        EXPECT_EQ(numtext::tryEntryDouble(text, d, ru), c.real && !exponent) << c.text;
        // The letter alone is not enough: 1e and 1e400 contain it but do not parse, so the answer
        // is false.
        EXPECT_EQ(numtext::hasExponent(text, ru), c.real && exponent) << c.text;
    }
    EXPECT_THROW(numtext::toEntryDouble(QStringLiteral("1e3"), ru), EConvertError);
    EXPECT_DOUBLE_EQ(numtext::toEntryDouble(QStringLiteral("-1,3"), ru), -1.3);
    // One above the qint32 maximum of 2147483647, so it must throw instead of wrapping round.
    EXPECT_THROW(numtext::toInt32(QStringLiteral("2147483648")), EConvertError);
    EXPECT_EQ(numtext::toInt32(QStringLiteral("-2147483648")), std::numeric_limits<qint32>::min());
    EXPECT_THROW(numtext::toInt64(QStringLiteral("9223372036854775808")), EConvertError);
    EXPECT_DOUBLE_EQ(numtext::toDouble(QStringLiteral("-1,25e2"), ru), -125.0);
}

TEST(NumberText, FixedRoundsHalvesAwayFromZero)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // 2.5 is exact in binary, so this is a true tie; rounding half to even would give 2.
    EXPECT_EQ(numtext::fixed(2.5, 0, ru), QStringLiteral("3"));
    EXPECT_EQ(numtext::fixed(-2.5, 0, ru), QStringLiteral("-3"));
    // No group separator appears between the thousands.
    EXPECT_EQ(numtext::fixed(1234.5, 1, ru), QStringLiteral("1234,5"));
}

TEST(NumberText, SinglePrecisionBeyondItsRangeIsAnInfinity)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 1e39 exceeds the largest float, about 3.4e38, and C++ leaves a plain cast of such a value
    // undefined.
    EXPECT_EQ(numtext::single(1e39), inf);
    EXPECT_EQ(numtext::single(-1e39), -inf);
    // The result is the nearest float widened back, which is not equal to the double 99.99.
    EXPECT_EQ(numtext::single(99.99), double(99.99f));
    EXPECT_EQ(numtext::single(double(std::numeric_limits<float>::max())), double(std::numeric_limits<float>::max()));
    EXPECT_TRUE(std::isnan(numtext::single(std::nan(""))));
}

TEST(Cp1251, RoundTripOfTheUpperHalf)
{
    QByteArray all;
    // 0x98 is skipped because Windows-1251 assigns it no character. The counter is an int so that
    // it can reach 0x100 and end the loop.
    for (int b = 0x80; b < 0x100; ++b)
        if (b != 0x98)
            all += static_cast<char>(b);
    EXPECT_EQ(cp1251::encode(cp1251::decode(all)), all);
    EXPECT_EQ(cp1251::decode(QByteArray("\xC0\xFF\xA8\xB8\xB9")), QStringLiteral("АяЁё№"));
    // The check mark has no Cp1251 byte and becomes a question mark, so encoding such text loses
    // data.
    EXPECT_EQ(cp1251::encode(QStringLiteral("A€ж✓")), QByteArray("A\x88\xE6?"));
    EXPECT_FALSE(cp1251::encodable(QChar(0x2713)));
}
