// The "Date" text macro reads the platform's clock, which offscreen tests hold still.

#include "penmere/core/CTextSearch.h"
#include "platform/win/tests/support/test_windows.h"

#include <gtest/gtest.h>

TEST(DateMacro, ReadsThePlatformClock) {
    pm::test::setLocalTime(2026, 12, 13, 23, 59, 59);
    EXPECT_STREQ(CTextSearch::ExpandMacro("Date"), "Sunday, December 13, 2026");
    pm::test::advanceClock(1000);
    EXPECT_STREQ(CTextSearch::ExpandMacro("Date"), "Monday, December 14, 2026");
}
