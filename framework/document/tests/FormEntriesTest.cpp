// Entry texts of forms and pages, page positions from the installed page files, the forms a serie
// accepts, and the years of file names.

#include "DocumentFixture.h"

#include "framework/document/FormEntries.h"

using namespace doctest;

namespace {

// The page files are made in the constructor, so the tests start from the same forms. The gap
// between pages 1 and 4 of form 145 tells a position from a page number.
class FormEntriesTest : public DocumentFixture {
protected:
    FormEntriesTest() {
        // ADRESSLISTA (145) has page files for its pages 0, 1 and 4; 2604 (110) for 0 to 2;
        // 2604_MANUELL (111) one; ENKLIENT (180) the fixture's two.
        for (const char* key : {"145000", "145001", "145004", "110000", "110001", "110002", "111000"}) {
            // The files are empty: the expectations here rest on which names exist, not on what
            // the files hold.
            writeFile(programFolder() / (std::string(key) + ".ctl"), "");
        }
    }
};

} // namespace

TEST_F(FormEntriesTest, PagePositionsCountThePageFilesOfTheForm) {
    EXPECT_EQ(pageOrdinalOfPageKey(145000), 1);
    EXPECT_EQ(pageOrdinalOfPageKey(145001), 2);
    // A page key is the form number times 1000 plus the page number. Page 4 is the third file
    // present, so key 145004 has position 3.
    EXPECT_EQ(pageOrdinalOfPageKey(145004), 3);
    EXPECT_EQ(pageKeyOfOrdinal(145, 3), 145004);
    // 0 means that there is no such page: form 145 has three page files, so a fourth position has
    // no key.
    EXPECT_EQ(pageKeyOfOrdinal(145, 4), 0);
    EXPECT_EQ(pageKeyOfOrdinal(0, 1), 0);
}

// An entry reads as copy, form, page position and field: "nr3-adresslista-3-17" is copy 3 of form
// 145, its third page file, 145004, and field 17. Without a copy and a position, copy 1 and the
// first page are taken.
TEST_F(FormEntriesTest, EntryTextsNameAFormCopyAndPage) {
    struct Case {
        const char* text;
        bool result;
        // These are compared for refused entries too: "ADRESSLISTA-4" still gives form 145 and
        // copy 1, with page key 0.
        std::int32_t formNo, copyNo, pageKey, fieldNo;
    } cases[] = {
        {"adresslista", true, 145, 1, 145000, 0},
        {"Nr2-ADRESSLISTA-2", true, 145, 2, 145001, 0},
        {"nr3-adresslista-3-17", true, 145, 3, 145004, 17},
        {"ADRESSLISTA-4", false, 145, 1, 0, 0},
        {"2604-3", true, 110, 1, 110002, 0},
        {"2604_MANUELL", true, 111, 1, 111000, 0},
        // A copy of a form without copies, and a form without page files.
        {"Nr2-ENKLIENT", false, 180, 2, 180000, 0},
        {"NOTERINGSLISTA", false, 452, 1, 0, 0},
        {"A-B-2", false, 0, 1, 0, 0},
        {"", false, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The parser changes the text it is given, so each case works on a copy of its own.
        RWCString text = c.text;
        // No case expects -1, so an output that the parser leaves unset fails the test.
        std::int32_t formNo = -1, copyNo = -1, pageKey = -1, fieldNo = -1;
        EXPECT_EQ(parseFormEntry(text, formNo, copyNo, pageKey, fieldNo), c.result);
        EXPECT_EQ(formNo, c.formNo);
        EXPECT_EQ(copyNo, c.copyNo);
        EXPECT_EQ(pageKey, c.pageKey);
        EXPECT_EQ(fieldNo, c.fieldNo);
        EXPECT_EQ(text, toUpper(RWCString(c.text))) << "the caller's text is upper-cased";
    }
}

// The first page comes from the text before the dots and the last from the text after them. The
// form must be named on both sides: "2604-1..3" is refused, though its first page, 110000, is
// still given.
TEST_F(FormEntriesTest, RangesAndPageNamesAreParsedFromBothEnds) {
    struct Case {
        const char* text;
        bool result;
        std::int32_t formNo, copyNo, first, last;
        // Tells whether the text itself gives a page position. "ADRESSLISTA" yields page 145000
        // but names none, so false is expected.
        bool namesPage;
    } cases[] = {
        {"2604-1..2604-3", true, 110, 1, 110000, 110002, true},
        {"2604-1..3", false, 0, 1, 110000, 0, false},
        {"ADRESSLISTA", true, 145, 1, 145000, 145000, false},
        {"Nr2-ADRESSLISTA", true, 145, 2, 145000, 145000, false},
        {"Nr2-ADRESSLISTA-3", true, 145, 2, 145004, 145004, true},
        {"..2604-2", false, 0, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RWCString text = c.text;
        std::int32_t formNo = -1, copyNo = -1, first = -1, last = -1;
        bool namesPage = false;
        EXPECT_EQ(parseFormEntryRange(text, formNo, copyNo, first, last, namesPage), c.result);
        EXPECT_EQ(formNo, c.formNo);
        EXPECT_EQ(copyNo, c.copyNo);
        EXPECT_EQ(first, c.first);
        // The last page is compared for accepted texts alone; the 0 in a refused row is not
        // checked.
        if (c.result) {
            EXPECT_EQ(last, c.last);
        }
        EXPECT_EQ(namesPage, c.namesPage);
    }
}

// The steps build on each other: the same form is asked about again as main forms and the template
// file are added, so their order must be kept.
TEST_F(FormEntriesTest, ASerieWithAMainFormTakesTheFormsItsTemplateLists) {
    CFormCollection document;
    EXPECT_TRUE(isFormAllowedInDocument(document, 145)) << "a catalogue form";
    EXPECT_FALSE(isFormAllowedInDocument(document, 145000)) << "a page key";
    EXPECT_TRUE(isFormAllowedInDocument(document, 190)) << "no main form in its serie";
    document.addForm(300, 1, 1, 0, formNoToGroup(1, 190), 0);
    EXPECT_FALSE(isFormAllowedInDocument(document, 190)) << "a main form without a template";
    writeFile(programFolder() / "KELMO_KL.txt", "KELMO_KLIENT\r\n\tKLIENT\r\n\tANNAN\r\n");
    EXPECT_TRUE(isFormAllowedInDocument(document, 190));
    EXPECT_TRUE(isFormAllowedInDocument(document, 555)) << "serie 1 has no main form yet";
    // Now serie 1 has a main form as well, so form 555, accepted just before, is refused.
    document.addForm(300, 2, 1, 0, 1, 0);
    EXPECT_FALSE(isFormAllowedInDocument(document, 555)) << "a form outside the catalogue has no entry";

    CFormTemplate outline;
    outline.load(CFormTemplate::pathOf("KELMO_KLIENT"));
    // The lower-case "klient" must match KLIENT. KLIENT and ANNAN are indented by one tab each,
    // which makes them siblings under KELMO_KLIENT, so ANNAN is refused under KLIENT below.
    EXPECT_TRUE(outline.isAllowedUnder("KELMO_KLIENT", "klient"));
    EXPECT_FALSE(outline.isAllowedUnder("KLIENT", "ANNAN"));
}

TEST_F(FormEntriesTest, DocumentNamesCarryTheYearAfterTheIncomeYear) {
    EXPECT_EQ(getFileYear(), "2014");
    EXPECT_EQ(getFileYearTwoDigits(), "14");
    // The extended client record stores exactly what the client record stores.
    CPrivatePartExtended extended;
    extended.PersonNo = "121212-1212";
    // The two extra values are set in this record alone and must leave no trace in the bytes
    // compared at the end.
    extended.extraTexts[16] = "stannar hemma";
    extended.extraNumbers[3] = 4;
    StorableStream a;
    extended.persist(a);
    CPrivatePart plain;
    plain.PersonNo = "121212-1212";
    StorableStream b;
    plain.persist(b);
    EXPECT_EQ(a.bytes(), b.bytes());
}
