// The check of every page: each page source of data/pages, loaded as the program loads it (the
// page files the build compiled, read by the form model, shown in a form window), is looked at as a
// person sees it at 100 %: no fixed text or field text wider than its box in the page's own fonts,
// no two fields on top of each other, every input field reached by Tab, every field that the
// program's form classes and the forms' field lists name present, and every control named for a
// screen reader. A page made wrong on purpose for each rule shows that the rule catches it.
//
// Sizes and places in the messages are in the units of the page sources (1/240 inch), so that a
// page's author can mend the source with them.

#include "PaneOnScreenSupport.h"

#include "forms/view/PaneFieldValues.h"

#include "tools/pagec/PageOutput.h"
#include "tools/pagec/tests/PageTestSupport.h"

#include <QAccessible>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>

using namespace panetest;

namespace {

enum class Rule { TextWidth, Overlap, TabReach, NamedField, AccessibleName };

const char* ruleName(Rule rule) {
    switch (rule) {
    case Rule::TextWidth:
        return "text width";
    case Rule::Overlap:
        return "overlap";
    case Rule::TabReach:
        return "tab reach";
    case Rule::NamedField:
        return "named field";
    case Rule::AccessibleName:
        return "accessible name";
    }
    return "";
}

struct Finding {
    Rule rule;
    std::string text;
};

std::string listed(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) {
        text += "\n  [" + std::string(ruleName(f.rule)) + "] " + f.text;
    }
    return text;
}

// ---- The field ids the program's code names.

// Where a field is named: "reports/CENKLIENT_1.cpp:28", or the field list of a form.
using NamedFields = std::map<std::int32_t, std::map<std::int32_t, std::string>>;

void addNamed(NamedFields& named, std::int64_t fieldId, const std::string& where) {
    const auto pageKey = static_cast<std::int32_t>(fieldId / 1000);
    const auto fieldNo = static_cast<std::int32_t>(fieldId % 1000);
    // Field 0 of page 0 is a form's base in an id helper, not a field.
    if (fieldNo == 0 && pageKey % 1000 == 0) {
        return;
    }
    // No form has a hundred pages: such a number is a version (year, month and a count, such as
    // 201312101), which the ids of form 201 would otherwise take in.
    if (pageKey % 1000 >= 100) {
        return;
    }
    named[pageKey].emplace(fieldNo, where);
}

bool skippedFolder(const fs::path& folder, const fs::path& root) {
    const std::string name = folder.filename().string();
    if (name.starts_with(".") || name == "tests" || name == "bench" || name == "fuzz") {
        return true;
    }
    // The sibling programs' documents name fields of those programs' forms, not of our pages.
    if (folder.parent_path().filename() == "framework" && name == "siblings") {
        return true;
    }
    // The root's build trees, and the data of the program (page sources among them).
    return folder.parent_path() == root && (name.starts_with("build") || name == "data");
}

// The field ids that the sources under the root name: every whole id of nine digits (form, page
// and field number), and every id(N) of a file whose id helper adds N to its form's base
// ("return 994000000 + field" or "return kForm * 1000000 + field"). Tests, benchmarks and fuzz
// targets name fields of their own pages and are passed over.
NamedFields fieldIdsNamedIn(const fs::path& root) {
    static const std::regex wholeId(R"((^|[^0-9A-Za-z_.])([1-9][0-9]{8})(?![0-9.]))");
    static const std::regex literalBase(R"(return\s+([1-9][0-9]{8})\s*\+\s*field\b)");
    static const std::regex formBase(R"(return\s+kForm\s*\*\s*1000000\s*\+\s*field\b)");
    static const std::regex formNumber(R"(\bkForm\s*=\s*([0-9]+)\s*;)");
    static const std::regex helperCall(R"(\bid\(([0-9]+)\))");
    NamedFields named;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (skippedFolder(it->path(), root)) {
                it.disable_recursion_pending();
            }
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        const std::string text = pagetest::readFile(it->path());
        const std::string file = fs::relative(it->path(), root).generic_string();
        std::smatch m;
        std::int64_t base = 0;
        if (std::regex_search(text, m, literalBase)) {
            base = std::stoll(m[1].str());
        } else if (std::regex_search(text, formBase) && std::regex_search(text, m, formNumber)) {
            base = std::stoll(m[1].str()) * 1000000;
        }
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            const std::string where = file + ":" + std::to_string(number);
            for (auto w = std::sregex_iterator(line.begin(), line.end(), wholeId);
                 w != std::sregex_iterator(); ++w) {
                addNamed(named, std::stoll((*w)[2].str()), where);
            }
            if (base == 0) {
                continue;
            }
            for (auto c = std::sregex_iterator(line.begin(), line.end(), helperCall);
                 c != std::sregex_iterator(); ++c) {
                addNamed(named, base + std::stoll((*c)[1].str()), where);
            }
        }
    }
    return named;
}

// What the program's code names, and the fields the forms' controllers fill and read by their
// field lists (ranges of rows and months among them, which no single id in the code shows).
const NamedFields& programNamedFields() {
    static const NamedFields named = [] {
        NamedFields all = fieldIdsNamedIn(KELMO_SOURCE_ROOT);
        for (const auto& [pageKey, fields] : pagetest::controllerFields()) {
            for (const std::int32_t no : fields) {
                all[pageKey].emplace(no, "the field list of form " + std::to_string(pageKey / 1000) +
                                             " in tools/pagec/tests/PageTestSupport.h");
            }
        }
        return all;
    }();
    return named;
}

// ---- Looking at one page.

// Page units (1/240 inch) from device units at 100 %.
struct Units {
    float perUnit = 1.0f;
    std::int32_t of(std::int32_t device) const {
        return static_cast<std::int32_t>(std::lround(static_cast<float>(device) / perUnit));
    }
    std::int32_t excessOf(std::int32_t device) const {
        return static_cast<std::int32_t>(std::ceil(static_cast<float>(device) / perUnit - 0.01f));
    }
    std::string box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        return "(" + std::to_string(of(x1)) + "," + std::to_string(of(y1)) + ")-(" + std::to_string(of(x2)) +
               "," + std::to_string(of(y2)) + ")";
    }
};

std::string sourceBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
           std::to_string(y2) + ")";
}

std::string quoted(const RWCString& text) {
    return "\"" + cp1252ToUtf8(text) + "\"";
}

std::string fontOf(const CGraphicItem* font) {
    if (!font) {
        return "the display's own font";
    }
    return font->getFaceName().std() + " HEIGHT " + std::to_string(font->getHeight()) +
           (font->getWeight() >= 700 ? " FW_BOLD" : " FW_NORMAL");
}

std::string kindOf(std::uint32_t type) {
    return CFormInterior::getTypeName(type).std() + ((type & HYPERLINK_FIELD) ? " link" : "");
}

bool isInputField(const CControlData& r) {
    if (r.Enabled == 0 || (r.Type & (NO_DISPLAY | PRINTER_DISPLAY | HYPERLINK_FIELD | BITMAP_FIELD))) {
        return false;
    }
    const std::uint32_t code = fieldTypeCode(r.Type);
    return code == TEXT_FIELD || code == MEMO_FIELD || code == CHECK_BOX || code == DATE_FIELD ||
           code == COMBOBOX_FIELD || code == COMBOBOXFULL_FIELD || isNumericCode(code);
}

std::int32_t widthIn(zDisplay& measuring, const zRecordedCall& call) {
    const std::unique_ptr<zFont> font = zFontFactory::make(call.font);
    measuring.pushFont(font.get());
    const std::int32_t width = measuring.textExtent(call.text).width;
    measuring.popFont();
    return width;
}

// The texts and fields as a screen of the form window draws them at 100 %: each text measured in
// the font it was drawn with, by the fonts of the screen.
void checkGeometry(const std::string& page, std::int32_t pageKey, const zDisplay& screen,
                   std::vector<Finding>& out) {
    const auto sourceItems = readGraphicsFile(pageFileRWName(PAGE_GRAPHICS, pageKey)).records;
    const auto sourceRecords = readControlFile(pageFileRWName(PAGE_CONTROLS, pageKey)).records;
    PaneOnPage p(pageKey);
    zInformationDisplay measuring(screen);
    zRecordingDisplay drawn(screen.identity());
    drawn.setMeasuringDisplay(&measuring);
    drawn.setPaintRect({-100000, -100000, 100000, 100000});
    p.paint(drawn);
    const Units units{p.pane.unitsPerPointX};
    const std::vector<zRecordedCall>& calls = drawn.calls();
    std::size_t next = 0;
    auto nextTextOut = [&](const RWCString& text) -> const zRecordedCall* {
        for (std::size_t i = next; i < calls.size(); ++i) {
            if (calls[i].op == zDisplayOp::TextOut && calls[i].text == text) {
                next = i + 1;
                return &calls[i];
            }
        }
        return nullptr;
    };

    // The fixed texts, in the graphics' order, which is the order they are drawn in.
    if (const CGraphicsDlist* items = p.pane.graphicItems()) {
        const CGraphicItem* font = nullptr;
        std::size_t index = 0;
        for (const CGraphicItem& item : *items) {
            const CGraphicItem& source = sourceItems.at(index++);
            if (item.getKind() == CGraphicItem::FONT) {
                font = &source;
            }
            const bool text =
                item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::SCREEN_TEXT;
            if (!text || item.getText().std().find_first_not_of(' ') == std::string::npos) {
                continue;
            }
            const zRecordedCall* call = nextTextOut(item.getText());
            if (!call) {
                continue;
            }
            const bool upward = call->font.escapement == 900;
            const std::int32_t width = widthIn(measuring, *call);
            const std::int32_t room =
                upward ? std::abs(item.getY1() - item.getY2()) : item.getX2() - item.getX1();
            if (width > room) {
                out.push_back({Rule::TextWidth,
                               page + ": text " + quoted(item.getText()) + " at " +
                                   sourceBox(source.getX1(), source.getY1(), source.getX2(), source.getY2()) +
                                   " is " + std::to_string(units.of(width)) + " units wide in " +
                                   fontOf(font) + ", its box " + std::to_string(units.of(room)) + ": " +
                                   std::to_string(units.excessOf(width - room)) + " units too wide"});
            }
        }
    }

    const CControlDlist* records = p.pane.controlRecords();
    if (!records) {
        p.pane.popDisplay();
        return;
    }
    std::vector<const CControlData*> shown;
    std::size_t index = 0;
    for (const CControlData& r : *records) {
        const CControlData& source = sourceRecords.at(index++);
        if ((r.Type & NO_DISPLAY) || !p.pane.fieldShownOnScreen(r)) {
            continue;
        }
        shown.push_back(&r);
        // The page's own text of a field (a link's words, a default value), drawn within the field.
        const RWCString value = fieldText(p.pane.fieldValues(), r.ControlNo);
        if (value.isNull() || value.std().starts_with("\xA4") || (r.Type & BITMAP_FIELD)) {
            continue;
        }
        const zRecordedCall* call = nextTextOut(value);
        if (!call || !call->clip) {
            continue;
        }
        const std::int32_t width = widthIn(measuring, *call);
        const std::int32_t room = call->clip->right - call->args[0];
        if (width > room) {
            out.push_back({Rule::TextWidth,
                           page + ": field " + std::to_string(r.ControlNo) + " (" + kindOf(r.Type) +
                               ") shows " + quoted(value) + " " + std::to_string(units.of(width)) +
                               " units wide, the field has room for " + std::to_string(units.of(room)) +
                               " (SHOWLENGTH " + std::to_string(source.ShowLength) + " gives " +
                               units.box(r.X1, r.Y1, r.X2, r.Y2) +
                               "): " + std::to_string(units.excessOf(width - room)) + " units too wide"});
        }
    }

    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const CControlData& a = *shown[i];
            const CControlData& b = *shown[j];
            const std::int32_t wide = std::min(a.X2, b.X2) - std::max(a.X1, b.X1);
            const std::int32_t high = std::min(a.Y2, b.Y2) - std::max(a.Y1, b.Y1);
            if (wide > 0 && high > 0) {
                out.push_back(
                    {Rule::Overlap,
                     page + ": fields " + std::to_string(a.ControlNo) + " and " +
                         std::to_string(b.ControlNo) + " overlap by " + std::to_string(units.excessOf(wide)) +
                         " x " + std::to_string(units.excessOf(high)) +
                         " units: " + std::to_string(a.ControlNo) + " (" + kindOf(a.Type) + ") shown at " +
                         units.box(a.X1, a.Y1, a.X2, a.Y2) + ", " + std::to_string(b.ControlNo) + " (" +
                         kindOf(b.Type) + ") at " + units.box(b.X1, b.Y1, b.X2, b.Y2)});
            }
        }
    }
    p.pane.popDisplay();
}

// Every input field is reached by Tab from the field that has the focus when the page opens, or by
// Shift+Tab back from the last one, as the form window's keys walk them.
void checkTabReach(const std::string& page, FormOnScreen& form, std::vector<Finding>& out) {
    const CControlDlist* records = form.pane->controlRecords();
    if (!records) {
        return;
    }
    std::set<std::int32_t> reached{form.pane->currentField};
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (std::size_t i = 0; i < records->size() + 1; ++i) {
            const std::int32_t before = form.pane->currentField;
            form.press(Qt::Key_Tab, modifiers);
            reached.insert(form.pane->currentField);
            if (form.pane->currentField == before) {
                break;
            }
        }
    }
    for (const CControlData& r : *records) {
        if (isInputField(r) && !reached.count(r.ControlNo)) {
            out.push_back(
                {Rule::TabReach, page + ": field " + std::to_string(r.ControlNo) + " (" + kindOf(r.Type) +
                                     ") takes input but neither Tab nor Shift+Tab reaches it" +
                                     ((r.Type & TAB_MARK) ? std::string() : " (its TYPE has no TAB_MARK)")});
        }
    }
}

void collectFaces(QAccessibleInterface* face, std::vector<QAccessibleInterface*>& out) {
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface* child = face->child(i)) {
            out.push_back(child);
            collectFaces(child, out);
        }
    }
}

// What a screen reader reads: the page by its caption, and every control a person reaches (a field
// that takes the focus, a link, a button) by a name. A link or button is read by the words it shows;
// when the page gives it none and a form class names the field, the class writes them when it
// fills the page, which the check does not run.
void checkAccessibleNames(const std::string& page, FormOnScreen& form,
                          const std::map<std::int32_t, std::string>& named, std::vector<Finding>& out) {
    CFormInterior& pane = *form.pane;
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(pane.viewport());
    if (!surface || surface->text(QAccessible::Name).isEmpty()) {
        out.push_back(
            {Rule::AccessibleName, page + ": the page has no accessible name (its HEADER has no CAPTION)"});
    }
    if (!surface) {
        return;
    }
    std::vector<QAccessibleInterface*> faces;
    collectFaces(surface, faces);
    const zPoint o = pane.screenDisplay().origin();
    auto recordOf = [&](QAccessibleInterface* face) -> const CControlData* {
        if (face->object() && face->object() == form.liveWidget()) {
            return pane.findRecord(pane.currentField);
        }
        for (const CControlData& r : *pane.controlRecords()) {
            const QPoint topLeft = pane.viewport()->mapToGlobal(QPoint(r.X1 - o.x, r.Y1 - o.y));
            if (QRect(topLeft, QSize(std::max(1, r.X2 - r.X1), std::max(1, r.Y2 - r.Y1))) == face->rect()) {
                return &r;
            }
        }
        return nullptr;
    };
    const Units units{pane.unitsPerPointX};
    for (QAccessibleInterface* face : faces) {
        const QAccessible::State state = face->state();
        if (!state.focusable || state.invisible || !face->text(QAccessible::Name).trimmed().isEmpty()) {
            continue;
        }
        const CControlData* r = recordOf(face);
        const bool wordsFromClass = r && (r->Type & (HYPERLINK_FIELD | BUTTON_FIELD | BITMAPBUTTON_FIELD)) &&
                                    r->getText().isNull() && named.count(r->ControlNo);
        if (wordsFromClass) {
            continue;
        }
        out.push_back(
            {Rule::AccessibleName,
             page + ": " +
                 (r ? "field " + std::to_string(r->ControlNo) + " (" + kindOf(r->Type) + ", shown at " +
                          units.box(r->X1, r->Y1, r->X2, r->Y2) + ")"
                    : std::string("a control")) +
                 " has no accessible name: no fixed text stands on its left in its row or right above "
                 "it, and it shows no text of its own"});
    }
}

void checkNamedFields(const std::string& page, std::int32_t pageKey, const CPageItem& loaded,
                      const std::map<std::int32_t, std::string>& named, std::vector<Finding>& out) {
    for (const auto& [no, where] : named) {
        if (!loaded.findField(no)) {
            out.push_back({Rule::NamedField, page + ": field " + std::to_string(no) + " (id " +
                                                 std::to_string(pageKey * 1000LL + no) + ") is named by " +
                                                 where + ", but the page has no field " +
                                                 std::to_string(no)});
        }
    }
}

// Every rule over the page whose files the program folder of the environment holds.
std::vector<Finding> checkPage(const std::string& page, std::int32_t pageKey, const NamedFields& named) {
    std::vector<Finding> findings;
    FormOnScreen form(pageKey);
    if (!form.shown || !form.page) {
        ADD_FAILURE() << page << ": the form window shows no page " << pageKey;
        return findings;
    }
    static const std::map<std::int32_t, std::string> none;
    const auto fields = named.find(pageKey);
    const std::map<std::int32_t, std::string>& pageNamed = fields == named.end() ? none : fields->second;
    checkNamedFields(page, pageKey, *form.page, pageNamed, findings);
    checkGeometry(page, pageKey, form.pane->screenDisplay(), findings);
    checkAccessibleNames(page, form, pageNamed, findings);
    checkTabReach(page, form, findings);
    return findings;
}

fs::path fixtures() {
    return fs::path(KELMO_TEST_DATA) / "pagecheck";
}

// A source compiled into the program folder as the build compiles it.
std::int32_t compileInto(const PaneEnvironment& env, const fs::path& file) {
    const CPageSource source = readPageSource(file);
    writePageFiles(source, env.folder());
    return source.pageKey;
}

} // namespace

TEST(PageCheck, EveryPageOfTheProgramPassesEveryRule) {
    const NamedFields& named = programNamedFields();
    std::set<std::int32_t> forms;
    std::set<std::int32_t> pages;
    for (const fs::path& file : pagetest::authoredSources()) {
        const std::int32_t key = pageKeyOfSource(file);
        forms.insert(key / 1000);
        pages.insert(key);
        PaneEnvironment env;
        env.copyInstalledPage(key);
        const std::vector<Finding> findings = checkPage(file.filename().string(), key, named);
        EXPECT_TRUE(findings.empty()) << listed(findings);
    }
    // A field of a page that is not there, on a form whose other pages are.
    for (const auto& [pageKey, fields] : named) {
        if (forms.count(pageKey / 1000) && !pages.count(pageKey)) {
            for (const auto& [no, where] : fields) {
                ADD_FAILURE() << "field " << no << " of page " << pageKey << " is named by " << where
                              << ", but data/pages has no source " << pageKey << ".page";
            }
        }
    }
}

TEST(PageCheck, EachRuleCatchesAPageMadeWrongOnPurpose) {
    const NamedFields named = fieldIdsNamedIn(fixtures() / "code");
    const struct {
        const char* source;
        Rule rule;
        const char* message;
    } cases[] = {
        {"991000.page", Rule::TextWidth,
         "991000.page: text \"Person-/organisationsnummer\" at (150,300)-(300,346) is "},
        {"996000.page", Rule::TextWidth, "996000.page: field 1 (Text link) shows \"Arkiverade klienter\" "},
        {"992000.page", Rule::Overlap,
         "992000.page: fields 1 and 2 overlap by 100 x 50 units: 1 (Memo) shown at (400,300)-(1000,500), 2 "
         "(Memo) at (900,450)-(1400,650)"},
        {"993000.page", Rule::TabReach,
         "993000.page: field 2 (Text) takes input but neither Tab nor Shift+Tab reaches it (its TYPE has no "
         "TAB_MARK)"},
        {"994000.page", Rule::NamedField,
         "994000.page: field 2 (id 994000002) is named by CFIXTURE_1.cpp:13, but the page has no field 2"},
        {"995000.page", Rule::AccessibleName, "995000.page: field 1 (Text, shown at (400,500)-("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        PaneEnvironment env;
        const std::int32_t key = compileInto(env, fixtures() / c.source);
        const std::vector<Finding> findings = checkPage(c.source, key, named);
        ASSERT_EQ(findings.size(), 1u) << "one fault, one finding:" << listed(findings);
        EXPECT_EQ(ruleName(findings[0].rule), std::string(ruleName(c.rule)));
        EXPECT_TRUE(findings[0].text.starts_with(c.message)) << findings[0].text;
    }
}

TEST(PageCheck, TheFieldsAFormClassNamesAreReadFromItsWholeIdsAndItsIdHelper) {
    const NamedFields named = fieldIdsNamedIn(fixtures() / "code");
    const NamedFields expected = {
        {994000, {{1, "CFIXTURE_1.cpp:12"}, {2, "CFIXTURE_1.cpp:13"}}},
        {997000, {{4, "CFIXTURE_2.h:11"}}},
    };
    EXPECT_EQ(named, expected) << "the base of a helper and the tests' own ids are no fields";
}
