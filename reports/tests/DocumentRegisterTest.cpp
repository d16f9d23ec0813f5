// The client document register: files linked to the client of the firm-routines page, described,
// opened and unlinked row by row on both engines, its folder and check field stored in the
// client's row, and no program ever linked or handed to the desktop.

#include "ReportTestSupport.h"

#include "reports/checklists/CKLIENTDOKUMENT_1.h"

#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;
namespace fs = std::filesystem;
using Register = CKLIENTDOKUMENT_1;

// The one client of the database tests. The same key goes into the BASINFO row, into field
// 701000021 of the firm-routines form and into the SQL conditions, so all three must agree.
constexpr const char* kClient = "551212-1234";

constexpr std::int32_t field(std::int32_t number) {
    return 806000000 + number;
}
// Rows lie ten field numbers apart, counted from row 0: number 5 in row 2 gives 5 + 20, that is
// field 806000025.
constexpr std::int32_t rowField(std::int32_t number, std::int32_t row) {
    return field(number + 10 * row);
}

// A file with some bytes, run permission given or not.
std::string makeFile(const fs::path& path, bool runnable = false) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written
    // before the mode is set. The mode is set explicitly because the umask would otherwise take
    // part in deciding it.
    std::ofstream(path) << "innehåll";
    ::chmod(path.c_str(), runnable ? 0755 : 0644);
    return path.string();
}

// Builds one client, an open database and the forms 701 and 806 over it for each test. The
// register is driven through clicks and prepared dialog answers, and the results are read both
// from its fields and from the tables.
class DocumentRegister : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base class only ends the base SetUp, so it has to be asked for here before
        // the database is touched.
        if (IsSkipped()) {
            return;
        }
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, kClient);
        client.setText(CBasinfoRec::Name, "Anna Andersson");
        dbtest::insertRecord(env(), "BASINFO", client);
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(701);
        document->add(806);
        // The client and the staff initials are put on form 701 before the register is created and
        // recalculated; the links made later are expected to carry this key and LH.
        CTqForm routines(document->collection, 701000, 1);
        routines.setField(701000021, kClient, 1);
        routines.setField(701000020, "Anna Andersson", 1);
        routines.setField(701000035, "LH", 1);
        form = std::make_unique<Register>(document->collection, 806000, 1);
        form->recalculate();
        files = fs::path(env().dataFolder()) / "dokument";
    }
    // Taken down in the reverse order of creation: the form was built on the document's
    // collection, and the document's host was given a bare pointer to the database.
    void TearDown() override {
        form.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // As the pane clicks: a click the form answers has run its action; one it does not answer
    // reaches it as the field's change.
    void click(std::int32_t id) {
        if (form->fieldClicked(id, 0, 0) == 0) {
            form->fieldChanged(id);
        }
    }
    // Links the file with the description and date typed in the description dialog.
    void link(const std::string& path, const RWCString& text, const RWCString& date) {
        // Both answers are laid ready before the click, since the click runs the file choice and
        // the description dialog before it returns.
        boxes.answerFile(path.c_str());
        document->host.descriptionAnswer = CReportHost::CDocumentDescription{text, date, false};
        click(field(Register::kLinkFile));
    }
    RWCString shown(std::int32_t number, std::int32_t row) {
        return form->getXField(rowField(number, row), 1);
    }
    // The condition is appended after AND as it stands, so it must be valid SQL; the default 1 = 1
    // counts every link of the client.
    long links(const RWCString& condition = "1 = 1") {
        return env().count(RWCString("SELECT * FROM DOKUMENT WHERE PersonalNo = '") + kClient + "' AND " +
                           condition);
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<Register> form;
    fs::path files;
};

// The later link has the earlier date, so the contract of 2013-01-15 takes row 0 and the report of
// 2013-03-01 row 1. The row numbers in the clicks below rest on this.
TEST_P(DocumentRegister, ALinkIsDescribedOpenedAndUnlinkedRowByRow) {
    const std::string report = makeFile(files / "Bokslut 2013.PDF");
    const std::string contract = makeFile(files / "Avtal.odt");
    link(report, "Bokslut", "2013-03-01");
    link(contract, "Uppdragsavtal", "2013-01-15");
    EXPECT_EQ(links("Handlaggare = 'LH'"), 2);
    // Oldest first; the file shown by its name in lower case.
    EXPECT_EQ(shown(Register::kFileRow, 0), "avtal.odt");
    EXPECT_EQ(shown(Register::kFileRow, 1), "bokslut 2013.pdf");
    EXPECT_EQ(shown(Register::kDescriptionRow, 1), "Bokslut");
    EXPECT_EQ(shown(Register::kDateRow, 1), "2013-03-01");
    EXPECT_FALSE(shown(Register::kOpenRow, 1).isNull());
    EXPECT_TRUE(shown(Register::kOpenRow, 2).isNull()) << "an empty row has no buttons";

    // The new date still lies after the contract's, so the edited link stays in row 1.
    document->host.descriptionAnswer =
        CReportHost::CDocumentDescription{"Bokslut, slutligt", "2013-03-02", false};
    click(rowField(Register::kEditRow, 1));
    // Each of the two links asked for a description once, so the edit is the third request, at
    // index 2. It must offer the stored text for editing.
    ASSERT_EQ(document->host.descriptionRequests.size(), 3U);
    EXPECT_EQ(document->host.descriptionRequests[2].letterKind, 3);
    EXPECT_EQ(document->host.descriptionRequests[2].text, "Bokslut");
    EXPECT_EQ(links("Arendetext = 'Bokslut, slutligt' AND Datum = '2013-03-02'"), 1);
    EXPECT_EQ(shown(Register::kDescriptionRow, 1), "Bokslut, slutligt");

    click(rowField(Register::kOpenRow, 0));
    // The path handed over keeps its capitals, although the row shows the name in lower case.
    EXPECT_EQ(boxes.openedDocuments, std::vector<RWCString>{RWCString(contract.c_str())});

    // Answering no must leave both links and give no message; the same click answered yes then
    // removes just the contract, and the report moves up from row 1 to row 0.
    boxes.answerNext(IDNO);
    click(rowField(Register::kUnlinkRow, 0));
    EXPECT_EQ(links(), 2);
    EXPECT_FALSE(boxes.shown("Kopplingen till kund är borttagen!"_cp));
    boxes.answerNext(IDYES);
    click(rowField(Register::kUnlinkRow, 0));
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(links("Arendetext = 'Uppdragsavtal'"), 0);
    EXPECT_TRUE(boxes.shown("Kopplingen till kund är borttagen!"_cp));
    EXPECT_EQ(shown(Register::kFileRow, 0), "bokslut 2013.pdf");
    EXPECT_TRUE(shown(Register::kFileRow, 1).isNull());

    // The client's folder and the check field are kept in its row.
    boxes.answerFolder(files.c_str());
    click(field(Register::kChooseFolder));
    EXPECT_EQ(form->getXField(field(Register::kFolder), 1), RWCString(files.c_str()));
    form->setField(field(Register::kCheck), "X", 1);
    // The values are looked up in BASINFO after closing, not in the form's fields, to prove that
    // they were stored.
    form->closing();
    EXPECT_EQ(env().value(RWCString("SELECT ExtraText1 FROM BASINFO WHERE PersonalNo = '") + kClient + "'"),
              RWCString(files.c_str()));
    EXPECT_EQ(env().value(RWCString("SELECT ExtraText13 FROM BASINFO WHERE PersonalNo = '") + kClient + "'"),
              "X");
}

// While the client's documents are read the status line says so, and is emptied after.
TEST_P(DocumentRegister, TheReadingOfTheDocumentsIsToldInTheStatusLine) {
    struct Texts {
        void take(RWCString text) { seen.push_back(text); }
        std::vector<RWCString> seen;
    } texts;
    // The database keeps the address of the local texts and outlives this test body, so the
    // callback is taken away again on the last line.
    database->setStatusTextCallback(&texts, &Texts::take);
    link(makeFile(files / "avtal.pdf"), "Avtal", "20130101");
    ASSERT_EQ(links(), 1);
    EXPECT_NE(std::find(texts.seen.begin(), texts.seen.end(),
                        "Läser in kommentarer för klient. Var god dröj..."_cp),
              texts.seen.end());
    // Calling back() on an empty vector is undefined, hence the assertion that stops the test
    // first.
    ASSERT_FALSE(texts.seen.empty());
    EXPECT_EQ(texts.seen.back(), "");
    EXPECT_NE(std::find(boxes.progressValues.begin(), boxes.progressValues.end(), 100.0),
              boxes.progressValues.end());
    database->setStatusTextCallback<Texts>(nullptr, nullptr);
}

TEST_P(DocumentRegister, AProgramIsNeitherLinkedNorOpened) {
    // Run permission is enough to refuse a file with a document's extension, and the extension is
    // enough to refuse the other two, which have no run permission.
    for (const std::string& program :
         {makeFile(files / "Faktura.pdf", true), makeFile(files / "installera.sh"),
          makeFile(files / "start.desktop")}) {
        // Without clearing, the message from the previous program would satisfy the check for this
        // one.
        boxes.clear();
        link(program, "Program", "2013-01-01");
        EXPECT_EQ(links(), 0) << program;
        EXPECT_TRUE(boxes.shown("är ett program"_cp)) << program;
    }
    // A link stored earlier that points at a program is refused when it is opened.
    const std::string stored = makeFile(files / "Avtal.pdf", true);
    // Written straight into the table, because linking through the form would refuse this file.
    env().run(
        {RWCString("INSERT INTO DOKUMENT (PersonalNo, Handlaggare, Sokvag, Arendetext, Datum, Externtbrev) "
                   "VALUES ('") +
         kClient + "', 'LH', '" + stored.c_str() + "', 'Avtal', '2013-01-01', 0)"});
    // SetUp has already recalculated the form, so its copy 1 is marked as not up to date before
    // the new row is to be read.
    form->setFormUpToDate(806, 1, 0);
    form->recalculate();
    // The stored link is still listed; the refusal comes when its open button is clicked.
    ASSERT_EQ(shown(Register::kFileRow, 0), "avtal.pdf");
    boxes.clear();
    click(rowField(Register::kOpenRow, 0));
    EXPECT_TRUE(boxes.openedDocuments.empty());
    EXPECT_TRUE(boxes.shown("inget dokument"));
}

KELMO_ON_BOTH_ENGINES(DocumentRegister);

TEST(DocumentRegisterFiles, OnlyAnExistingRegularDocumentThatIsNoProgramIsOpened) {
    CTempFolder folder("dokument");
    const fs::path root = folder.path();
    struct Case {
        std::string path;
        bool openable;
    };
    // Capitals in the extension do not matter, but a missing extension, a program's extension or
    // run permission each refuse the file. The last two cases are a path that does not exist and
    // the folder itself.
    const Case cases[] = {
        {makeFile(root / "Bokslut.pdf"), true},     {makeFile(root / "BREV.DOCX"), true},
        {makeFile(root / "deklaration.dk3"), true}, {makeFile(root / "anteckning"), false},
        {makeFile(root / "program.exe"), false},    {makeFile(root / "korbar.pdf", true), false},
        {(root / "saknas.pdf").string(), false},    {root.string(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Register::isOpenableDocument(c.path.c_str()), c.openable) << c.path;
    }
}

} // namespace
