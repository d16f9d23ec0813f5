#include "platform/win/RegText.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

std::string fileWith(const std::string& valueLine) {
    return "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\a]\r\n" + valueLine + "\r\n";
}

// A file with one key `depth` levels below the root, each key named by `name`.
std::string fileWithKey(std::size_t depth, const std::string& name = "k") {
    std::string path = "HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i) {
        path += "\\" + name;
    }
    return "REGEDIT4\r\n\r\n[" + path + "]\r\n@=\"v\"\r\n";
}

} // namespace

TEST(RegText, AwkwardValuesReadBackIdentically) {
    // Printable data becomes a quoted string with quotes and backslashes escaped; a line break,
    // tab or zero byte switches to hex(1), which ends with an extra zero. The path with three
    // zeros has 10 bytes, so 11 are written, and reading drops the last one only.
    const struct {
        std::string data;
        std::string written;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"c:\\data\\", "\"c:\\\\data\\\\\""},
        {"\\\\srv\\share", "\"\\\\\\\\srv\\\\share\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\\\"", "\"\\\\\\\"\""},
        {"\xC5\xC4\xD6 \xE5\xE4\xF6 \x80", "\"\xC5\xC4\xD6 \xE5\xE4\xF6 \x80\""},
        {"[x]=y;z", "\"[x]=y;z\""},
        {"two\r\nlines", "hex(1):74,77,6f,0d,0a,6c,69,6e,65,73,00"},
        {std::string("c:\\prog\0\0\0", 10), "hex(1):63,3a,5c,70,72,6f,67,00,00,00,00"},
        {"tab\there", "hex(1):74,61,62,09,68,65,72,65,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(regFormatData(c.data), c.written);
        const RegText parsed = parseRegText(fileWith("\"name\"=" + c.written));
        ASSERT_FALSE(parsed.errorLine) << parsed.error;
        ASSERT_EQ(parsed.keys.size(), 1u);
        ASSERT_EQ(parsed.keys[0].values.size(), 1u);
        EXPECT_EQ(parsed.keys[0].values[0].name, "name");
        EXPECT_EQ(parsed.keys[0].values[0].data, c.data);
    }
}

TEST(RegText, ReadsKeysValuesCommentsAndContinuedHex) {
    const std::string text = "REGEDIT4\n"
                             "\n"
                             "// a comment as the settings export writes it\n"
                             "; and the registry editor's kind\n"
                             "[HKEY_CURRENT_USER\\software\\Kelmo Dizoro]\n"
                             "@=\"C:\\Program Files\\plain\"\n"
                             "\"Name \\\"q\\\"\" = \"v\"\n"
                             "[HKEY_LOCAL_MACHINE\\x]\n"
                             "@=hex(1):61,62,\\\n"
                             "  63,00\n";
    const RegText parsed = parseRegText(text);
    ASSERT_FALSE(parsed.errorLine) << parsed.error;
    ASSERT_EQ(parsed.keys.size(), 2u);
    EXPECT_EQ(parsed.keys[0].path, "HKEY_CURRENT_USER\\software\\Kelmo Dizoro");
    EXPECT_EQ(parsed.keys[0].line, 5);
    ASSERT_EQ(parsed.keys[0].values.size(), 2u);
    EXPECT_EQ(parsed.keys[0].values[0].name, "");
    // A backslash that escapes nothing stays, as unescaped Windows paths in older files need.
    EXPECT_EQ(parsed.keys[0].values[0].data, "C:\\Program Files\\plain");
    EXPECT_EQ(parsed.keys[0].values[1].name, "Name \"q\"");
    // The backslash joins the two hex lines into 61,62,63,00, and the final zero ends the string
    // without being part of it.
    EXPECT_EQ(parsed.keys[1].values[0].data, "abc");
}

TEST(RegText, StopsAtWhatItCannotRead) {
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"", 0},
        {"REGEDIT5\r\n", 1},
        {"Windows Registry Editor Version 5.00\r\n", 1},
        {fileWith("@=dword:00000001"), 4},
        {fileWith("@=hex:01,02"), 4},
        {fileWith("@=\"open"), 4},
        {fileWith("@=\"v\" trailing"), 4},
        {fileWith("@ \"v\""), 4},
        {fileWith("@=hex(1):6"), 4},
        {fileWith("@=hex(1):61,\\"), 4},
        {fileWith("garbage"), 4},
        {"REGEDIT4\r\n\r\n[-HKEY_CURRENT_USER\\a]\r\n", 3},
        {"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\a\r\n", 3},
        {"REGEDIT4\r\n@=\"v\"\r\n", 2},
        {fileWithKey(513), 3},
        {fileWithKey(5000), 3},
        {fileWithKey(1, std::string(256, 'n')), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RegText parsed = parseRegText(c.text);
        // This asks whether a line is present, not whether it differs from zero, so the 0 of the
        // empty text passes.
        ASSERT_TRUE(parsed.errorLine);
        EXPECT_EQ(*parsed.errorLine, c.line);
        EXPECT_FALSE(parsed.error.isNull());
    }
}

TEST(RegText, TakesKeysUpToTheRegistrysLimits) {
    // Both limits are inclusive: 512 levels below the root and names of 255 characters pass, while
    // 513 and 256 fail in the test above.
    for (const std::string& text : {fileWithKey(512), fileWithKey(2, std::string(255, 'n'))}) {
        const RegText parsed = parseRegText(text);
        EXPECT_FALSE(parsed.errorLine) << parsed.error;
        EXPECT_EQ(parsed.keys.size(), 1u);
    }
}

TEST(RegText, NamesTheDefaultValueWithAnAt) {
    EXPECT_EQ(regFormatName(""), "@");
    EXPECT_EQ(regFormatName("a\"b\\c"), "\"a\\\"b\\\\c\"");
}
