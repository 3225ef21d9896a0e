// Spans of time that run past a day, and hours and minutes typed at a colon.

#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"

#include <gtest/gtest.h>

TEST(TimeSpans, HoursAreNotWrappedAtADay)
{
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {3723, "01:02:03"},    {86399, "23:59:59"},
        {86400, "24:00:00"}, {360000, "100:00:00"}, {-3723, "-01:-02:-03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timetext::HoursText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(TimeSpans, HoursAndMinutesTakeExactlyTwoFields)
{
    EXPECT_EQ(timetext::HourMinutes(QStringLiteral("01:30")), 90);
    EXPECT_EQ(timetext::HourMinutes(QStringLiteral(" 2: 05")), 125);
    EXPECT_EQ(timetext::HourMinutes(QStringLiteral("100:00")), 6000);
    for (const char* wrong : {"1:30:00", "90", ""}) {
        try {
            timetext::HourMinutes(QString::fromLatin1(wrong));
            ADD_FAILURE() << wrong << " was taken";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Неверный формат.")) << wrong;
        }
    }
    // Two fields, one of them no number: the conversion's own error.
    try {
        timetext::HourMinutes(QStringLiteral("1:x"));
        ADD_FAILURE() << "1:x was taken";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.message(), QStringLiteral("Неверный формат."));
    }
}
