/*
 * Drives two engagement letters, forms 220 and 230, as a user would, and compares the fields they
 * show with the rows kept in REKO1 and REKO2. The fixture builds a database, a document and two
 * sheet objects that share the document's form collection, so a value typed on one sheet can be
 * read through the other. A typical test opens a letter, types or clicks, and then calls closing()
 * on one sheet, which stores the changes made on both. Answers to message boxes and dialogs have
 * to be set before the click that needs them.
 */
#include "ReportTestSupport.h"

#include "reports/ReportFactory.h"
#include "reports/letters/CEngagementLetter.h"
#include "reports/letters/EngagementLetterColumns.h"

#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/CRekoRec.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

using namespace reporttest;

constexpr const char* kClient = "551212-1234";
constexpr const char* kClientName = "Anna Andersson";

// The columns a letter of each kind stores, written out by hand: every field typed as "v" and its
// number (the tick boxes of the first letter as the user left them).
using Row = std::vector<std::pair<const char*, const char*>>;
// Column names do not always reveal the field: "v5024" is expected in Periodisktext and "v70" in
// Spec1. Number columns such as Falt5011 hold the bare number. Avtaletgallerfrom and
// Tillsvidarefrom follow the ticks that fillEveryField() gives to fields 111 and 120, and Rekomall
// stays empty because no PDF is made.
const Row kBothLetters = {
    {"Rekomall", ""},          {"PersonalNo", kClient},
    {"Falt2", kClientName},    {"Falt3", "v3"},
    {"Falt4", "v4"},           {"Falt5", "v5"},
    {"Falt6", "v6"},           {"Falt7", "v7"},
    {"Falt10", "v10"},         {"Falt11", "v11"},
    {"Falt12", "v12"},         {"Falt13", "v13"},
    {"Falt14", "v14"},         {"Falt15", "v15"},
    {"Falt16", "v16"},         {"Avtaletgallerfrom", "X"},
    {"Fromdatum", "v112"},     {"Tillsvidarefromdatum", "v121"},
    {"Tomdatum", "v113"},      {"Falt131", "v131"},
    {"Falt140", "v140"},       {"Spec1", "v70"},
    {"Spec2", "v71"},          {"Spec3", "v72"},
    {"Matlev1", "v80"},        {"Matlev2", "v90"},
    {"Matlev3", "v100"},       {"Matlevdagar1", "0"},
    {"Matlevdagar2", "0"},     {"Matlevdagar3", "0"},
    {"Lopande", "v20"},        {"Kundfakturor", "v22"},
    {"Levfakturor", "v23"},    {"Ekrapporter", "v24"},
    {"Bokslut", "v25"},        {"Deklaration", "v26"},
    {"Loneadmin", "v27"},      {"Skatter", "v28"},
    {"Ekradgivning", "v29"},   {"Arkiveringraken", "v30"},
    {"Paminnelse", "v42"},     {"Avenbetalning", "v43"},
    {"Skattedek", "v47"},      {"Ovrigt", "v31"},
    {"Avtaletgaller", "v110"}, {"Tillsvidarefrom", ""},
    {"Falt130", "v130"},       {"Ovrigttext", "v32"},
    {"Falt5010", "v5010"},     {"Falt5011", "5011"},
    {"Falt5020", "v5020"},     {"Falt5021", "5021"},
    {"Falt5022", "v5022"},     {"Falt5023", "5023"},
    {"Falt5030", "v5030"},     {"Falt5040", "v5040"},
    {"Falt5041", "v5041"},     {"Falt5042", "v5042"},
    {"Falt5050", "v5050"},     {"Falt5054", "v5054"},
    {"Falt5055", "v5055"},     {"Falt5056", "v5056"},
    {"Falt5051", "v5051"},     {"Falt5052", "v5052"},
    {"Falt5053", "v5053"},     {"Falt5057", "5057"},
    {"Falt5058", "5058"},      {"Vitesbelopp", "0"},
    {"Falt5061", "v5061"},     {"Falt5062", "v5062"},
    {"Falt5070", "v5070"},     {"Falt5071", "v5071"},
    {"Falt5072", "v5072"},     {"Falt5080", "v5080"},
    {"Falt5081", "v5081"},     {"Periodisktext", "v5024"},
    {"Externtbrev", ""},       {"Ortdatum", "v5082"},
    {"ViteText", "v5060"},     {"Paminnelse2", "v5059"},
};
// Fields 21, 41, 51 and 61 are tick boxes in this letter, so their columns hold "X" or nothing;
// Arsredovisning and the three columns after it are typed as plain text.
const Row kFirstLetter = {
    {"Momsredovisning", "X"}, {"Manadsmoms", "X"},       {"Kvartalsmoms", ""},
    {"Arsmoms", ""},          {"Periodisk", "X"},        {"Manadsvis", "X"},
    {"Kvartalsvis", ""},      {"Arsredovisning", "v45"}, {"Kontrolluppgifter", "v35"},
    {"Punktskatter", "v36"},  {"Foraavrakning", "v37"},
};
// The same fields 21, 41, 51 and 61 take free text here, so Manadsmoms holds "v41" where the first
// letter holds "X". The empty columns must stay empty when this letter is stored.
const Row kSecondLetter = {
    {"Momsredovisning", "v21"}, {"Manadsmoms", "v41"}, {"Kvartalsmoms", "v51"}, {"Arsmoms", "v61"},
    {"Periodisk", ""},          {"Manadsvis", ""},     {"Kvartalsvis", ""},     {"Arsredovisning", ""},
    {"Kontrolluppgifter", ""},  {"Punktskatter", ""},  {"Foraavrakning", ""},
};

// One letter under test. The own pointer refers to a constant at namespace scope, so the copy kept
// by the fixture stays valid.
struct Letter {
    std::int32_t letter;
    const char* table;
    const Row* own;
};
constexpr Letter kLetters[] = {{1, "REKO1", &kFirstLetter}, {2, "REKO2", &kSecondLetter}};

// The document of the running program with both letters, as the main window opens them for a
// client, and the forms of their two sheets as their windows get them.
class EngagementLetters : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be checked
        // again here before the database is used.
        if (IsSkipped()) {
            return;
        }
        env().addClient(kClient, kClientName);
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        // The host gets a plain pointer; the fixture keeps ownership and has to outlive the host's
        // use of it.
        document->host.setDatabase(database.get());
        for (const std::int32_t form : {701, 220, 230}) {
            document->add(form);
        }
    }
    // Releases in the reverse order of use: the sheets work on the document's collection, and the
    // document's host points at the database. After a skipped SetUp() the pointers are null and
    // the resets do nothing.
    void TearDown() override {
        first.reset();
        second.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // The main window opens the letter for the client; its sheets are recalculated as shown.
    void open(const Letter& l, const RWCString& key = kClient) {
        // Remembered because fillEveryField(), shown() and stored() work on the letter opened
        // last.
        letter = l;
        const std::int32_t form = l.letter == 1 ? 220 : 230;
        // A page key is the form number times 1000 and a field id the form number times 1000000
        // plus the field. For the first letter that gives page 220000 and key field 220000001.
        CTqForm writer(document->collection, form * 1000, 1);
        writer.setField(form * 1000000 + 1, key, 1);
        // Clearing the mark makes the coming recalculate() load the letter for the new key instead
        // of keeping what the form already holds.
        writer.setFormUpToDate(form, 1, 0);
        first = make(form * 1000);
        // The second sheet has page key 220005 or 230005. It is not recalculated here; a test that
        // needs that calls it itself.
        second = make(form * 1000 + 5);
        first->recalculate();
    }
    std::unique_ptr<CEngagementLetter> make(std::int32_t pageKey) {
        // The factory returns a pointer to a more general form type, so ownership is released and
        // taken over again under the letter type, which the tests need for id() and the field
        // constants.
        std::unique_ptr<CEngagementLetter> made(
            dynamic_cast<CEngagementLetter*>(createReportForm(document->collection, pageKey, 1).release()));
        EXPECT_TRUE(made);
        return made;
    }
    // Fields from 5000 upwards lie on the second sheet, so 5030 goes there while 70 goes to the
    // first.
    CEngagementLetter& sheetOf(std::int32_t field) { return field >= 5000 ? *second : *first; }
    // Reads through the first sheet even for fields of the second one, which works because both
    // use copy 1 of the same form.
    RWCString field(std::int32_t field) { return first->getXField(first->id(field), 1); }
    // The user types into a field of its sheet.
    void type(std::int32_t field, const RWCString& text) {
        CEngagementLetter& sheet = sheetOf(field);
        sheet.setField(sheet.id(field), text, 1);
        // Setting the value alone is not an edit. The sheet learns of the change through
        // fieldChanged(), which has to come after setField() so that it sees the new text.
        sheet.fieldChanged(sheet.id(field));
    }
    // Counterpart of type() for number columns: the value is passed as a double, not as text.
    void typeNumber(std::int32_t field, double value) {
        CEngagementLetter& sheet = sheetOf(field);
        sheet.setField(sheet.id(field), value, 1);
        sheet.fieldChanged(sheet.id(field));
    }
    // Goes to the first sheet whatever the field, unlike type(), so it suits only buttons on that
    // sheet.
    void click(std::int32_t field) {
        first->fieldClicked(first->id(field), 0, 0);
        first->fieldChanged(first->id(field));
    }
    // Every field of the letter but its key and name, the tick boxes of the first letter as a user
    // ticks them; what the fields then show.
    std::map<std::int32_t, RWCString> fillEveryField() {
        // For the first letter the ticks form a consistent set: VAT service 21 with monthly 41,
        // and 34 with 44, while the alternatives 51, 61 and 54 stay empty. The second letter has
        // only 111 and 120 in this map, and its other text fields get "v" and their number.
        const std::map<std::int32_t, RWCString> ticks =
            letter.letter == 1
                ? std::map<std::int32_t, RWCString>{{21, "X"}, {41, "X"}, {51, ""},   {61, ""}, {34, "X"},
                                                    {44, "X"}, {54, ""},  {111, "X"}, {120, ""}}
                : std::map<std::int32_t, RWCString>{{111, "X"}, {120, ""}};
        for (const CLetterColumn& c : letterColumns()) {
            // Fields 1 and 2 are the client's key and name, which must keep the values that open()
            // brought in.
            if (!letterfields::belongsTo(c, letter.letter) || c.field <= 2) {
                continue;
            }
            if (letterfields::isNumberColumn(c.letterColumn)) {
                // The field number doubles as the value, so a number that lands in the wrong
                // column shows up as a mismatch.
                typeNumber(c.field, c.field);
                continue;
            }
            const auto tick = ticks.find(c.field);
            const RWCString text =
                tick != ticks.end() ? tick->second : "v" + RWCString(std::to_string(c.field));
            // Typing is left out when the field already shows the text, because fieldChanged() can
            // alter other fields. Ticking 21, for example, makes the letter monthly, so 41 may
            // hold its "X" before the loop gets there.
            if (field(c.field) != text) {
                type(c.field, text);
            }
        }
        return shown();
    }
    // Takes a snapshot by field number, so that two states of a letter can be compared with one
    // equality test. The client's own fields are left out, and number columns are read as numbers
    // rather than as display text.
    std::map<std::int32_t, RWCString> shown() {
        std::map<std::int32_t, RWCString> texts;
        for (const CLetterColumn& c : letterColumns()) {
            if (!letterfields::belongsTo(c, letter.letter) || letterfields::isClientField(c.field)) {
                continue;
            }
            texts[c.field] = letterfields::isNumberColumn(c.letterColumn)
                                 ? RWCString(std::to_string(first->getField(first->id(c.field), 1)))
                                 : field(c.field);
        }
        return texts;
    }
    // Reads the row of kClient even while another client's letter is open. Without a table
    // argument it uses the table of the letter opened last.
    RWCString stored(const char* column, const char* table = nullptr) {
        return env().value(RWCString("SELECT ") + column + " FROM " + (table ? table : letter.table) +
                           " WHERE PersonalNo = '" + kClient + "'");
    }
    // Counts the whole table, not just the rows of kClient, so a row written for a wrong client
    // would be noticed too.
    long rows(const char* table) { return env().count(RWCString("SELECT * FROM ") + table); }
    CRecordingHost& host() { return document->host; }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CEngagementLetter> first;
    std::unique_ptr<CEngagementLetter> second;
    Letter letter = kLetters[0];
};

// Brings a stored number to a plain whole number, so that formatting does not matter: "5011.00"
// becomes "5011" and an empty value becomes "0". Text that does not start with a number makes
// std::stod throw, so callers must pick out number columns first.
RWCString numberText(const RWCString& value) {
    return RWCString(std::to_string(static_cast<long>(std::stod(value.isNull() ? "0" : value.data()))));
}

TEST_P(EngagementLetters, EveryFieldIsStoredInItsColumnAndComesBackAsTyped) {
    for (const Letter& l : kLetters) {
        SCOPED_TRACE(l.table);
        open(l);
        const std::map<std::int32_t, RWCString> typed = fillEveryField();
        // Closing the first sheet alone has to store the Falt50 columns of the second sheet as
        // well, since the loop below checks them.
        first->closing();
        Row row = kBothLetters;
        row.insert(row.end(), l.own->begin(), l.own->end());
        for (const auto& [column, expected] : row) {
            const RWCString value = stored(column);
            // Falt50 columns hold both texts and numbers, told apart by the first character:
            // "v5010" is compared as text, while a value for Falt5011 goes through numberText().
            // An empty value stays text, so a number that was not stored fails against "5011".
            const bool number =
                std::string_view(column).starts_with("Matlevdagar") ||
                std::string_view(column) == "Vitesbelopp" ||
                (std::string_view(column).starts_with("Falt50") && value.length() > 0 && value[0] != 'v');
            EXPECT_EQ(number ? numberText(value) : value, RWCString(expected)) << column;
        }
        if (l.letter == 1) {
            EXPECT_EQ(numberText(stored("MomsMonth", "SKATTEDEK")), "1") << "monthly VAT";
        }
        // Another client's letter shown in between, then this one again.
        open(l, "000000-0000");
        // Proves that the other client really replaced the values on the form. Without this, the
        // comparison after reopening could pass on leftovers that were never read from the
        // database.
        EXPECT_NE(shown(), typed);
        open(l);
        EXPECT_EQ(shown(), typed);
        // Checked separately because shown() leaves out the client's fields.
        EXPECT_EQ(field(CEngagementLetter::kName), kClientName);
    }
    // Filling, storing and reopening must raise no message box; one that did appear is reported
    // with its text, caption and style.
    for (const auto& m : boxes.messages) {
        ADD_FAILURE() << "[" << m.text.data() << "] " << m.caption.data() << " " << m.style;
    }
}

TEST_P(EngagementLetters, ALetterOnlyLookedAtWritesNothingAndAZoomKeepsWhatWasTyped) {
    for (const Letter& l : kLetters) {
        SCOPED_TRACE(l.table);
        open(l);
        second->recalculate();
        // Both sheets are closed without any edit, and neither may create a letter row or a
        // SKATTEDEK row.
        second->closing();
        first->closing();
        EXPECT_EQ(rows(l.table), 0);
        EXPECT_EQ(rows("SKATTEDEK"), 0);
    }
    for (const Letter& l : kLetters) {
        SCOPED_TRACE(l.table);
        open(l);
        type(70, "skrivet");
        type(5030, "villkor");
        // Another scale or another page: both sheets are recalculated; the main window's refresh
        // of the forms clears the mark first.
        first->recalculate();
        // With the mark cleared, the second sheet's recalculation could read the letter from the
        // database again, where neither text has been stored yet. The typed values must survive
        // that.
        first->setFormUpToDate(first->formNo(), 1, 0);
        second->recalculate();
        EXPECT_EQ(field(70), "skrivet");
        EXPECT_EQ(field(5030), "villkor");
        // Storing from the second sheet must include field 70, which was typed on the first.
        second->closing();
        EXPECT_EQ(stored("Spec1"), "skrivet");
        EXPECT_EQ(stored("Falt5030"), "villkor");
    }
}

// Another workstation stores other columns of the client's letter while it is open: the user's
// store writes only the fields the user changed, on either sheet, so the other values stay.
TEST_P(EngagementLetters, AStoreKeepsWhatAnotherWorkstationStoredMeanwhile) {
    for (const Letter& l : kLetters) {
        SCOPED_TRACE(l.table);
        open(l);
        type(70, "eget");
        type(71, "eget 2");
        first->closing();
        // Reopening makes the form hold the stored row, with "eget 2" in field 71. The update
        // below then changes that row behind the form's back.
        open(l);
        env().run(
            {RWCString("UPDATE ") + l.table +
             " SET Spec2 = 'annan', Falt5030 = 'annat villkor', Rekomall = 'annan.pdf' WHERE PersonalNo = '" +
             kClient + "'"});
        type(70, "ändrat"_cp);
        type(5040, "ändrat villkor"_cp);
        // Field 71 still holds "eget 2" on the form but was not edited after the reopening, so
        // writing it back would destroy "annan" in Spec2.
        second->closing();
        EXPECT_EQ(stored("Spec1"), "ändrat"_cp);
        EXPECT_EQ(stored("Falt5040"), "ändrat villkor"_cp);
        EXPECT_EQ(stored("Spec2"), "annan");
        EXPECT_EQ(stored("Falt5030"), "annat villkor");
        EXPECT_EQ(stored("Rekomall"), "annan.pdf");
        // A second store compares with the first one's row: the other values stay again.
        type(72, "tredje");
        first->closing();
        EXPECT_EQ(stored("Spec3"), "tredje");
        EXPECT_EQ(stored("Spec2"), "annan");
        // The repeated stores must update the client's row and not insert further ones.
        EXPECT_EQ(rows(l.table), 1);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(EngagementLetters, ACancelledPdfKeepsTheStoredPathAndAWrittenOneIsLinked) {
    const std::string pdf = env().dataFolder() + "/Uppdragsbrev 1 " + kClient + ".pdf";
    std::ofstream(pdf) << "%PDF-1.4\n";
    // The letter starts with an older PDF path, so that a path kept and a path replaced can be
    // told apart.
    env().run({RWCString("INSERT INTO REKO1 (PersonalNo, Rekomall, Lopande) VALUES ('") + kClient +
               "', '/gammal/brev.pdf', 'X')"});
    open(kLetters[0]);
    type(25, "X");
    // An empty path from the host stands for a cancelled PDF, so Rekomall must keep
    // "/gammal/brev.pdf".
    host().pdfPath = RWCString();
    // The box appears during the click, so its answer has to be queued beforehand; several answers
    // are queued in the order of the questions.
    boxes.answerNext(IDNO);
    click(CEngagementLetter::kPrintPdf);
    EXPECT_EQ(stored("Rekomall"), "/gammal/brev.pdf");

    host().pdfPath = RWCString(pdf);
    // Avbryt in the description dialog: the letter keeps its PDF, and no document is linked.
    host().descriptionAnswer = std::nullopt;
    boxes.answerNext(IDNO);
    boxes.answerNext(IDYES);
    click(CEngagementLetter::kPrintPdf);
    EXPECT_EQ(stored("Rekomall"), RWCString(pdf));
    EXPECT_EQ(rows("DOKUMENT"), 0);
    // Drops the request recorded by the cancelled dialog, so that the count of 1 below covers only
    // the next click.
    host().descriptionRequests.clear();

    host().descriptionAnswer = CReportHost::CDocumentDescription{"Brevet", "2013-05-02"};
    boxes.answerNext(IDNO);
    boxes.answerNext(IDYES);
    click(CEngagementLetter::kPrintPdf);
    EXPECT_EQ(stored("Rekomall"), RWCString(pdf));
    // The tick typed in field 25 before the first print has reached the database, although
    // closing() was never called.
    EXPECT_EQ(stored("Bokslut"), "X");
    ASSERT_EQ(host().descriptionRequests.size(), 1u);
    EXPECT_EQ(host().descriptionRequests[0].letterKind, 1);
    EXPECT_EQ(host().descriptionRequests[0].text, RWCString("Uppdragsbrev för "_cp) + kClient);
    EXPECT_EQ(env().value(RWCString("SELECT Arendetext FROM DOKUMENT WHERE Sokvag = '") + pdf.c_str() + "'"),
              "Brevet");
}

TEST_P(EngagementLetters, DeletingALetterRemovesItsPdfOnlyInsideTheProgramsFolders) {
    CTempFolder elsewhere("letters");
    struct Case {
        std::string pdf;
        bool removed;
    };
    // The two cases differ only in the folder of the PDF: one lies in the program's data folder,
    // the other in a separate temporary folder.
    const Case cases[] = {{env().dataFolder() + "/brev.pdf", true},
                          {(elsewhere.path() / "brev.pdf").string(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdf);
        std::ofstream(c.pdf) << "%PDF-1.4\n";
        // Letter and document link are inserted before open(), which reads the row. REKO1 needs no
        // clearing, because the previous case ends with that table empty.
        env().run({RWCString("DELETE FROM DOKUMENT"),
                   RWCString("INSERT INTO REKO1 (PersonalNo, Rekomall, Lopande) VALUES ('") + kClient +
                       "', '" + c.pdf.c_str() + "', 'X')",
                   RWCString("INSERT INTO DOKUMENT (PersonalNo, Handlaggare, Sokvag, Arendetext, Datum, "
                             "Externtbrev) VALUES ('") +
                       kClient + "', '', '" + c.pdf.c_str() + "', 'Brev', '', 0)"});
        open(kLetters[0]);
        for (int answer : {IDYES, IDYES, IDYES, IDYES}) {
            boxes.answerNext(answer);
        }
        click(CEngagementLetter::kDelete);
        EXPECT_EQ(rows("REKO1"), 0);
        EXPECT_EQ(rows("DOKUMENT"), 0);
        // The rows disappear in both cases, but the file outside the data folder must still exist.
        EXPECT_EQ(std::filesystem::exists(c.pdf), !c.removed);
        EXPECT_TRUE(field(CEngagementLetter::kKey).isNull());
        // The sheet is still alive after the delete, and closing it would normally store changes.
        // With the key field emptied, no row may come back.
        first->closing();
        EXPECT_EQ(rows("REKO1"), 0) << "a deleted letter is not stored again";
    }
}

TEST_P(EngagementLetters, ATemplateFillsTheLetterAndTheDeleteHandsTheClientToTheOtherLetter) {
    for (const Letter& l : kLetters) {
        SCOPED_TRACE(l.table);
        open(l);
        type(70, "mallens text");
        type(5082, "Ort, datum");
        // The blanks around the name check that it is trimmed, both for the stored template and
        // for the name shown.
        host().templateName = RWCString("  Standard ");
        click(CEngagementLetter::kSaveTemplate);
        EXPECT_EQ(field(CEngagementLetter::kTemplateName), "Standard");
        // Overwrites the text so that the following load has something to bring back; otherwise
        // the check of field 70 would prove nothing.
        type(70, "annat");
        click(CEngagementLetter::kLoadTemplate);
        EXPECT_EQ(field(70), "mallens text");
        EXPECT_TRUE(field(5082).isNull()) << "a template carries no place and date";
        EXPECT_EQ(stored("Spec1"), "mallens text") << "the loaded letter is stored at once";

        // Delete, keep the document link, and (the first letter) its ticked services too.
        for (int answer : {IDYES, IDNO, IDYES}) {
            boxes.answerNext(answer);
        }
        click(CEngagementLetter::kDeleteAndSwitch);
        const std::int32_t other = l.letter == 1 ? 230 : 220;
        // The other letter's key field now holds the client and its mark is cleared, so its next
        // recalculation loads that client. The old letter's row is gone.
        EXPECT_EQ(first->getXField(other * 1000000 + 1, 1), kClient);
        EXPECT_EQ(first->isFormUpToDate(other, 1), 0);
        EXPECT_EQ(rows(l.table), 0);
    }
    // Both passes save under the name "Standard", yet two rows remain: a template belongs to one
    // kind of letter, and the second save does not replace the first.
    EXPECT_EQ(rows("MALLAR"), 2);
}

TEST_P(EngagementLetters, TheVatPeriodIsWrittenAndTheLetterFollowsARangeThatHasNotEnded) {
    struct Case {
        int typeId;
        const char* first;
        const char* last;
        // Fields 21, 41, 51, 61 afterwards; the periods written.
        const char* ticks;
        long periods;
    };
    const Case cases[] = {
        // Until further notice: every month of the program's years and the month after them.
        {561, "201301", "Tillsvidare", "X X ", 37},
        {563, "201301", "Tillsvidare", "    ", 37},
        // An ended range: its periods are written, the letter stays monthly.
        {562, "201301", "201302", "XX  ", 2},
        // The first period after the last: nothing is written.
        {560, "201305", "201302", "XX  ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        // Period rows would otherwise add up over the cases. The stored letter is not cleared, so
        // a case can open with the ticks left by the one before.
        env().run({"DELETE FROM REDOVISNINGSKATTEDEKL"});
        open(kLetters[0]);
        // Typing "X" again also resets a letter that the previous case left quarterly, so the
        // dialog starts from the monthly kind each time.
        type(21, "X");
        host().vatPeriod = CReportHost::CVatPeriodChoice{c.typeId, c.first, c.last};
        click(CEngagementLetter::kVatPeriod);
        // Builds one character per field: "X X " means 21 and 51 are ticked while 41 and 61 are
        // empty. For the open-ended ranges, 37 periods are 36 months from 201301 to 201512 plus
        // 201601.
        RWCString ticks;
        for (const std::int32_t n : {21, 41, 51, 61}) {
            ticks += field(n).isNull() ? " " : "X";
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(rows("REDOVISNINGSKATTEDEKL"), c.periods);
        first->closing();
    }
    // Ticking the VAT service makes the letter monthly, the kind the dialog then starts from.
    EXPECT_EQ(host().vatPeriodPresets, (std::vector<int>{560, 560, 560, 560}));
    // Exactly one message is expected over the four cases, from the range whose start 201305 lies
    // after its end 201302.
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Perioden Från får inte vara senare än perioden Till"_cp});
}

// The window's combo box owns the entries a form gives it and deletes them with itself.
TEST_P(EngagementLetters, TheChoiceListsGiveTheWindowEntriesOfItsOwn) {
    // One template of each kind is stored, but the second letter may offer only its own: an empty
    // entry and "Standard" make the expected 2.
    env().run({"INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Standard', '2')",
               "INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Annan', '1')"});
    struct Case {
        std::int32_t field;
        std::size_t entries;
        const char* second;
    };
    const Case cases[] = {{CEngagementLetter::kTemplateName, 2, "Standard"},
                          {20, 22, "Löpande bokföring"_cp}};
    open(kLetters[1]);
    for (const Case& c : cases) {
        RWCStringDlist owned;
        first->fillList(first->id(c.field), &owned);
        // Stops here on a wrong count, because the lines below access entries 0 and 1 directly.
        ASSERT_EQ(owned.entries(), c.entries) << c.field;
        EXPECT_TRUE(owned.at(0)->isNull());
        EXPECT_EQ(*owned.at(1), RWCString(c.second));
        // Deletes the entries just as the combo box would. If the sheet handed out strings it
        // still owned, or the same ones twice, this would free them a second time.
        owned.clearAndDestroy();
    }
}

// Runs each test of the suite once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, EngagementLetters, testing::ValuesIn(dbtest::kBothEngines),
                         dbtest::engineName);

} // namespace
