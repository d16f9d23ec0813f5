/*
 * Compiles a page source of definition lines into a CDefinitionPage. Each line is converted to
 * CP1252 and, unless empty or a comment, given to a single LineCompiler, which carries the state
 * from line to line: the current font, the numbers and tab positions taken, and the controls and
 * graphics so far. The order of lines therefore matters, as a font line works only on what follows
 * it. When all lines are in, page() puts the fields in tab order; the first line refused ends the
 * work with CPageSourceError.
 */
#include "tools/pagec/LineSource.h"

#include "tools/pagec/PageSource.h"

#include "forms/model/DefinitionLineCompiler.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <charconv>
#include <map>
#include <sstream>

namespace {

RWCString number(std::int64_t n) {
    return RWCString(std::to_string(n));
}

// A field that is empty or only blanks counts as left out and gives the fallback.
std::int32_t numberOr(const RWCString& field, std::int32_t fallback) {
    return field.strip(RWCString::both).isNull() ? fallback : stringToInt(field);
}

struct Shape {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The four numbers before the definition line, and the line itself after one blank.
bool splitPlacedLine(const RWCString& text, Shape& shape, RWCString& line) {
    // Each number must be followed by exactly one blank, since from_chars does not skip blanks
    // itself. "100 200 900 260 @,2" gives the four edges and "@,2". A false return may leave the
    // shape partly filled; the caller then stops with an error.
    std::int32_t* values[] = {&shape.left, &shape.top, &shape.right, &shape.bottom};
    const char* p = text.data();
    const char* end = p + text.length();
    for (std::int32_t* v : values) {
        const auto [next, ec] = std::from_chars(p, end, *v);
        if (ec != std::errc() || next == end || *next != ' ') {
            return false;
        }
        p = next + 1;
    }
    line = RWCString(p, static_cast<std::size_t>(end - p));
    return true;
}

// Holds everything that must survive from one line to the next, so one object serves one page:
// compile() for each line in source order, then page().
class LineCompiler {
public:
    explicit LineCompiler(const std::filesystem::path& file) : file_(file) {
        // Fields standing before any font line are measured with this font.
        setFontFromCode(font_, "SSRM10");
    }

    void compile(const RWCString& text, int line) {
        line_ = line;
        if (text.startsWith("font ")) {
            const RWCString code = text.subString(5).strip(RWCString::both);
            if (code.length() != 6) {
                fail("en typsnittskod har sex tecken, till exempel SSRM10");
            }
            setFontFromCode(font_, code);
            return;
        }
        // The first field tells the two kinds of line apart. In a placed line it still holds the
        // numbers, as in "100 200 900 260 @", so it equals neither mark and the line goes on to be
        // split.
        const RWCString first = splitDefinitionLine(text)[0];
        CGraphicItem item;
        if (first == "$" || first == "£"_cp) {
            if (!(first == "$" ? compileBackgroundColorLine(item, text) : compileHeaderLine(item, text))) {
                fail("raden godtas inte (antalet kommatecken)");
            }
            setPageItem(graphics_, item);
            return;
        }
        Shape s;
        RWCString definition;
        if (!splitPlacedLine(text, s, definition)) {
            fail("raden ska börja med vänster, övre, höger och nedre kant och en definitionsrad"_cp);
        }
        const RWCString mark = splitDefinitionLine(definition)[0];
        if (mark == "@") {
            compileControl(s, definition);
        } else if (mark == "¤"_cp || mark == "{") {
            const bool accepted =
                mark == "{" ? compileScreenTextLine(item, s.left, s.top, s.right, s.bottom, definition)
                            : compileTextByNumberLine(item, s.left, s.top, s.right, s.bottom, definition);
            if (!accepted) {
                fail("raden godtas inte (antalet kommatecken eller ett tomt textnummer)");
            }
            if (const auto fault = graphicOutsidePage(item)) {
                fail(*fault);
            }
            insertDrawingItem(graphics_, font_, item);
        } else {
            fail("okänd definitionsrad; den börjar med @, $, £, ¤ eller {"_cp);
        }
    }

    CDefinitionPage page() const {
        CDefinitionPage page;
        page.graphics = graphics_;
        page.graphicLines.assign(graphics_.size(), 0);
        // The control file lists the fields in tab order, which is the order the focus moves in.
        for (std::uint32_t tab = 0; tab < tabPositions_.size(); ++tab) {
            const auto no = static_cast<std::int32_t>(tabPositions_.at(tab));
            // tabPositions_ has the tab position as index and the control number as value, 0 where
            // no field stands. With 0, 7, 3 the fields come out as 7 and then 3, whatever their
            // order in controls_. controlLines grows in step with controls, so the same index fits
            // both.
            for (const auto& r : controls_) {
                if (no != 0 && r.ControlNo == no) {
                    page.controls.push_back(r);
                    page.controlLines.push_back(lineOfNumber_.at(no));
                    break;
                }
            }
        }
        return page;
    }

private:
    [[noreturn]] void fail(const RWCString& message) const { throw CPageSourceError(file_, line_, message); }

    void compileControl(const Shape& s, const RWCString& definition) {
        // The cell size comes from the font in force at this line, so moving a font line changes
        // how the fields below it are measured.
        const CCharacterCell cell =
            characterCellOf(font_.getFaceName(), font_.getWidth(), font_.getHeight(), font_.getWeight(),
                            font_.getStyle(), font_.getEscapement());
        CControlData record;
        // usedNumbers_ and tabPositions_ are handed over for every field, which lets a clash with
        // an earlier line be refused; page() later reads the tab positions from the same array.
        if (!compileControlLine(record, s.left, s.top, s.right, s.bottom, cell.width, cell.lineHeight,
                                usedNumbers_, tabPositions_, definition)) {
            fail(rejection(definition));
        }
        // A field id is the page key times 1000 plus this number, so 1000 would run into the next
        // page.
        if (record.ControlNo <= 0 || record.ControlNo > 999) {
            fail("kontrollnummer " + number(record.ControlNo) + " ligger utanför 1 till 999"_cp);
        }
        if (const auto fault = controlOutsidePage(record)) {
            fail(*fault);
        }
        // Noted only once the line is accepted: rejection() must find the earlier holder of a
        // number or tab position, not the line being refused.
        lineOfNumber_[record.ControlNo] = line_;
        lineOfTab_[tabOf(definition)] = line_;
        insertControlSorted(controls_, record);
    }

    static std::int32_t tabOf(const RWCString& definition) {
        std::vector<RWCString> f = splitDefinitionLine(definition);
        // The tab position is the ninth field, or the control number when that is blank, or 1 when
        // both are. "@,2,X,,0,40,40,," has a blank ninth field and gets tab position 2. resize
        // makes sure that index 8 exists in a short line.
        f.resize(9);
        return numberOr(f[8], numberOr(f[1], 1));
    }

    // Why the compiler turned a control line down, as far as it can be told from outside.
    RWCString rejection(const RWCString& definition) const {
        const std::vector<RWCString> f = splitDefinitionLine(definition);
        // Repeats the default of 1 for a blank number, so that the lookup uses the same number as
        // tabOf(). The number is tried before the tab position; if neither is taken, the general
        // message remains.
        const std::int32_t no = numberOr(f.size() > 1 ? f[1] : RWCString(), 1);
        if (const auto it = lineOfNumber_.find(no); it != lineOfNumber_.end()) {
            return "kontrollnummer " + number(no) + " finns redan på rad "_cp + number(it->second);
        }
        if (const auto it = lineOfTab_.find(tabOf(definition)); it != lineOfTab_.end()) {
            return "tabbposition " + number(it->first) + " är redan tagen på rad "_cp + number(it->second);
        }
        return "definitionsraden godtas inte (antalet kommatecken, typ- och egenskapsbokstäver, längd "_cp
               "eller tabbposition)";
    }

    std::filesystem::path file_;
    int line_ = 0;
    // Serves only as a holder of the current font; it is not itself put on the page.
    CGraphicItem font_;
    CUIntArray usedNumbers_{0, 16, 0};
    CUIntArray tabPositions_{0, 16, 0};
    CControlDlist controls_;
    CGraphicsDlist graphics_;
    std::map<std::int32_t, int> lineOfNumber_;
    std::map<std::int32_t, int> lineOfTab_;
};

} // namespace

CDefinitionPage compileLineSource(const std::filesystem::path& file, const std::string& text) {
    LineCompiler compiler(file);
    std::istringstream in(text);
    int line = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before anything is skipped, so errors give the line as an editor shows it.
        ++line;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const RWCString cp = utf8ToCp1252(raw);
        // Converting there and back must give the same bytes. A character missing from CP1252 or a
        // broken UTF-8 sequence does not survive this, and the line is refused instead of being
        // changed unnoticed.
        if (cp1252ToUtf8(cp) != raw) {
            throw CPageSourceError(file, line,
                                   "raden är inte UTF-8 eller har tecken som teckentabell 1252 saknar"_cp);
        }
        // The # must be the very first character; an indented one reaches compile() and is
        // refused.
        if (cp.strip(RWCString::both).isNull() || cp.startsWith("#")) {
            continue;
        }
        compiler.compile(cp, line);
    }
    return compiler.page();
}
