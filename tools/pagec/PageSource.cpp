/*
 * Turns a page source on disk into a checked page, and a page back into its source text. Reading
 * takes the key from the file name first, then the bytes, then branches on the extension: a .lines
 * source goes to its own compiler and returns at once, while a .page source is parsed, has its
 * numbers and positions checked, and is last compared with the text the writer gives for it.
 * Failures found here leave as CPageSourceError with a CP1252 text, so UTF-8 paths and source
 * lines are converted before they join a message.
 */
#include "tools/pagec/PageSource.h"

#include "tools/pagec/LineSource.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

RWCString fileText(const std::filesystem::path& file) {
    return utf8ToCp1252(file.string());
}

// CRLF and LF sources give the same lines, as one \r before the line break is dropped. A final
// line break adds no empty line: "a\n" and "a" both give one line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

RWCString number(std::int64_t n) {
    return RWCString(std::to_string(n));
}

// Takes the corners in either order, as a line may run right to left. The edges belong to the
// page: 1984 is inside, 1985 is not. The 64-bit parameters keep a circle's x + r from overflowing.
bool onPage(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return std::min(x1, x2) >= 0 && std::min(y1, y2) >= 0 && std::max(x1, x2) <= kPageWidth &&
           std::max(y1, y2) <= kPageHeight;
}

const RWCString kPageSize =
    " ligger utanför sidan (0 till "_cp + number(kPageWidth) + " och 0 till " + number(kPageHeight) + ")";

// The source must be the text the writer gives back for it.
void checkWrittenBack(const std::filesystem::path& file, const std::string& source,
                      const CDefinitionPage& page) {
    const std::vector<std::string> given = linesOf(source);
    const std::vector<std::string> written = linesOf(pageSourceText(page));
    const std::size_t n = std::min(given.size(), written.size());
    std::size_t i = 0;
    // Stops at the first line that differs, or where the shorter text ends.
    while (i < n && given[i] == written[i]) {
        ++i;
    }
    if (i == n && given.size() == written.size()) {
        return;
    }
    const int line = static_cast<int>(i) + 1;
    if (i == written.size()) {
        throw CPageSourceError(file, line,
                               "raden skrivs inte tillbaka (inget mer följer i sidans textform)"_cp);
    }
    throw CPageSourceError(file, line,
                           "raden skrivs tillbaka som \"" + utf8ToCp1252(written[i]) +
                               "\"; källan ska stå så som sidan skrivs (grafikblocken först)"_cp);
}

void checkPage(const std::filesystem::path& file, const CDefinitionPage& page) {
    std::map<std::int32_t, int> lineOfNumber;
    std::size_t i = 0;
    for (const auto& r : page.controls) {
        // controlLines runs parallel to controls, so the index must advance once per record,
        // before any check.
        const int line = page.controlLines[i++];
        if (r.ControlNo < 0 || r.ControlNo > 999) {
            throw CPageSourceError(file, line,
                                   "kontrollnummer " + number(r.ControlNo) + " ligger utanför 0 till 999"_cp);
        }
        const auto [it, added] = lineOfNumber.emplace(r.ControlNo, line);
        if (!added) {
            throw CPageSourceError(file, line,
                                   "kontrollnummer " + number(r.ControlNo) + " finns redan på rad "_cp +
                                       number(it->second));
        }
        if (const auto fault = controlOutsidePage(r)) {
            throw CPageSourceError(file, line, *fault);
        }
    }
    i = 0;
    for (const auto& item : page.graphics) {
        const int line = page.graphicLines[i++];
        if (const auto fault = graphicOutsidePage(item)) {
            throw CPageSourceError(file, line, *fault);
        }
    }
}

} // namespace

CPageSourceError::CPageSourceError(const std::filesystem::path& file, int line, const RWCString& message)
    : std::runtime_error(message.std()),
      text_(fileText(file) + (line > 0 ? ":" + number(line) : RWCString()) + ": " + message) {}

std::int32_t pageKeyOfSource(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    // These tests run before std::stoi, which therefore gets one to six digits and can neither
    // throw nor overflow. The lower bound then refuses 999 and takes 1000.
    const bool digits = !stem.empty() && stem.size() <= 6 && stem[0] != '0' &&
                        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || std::stoi(stem) < 1000) {
        throw CPageSourceError(file, 0,
                               "filen ska heta som sidans nyckel (formulärnummer × 1000 + sidnummer), "_cp
                               "till exempel 190000.page");
    }
    return std::stoi(stem);
}

CPageSource readPageSource(const std::filesystem::path& file) {
    CPageSource source;
    source.file = file;
    source.pageKey = pageKeyOfSource(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CPageSourceError(file, 0, "filen kan inte läsas"_cp);
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string extension = file.extension().string();
    if (extension == ".lines") {
        source.page = compileLineSource(file, text);
        return source;
    }
    if (extension != ".page") {
        throw CPageSourceError(file, 0, "en sidkälla heter .page eller .lines"_cp);
    }
    try {
        std::istringstream lines(text);
        source.page = readDefinitionText(lines, CDefinitionTextForm::Source);
    } catch (const CDefinitionTextError& e) {
        // The parser knows the line but not the file, so its error is rethrown with both.
        throw CPageSourceError(file, e.line(), e.message());
    }
    // Runs before the comparison, so a field with a bad number or position is reported as that
    // even if its text is also written differently.
    checkPage(file, source.page);
    checkWrittenBack(file, text, source.page);
    return source;
}

std::optional<RWCString> controlOutsidePage(const CControlData& r) {
    // onPage accepts swapped corners, so the order is tested apart: a field from X1 100 to X2 50
    // is refused.
    if (onPage(r.X1, r.Y1, r.X2, r.Y2) && r.X1 <= r.X2 && r.Y1 <= r.Y2) {
        return std::nullopt;
    }
    return "fält "_cp + number(r.ControlNo) + " (" + number(r.X1) + ", " + number(r.Y1) + ", " +
           number(r.X2) + ", " + number(r.Y2) + ")" + kPageSize;
}

std::optional<RWCString> graphicOutsidePage(const CGraphicItem& item) {
    const std::int32_t kind = item.getKind();
    // An item that is no circle and has no X2 has no rectangle to test and counts as inside.
    bool inside = true;
    if (kind == CGraphicItem::CIRCLE) {
        const std::int64_t x = item.getX1(), y = item.getY1(), r = item.getRadius();
        // Tests the square around the circle: centre 30 with radius 40 reaches -10 and is outside.
        // A negative radius would only swap the corners, which onPage accepts, so it is refused
        // first.
        inside = r >= 0 && onPage(x - r, y - r, x + r, y + r);
    } else if (CGraphicItem::kindHas(kind, CGraphicItem::Value::X2)) {
        inside = onPage(item.getX1(), item.getY1(), item.getX2(), item.getY2());
    }
    if (inside) {
        return std::nullopt;
    }
    const CDefinitionBlock* block = definitionBlockOf(kind);
    return RWCString("blocket ") + (block ? block->name : "?") + kPageSize;
}

std::string pageSourceText(const CDefinitionPage& page) {
    std::ostringstream out;
    CDefinitionTextStream text(out, CDefinitionTextForm::Source);
    // Graphics come before controls; checkWrittenBack holds sources to this order, so changing it
    // makes existing sources fail.
    writeGraphicBlocks(text, page.graphics);
    for (const auto& r : page.controls) {
        writeControlBlock(text, r);
    }
    return out.str();
}
