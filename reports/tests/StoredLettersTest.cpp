/*
 * Runs the letter functions of CRvForm against a real table and real files: renaming a letter with
 * its PDF, deleting one, linking or opening a PDF, and removing a template. The fixture holds a
 * database, a document whose host plays the user's dialogs, and a form controller over that
 * document. A test first stores rows and files, then puts the answers in the host and in the
 * message boxes, because the form asks for them during the call. Results are read back through a
 * connection of the test's own, from the disk and from the form's fields. The last test checks the
 * cleaning of file titles and needs no database.
 */
#include "ReportTestSupport.h"

#include "reports/CRvForm.h"

#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace reporttest;

constexpr const char* kClient = "551212-1234";
constexpr const char* kTable = "CHECKLISTAANTAGANDE";
// The form showing the letters, and its field with the letter's name.
constexpr std::int32_t kForm = 145;
// A field number is the form number times 1000000 plus the field within the form: 145 * 1000000 +
// 601. The controller below is made with 145 * 1000 instead.
constexpr std::int32_t kNameField = 145000601;

// A client's checklists in one table, some with a PDF document in a folder of the test.
class StoredLetters : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base class only leaves the base SetUp, so this one must return by itself
        // or it would go on to open a database.
        if (IsSkipped()) {
            return;
        }
        documents = env().root() + "/dokument";
        std::filesystem::create_directories(documents);
        database = std::make_unique<CDataBase>("2013");
        // A failure here returns with document and form still null. The test body is then not run,
        // but TearDown is, and resetting a null pointer does no harm.
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        // The host gets a plain pointer and the fixture keeps the ownership, so the database must
        // outlive the document.
        document->host.setDatabase(database.get());
        document->add(kForm);
        form = std::make_unique<CRvForm>(document->collection, kForm * 1000, 1);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the form works on the document's collection,
        // and the document's host points to the database.
        form.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // Both texts are joined into the SQL as they are, so they must hold no apostrophe. Without a
    // pdf the row gets an empty text, not NULL.
    void addLetter(const RWCString& name, const std::string& pdf = "") {
        env().run({RWCString("INSERT INTO ") + kTable + " (PersonalNo, Name, NamePDF) VALUES ('" + kClient +
                   "', '" + name + "', '" + RWCString(pdf) + "')"});
    }
    std::string writePdf(const std::string& title) {
        const std::string path = documents + "/" + title + ".pdf";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before its path is returned.
        std::ofstream(path) << "%PDF-1.4 " << title;
        return path;
    }
    // Name and PDF path of every letter of the client, in name order.
    std::vector<std::pair<RWCString, RWCString>> letters() {
        std::vector<std::pair<RWCString, RWCString>> rows;
        // A connection of its own shows what the table holds, not what the form or its database
        // object may still keep.
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs = c->Execute(RWCString("SELECT Name, NamePDF FROM ") + kTable +
                                      " WHERE PersonalNo = '" + kClient + "' ORDER BY Name");
        for (; !rs->GetEOF(); rs->MoveNext()) {
            rows.emplace_back(RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue())),
                              RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(1L)->GetValue())));
        }
        c->Close();
        return rows;
    }
    CRecordingHost& host() { return document->host; }

    std::string documents;
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CRvForm> form;
};

TEST_P(StoredLetters, ARenamedLetterTakesItsDocumentAlongInItsFolder) {
    const std::string a = writePdf("A");
    addLetter("A", a);
    addLetter("C");
    form->setField(kNameField, "A", 1);
    // Marked as up to date first, so that the 0 at the end of the test can only come from the
    // rename.
    form->setFormUpToDate(kForm, 1, 1);
    host().letterRename = std::pair<RWCString, RWCString>("A", "Bokslut Å"_cp);
    host().letterName = "Bokslut Å"_cp;
    // The letter has a document, so the rename puts a question about it; Ja lets the file be
    // renamed too.
    boxes.answerNext(IDYES);

    EXPECT_TRUE(form->renameBrev(kClient, kTable, kNameField));

    EXPECT_EQ(host().letterLists.back(), (std::vector<RWCString>{"A", "C"}));
    EXPECT_EQ(host().offeredNames.back(), "A");
    // The same path in two encodings: the file system gets the literal's own bytes, while the
    // table holds the name in cp1252, where Å is a single byte.
    const std::string moved = documents + "/Bokslut Å.pdf";
    const RWCString stored = RWCString(documents) + "/" + "Bokslut Å.pdf"_cp;
    EXPECT_EQ(letters(), (std::vector<std::pair<RWCString, RWCString>>{{"Bokslut Å"_cp, stored}, {"C", ""}}));
    EXPECT_TRUE(std::filesystem::exists(moved));
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_EQ(form->getXField(kNameField, 1), "");
    EXPECT_EQ(form->isFormUpToDate(kForm, 1), 0);
}

TEST_P(StoredLetters, ARenameWithoutAUsableNameChangesNothing) {
    addLetter("A");
    addLetter("C");
    struct Case {
        RWCString oldName, newName, message;
    };
    // One case for each refusal: no old name, a new name of blanks only, a name the client already
    // uses, and a name with characters that are not allowed.
    const Case cases[] = {
        {"", "B", "Namn på det brev som skall ändras måste anges!"_cp},
        {"A", "  ", "Ett nytt namn måste anges!"_cp},
        {"A", "C", "Klienten har redan ett brev med namnet C."},
        {"A", "../C", "får inte innehålla"_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName.data());
        // Emptied for each case, so that a message from the case before cannot satisfy the check.
        boxes.clear();
        host().letterRename = std::pair(c.oldName, c.newName);
        EXPECT_FALSE(form->renameBrev(kClient, kTable, kNameField));
        EXPECT_TRUE(boxes.shown(c.message));
        EXPECT_EQ(letters(), (std::vector<std::pair<RWCString, RWCString>>{{"A", ""}, {"C", ""}}));
    }
    // With no answer in the host the rename ends as when the user cancels: it returns false.
    host().letterRename.reset();
    EXPECT_FALSE(form->renameBrev(kClient, kTable, kNameField));
}

TEST_P(StoredLetters, ATypedDocumentNameStaysInTheDocumentsFolder) {
    const std::string a = writePdf("A");
    writePdf("Taken");
    addLetter("A", a);
    host().letterRename = std::pair<RWCString, RWCString>("A", "B");

    // A name that would leave the folder is made a title in it.
    host().letterName = "../../ut";
    boxes.answerNext(IDYES);
    ASSERT_TRUE(form->renameBrev(kClient, kTable, kNameField));
    // Each slash of "../../ut" becomes an underscore and the leading dots go, which leaves
    // "_.._ut" as a title in the same folder.
    const std::string inside = documents + "/_.._ut.pdf";
    EXPECT_TRUE(std::filesystem::exists(inside));
    EXPECT_EQ(letters().front().second, RWCString(inside));

    // A name another document has: the file and its stored path stay as they were.
    host().letterRename = std::pair<RWCString, RWCString>("B", "D");
    host().letterName = "Taken";
    boxes.answerNext(IDYES);
    // The rename still succeeds for the letter, whose row becomes D; only the document keeps its
    // old name and path.
    ASSERT_TRUE(form->renameBrev(kClient, kTable, kNameField));
    EXPECT_TRUE(std::filesystem::exists(inside));
    EXPECT_EQ(letters(), (std::vector<std::pair<RWCString, RWCString>>{{"D", RWCString(inside)}}));
    EXPECT_TRUE(boxes.shown("Det finns redan ett dokument"));
}

TEST_P(StoredLetters, ADeleteRemovesThePickedLetterOnly) {
    const std::string a = writePdf("A");
    addLetter("A", a);
    // This name begins with the name of the deleted letter, so a delete that matched on the
    // beginning would take both rows.
    addLetter("A B");
    form->setField(kNameField, "A", 1);

    // An empty pick deletes nothing and returns false.
    host().letterToDelete = "";
    EXPECT_FALSE(form->deleteBrev(kClient, kTable, kNameField));
    host().letterToDelete = "A";
    EXPECT_TRUE(form->deleteBrev(kClient, kTable, kNameField));

    EXPECT_EQ(letters(), (std::vector<std::pair<RWCString, RWCString>>{{"A B", ""}}));
    EXPECT_EQ(form->getXField(kNameField, 1), "");
    // The document of a deleted letter stays.
    EXPECT_TRUE(std::filesystem::exists(a));
}

TEST_P(StoredLetters, OnlyAnExistingPdfFileIsOpenedOrLinked) {
    const std::string gone = documents + "/Borta.pdf";
    addLetter("A", gone);
    form->setField(kNameField, "A", 1);

    // The stored file is gone: Nej leaves the link, Ja lets the user pick a PDF file.
    boxes.answerNext(IDNO);
    form->linkPdfDocument(kClient, kTable, kNameField);
    EXPECT_TRUE(boxes.openedDocuments.empty());
    EXPECT_EQ(letters().front().second, RWCString(gone));

    // The file exists but is no PDF, so the refusal is due to its kind and the old path stays in
    // the row.
    const std::string text = documents + "/program.sh";
    std::ofstream(text) << "#!/bin/sh";
    boxes.answerNext(IDYES);
    boxes.answerFile(text);
    form->linkPdfDocument(kClient, kTable, kNameField);
    EXPECT_EQ(letters().front().second, RWCString(gone));
    EXPECT_TRUE(boxes.shown("inget PDF-dokument"));

    const std::string pdf = writePdf("Ny");
    boxes.answerNext(IDYES);
    boxes.answerFile(pdf);
    form->linkPdfDocument(kClient, kTable, kNameField);
    EXPECT_EQ(letters().front().second, RWCString(pdf));

    // No answer is queued, since the stored file now exists and is opened without a question. The
    // list of exactly one document also shows that the linking call before it opened nothing.
    form->linkPdfDocument(kClient, kTable, kNameField);
    EXPECT_EQ(boxes.openedDocuments, std::vector<RWCString>{RWCString(pdf)});
}

TEST_P(StoredLetters, ATemplateIsRemovedOfItsOwnKindOnly) {
    // Two templates share a name and differ only in type, so a delete by name alone would remove
    // both.
    env().run({"INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Standard', '1')",
               "INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Standard', '2')",
               "INSERT INTO MALLAR (MallNamn, Malltyp) VALUES ('Enkel', '1')"});
    host().templateToDelete = "Standard";
    form->removeRekoMall("1");
    EXPECT_EQ(host().letterLists.back(), (std::vector<RWCString>{"Enkel", "Standard"}));

    _ConnectionPtr c = env().open();
    _RecordsetPtr rs = c->Execute("SELECT MallNamn, Malltyp FROM MALLAR ORDER BY MallNamn, Malltyp");
    std::vector<RWCString> left;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        // Name and type are joined to one text, such as "Standard/2", so that one comparison
        // covers both columns and the row order.
        left.push_back(RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue())) + "/" +
                       RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(1L)->GetValue())));
    }
    c->Close();
    EXPECT_EQ(left, (std::vector<RWCString>{"Enkel/1", "Standard/2"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, StoredLetters, testing::ValuesIn(dbtest::kBothEngines), dbtest::engineName);

// A plain TEST, as letterFileTitle is called without a form and needs no engine.
TEST(LetterFileTitle, KeepsATypedNameInsideItsFolder) {
    const std::pair<RWCString, RWCString> cases[] = {
        {"Bokslut 2013", "Bokslut 2013"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"a\\b", "a_b"},
        {" .. ", ""},
        {"..", ""},
        {". dold.", "dold"},
        {"Å\tÖ"_cp, "Å_Ö"_cp},
    };
    // Slashes, backslashes and tabs turn into underscores, and dots and blanks are cut from both
    // ends but kept inside. A name of nothing else, such as " .. ", therefore gives an empty
    // title.
    for (const auto& [typed, title] : cases) {
        EXPECT_EQ(CRvForm::letterFileTitle(typed), title) << typed.data();
    }
}

} // namespace
