#pragma once
// What the print tests share: a sample page drawn through any display, readers of our own for the
// texts of the RTF and HTML files, and the outside tools that read PDF and XML files.

#include "platform/kit/qt/zDisplay.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/qt/zPenBrush.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "platform/win/WinFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace printtest {

inline const char* const kSampleHeading = "Klientblad för Östra Ängby Åkeri AB";
inline const char* const kSampleLine = "Räkenskapsår 2013-01-01 – 2013-12-31";

// A small page: a heading in bold, a line of text, a rule under the heading, a frame and a grey box,
// placed in inches of the display's resolution. The texts are the system's CP1252 texts.
inline void drawSamplePage(zDisplay& d, const std::string& extra = std::string()) {
    const std::int32_t inch = d.dpiX();
    d.lock();
    zFontDesc headingDesc;
    headingDesc.face = "Arial";
    headingDesc.height = -zFontFactory::printerPointsToPixels(140, d.dpiY());
    headingDesc.weight = 700;
    const auto heading = zFontFactory::make(headingDesc);
    d.pushFont(heading.get());
    d.textOut(inch, inch, utf8ToCp1252(kSampleHeading));
    d.popFont();
    zFontDesc bodyDesc;
    bodyDesc.face = "Times New Roman";
    bodyDesc.height = -zFontFactory::printerPointsToPixels(110, d.dpiY());
    const auto body = zFontFactory::make(bodyDesc);
    d.pushFont(body.get());
    d.textOut(inch, inch * 3 / 2, utf8ToCp1252(kSampleLine));
    if (!extra.empty()) {
        d.textOut(inch, inch * 2, utf8ToCp1252(extra));
    }
    d.popFont();
    zPen pen(0, inch / 100, zColors::black);
    d.pushPen(&pen);
    d.line(inch, inch * 13 / 10, inch * 7, inch * 13 / 10);
    d.rectangle(inch, inch * 3, inch * 4, inch * 4);
    d.popPen();
    zBrush grey(zColors::lightGray);
    d.fillRect({inch * 5, inch * 3, inch * 7, inch * 4}, grey);
    d.unlock();
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a command line; its output, and its exit status in `status`.
inline std::string run(const std::string& command, int& status) {
    std::string output;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) {
        output.append(buf.data(), n);
    }
    status = ::pclose(pipe);
    return output;
}

inline bool haveTool(const char* tool) {
    int status = 0;
    run(std::string("command -v ") + tool, status);
    return status == 0;
}

inline std::string shellQuoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The plain text of an RTF document, as a word processor shows it: groups of destinations left out,
// control words dropped, \'hh as the CP1252 character, \par and \page as line breaks. In UTF-8.
inline std::string rtfText(const std::string& rtf) {
    RWCString text;
    int depth = 0;
    int skipFrom = -1; // the depth of a group that is left out
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            // Font and colour tables and the starred destinations are no text.
            const std::string ahead = rtf.substr(i + 1, 10);
            if (skipFrom < 0 && (ahead.rfind("\\fonttbl", 0) == 0 || ahead.rfind("\\colortbl", 0) == 0 ||
                                 ahead.rfind("\\*", 0) == 0)) {
                skipFrom = depth;
            }
            continue;
        }
        if (c == '}') {
            if (skipFrom == depth) {
                skipFrom = -1;
            }
            --depth;
            continue;
        }
        if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                if (skipFrom < 0) {
                    text += n;
                }
                ++i;
                continue;
            }
            if (n == '\'' && i + 3 < rtf.size()) {
                if (skipFrom < 0) {
                    text += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
                }
                i += 3;
                continue;
            }
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) {
                ++j;
            }
            const std::string word = rtf.substr(i + 1, j - i - 1);
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) {
                ++j;
            }
            if (j < rtf.size() && rtf[j] == ' ') {
                ++j;
            }
            if (skipFrom < 0 && (word == "par" || word == "page" || word == "sect")) {
                text += '\n';
            }
            i = j - 1;
            continue;
        }
        if (c == '\n' || c == '\r' || skipFrom >= 0) {
            continue;
        }
        text += c;
    }
    return cp1252ToUtf8(text);
}

// The texts of the positioned blocks of an HTML document, one a line, entities decoded. In UTF-8.
inline std::string htmlText(const std::string& html) {
    std::string text;
    for (std::size_t pos = 0; (pos = html.find("<span", pos)) != std::string::npos;) {
        const std::size_t start = html.find('>', pos) + 1;
        const std::size_t end = html.find("</span>", start);
        std::string part = html.substr(start, end - start);
        for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                                {"&gt;", ">"},
                                                {"&quot;", "\""},
                                                {"&amp;", "&"}}) {
            for (std::size_t e; (e = part.find(entity)) != std::string::npos;) {
                part.replace(e, entity.size(), character);
            }
        }
        text += part + "\n";
        pos = end;
    }
    return text;
}

} // namespace printtest
