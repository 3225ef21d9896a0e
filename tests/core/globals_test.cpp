/*
 * Pins down the helpers that turn names, codes and numbers into text and back: catalogue names
 * byte by byte, parity lookups, scaling between register integers and shown text, file names, the
 * program path, the access code and the decimal arithmetic. Most tests run a table of inputs and
 * expected results through one loop. Numbers are mostly read with a Russian locale, so a comma is
 * the decimal separator. The path and access code tests change process-wide state, and the latter
 * restores the variable it found.
 */
#include "core/registers/AccessCode.h"
#include "core/registers/DecimalText.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// With this locale "12,5" is a number and "12.5" is refused.
const QLocale ru(QLocale::Russian, QLocale::Russia);

// Keeps the raw bytes of the entry, so look-alike letters differ. The index is not checked and
// must lie inside the table.
QByteArray bytes(int index) { return QByteArray(DeviceNames[index]); }

} // namespace

// In UTF-8 the Cyrillic А is the two bytes D0 90 and the Latin A the single byte 41, so a prefix
// comparison tells them apart. A \x escape swallows every hex digit that follows it; when editing
// these literals, keep a character that is no hex digit after each escape, or split the literal.
TEST(Catalogue, LookAlikeLettersStayAsTheMakersSpellThem)
{
    // Cyrillic А Т Р in the Tarkel-70/71 variants.
    EXPECT_TRUE(bytes(19).startsWith("Tarkel-70-2\xD0\x90\xD0\xA2/2\xD0\xA0 - "));
    EXPECT_TRUE(bytes(18).startsWith("Tarkel-70-2\xD0\xA0/2\xD0\xA0 - "));
    EXPECT_TRUE(bytes(23).startsWith("Tarkel-71-4\xD0\x90\xD0\xA2 - "));
    // Latin A T, Cyrillic Х and Р in the Tarkel-80 variants.
    EXPECT_TRUE(bytes(76).startsWith("Tarkel-80-2AT/2\xD0\xA5/1\xD0\xA0 - "));
    EXPECT_TRUE(bytes(77).startsWith("Tarkel-80-2\xD0\xA5/2\xD0\xA0/1\xD0\xA0 - "));
    // Cyrillic С closes the network meters' tokens, Latin C the normalisers'.
    EXPECT_TRUE(bytes(60).startsWith("Ulvan-181-1\xD0\xA1 - "));
    EXPECT_TRUE(bytes(67).startsWith("Ulvan-180-0\xD0\xA1 - "));
    EXPECT_TRUE(bytes(72).startsWith("Ulvan-200-0C - "));
    EXPECT_TRUE(bytes(73).startsWith("Ulvan-201-0C - "));
    // Two spaces, as written.
    EXPECT_TRUE(bytes(51).startsWith("Brensa-412 - \xD0\xBC\xD0\xBE\xD0\xB4\xD1\x83\xD0\xBB\xD1\x8C  \xD0\xB2"));

    EXPECT_EQ(DeviceName(0), QStringLiteral("Неизвестный"));
    EXPECT_EQ(DeviceName(9), QStringLiteral("Havro - накопитель-архиватор"));
    // Two indexes share one name, so a name does not lead back to a single index.
    EXPECT_EQ(DeviceName(70), DeviceName(71));
    // Any index outside the table, here -1 and the first one past the end, falls back to entry 0.
    EXPECT_EQ(DeviceName(-1), DeviceName(0));
    EXPECT_EQ(DeviceName(kDeviceNameCount), DeviceName(0));
    EXPECT_EQ(rsNoData, QStringLiteral("Н/Д"));
}

TEST(Globals, ParityTablesAreInverse)
{
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(ParityIndexOfCode(ParityCodeOfIndex(position)), position);
    // The round trip alone would pass with any one-to-one table, so one pair is fixed by value.
    // Code 1 belongs to no position and gives -1.
    EXPECT_EQ(ParityCodeOfIndex(1), 3);
    EXPECT_EQ(ParityIndexOfCode(1), -1);
    // Whatever an instrument reports, the lookup stays inside its table.
    for (int outside : {-1, 5, 255})
        EXPECT_EQ(ParityIndexOfCode(outside), -1) << outside;
    EXPECT_EQ(ParityCodeOfIndex(-1), -1);
    EXPECT_EQ(ParityCodeOfIndex(4), -1);
}

// The result is the text divided by the scale, rounded to a whole number. The scale counts as the
// decimal it is written as: 4,35 / 0.1 is 43.5 and gives 44, whereas the binary value of 0.1f,
// slightly above 0.1, would give 43.4999994 and so 43.
TEST(Globals, DivisionToRegisterIntegerWorksOnTheDecimalText)
{
    // clang-format off
    const struct { const char* text; float scale; const char* result; } cases[] = {
        {"12,5", 0.1f, "125"},
        {"0,3", 0.1f, "3"},
        {"1,1", 0.1f, "11"},
        {"2,01", 0.01f, "201"},
        {"0,29", 0.01f, "29"},
        {"4,35", 0.1f, "44"},    // halves away from zero
        {"-4,35", 0.1f, "-44"},
        {"4,349", 0.1f, "43"},
        {"-0,04", 0.1f, "0"},    // no "-0"
        {"15", 10.0f, "2"},
        {"7", 1.0f, "7"},
        {"0,25", 0.5f, "1"},
        {"1,5e2", 0.1f, "1500"},
        {"12,5000000000000000000000001", 0.1f, "125"},
        {"20000001", 1.0f, "20000001"}, // beyond single precision, still exact
        {"1E30", 0.1f, "10000000000000000000000000000000"},
        {"+3", 0.001f, "3000"},
        {",5", 0.1f, "5"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(FloatStrDivToInt(QString::fromUtf8(c.text), c.scale, ru), QString::fromUtf8(c.result)) << c.text;

    // Text that is no number in this locale raises EConvertError, and so does 1e400, which is
    // beyond even a double.
    for (const char* bad : {"", "abc", "nan", "inf", "-INF", "12.5", "1 000", "1e400"})
        EXPECT_THROW(FloatStrDivToInt(QString::fromUtf8(bad), 0.1f, ru), EConvertError) << bad;
    // Here the text is readable but the quotient, 1E39, is past the largest single, about 3.4E38.
    // A zero scale is reported the same way.
    EXPECT_THROW(FloatStrDivToInt(QStringLiteral("1E38"), 0.1f, ru), EOverflow);
    EXPECT_THROW(FloatStrDivToInt(QStringLiteral("1"), 0.0f, ru), EOverflow);
    EXPECT_EQ(FloatStrDivToInt(QStringLiteral("12.5"), 0.1f, QLocale::c()), QStringLiteral("125"));
}

// The opposite direction: text times scale, written with a fixed number of decimals, halves away
// from zero. 12345 * 0.001 is 12.345 and with two decimals becomes 12,35; -1 * 0.1 rounds to 0 and
// loses its sign.
TEST(Globals, MultiplicationToShownText)
{
    // clang-format off
    const struct { const char* text; const char* digits; float scale; const char* result; } cases[] = {
        {"125", "1", 0.1f, "12,5"},
        {"3", "1", 0.1f, "0,3"},
        {"-5", "1", 0.1f, "-0,5"},
        {"201", "2", 0.01f, "2,01"},
        {"125", "0", 0.1f, "13"},
        {"-125", "0", 0.1f, "-13"},
        {"-1", "0", 0.1f, "0"},
        {"1", "3", 0.1f, "0,100"},
        {"7", "0", 10.0f, "70"},
        {"12345", "2", 0.001f, "12,35"},
        {"9995", "2", 0.001f, "10,00"}, // the carry runs through every digit
        {"5", "0", 0.1f, "1"},
        {"4", "0", 0.01f, "0"},
        {"12,5", "1", 1.0f, "12,5"},
        {"0", "2", 0.1f, "0,00"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(FloatStrMulToFixed(QString::fromUtf8(c.text), QString::fromUtf8(c.digits), c.scale, ru),
                  QString::fromUtf8(c.result))
            << c.text << " " << c.digits;

    EXPECT_EQ(FloatStrMulToFixed(QStringLiteral("125"), QStringLiteral("1"), 0.1f, QLocale::c()),
              QStringLiteral("12.5"));
    // The count of decimals arrives as text too, and must be a whole number, not negative and
    // below 19.
    for (const char* digits : {"", "x", "-1", "1,5", "19"})
        EXPECT_THROW(FloatStrMulToFixed(QStringLiteral("1"), QString::fromUtf8(digits), 0.1f, ru), EConvertError)
            << digits;
    // The first entry is the text of rsNoData, so a caller has to handle a missing value before
    // scaling it.
    for (const char* bad : {"Н/Д", "NAN", "", "1.5"})
        EXPECT_THROW(FloatStrMulToFixed(QString::fromUtf8(bad), QStringLiteral("1"), 0.1f, ru), EConvertError) << bad;
    EXPECT_THROW(FloatStrMulToFixed(QStringLiteral("1E38"), QStringLiteral("0"), 10.0f, ru), EOverflow);
}

// The function returns true for text that is refused, so true is the error branch. The limit lies
// between 3,4E37 and 3,5E37 on both sides of zero, and text that is no number counts as refused
// instead of throwing.
TEST(Globals, SingleRangeRefusesNonNumbersAndTheTopOfTheRange)
{
    // clang-format off
    const struct { const char* text; bool refused; } cases[] = {
        {"3,4E37", false}, {"-3,4E37", false}, {"0", false},    {"1,5", false},
        {"3,5E37", true},  {"-3,5E37", true},  {"1E38", true},  {"abc", true},
        {"nan", true},     {"NAN", true},      {"inf", true},   {"-INF", true},
        {"", true},        {"1.5", true},      {"1e400", true},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(CheckSingleRange(QString::fromUtf8(c.text), ru), c.refused) << c.text;
}

TEST(Globals, FileNames)
{
    EXPECT_TRUE(IsValidFileName(QStringLiteral("Logger01")));
    EXPECT_TRUE(IsValidFileName(QStringLiteral("a_b-c")));
    EXPECT_FALSE(IsValidFileName(QString()));
    EXPECT_FALSE(IsValidFileName(QStringLiteral("Логгер")));
    EXPECT_FALSE(IsValidFileName(QStringLiteral("caf\u00e9")));
    // Each character sits between letters that are accepted, so it alone causes the refusal. The
    // slash and backslash are among them, which keeps directories out of a name.
    for (QChar c : QStringLiteral(" \"*+./:;<=>?[\\]|"))
        EXPECT_FALSE(IsValidFileName(QStringLiteral("ab") + c + QStringLiteral("cd"))) << int(c.unicode());

    EXPECT_TRUE(ContainsAnyChar(QStringLiteral("abc"), QStringLiteral("zc")));
    EXPECT_FALSE(ContainsAnyChar(QStringLiteral("abc"), QStringLiteral("xyz")));
    EXPECT_FALSE(ContainsAnyChar(QStringLiteral("abc"), QString()));
    // 7F is the last ASCII code and 80 the first beyond it.
    EXPECT_FALSE(HasNonAsciiChar(QStringLiteral("ab\u007f")));
    EXPECT_TRUE(HasNonAsciiChar(QStringLiteral("ab\u0080")));
}

TEST(Globals, AppPathEndsInASeparator)
{
    // The separator is added only when it is missing, so a file name can be appended to AppPath()
    // directly.
    SetAppPath(QStringLiteral("/opt/telvane"));
    EXPECT_EQ(AppPath(), QStringLiteral("/opt/telvane/"));
    SetAppPath(QStringLiteral("/opt/telvane/"));
    EXPECT_EQ(AppPath(), QStringLiteral("/opt/telvane/"));
    // Also takes the path set above out of the way of tests that run later in the same process.
    InitAppPath();
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath() + u'/');
}

TEST(Globals, AccessCodeComesFromTheEnvironment)
{
    const QByteArray saved = qgetenv(kAccessCodeVariable);
    // Asked separately because qgetenv returns an empty array both for an unset variable and for
    // an empty one.
    const bool wasSet = qEnvironmentVariableIsSet(kAccessCodeVariable);

    // The variable is removed first, so that fallback holds the built-in default and not a setting
    // of the machine running the test.
    qunsetenv(kAccessCodeVariable);
    const QString fallback = AccessCode();
    EXPECT_EQ(fallback.size(), 6);
    qint32 number = 0;
    EXPECT_TRUE(numtext::tryInt32(fallback, number));
    qputenv(kAccessCodeVariable, "904417");
    EXPECT_EQ(AccessCode(), QStringLiteral("904417"));
    EXPECT_FALSE(AccessCodeSettingRefused());
    // An empty setting counts as none: the default applies and nothing is reported as refused.
    qputenv(kAccessCodeVariable, "");
    EXPECT_EQ(AccessCode(), fallback);
    EXPECT_FALSE(AccessCodeSettingRefused());
    // Anything but six decimal digits is refused, and the default stays.
    for (const char* bad : {"90441", "9044170", "90441a", " 90441", "90441 ", "+90441", "٩٠٤٤١٧", "９０４４１７"}) {
        // The signed and blank-padded entries would pass many integer parsers, and the last two
        // consist of digits of other scripts, which QChar::isDigit accepts; the rule has to
        // compare with '0' to '9' itself.
        qputenv(kAccessCodeVariable, bad);
        EXPECT_EQ(AccessCode(), fallback) << bad;
        EXPECT_TRUE(AccessCodeSettingRefused()) << bad;
        EXPECT_FALSE(IsAccessCode(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_TRUE(IsAccessCode(fallback));

    // The checks above are all EXPECT, which lets the test run on after a failure, so this
    // restoring is still reached.
    if (wasSet)
        qputenv(kAccessCodeVariable, saved);
    else
        qunsetenv(kAccessCodeVariable);
}

TEST(DecimalText, StepsAreTakenAtTheirShortestDecimalForm)
{
    // clang-format off
    const struct { float value; const char* digits; int exponent; } cases[] = {
        {0.1f, "1", -1}, {0.01f, "1", -2}, {0.3f, "3", -1}, {10.0f, "1", 1}, {0.0f, "", 0}, {-2.5f, "25", -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A value is its digits times ten to the exponent, the sign kept apart: -2.5f is "25" with
        // -1. Zero has no digits at all.
        const decimal::Decimal d = decimal::fromFloat(c.value);
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
    }
    decimal::Decimal d;
    EXPECT_FALSE(decimal::parse(QStringLiteral("nan"), d, ru));
    // 0,0120 times 1000 is 12: the zeros on both sides are dropped and the exponent is adjusted to
    // match.
    ASSERT_TRUE(decimal::parse(QStringLiteral("-0,0120e3"), d, ru));
    EXPECT_TRUE(d.negative);
    EXPECT_EQ(d.digits, "12");
    EXPECT_EQ(d.exponent, 0);
    // Far more digits than a result may have; both operations throw instead of writing them out.
    const decimal::Decimal huge{false, "1", 5000};
    EXPECT_THROW(decimal::divide(huge, decimal::fromFloat(0.1f), 0), EOverflow);
    EXPECT_THROW(decimal::toFixed(huge, 0, ru), EOverflow);
}

TEST(DecimalText, ComparesExactlyWhateverTheFormTheNumbersTake)
{
    const auto number = [](const char* text) {
        decimal::Decimal d;
        EXPECT_TRUE(decimal::parse(QString::fromLatin1(text), d, ru)) << text;
        return d;
    };
    // clang-format off
    const struct { const char* a; const char* b; int order; } cases[] = {
        {"0", "-0", 0}, {"0", "0,0001", -1}, {"-0,0001", "0", -1}, {"-5", "-40", 1},
        {"1,50", "1,5", 0}, {"1,5", "15e-1", 0}, {"0,00000009", "1e-7", -1}, {"100", "99,999999999", 1},
        {"12,3401", "12,34", 1}, {"-12,3401", "-12,34", -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each pair is compared both ways round, and the swapped result must be the negation: -5
        // against -40 gives 1, then -1.
        EXPECT_EQ(decimal::compare(number(c.a), number(c.b)), c.order) << c.a << " : " << c.b;
        EXPECT_EQ(decimal::compare(number(c.b), number(c.a)), -c.order) << c.b << " : " << c.a;
    }
    // Both bounds belong to the range, as the first three accepted texts show.
    const decimal::Decimal low{false, "1", -7};
    const decimal::Decimal high{false, "99999999", 0};
    for (const char* inside : {"0,0000001", "1e-7", "99999999", "99999998,9999999999"})
        EXPECT_TRUE(decimal::within(QString::fromLatin1(inside), low, high, ru)) << inside;
    // 99999999,0000000001 would round to 99999999 as a double and slip inside, so the comparison
    // must stay decimal. Text that is no number is simply outside.
    for (const char* outside : {"0", "0,00000009999", "99999999,0000000001", "-1", "", "1e", "nan"})
        EXPECT_FALSE(decimal::within(QString::fromLatin1(outside), low, high, ru)) << outside;
}
