// Deal codes and board links: the printable form round-trips, every malformed text is refused
// with a line naming what is wrong, and the daily board changes with the day only.
#include "common/deal_code.h"

#include <gtest/gtest.h>

#include "common/board_link.h"
#include "common/calendar.h"

namespace {

using common::DealCode;

TEST(DealCode, RoundTripsThroughItsPrintableForm) {
    const DealCode codes[] = {{0, 0, 0},          {0, 2, 1},          {1, 0, 0xFFFFFFFFu},
                              {1, 3, 0x7A5C31u},  {10, 0, 123456789}, {10, 2, 0x80000000u},
                              {1, 1, 0xDEADBEEFu}};
    for (const DealCode& c : codes) {
        const std::string text = common::FormatDealCode(c);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.size(), 10u);
        const common::DealCodeRead read = common::ParseDealCode(text);
        ASSERT_TRUE(read.code) << read.fault;
        EXPECT_EQ(*read.code, c);
        EXPECT_TRUE(read.fault.empty());
    }
    EXPECT_EQ(common::FormatDealCode({0, 1, 0}), "R2-0000000");
    EXPECT_EQ(common::FormatDealCode({10, 0, 0xFFFFFFFFu}), "X1-3ZZZZZZ");
    // Typed by hand: letters in either case.
    EXPECT_EQ(common::ParseDealCode("c4-3zzzzzz").code, (DealCode{1, 3, 0xFFFFFFFFu}));
}

TEST(DealCode, AMalformedCodeIsRefusedWithItsReason) {
    struct Case {
        std::string text;
        const char* fault;  // a part of the line
    };
    const Case cases[] = {
        {"", "none given"},
        {"Q2-0000000", "unknown mode letter"},
        {"-2-0000000", "unknown mode letter"},
        {"R", "needs a level digit"},
        {"RX-0000000", "needs a level digit"},
        {"R0-0000000", "mode R has levels 1 to 3"},
        {"R4-0000000", "mode R has levels 1 to 3"},
        {"C5-0000000", "mode C has levels 1 to 4"},
        {"X4-0000000", "mode X has levels 1 to 3"},
        {"R20000000", "a dash must follow"},
        {"R2-000000", "7 base-32 digits"},
        {"R2-00000000", "7 base-32 digits"},
        {"R2-00I0000", "'I' is not a base-32 digit"},
        {"R2-000000U", "'U' is not a base-32 digit"},
        {std::string("R2-000\0"
                     "000",
                     10),
         "'?' is not a base-32 digit"},
        {"R2-4000000", "larger than 32 bits"},
        {"R2-0000000R2-0000000R2-0000000", "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const common::DealCodeRead read = common::ParseDealCode(c.text);
        EXPECT_FALSE(read.code);
        EXPECT_NE(read.fault.find(c.fault), std::string::npos) << read.fault;
        EXPECT_EQ(read.fault.find('\0'), std::string::npos);
    }
}

TEST(DealCode, DifferentCodesSeedDifferentStreams) {
    const std::uint64_t a = common::DealingSeed({1, 1, 7});
    EXPECT_EQ(a, common::DealingSeed({1, 1, 7}));
    EXPECT_NE(a, common::DealingSeed({1, 1, 8}));
    EXPECT_NE(a, common::DealingSeed({1, 2, 7}));
    EXPECT_NE(a, common::DealingSeed({0, 1, 7}));
}

TEST(DailyDeal, OneBoardADay) {
    const int day = common::DayNumber({2027, 1, 4});
    EXPECT_EQ(common::DailyDeal(day), common::DailyDeal(day));
    EXPECT_NE(common::DailyDeal(day).seed, common::DailyDeal(day + 1).seed);
    EXPECT_NE(common::DailyDeal(day).seed, common::DailyDeal(day - 365).seed);
}

TEST(Calendar, DaysAndDatesAgree) {
    EXPECT_EQ(common::DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(common::DayNumber({2027, 1, 4}), 20822);
    EXPECT_EQ(common::DayNumber({2000, 3, 1}) - common::DayNumber({2000, 2, 28}), 2);
    EXPECT_EQ(common::DayNumber({2100, 3, 1}) - common::DayNumber({2100, 2, 28}), 1);
    for (int day = 0; day < 200000; day += 37) {
        const common::Date d = common::DateOfDay(day);
        ASSERT_EQ(common::DayNumber(d), day);
        ASSERT_EQ(common::ParseDate(common::FormatDate(d)), d);
    }
}

TEST(Calendar, OnlyDatesThatExistAreRead) {
    const char* refused[] = {"",           "2027-1-4",   "2027-01-04 ", "2027/01/04",
                             "1969-12-31", "2027-13-01", "2027-00-10",  "2027-02-29",
                             "2100-02-29", "2027-04-31", "20270104",    "2027-01-0x"};
    for (const char* text : refused) EXPECT_FALSE(common::ParseDate(text)) << text;
    EXPECT_EQ(common::ParseDate("2028-02-29"), (common::Date{2028, 2, 29}));
    EXPECT_EQ(common::ParseDate("1970-01-01"), (common::Date{1970, 1, 1}));
}

TEST(BoardLink, CarriesTheCodeAndTheClaimedTime) {
    const DealCode code{1, 1, 0x1234567u};
    const std::string fragment = common::BoardLinkFragment(code, 83.47f);
    EXPECT_EQ(fragment, "board=" + common::FormatDealCode(code) + "&t=83.4");
    struct Case {
        std::string link;
        bool board;
        float seconds;
        const char* fault;  // empty: none
    };
    const std::string c = common::FormatDealCode(code);
    const Case cases[] = {
        {"#" + fragment, true, 83.4f, ""},
        {fragment, true, 83.4f, ""},
        {"t=12&board=" + c, true, 12, ""},
        {"board=" + c, true, 0, ""},
        {"board=" + c + "&x=1&t=5999.9", true, 5999.9f, ""},
        {"board=" + c + "&t=6000", true, 0, "is not seconds"},
        {"board=" + c + "&t=0", true, 0, "is not seconds"},
        {"board=" + c + "&t=-3", true, 0, "is not seconds"},
        {"board=" + c + "&t=1e3", true, 0, "is not seconds"},
        {"board=" + c + "&t=12.", true, 0, "is not seconds"},
        {"board=" + c + "&t=12.345", true, 0, "is not seconds"},
        {"board=" + c + "&t=", true, 0, "is not seconds"},
        {"", false, 0, "names no board"},
        {"#t=83", false, 0, "names no board"},
        {"board=Z1-0000000&t=83", false, 0, "unknown mode letter"},
        {"board=", false, 0, "none given"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.link);
        const common::BoardLinkRead read = common::ParseBoardLink(k.link);
        EXPECT_EQ(read.code.has_value(), k.board);
        if (k.board) {
            EXPECT_EQ(*read.code, code);
        }
        EXPECT_FLOAT_EQ(read.seconds, k.seconds);
        if (*k.fault) {
            EXPECT_NE(read.fault.find(k.fault), std::string::npos) << read.fault;
        } else {
            EXPECT_EQ(read.fault, "");
        }
    }
}

}  // namespace
