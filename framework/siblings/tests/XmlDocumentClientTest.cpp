/*
 * Exports a small document as XML under the titles of several programs and checks what each
 * writes. The fixture holds the client, the header and the form collection; a test adds forms and
 * fields, and exportAs runs the conversion steps in order and returns the unscrambled text. Whole
 * files are compared with references and validated against a schema, while single elements are
 * picked out by name and indent level. Further tests cover the scrambler, a failed write and the
 * resaving of a document, where form 605 changes serie for a time.
 */
#include "framework/siblings/CCXMLFileClient.h"
#include "framework/siblings/Scrambler.h"

#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "core/tests/SettingsFixture.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/tests/ModelTestSupport.h"
#include "forms/model/tests/TqFormTestSupport.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Passed to posix_spawnp so that xmllint gets this process's environment; POSIX leaves its
// declaration to the program.
extern char** environ;

namespace fs = std::filesystem;
using tqformtest::addField;
using tqformtest::addForm;
using tqformtest::addPage;

namespace {

// A file that cannot be opened gives an empty text, not an error, so a missing export shows up in
// the comparison that follows.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts of the elements of that name at that indent level, in order.
std::vector<std::string> valuesAt(const std::string& xml, const std::string& name, int level) {
    // The line feed and the exact number of tabs are part of the search, which keeps elements of
    // the same name at other depths apart: SerieNo stands at level 3 in a Serie and at level 6 in
    // a form. An element with attributes is not found.
    const std::string open = "\n" + std::string(static_cast<std::size_t>(level), '\t') + "<" + name + ">";
    const std::string close = "</" + name + ">";
    std::vector<std::string> values;
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        values.push_back(xml.substr(start, xml.find(close, start) - start));
    }
    return values;
}

bool validates(const fs::path& file) {
    const std::string schema = std::string(KELMO_TEST_DATA) + "/ModelXmlDocument.xsd";
    // The list must end with a null pointer, and schema must live until the process is started,
    // since only its address is stored here.
    const char* argv[] = {"xmllint", "--noout", "--schema", schema.c_str(), file.c_str(), nullptr};
    pid_t pid;
    // Returns the error number itself and does not report through errno; 0 means started.
    if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        ADD_FAILURE() << "xmllint is not installed (libxml2-utils)";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Only a normal exit with status 0 counts, so an xmllint ended by a signal is a failed
    // validation.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Compares with a reference file beside the tests; a difference leaves the text written for a look.
void expectReference(const std::string& xml, const std::string& name) {
    const std::string expected = readFile(fs::path(KELMO_TEST_DATA) / name);
    if (xml != expected) {
        // Written to the temporary folder, so the reference itself is never overwritten. The
        // failure does not stop the test, and the checks after it still run.
        const fs::path actual = fs::path(testing::TempDir()) / (name + ".actual");
        std::ofstream(actual, std::ios::binary) << xml;
        ADD_FAILURE() << name << " differs; the text written is in " << actual;
    }
}

class XmlDocumentClientTest : public modeltest::ModelFixture {
protected:
    XmlDocumentClientTest() {
        // The name holds an ampersand and letters outside ASCII, so both the escaping and the
        // conversion to UTF-8 are exercised. The password below is there to be searched for in the
        // export.
        client.Name = "Åsa Öberg & Co"_cp;
        client.PersonNo = "121212-1212";
        client.City = "Växjö"_cp;
        client.Losenord = "hemligt";
        client.KommunSkatt = 0;
        client.EgenKommunalSkatt = 31.55;
        client.setRakenAr("20130101-20131231");
        client.setStatus(4);
        collection.ModelNo = 7;
        collection.Type = 2;
        collection.NoOfForms = 1;
    }

    // The three hooks write into one list, so the order between cursor, status and progress can be
    // compared. Progress is cut to a whole number for that.
    CXmlClientHooks hooks() {
        CXmlClientHooks h;
        h.cursorHook = [this](int c) { hookCalls.push_back("cursor " + std::to_string(c)); };
        h.statusHook = [this](RWCString t) { hookCalls.push_back("status " + cp1252ToUtf8(t)); };
        h.progressHook = [this](float p) {
            hookCalls.push_back("progress " + std::to_string(static_cast<int>(p)));
        };
        h.ownVersion = kProgramVersion;
        return h;
    }

    fs::path exportFile(const std::string& name) const { return export_.path() / name; }

    // Runs the client's steps as the program of that title and gives the export file's text,
    // unscrambled.
    std::string exportAs(const char* program) {
        CCXMLFileClient c;
        c.setHooks(hooks());
        // The title decides which series, forms and tables are written.
        c.programTitle = program;
        c.outputPath = RWCString(exportFile("Andersson.xml").string());
        c.collection = &collection;
        c.privatePart = &client;
        c.publicPart = &header;
        c.startConversion();
        // When the start fails, nothing is written or ended, and the text returned is that of an
        // earlier export, if there is one.
        if (c.ok == 1) {
            c.writeModelDocument();
            c.endConversion();
            // The plain .xml is removed here by the caller, after endConversion; the scrambled .qs
            // stays.
            deleteFiles(c.outputPath);
        }
        ok = c.ok;
        // Undoes the writing in reverse order: first CR LF back to line feeds, then the
        // scrambling, which is its own inverse.
        return scrambleUtf8(fromCrLf(readFile(exportFile("Andersson.qs"))));
    }

    CFormCollection collection;
    CPrivatePart client;
    // The number 201211101 is the document's version, which the export writes ahead of the
    // program's own.
    CPublicPart header{"rovantak", 201211101, 18};
    CTempFolder export_{"export"};
    std::vector<std::string> hookCalls;
    // -1 until exportAs has run, so neither success nor failure is read by mistake.
    int ok = -1;
};

} // namespace

TEST(Scrambler, EveryCodeUnitButTheCarriageReturnIsCombinedWithTheKey) {
    static_assert(scrambleUnit(kScramblerKey) == 0, "the key itself becomes the NUL code unit");
    static_assert(scrambleUnit(kCarriageReturn) == kCarriageReturn);
    // The unit that the key would turn into a carriage return is left alone as well. With the key
    // Q, 0x51, that is 0x5C: 0x51 xor 0x0D. Scrambled, it would become a carriage return, which is
    // not changed back, and the character would be lost.
    static_assert(scrambleUnit(kScramblerKey ^ kCarriageReturn) == (kScramblerKey ^ kCarriageReturn));
    // Covers the code units that take one or two bytes in UTF-8; scrambling twice must give each
    // one back.
    for (char16_t u = 0; u < 0x800; ++u) {
        ASSERT_EQ(scrambleUnit(scrambleUnit(u)), u);
    }
    const std::string text = "<Namn>Åsa Öberg, Växjö €\n</Namn>\n";
    const std::string scrambled = scrambleUtf8(text);
    EXPECT_EQ(scrambled.size(), text.size()) << "every character keeps its UTF-8 length";
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(scrambleUtf8(scrambled), text);
    EXPECT_EQ(scrambleUtf8("Q"), std::string("\0", 1));
    // The first character lies outside the 16-bit range and goes through a surrogate pair. The
    // lone lead byte C3 has no second byte and becomes the replacement character U+FFFD.
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16("\xF0\x9F\x98\x80 \xC3")), "\xF0\x9F\x98\x80 \xEF\xBF\xBD");
    EXPECT_EQ(toCrLf("a\nb\n"), "a\r\nb\r\n");
    // A carriage return without a line feed stays, so only the pairs that toCrLf makes are undone.
    EXPECT_EQ(fromCrLf("a\r\nb\rc\r\n"), "a\nb\rc\n");
}

TEST_F(XmlDocumentClientTest, ThisProgramWritesTheHeaderAndBothPartsScrambledBesideNothingElse) {
    CPageItem& page = addPage(addForm(collection, 180, 1, 1, 1), 180000);
    addField(page, 1, TEXT_FIELD, 0, "x");
    const std::string xml = exportAs("rovantak");
    EXPECT_EQ(ok, 1);
    expectReference(xml, "rovantak.xml");
    EXPECT_EQ(xml.find("hemligt"), std::string::npos) << "the password is never written";
    EXPECT_EQ(valuesAt(xml, "AppData.ExternalId", 2), std::vector<std::string>({"201211101", "201312102"}))
        << "the document's version, then the program's own";

    // The file holds the scrambled text read back, with CR LF for each line feed.
    const std::string file = readFile(exportFile("Andersson.qs"));
    EXPECT_EQ(file, toCrLf(scrambleUtf8(xml)));
    // The XML declaration is 38 characters, and the line feed makes 39.
    EXPECT_EQ(xml.substr(0, 39), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    EXPECT_EQ(xml.substr(xml.size() - 10), "</Model>\n\n") << "the last, empty line read adds a line feed";
    // Must be counted before las.xml is written into the same folder below.
    EXPECT_EQ(std::distance(fs::directory_iterator(export_.path()), {}), 1) << "no .xml or .tmp stays";

    const fs::path plain = export_.path() / "las.xml";
    // Leaves out the last character, the extra line feed, before the schema check.
    std::ofstream(plain, std::ios::binary) << xml.substr(0, xml.size() - 1);
    EXPECT_TRUE(validates(plain));

    // Progress only rises, 25, 70, 80, 85, 100, until the end, where the status is emptied and
    // progress goes back to 0. The name Andersson in the status is that of the output file without
    // its ending.
    EXPECT_EQ(hookCalls,
              (std::vector<std::string>{
                  "cursor 32514", "status Konvertering pågår...", "progress 25", "cursor 32514",
                  "status Konvertering pågår av Andersson", "progress 70", "cursor 32514", "progress 80",
                  "progress 85", "cursor 32514", "progress 100", "cursor 32512", "status ", "progress 0"}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(XmlDocumentClientTest, WithoutSeriesThereIsNoSerieList) {
    const std::string xml = exportAs("fjalor");
    EXPECT_EQ(xml.find("SerieList"), std::string::npos);
    EXPECT_EQ(xml.find("Tables"), std::string::npos);
    EXPECT_EQ(valuesAt(xml, "BasInfo.Name", 2), std::vector<std::string>{"Åsa Öberg &amp; Co"});
    // A zero is written as a value, while the empty name below leaves its element out altogether.
    EXPECT_EQ(valuesAt(xml, "AppData.KommunSkatt", 2), std::vector<std::string>{"0"});
    client.Name = "";
    EXPECT_TRUE(valuesAt(exportAs("fjalor"), "BasInfo.Name", 2).empty());
}

TEST_F(XmlDocumentClientTest, TheTaxReturnProgramWritesItsFieldsAndTables) {
    // Forms only in serie 3, and serie 4 after it; a table form in serie 11 twice in a row.
    CFormItem& form = addForm(collection, 200, 1, 1, 3);
    form.NoOfPages = 1;
    form.Type = 0x81000000;
    CPageItem& page = addPage(form, 200000);
    addField(page, 1, LONG_FIELD, 3);
    addField(page, 2, FLOAT_FIELD, 2.5);
    // The mark for a changed value shares the Type field with the kind of field. It must show as
    // UC and leave the letter D as it is.
    addField(page, 3, DOUBLE_FIELD, 3.0).Type |= USER_CHANGED;
    addField(page, 4, TABLE_FIELD, 0, "3x2");
    addField(page, 5, DATE_FIELD, 0, "20131231");
    addField(page, 6, MEMO_FIELD, 0, "rad ett");
    addField(page, 7, CHECK_BOX, 0, "X");
    addField(page, 8, TEXT_FIELD, 0, "");
    addField(page, 9, SINGLE_FIELD, 1.25);
    // Two kinds at once: the long decides, and the type is written as L.
    addField(page, 10, LONG_FIELD | DATE_FIELD, 20131231);
    addField(page, 11, TEXT_FIELD, 0, std::string(5000, 'x') + "slut");
    addPage(addForm(collection, 210, 1, 1, 4), 210000);

    CFormItem& tableForm = addForm(collection, 300, 1, 1, 11);
    CPageItem& tables = addPage(tableForm, 300000);
    // Sizes and cells are given as column, then row: "3x1" is three columns in one row, and
    // setCell(3, 1) fills the last of them.
    CFieldItem& oneRow = addField(tables, 1, TABLE_FIELD, 0, "3x1");
    oneRow.Table->setCell(1, 1, "a");
    oneRow.Table->setCell(3, 1, "c");
    CFieldItem& threeRows = addField(tables, 2, TABLE_FIELD, 0, "2x3");
    threeRows.Table->setCell(1, 1, "r1");
    // Row 2 has text only in its second cell. An empty first cell makes the row count as empty
    // here, so it is dropped and "r3" moves up to Row2.
    threeRows.Table->setCell(2, 2, "utan första"_cp);
    threeRows.Table->setCell(1, 3, "r3");
    addPage(addForm(collection, 300, 2, 2, 11), 300000); // the same form again: passed over
    CFormItem& form948 = addForm(collection, 948, 1, 3, 11);
    CFieldItem& examined = addField(addPage(form948, 948000), 1, TABLE_FIELD, 0, "1x2");
    examined.Table->setCell(1, 1, "ja");
    examined.Table->setCell(1, 2, "ja");
    addField(addPage(form948, 948001), 1, TABLE_FIELD, 0, "1x1").Table->setCell(1, 1, "nej");

    const std::string xml = exportAs("fjalor");
    EXPECT_EQ(ok, 1);
    expectReference(xml, "fjalor.xml");
    const fs::path plain = export_.path() / "las.xml";
    std::ofstream(plain, std::ios::binary) << xml;
    EXPECT_TRUE(validates(plain));

    EXPECT_EQ(valuesAt(xml, "SerieNo", 3), std::vector<std::string>{"3"}) << "one Serie, made in serie 3";
    // The forms keep their own serie numbers even though they lie in one Serie element.
    EXPECT_EQ(valuesAt(xml, "SerieNo", 6), std::vector<std::string>({"3", "4"}));
    // Check box and text both give X, and a single gives L like a long.
    EXPECT_EQ(valuesAt(xml, "Type", 10),
              std::vector<std::string>({"L", "F", "D", "T", "A", "M", "X", "X", "L", "L", "X"}));
    // The empty text of field 8 comes out as "0", not as an empty element.
    EXPECT_EQ(valuesAt(xml, "Value", 10),
              std::vector<std::string>({"3", "2.5", "3", "3x2", "20131231", "rad ett", "X", "0", "1.25",
                                        "20131231", std::string(5000, 'x') + "slut"}))
        << "a line of any length is read back whole";
    EXPECT_EQ(valuesAt(xml, "UC", 10)[2], "true");
    // The type is written as a signed 32-bit number: 0x81000000 is 2164260736, less 4294967296
    // gives -2130706432.
    EXPECT_EQ(valuesAt(xml, "Type", 6), std::vector<std::string>({"-2130706432", "0"}));
    // A control number is the page number times 1000 plus the field number: page 300000, field 2
    // gives 300000002. The second page of form 948 gets no number of its own.
    EXPECT_EQ(valuesAt(xml, "ControlNo", 2),
              std::vector<std::string>({"300000001", "300000002", "948000001"}));
    // Three columns and four more make seven, so column7 exists just for the table of one row.
    EXPECT_EQ(valuesAt(xml, "column7", 6), std::vector<std::string>{"0"})
        << "a one-row table gets four cells more";
    EXPECT_EQ(valuesAt(xml, "Row2", 5).size(), 2u) << "the empty row is left out and the numbers run on";
}

TEST_F(XmlDocumentClientTest, TheClosingProgramFiltersFormsAndTables) {
    for (const std::int32_t formNo : {100, 504, 400}) {
        addPage(addForm(collection, formNo, 1, formNo, 1), formNo * 1000);
    }
    // Serie 20 from enclosure 1 (none here), then serie 10.
    CFieldItem& every =
        addField(addPage(addForm(collection, 605, 1, 2, 20), 605000), 1, TABLE_FIELD, 0, "2x2");
    // Only the second cell of row 1 is filled and row 2 is empty. This table is nevertheless
    // written with both rows.
    every.Table->setCell(2, 1, "tom första"_cp);
    addField(addPage(addForm(collection, 132, 1, 3, 20), 132000), 5, TABLE_FIELD, 0, "1x1")
        .Table->setCell(1, 1, "aldrig");
    CFieldItem& third =
        addField(addPage(addForm(collection, 805, 1, 1, 10), 805000), 1, TABLE_FIELD, 0, "3x3");
    third.Table->setCell(3, 1, "tredje");
    third.Table->setCell(1, 3, "första"_cp);
    // Two copies of the same form, with two rows and one row filled, are to end up as three rows
    // under one control number.
    for (const std::int32_t copy : {1, 2}) {
        CPageItem& p = addPage(addForm(collection, 820, copy, 2 + copy, 10), 820000);
        CFieldItem& t = addField(p, 11, TABLE_FIELD, 0, "5x2");
        t.Table->setCell(1, 1, "kopia" + std::to_string(copy));
        if (copy == 1) {
            t.Table->setCell(1, 2, "kopia1 rad2");
        }
        addField(p, 1, TEXT_FIELD, 0, "namn");
        addField(p, 3, DOUBLE_FIELD, 12.9);
        addField(p, 106, LONG_FIELD, copy == 1 ? 2013 : 0);
        addField(p, 107, LONG_FIELD, copy == 1 ? 2014 : 0);
    }
    const std::string xml = exportAs("sendk");
    EXPECT_EQ(valuesAt(xml, "FormNo", 6), std::vector<std::string>({"100", "400"})) << "504 is never written";
    // The table of form 132 is missing from the list, although it lies in the same serie as form
    // 605 and has text in it.
    EXPECT_EQ(valuesAt(xml, "ControlNo", 2),
              std::vector<std::string>({"605000001", "805000001", "820000011"}));
    EXPECT_EQ(valuesAt(xml, "column2", 6)[0], "tom första") << "every row of 605000001";
    EXPECT_EQ(valuesAt(xml, "column3", 6)[0], "tredje") << "805000001: a third cell keeps the row";
    // Index 3 because the two rows of 605000001 and the first row of 805000001 come before it,
    // each with its own column1.
    EXPECT_EQ(valuesAt(xml, "column1", 6)[3], "första") << "and its empty middle row is left out";
    EXPECT_EQ(valuesAt(xml, "Row3", 5).size(), 1u) << "the rows of both copies of 820 in one Rows";
    // The 12.9 of field 3 is cut, not rounded, and repeated on the rows of its copy.
    EXPECT_EQ(valuesAt(xml, "column7", 6), std::vector<std::string>({"12", "12", "12"}));
    // Fields 106 and 107 are joined with a hyphen; the second copy has 0 in both and gives a
    // single "0".
    EXPECT_EQ(valuesAt(xml, "column10", 6), std::vector<std::string>({"2013-2014", "2013-2014", "0"}));
    const fs::path plain = export_.path() / "las.xml";
    std::ofstream(plain, std::ios::binary) << xml;
    EXPECT_TRUE(validates(plain));

    // Serie 10 writes a form only when its first page holds entered data; form 100 always.
    CPageItem& entered = addPage(addForm(collection, 700, 1, 9, 10), 700000);
    addField(entered, 1, TEXT_FIELD, 0, "ändrad"_cp);
    addPage(addForm(collection, 710, 1, 10, 10), 710000);
    addPage(addForm(collection, 100, 2, 11, 10), 100000);
    modeltest::Bytes controls;
    // The control on page 700000 has the text "standard" while the field holds another text. Page
    // 710000 gets an empty control file and has no fields.
    modeltest::controlRecord(controls, 0, 0, 1, 1, TEXT_FIELD, "standard", 1, 1, 1, 1);
    writePageFile("700000.ctl", controls.str());
    writePageFile("710000.ctl", "");
    // Set up by hand without hooks or output path, since only the check for entered data and a
    // single serie are run, not a whole export.
    CCXMLFileClient c;
    c.programTitle = "sendk";
    c.collection = &collection;
    c.privatePart = &client;
    c.publicPart = &header;
    c.formApi = std::make_unique<CTqForm>(collection, 0, 0);
    EXPECT_EQ(c.pageHasEnteredData(700, 700000, 1), 1);
    EXPECT_EQ(c.pageHasEnteredData(710, 710000, 1), 0) << "a page without fields";
    // Form 495 is not in the collection and has no control file, yet the answer is 1.
    EXPECT_EQ(c.pageHasEnteredData(495, 495000, 1), 1);
    ASSERT_EQ(c.xml.createDocument(), CXMLMgr::ok);
    c.xml.createRootElement("SerieList");
    // The document holds nothing but its root, and lastElement is set to it as the place to go on
    // from.
    c.xml.lastElement = c.xml.rootElement;
    c.writeSeriesFiltered(c.xml, 10);
    const std::string serie10 = c.xml.save(RWCString(plain.string())) == CXMLMgr::ok ? readFile(plain) : "";
    // Forms 605, 805 and 820 lie in serie 10 or 20 too and are not listed, nor is 710. Form 100
    // comes through without any field.
    EXPECT_EQ(valuesAt(serie10, "FormNo", 6), std::vector<std::string>({"700", "100"}));
}

TEST_F(XmlDocumentClientTest, TheClosedCompaniesAndPortfolioProgramsWalkTheirSeries) {
    // One form in each of five series, numbered 100 plus the serie, so the serie numbers in the
    // export tell which series a program walks.
    for (const std::int32_t serie : {1, 3, 4, 5, 9}) {
        addPage(addForm(collection, 100 + serie, 1, 1, serie), (100 + serie) * 1000);
    }
    EXPECT_EQ(valuesAt(exportAs("morlit"), "SerieNo", 6), std::vector<std::string>({"1", "3"}));
    EXPECT_EQ(valuesAt(exportAs("drumm"), "SerieNo", 6), std::vector<std::string>({"1", "3", "4", "5", "9"}));
    // The Serie element takes the number of the first serie written, here 1.
    EXPECT_EQ(valuesAt(exportAs("drumm"), "SerieNo", 3), std::vector<std::string>{"1"})
        << "in one Serie element";
    EXPECT_EQ(valuesAt(exportAs("fjalor"), "SerieNo", 6), std::vector<std::string>({"1", "3", "4"}));
}

TEST_F(XmlDocumentClientTest, AFailedWriteLeavesTheEarlierExportWhole) {
    addPage(addForm(collection, 180, 1, 1, 1), 180000);
    const std::string first = exportAs("rovantak");
    ASSERT_EQ(ok, 1);
    const std::string earlier = readFile(exportFile("Andersson.qs"));

    // The temporary file cannot be made: a folder with something in it holds its name.
    fs::create_directories(exportFile("Andersson.tmp") / "inne");
    // With another name a new export would differ from the earlier one, so equal bytes afterwards
    // prove that the old file was not replaced.
    client.Name = "Ny Kund";
    // Drops the calls of the first, successful export, which ended with an emptied status.
    hookCalls.clear();
    exportAs("rovantak");
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(readFile(exportFile("Andersson.qs")), earlier);
    EXPECT_NE(std::find_if(
                  hookCalls.begin(), hookCalls.end(),
                  [](const std::string& s) { return s.starts_with("status Kunde inte skapa dokument: "); }),
              hookCalls.end());
    // A successful export empties the status and sets progress to 0 at the end; after a failure
    // the text must not be emptied as the last step.
    EXPECT_NE(hookCalls.back(), "status ") << "the status line keeps the message";
    EXPECT_FALSE(fs::exists(exportFile("Andersson.xml")));
}

TEST_F(XmlDocumentClientTest, ResavingADocumentNamesItAndMovesForm605ForTheTime) {
    addPage(addForm(collection, 605, 1, 1, 10), 605000);
    // Only the path is set; no bin folder is made, which the count of one directory entry below
    // depends on.
    ModuleFileScope module(RWCString((export_.path() / "bin" / "sendk").string()));
    CProgramSettings settings(kProgramYear);
    CXmlClientHooks h = hooks();
    std::vector<std::int32_t> seriesSeen;
    // Replaces the logging hook with one that looks at form 605 whenever a status is shown. That
    // is the way to see the serie while the export is still running.
    h.statusHook = [&](RWCString) { seriesSeen.push_back(collection.findForm(605, 1)->SerieNo); };
    // The dot of the document's name is dropped and its ending kept: Andersson.dat becomes
    // Anderssondat.qs. The folder is passed with its closing slash.
    resaveDocumentAsXml("/data/Andersson.dat", header, client, collection, settings,
                        RWCString(export_.path().string() + "/"), h);
    EXPECT_TRUE(fs::exists(exportFile("Anderssondat.qs")));
    EXPECT_EQ(std::distance(fs::directory_iterator(export_.path()), {}), 1);
    // Guards front() below, which has no defined result on an empty vector.
    ASSERT_FALSE(seriesSeen.empty());
    EXPECT_EQ(seriesSeen.front(), 20) << "serie 20 for the time of the export";
    EXPECT_EQ(collection.findForm(605, 1)->SerieNo, 10) << "and back in serie 10 afterwards";
}
