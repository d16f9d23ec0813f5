// The client's data into a sibling program's document, on both engines.

#include "DocumentTestSupport.h"

#include "core/FilesAndPaths.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/ClientDocuments.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"

#include <sys/stat.h>

using namespace dbtest;

using ClientDocuments = DbTest;

namespace {

// Checks when CDataBase::writeClientToDocument copies a client record into a document on disk and
// when it leaves the document alone. The tests write a file under the environment's root, hand the
// call a client record and a row that names the file by its path, then read the file back and
// compare. The result is 1 for a document that was written and also for one passed over, and 0 for
// a path that is empty or leads nowhere or a file that is locked, so the result alone does not
// tell that data was written. Record, row and document share this key by default, since a document
// with another key is passed over.
constexpr const char* kKey = "811218-9876";

// Losenord is filled in, so an empty password in the document afterwards means the call left it
// out, not that there was none to copy.
CBasinfoRec client(const RWCString& key = kKey) {
    CBasinfoRec c;
    c.setText(CBasinfoRec::PersonalNo, key);
    c.setText(CBasinfoRec::Name, "Åsa Öberg"_cp);
    c.setText(CBasinfoRec::Losenord, "hemligt");
    c.setText(CBasinfoRec::ExtraText8, "c/o Berg");
    c.setText(CBasinfoRec::StreetAddress, "Storgatan 1");
    c.setText(CBasinfoRec::Sate, "Malmö"_cp);
    return c;
}

// The comments, the accounting period and the status in the document come from this row; name and
// address come from the client record. With noted at 0 the call leaves the document as it is.
CAppDataRec row(const std::string& path, double noted = 1) {
    CAppDataRec r;
    r.setText(CAppDataRec::ProgramName, "sendk");
    r.setText(CAppDataRec::PersonalNo, kKey);
    r.setText(CAppDataRec::FilNamn, path.c_str());
    r.setText(CAppDataRec::Comments, "Programmets kommentar");
    r.setText(CAppDataRec::Rakenskapsar, "20130101-20131231");
    r.setNumber(CAppDataRec::Status, 256);
    r.setNumber(CAppDataRec::NoterasIRovanta, noted);
    return r;
}

} // namespace

// A document of this year's version that notes this program and has the client's key gets the
// client's data in its private part; its header and forms stay byte for byte, and it keeps its day.
TEST_P(ClientDocuments, DocumentOfTheClientGetsTheClientsData) {
    const std::string path = env().root() + "/klient.dok";
    writeFile(path, documentBytes("sendk", 201312102, kKey));
    ::chmod(path.c_str(), 0640);
    const ReadDocument before = readDocument(path);
    // Set after the file is written, because writing stamps it with the current time. A day in the
    // past makes a rewrite that does not put the day back show up.
    setFileDate(path.c_str(), "20130405");
    CDataBase db("2013");

    EXPECT_EQ(db.writeClientToDocument(client(), row(path)), 1);
    const ReadDocument after = readDocument(path);
    EXPECT_EQ(after.client.PersonNo, kKey);
    EXPECT_EQ(after.client.Name, "Åsa Öberg"_cp);
    EXPECT_EQ(after.client.getCOadress(), "c/o Berg");
    EXPECT_EQ(after.client.getSate(), "Malmö"_cp);
    EXPECT_EQ(after.client.Comments, "Programmets kommentar");
    EXPECT_EQ(after.client.getRakenAr(), "20130101-20131231");
    EXPECT_EQ(after.client.getStatus(), 256);
    EXPECT_EQ(after.client.Losenord, "") << "documents never carry the client's password";
    EXPECT_EQ(after.header.programName, before.header.programName);
    EXPECT_EQ(after.header.version, before.header.version);
    EXPECT_EQ(after.formsBytes, before.formsBytes);
    EXPECT_EQ(getFileDateText(path.c_str()), "20130405");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving 0640 to compare.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_TRUE(boxes.messages.empty());
}

// Documents that are not to change stay as they were, byte for byte and day.
TEST_P(ClientDocuments, OtherDocumentsStayAsTheyWere) {
    CDataBase db("2013");
    // Apart from the unreadable one, each case differs in one thing from the document and row that
    // the first test sees written, so each shows one condition stopping the write by itself. All
    // give 1, the same as a written document.
    const struct {
        const char* name;
        std::string bytes;
        double rowNoted;
        int result;
    } cases[] = {
        {"not noted in the row", documentBytes("sendk", 201312102, kKey), 0, 1},
        {"not noted in the document", documentBytes("sendk", 201312102, kKey, 0), 1, 1},
        {"of last year", documentBytes("sendk", 201212102, kKey), 1, 1},
        {"of another client", documentBytes("sendk", 201312102, "556036-0793"), 1, 1},
        {"unreadable", "inget dokument", 1, 1},
    };
    for (const auto& c : cases) {
        const std::string path = env().root() + "/dokument";
        writeFile(path, c.bytes);
        setFileDate(path.c_str(), "20130405");
        EXPECT_EQ(db.writeClientToDocument(client(), row(path, c.rowNoted)), c.result) << c.name;
        EXPECT_EQ(readFile(path), c.bytes) << c.name;
        EXPECT_EQ(getFileDateText(path.c_str()), "20130405") << c.name;
    }
    // A missing file and an empty path both give 0 without a message, unlike the locked file in
    // the next test, which gives 0 and a box.
    EXPECT_EQ(db.writeClientToDocument(client(), row(env().root() + "/saknas")), 0);
    EXPECT_EQ(db.writeClientToDocument(client(), row("")), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

// A document open in another program is left alone, and the user is told.
TEST_P(ClientDocuments, DocumentInUseIsLeftAloneAndTheUserTold) {
    const std::string path = env().root() + "/upptagen.dok";
    const std::string bytes = documentBytes("sendk", 201312102, kKey);
    writeFile(path, bytes);
    WinFileLock other;
    // The lock lasts as long as the object, so it is still held when the call below tries the
    // file.
    ASSERT_TRUE(other.lock(path.c_str()));
    CDataBase db("2013");
    EXPECT_EQ(db.writeClientToDocument(client(), row(path)), 0);
    EXPECT_EQ(readFile(path), bytes);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Klienten är låst av annan användare"_cp);
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
}

KELMO_ON_BOTH_ENGINES(ClientDocuments);
