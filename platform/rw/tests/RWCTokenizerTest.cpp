#include "platform/rw/RWCTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RWCTokenizer, SkipsRunsOfDelimitersAndEndsWithEmptyTexts) {
    const struct {
        const char* text;
        std::vector<std::pair<const char*, const char*>> steps; // delimiters, expected token
    } cases[] = {
        {"  one two\tthree\n", {{" \t\n", "one"}, {" \t\n", "two"}, {" \t\n", "three"}, {" \t\n", ""}}},
        {"", {{" ", ""}, {" ", ""}}},
        {"###", {{"#", ""}}},
        // Runs of '#' separate the parts of a format block; an empty part yields no token.
        {" Arial##180####700##", {{"#", " Arial"}, {"#", "180"}, {"#", "700"}, {"#", ""}}},
        // A command line: the option up to a blank or comma, then a quoted path. The first quote
        // token is the blank before the quote; the one after it is the path.
        {"/p \"C:\\a b\\x.doc\"", {{" ,", "/p"}, {"\"", " "}, {"\"", "C:\\a b\\x.doc"}, {"\"", ""}}},
        {"/s,first", {{" ,", "/s"}, {" ,", "first"}}},
        // Without delimiters the rest of the text is one token.
        {"a b", {{"", "a b"}, {"", ""}}},
    };
    for (const auto& c : cases) {
        RWCTokenizer next(c.text);
        for (const auto& [delimiters, expected] : c.steps) {
            EXPECT_EQ(next(delimiters), expected) << "text \"" << c.text << "\"";
        }
    }
}

TEST(RWCTokenizer, DelimitersChangeFromCallToCallAndDefaultToWhiteSpace) {
    RWCTokenizer next(RWCString("key=value one;\xE5r 2013"));
    EXPECT_EQ(next("="), "key");
    EXPECT_EQ(next(RWCString("=;")), "value one");
    EXPECT_EQ(next(), ";\xE5r"); // CP1252 bytes are ordinary characters
    EXPECT_EQ(next(), "2013");
    EXPECT_EQ(next(), "");
}

} // namespace
