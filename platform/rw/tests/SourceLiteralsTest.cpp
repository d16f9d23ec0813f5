// Every Swedish text the program keeps in an RWCString is CP1252; written in the source, it carries
// the _cp suffix. A narrow literal with UTF-8 bytes and no suffix reaches a person as "Ã¤". This test
// reads the program's sources and names every such literal, so that one cannot be added unseen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Files whose narrow texts are UTF-8 by design, each with why: texts that go to Qt through
// QString::fromUtf8 from a table, or diagnostics kept in std::string and converted where shown.
constexpr std::array<std::string_view, 13> kUtf8Files = {
    "platform/xml/XmlSchema.cpp",             // std::string complaints, shown through utf8ToCp1252
    "platform/kit/qt/zDialogLayout.cpp",      // std::string faults of a layout file
    "platform/kit/qt/zDialogResources.cpp",   // std::string reports of a layout file
    "platform/kit/qt/zControlHost.cpp",       // std::string text, shown through utf8ToCp1252
    "platform/kit/qt/zSwedishQtTexts.cpp",    // Qt's own texts in Swedish, given to Qt as UTF-8
    "platform/print/Printers.cpp",            // std::string failure, shown through winFromSystemPath
    "forms/view/CToolPalette.cpp",            // tab texts, QString::fromUtf8
    "forms/view/CFormExterior.cpp",           // tool tips, QString::fromUtf8
    "forms/view/CFormInteriorAccessible.cpp", // accessible names, QString::fromUtf8
    "taxagency/NotificationXml.cpp",          // std::string complaints, shown through utf8ToCp1252
    "tools/resc/DialogControls.cpp",          // a build tool's messages on the terminal
    "tools/resc/ids/main.cpp",                // a build tool's messages on the terminal
    "reports/periodc/main.cpp",               // a build tool's messages on the terminal
};
constexpr std::array<std::string_view, 1> kUtf8Prefixes = {
    "reports/check/", // a build check's messages on the terminal
};
// A literal given straight to one of these is read as UTF-8.
constexpr std::array<std::string_view, 3> kUtf8Takers = {"QStringLiteral(", "QString::fromUtf8(",
                                                         "utf8ToCp1252("};

struct Literal {
    std::size_t begin = 0, end = 0; // the literal with its prefix and suffix
    int line = 0;
    bool prefixed = false; // u8, u, U, L: not a narrow CP1252 text
    bool suffixed = false; // _cp (or another suffix that makes it something else)
    bool nonAscii = false;
    std::string text;
};

bool isIdentifier(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals of a C++ source, outside comments and character literals.
std::vector<Literal> literalsOf(const std::string& s) {
    std::vector<Literal> found;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto countLines = [&](std::size_t from, std::size_t to) {
        line += static_cast<int>(
            std::count(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to), '\n'));
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            i = std::min(n, s.find('\n', i));
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t close = std::min(n, s.find("*/", i + 2));
            countLines(i, close);
            i = std::min(n, close + 2);
        } else if (c == '\'') {
            // A digit separator (1'000) follows a digit or letter of a number; a character literal does not.
            const bool separator =
                i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1])) &&
                !(s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L' || s[i - 1] == '8');
            std::size_t j = i + 1;
            if (!separator) {
                while (j < n && s[j] != '\'' && s[j] != '\n') {
                    j += s[j] == '\\' ? 2 : 1;
                }
                ++j;
            }
            i = j;
        } else if (c == '"') {
            Literal lit;
            lit.line = line;
            std::size_t start = i;
            while (start > 0 && isIdentifier(s[start - 1])) {
                --start;
            }
            const std::string prefix = s.substr(start, i - start);
            const bool raw = !prefix.empty() && prefix.back() == 'R';
            const std::string encoding = raw ? prefix.substr(0, prefix.size() - 1) : prefix;
            lit.prefixed = encoding == "u8" || encoding == "u" || encoding == "U" || encoding == "L";
            lit.begin = start;
            std::size_t j = i + 1;
            if (raw) {
                const std::size_t open = s.find('(', j);
                const std::string close = ")" + s.substr(j, open - j) + "\"";
                j = s.find(close, open) + close.size();
            } else {
                while (j < n && s[j] != '"') {
                    j += s[j] == '\\' ? 2 : 1;
                }
                ++j;
            }
            lit.text = s.substr(i, j - i);
            lit.nonAscii = std::any_of(lit.text.begin(), lit.text.end(),
                                       [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
            std::size_t k = j;
            while (k < n && isIdentifier(s[k])) {
                ++k;
            }
            lit.suffixed = k > j;
            lit.end = k;
            countLines(i, j);
            i = k;
            found.push_back(std::move(lit));
        } else {
            ++i;
        }
    }
    return found;
}

// Only blanks and comments between two literals: they join into one.
bool onlyBlanks(const std::string& s, std::size_t from, std::size_t to) {
    while (from < to) {
        if (std::isspace(static_cast<unsigned char>(s[from]))) {
            ++from;
        } else if (s.compare(from, 2, "//") == 0) {
            from = s.find('\n', from);
        } else if (s.compare(from, 2, "/*") == 0) {
            from = s.find("*/", from) + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool takenAsUtf8(const std::string& s, std::size_t begin) {
    std::size_t end = begin;
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) {
        --end;
    }
    const std::string_view before(s.data(), end);
    return std::any_of(kUtf8Takers.begin(), kUtf8Takers.end(),
                       [&](std::string_view taker) { return before.ends_with(taker); });
}

// "path:line: literal" for each joined literal of `source` that holds UTF-8 and has no suffix.
std::vector<std::string> rawUtf8Literals(const std::string& path, const std::string& source) {
    std::vector<std::string> faults;
    const std::vector<Literal> all = literalsOf(source);
    for (std::size_t first = 0; first < all.size();) {
        std::size_t last = first;
        while (last + 1 < all.size() && onlyBlanks(source, all[last].end, all[last + 1].begin)) {
            ++last;
        }
        bool nonAscii = false, exempt = takenAsUtf8(source, all[first].begin);
        for (std::size_t k = first; k <= last; ++k) {
            nonAscii = nonAscii || all[k].nonAscii;
            exempt = exempt || all[k].prefixed || all[k].suffixed;
        }
        if (nonAscii && !exempt) {
            faults.push_back(path + ":" + std::to_string(all[first].line) + ": " + all[first].text);
        }
        first = last + 1;
    }
    return faults;
}

bool utf8ByDesign(const std::string& relative) {
    return std::find(kUtf8Files.begin(), kUtf8Files.end(), relative) != kUtf8Files.end() ||
           std::any_of(kUtf8Prefixes.begin(), kUtf8Prefixes.end(),
                       [&](std::string_view prefix) { return relative.starts_with(prefix); });
}

// The program's own sources: not the tests and benchmarks (a test program may also stand alone, as
// *Test.cpp), whose byte tables and inputs are data.
std::vector<fs::path> programSources(const fs::path& root) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name.starts_with(".") || name.starts_with("build") || name == "tests" || name == "bench") {
                it.disable_recursion_pending();
            }
        } else if ((it->path().extension() == ".cpp" || it->path().extension() == ".h") &&
                   !name.ends_with("Test.cpp")) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return out;
}

TEST(SourceLiterals, FindsAnUnmarkedSwedishLiteralAndPassesTheMarkedOnes) {
    const struct {
        const char* source;
        std::size_t faults;
    } cases[] = {
        {"box(\"Vill du även byta namn?\", MB_OK);", 1},
        {"box(\"Vill du även byta namn?\"_cp, MB_OK);", 0},
        {"box(\"Vill du \"\n    \"även byta namn?\"_cp);", 0},
        {"box(\"Vill du \" + name + \" även?\"_cp);", 0},
        {"box(\"Vill du även \" + name + \"?\"_cp);", 1},
        {"label(u\"Hjälp\"_s); label(QStringLiteral(\"Hjälp\")); x(u8\"å\");", 0},
        {"tip(QString::fromUtf8( \"Öppna\")); t(utf8ToCp1252(\"Öppna\"));", 0},
        {"// a comment with \"Öppna\"\n/* and \"Öppna\" */ int n = 1'000; char c = 'a';", 0},
        {"x(R\"(Öppna \" \")\");", 1},
        {"x(\"a\"); y(\"b\");\nz(\"Ö\");", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rawUtf8Literals("x.cpp", c.source).size(), c.faults) << c.source;
    }
    EXPECT_EQ(rawUtf8Literals("x.cpp", "a();\n\nbox(\"Ö\");"), std::vector<std::string>{"x.cpp:3: \"Ö\""});
}

TEST(SourceLiterals, EveryNarrowSwedishLiteralOfTheProgramIsCp1252) {
    const fs::path root = fs::path(KELMO_SOURCE_ROOT);
    ASSERT_TRUE(fs::exists(root / "platform/rw/cp1252Literal.h")) << root;
    std::vector<std::string> faults;
    std::size_t read = 0;
    for (const fs::path& file : programSources(root)) {
        const std::string relative = fs::relative(file, root).generic_string();
        if (utf8ByDesign(relative)) {
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::vector<std::string> found = rawUtf8Literals(relative, text.str());
        faults.insert(faults.end(), found.begin(), found.end());
        ++read;
    }
    EXPECT_GT(read, 500U);
    EXPECT_TRUE(faults.empty())
        << "Swedish literals without _cp (or QStringLiteral, u\"\" where UTF-8 is meant):\n"
        << joined(faults);
}

} // namespace
