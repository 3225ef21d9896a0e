// A calendar clock kept in six registers, seconds to year, as a page shows
// it: the moment in the system's date and time text, or the error for one
// that cannot be.

#include "core/features/TimeOfDay.h"
#include "core/registers/NumberText.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

TEST(PageEngineClock, SixFieldsMakeOneMomentOrNone)
{
    struct Case {
        QStringList secondsToYear;
        const char* shown; // nullptr: does not convert
    };
    const Case cases[] = {
        {{"53", "26", "9", "14", "3", "2026"}, "14.03.2026 09:26:53"},
        {{"0", "0", "0", "29", "2", "2024"}, "29.02.2024 00:00:00"},
        {{"59", "59", "23", "31", "12", "9999"}, "31.12.9999 23:59:59"},
        {{"0", "0", "0", "29", "2", "2023"}, nullptr},
        {{"0", "0", "0", "1", "13", "2026"}, nullptr},
        {{"0", "0", "0", "0", "1", "2026"}, nullptr},
        {{"0", "0", "24", "1", "1", "2026"}, nullptr},
        {{"60", "0", "0", "1", "1", "2026"}, nullptr},
        {{"0", "0", "0", "1", "1", "abc"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsToYear.join(QLatin1Char(' ')).toStdString());
        if (c.shown)
            EXPECT_EQ(page::DateTimeText(c.secondsToYear), QString::fromUtf8(c.shown));
        else
            EXPECT_THROW(page::DateTimeText(c.secondsToYear), EConvertError);
    }
}
