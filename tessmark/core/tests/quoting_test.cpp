#include "tessmark/core/sql_quote.h"

#include <gtest/gtest.h>

TEST(Quoting, NamesAreQuotedOnlyWhenNeeded) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"t", "t"},
        {"order_items", "order_items"},
        {"Tab$1", "Tab$1"},
        {"order", "`order`"},
        {"SELECT", "`SELECT`"},
        {"my-table", "`my-table`"},
        {"my table", "`my table`"},
        {"odd`name", "`odd``name`"},
        {"1abc", "`1abc`"},
        {"", "``"},
        {"caf\xC3\xA9", "`caf\xC3\xA9`"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, quoteIdent(c.name)) << c.name;
    EXPECT_EQ("`id`", backquoteIdent("id"));
    EXPECT_EQ("d.`order`", quoteQualified("d", "order"));
}

TEST(Quoting, DumpValuesEscapeEachSpecialByteWhereverItStands) {
    struct Case {
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"plain caf\xC3\xA9 100%_", "plain caf\xC3\xA9 100%_"},
        {std::string("\0", 1), "\\0"},
        {"it's", "it\\'s"},
        {"\"quoted\"", "\\\"quoted\\\""},
        {"a\\b", "a\\\\b"},
        {"line\r\nnext\n", "line\\r\\nnext\\n"},
        {"\x1a", "\\Z"},
        {std::string("''\0\0", 4), "\\'\\'\\0\\0"},
        {"`%_\t", "`%_\t"},
    };
    for (const Case& c : cases) {
        std::string out = "head:";
        appendBackslashEscaped(c.value, out);
        EXPECT_EQ("head:" + c.expected, out) << c.expected;
    }
}

// Values are escaped a block at a time where they hold nothing to escape: every special byte, and a
// byte just above or below the range that is looked at closely, comes out right at every place of a
// value of any length around the block sizes.
TEST(Quoting, BackslashEscapesAtEveryPlaceOfLongerValues) {
    const std::string specials("\0\n\r\x1a\\'\"", 7);
    const std::string near = " !#&()[]^\x7f\x80\xff";
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char c : specials + near) {
                std::string value(length, 'x');
                value[at] = c;
                std::string expected(at, 'x');
                if (specials.find(c) != std::string::npos) {
                    const char* letters = "0nrZ\\'\"";
                    expected += '\\';
                    expected += letters[specials.find(c)];
                } else {
                    expected += c;
                }
                expected += std::string(length - at - 1, 'x');
                std::string out;
                appendBackslashEscaped(value, out);
                ASSERT_EQ(expected, out) << "length " << length << " at " << at << " byte " << int(c);
            }
        }
    }
}
