// Storing notes: every note added gets a Timestamp of its own, a change touches exactly the note of
// its Timestamp, and the Access and SQL Server forms of each action store the same; on both engines.

#include "FollowUpSupport.h"

#include "core/Dates.h"
#include "db/CContactRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using Writer = bool (CMyADODataBase::*)(CContactRec);

// The name is the method's own, because the failure test looks for it in the error box.
struct WriterCase {
    const char* name;
    Writer write;
};
// The forms that add a note, and the forms that change the note of a Timestamp.
const WriterCase kAdders[] = {{"addNewContactInfoSQLServer", &CMyADODataBase::addNewContactInfoSQLServer},
                              {"updateNoteringTimestamp", &CMyADODataBase::updateNoteringTimestamp}};
// Kept apart from the other two lists because this form finds its note by client, date, text and
// staff member, and not by Timestamp.
const WriterCase kByContent = {"updateContactInfo", &CMyADODataBase::updateContactInfo};
// updateNoteringTimestamp is among the adders as well: it changes the note whose Timestamp it is
// given, and adds one when there is no such note.
const WriterCase kChangers[] = {{"updateNoteringTimestamp", &CMyADODataBase::updateNoteringTimestamp},
                                {"updateContactInfoSQLServer", &CMyADODataBase::updateContactInfoSQLServer}};

// The Timestamp is left empty, so a test that needs one sets it afterwards. The apostrophe in the
// staff initials and the fraction 0.25 are there to show faults in quoting and in number
// conversion.
CContactRec note(const char* key, const char* text, double id = 0) {
    CContactRec rec;
    rec.setText(CContactRec::PersonalNo, key);
    rec.setText(CContactRec::Datum, "2013-05-02");
    rec.setText(CContactRec::Kommentar, text);
    rec.setText(CContactRec::Handlaggare, "O'H");
    rec.setText(CContactRec::ExtraText1, "2013-05-10");
    rec.setText(CContactRec::ExtraText2, "09:30");
    rec.setText(CContactRec::ExtraText3, "Bokslut");
    rec.setNumber(CContactRec::ExtraNum1, 1);
    rec.setNumber(CContactRec::ExtraNum2, 0.25);
    rec.setNumber(CContactRec::Id, id);
    rec.setText(CContactRec::DatumKlar, "");
    rec.setNumber(CContactRec::InternNotering, 1);
    return rec;
}

RWCString noteOf(const RWCString& timestamp) {
    return "SELECT * FROM HISTORIK WHERE Timestamp = " + sqlTextLiteral(timestamp);
}

// Reads over a connection of its own, so it sees what is stored and not what a writer's object may
// hold. The order is that of text, not of time: "-294967295" comes before "-294967296", although
// it is the later of the two.
std::vector<RWCString> timestampsOf(const Environment& env) {
    std::vector<RWCString> stamps;
    _ConnectionPtr c = env.open();
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(_variant_t("SELECT Timestamp FROM HISTORIK ORDER BY Timestamp"), c, adOpenStatic, adLockReadOnly,
             adCmdText);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        stamps.emplace_back(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()));
    }
    c->Close();
    return stamps;
}

// Notes made at a fixed minute with a fixed tick count, so that two of them would have had the
// same Timestamp.
class Notes : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // 4000000000 is above the largest signed 32-bit number, 2147483647. Read as signed it is
        // 4000000000 - 4294967296 = -294967296, the number at the end of the Timestamps expected
        // below.
        CMyADODataBase::noteTickCount = [] { return std::uint32_t{4000000000u}; };
    }
    void TearDown() override {
        // The hook is static and outlives the fixture: left set, it would give the fixed tick
        // count to tests that run later in the same process.
        CMyADODataBase::noteTickCount = nullptr;
        DbTest::TearDown();
    }
    // As a member, the fixed clock holds from before SetUp until after TearDown. It gives the
    // Timestamps their first part, "2013-05-02 10:15".
    CClockScope clock{2013, 5, 2, 10, 15};
};

} // namespace

TEST_P(Notes, EveryNoteAddedGetsATimestampOfItsOwn) {
    CDataBase db("2013");
    for (const WriterCase& w : kAdders) {
        SCOPED_TRACE(w.name);
        env().run({"DELETE FROM HISTORIK"});
        CContactRec first = note("121212-1212", "Ringde ang. 'bokslut'");
        // No stored note has this Timestamp. Both forms therefore add the note under a new one,
        // and the text given here must not reach the table.
        first.setText(CContactRec::Timestamp, "den anropandes");
        EXPECT_TRUE((db.*w.write)(first));
        // The same client, date, text and staff member as the first note, yet it becomes a second
        // one: these forms do not compare contents. The first took -294967296, so this one moves
        // on by one to -294967295.
        EXPECT_TRUE((db.*w.write)(note("121212-1212", "Ringde ang. 'bokslut'", 7)));
        // The tick count is signed, and moves on past a Timestamp that is taken.
        EXPECT_EQ(timestampsOf(env()),
                  (std::vector<RWCString>{"2013-05-02 10:15 -294967295", "2013-05-02 10:15 -294967296"}));
        // The caller's note keeps its own.
        EXPECT_EQ(first.text(CContactRec::Timestamp), "den anropandes");
        CContactRec stored = readRecord<CContactRec>(env(), noteOf("2013-05-02 10:15 -294967296"));
        // The Timestamp column is left out of the comparison, because the stored one was made by
        // the writer.
        expectSameValues(stored, first, CContactRec::Timestamp.index);
        EXPECT_EQ(
            readRecord<CContactRec>(env(), noteOf("2013-05-02 10:15 -294967295")).number(CContactRec::Id), 7);
        EXPECT_TRUE(boxes.messages.empty());
    }
}

TEST_P(Notes, TwoNotesOfOneMinuteAreChangedAndDeletedApart) {
    CDataBase db("2013");
    // The two notes are added by different forms, which must avoid each other's Timestamps as well
    // as their own.
    ASSERT_TRUE(db.addNewContactInfoSQLServer(note("1", "Första"_cp)));
    ASSERT_TRUE(db.updateNoteringTimestamp(note("1", "Andra")));
    const std::vector<RWCString> stamps = timestampsOf(env());
    ASSERT_EQ(stamps.size(), 2u);
    ASSERT_NE(stamps[0], stamps[1]);
    // Which Timestamp belongs to which note is found by the stored text. The list is sorted as
    // text, so its order says nothing sure about which came first.
    const RWCString first =
        readRecord<CContactRec>(env(), noteOf(stamps[0])).text(CContactRec::Kommentar) == "Första"_cp
            ? stamps[0]
            : stamps[1];
    const RWCString second = first == stamps[0] ? stamps[1] : stamps[0];

    for (const WriterCase& w : kChangers) {
        SCOPED_TRACE(w.name);
        // The record is read back with its Timestamp, and that is what the writer finds the note
        // by. Both the text and the Id are changed, so neither can be what identifies it.
        CContactRec changed = readRecord<CContactRec>(env(), noteOf(first));
        changed.setText(CContactRec::Kommentar, RWCString("Ändrad av "_cp) + w.name);
        changed.setNumber(CContactRec::Id, 12);
        EXPECT_TRUE((db.*w.write)(changed));
        // Every column of that note, its Id too; its Timestamp and the other note stay.
        expectSameValues(readRecord<CContactRec>(env(), noteOf(first)), changed);
        EXPECT_EQ(readRecord<CContactRec>(env(), noteOf(second)).text(CContactRec::Kommentar), "Andra");
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 2);
    }

    // The lists delete a note by its Timestamp: the other one stays.
    _ConnectionPtr c = env().open();
    // The result is the number of rows deleted: exactly 1, although both notes belong to the same
    // client and minute.
    EXPECT_EQ(executeBound(c, "DELETE FROM HISTORIK WHERE Timestamp = ?", {_variant_t(first)}), 1);
    c->Close();
    EXPECT_EQ(timestampsOf(env()), std::vector<RWCString>{second});
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Notes, ChangeOfANoteDeletedMeanwhileAddsItAgain) {
    CDataBase db("2013");
    for (const WriterCase& w : kChangers) {
        SCOPED_TRACE(w.name);
        env().run({"DELETE FROM HISTORIK"});
        CContactRec gone = note("1", "Borttagen under tiden", 3);
        // No note has this Timestamp. The note is added with a newly made one and does not get its
        // old one back, so a caller that kept the old value no longer finds it.
        gone.setText(CContactRec::Timestamp, "2013-01-01 08:00 1");
        EXPECT_TRUE((db.*w.write)(gone));
        EXPECT_EQ(timestampsOf(env()), std::vector<RWCString>{"2013-05-02 10:15 -294967296"});
        expectSameValues(readRecord<CContactRec>(env(), "SELECT * FROM HISTORIK"), gone,
                         CContactRec::Timestamp.index);
        // A note without a Timestamp is added as well.
        EXPECT_TRUE((db.*w.write)(note("1", "Ny")));
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 2);
    }
}

TEST_P(Notes, MailingRecordedTwiceLeavesOneNoteOnTheFileFormAndTwoOnTheServerForm) {
    CDataBase db("2013");
    // In the second round the file form finds each client's note by its content and leaves one per
    // client, while the server form adds again and leaves two. The client is part of the match:
    // the same text for "1" and "2" stays two notes.
    for (const auto& [w, notes] : {std::pair{kByContent, 1}, std::pair{kAdders[0], 2}}) {
        SCOPED_TRACE(w.name);
        env().run({"DELETE FROM HISTORIK"});
        for (int round = 0; round < 2; ++round) {
            for (const char* key : {"1", "2"}) {
                EXPECT_TRUE((db.*w.write)(note(key, "Följebrev skickat"_cp)));
            }
        }
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK WHERE PersonalNo = '1'"), notes);
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK WHERE PersonalNo = '2'"), notes);
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK WHERE Timestamp = ''"), 0);
    }
}

TEST_P(Notes, NoteOfTheSameClientDateTextAndStaffTakesTheNoteAndNoTwoShareATimestamp) {
    const RWCString imported = "2012-03-01 08:00 5: Nummer :1";
    // Two questions decide each case. A stored note with the same client, date, text and staff
    // member is overwritten, otherwise one is added. The note's own Timestamp is used if it is
    // free or already belongs to the matched note; without one, a match keeps the stored Timestamp
    // and a new note gets a made one. A new note whose Timestamp is taken gets a made one too.
    struct Case {
        const char* name;
        const char* storedText;   // the note stored first, with the Timestamp `imported`
        const char* ownTimestamp; // the note's Timestamp
        long notes;
        const char* timestamp; // the note's Timestamp as stored; "" for a newly made one
    } cases[] = {
        {"import run twice", "Bokslut", "2012-03-01 08:00 5: Nummer :1", 1, "2012-03-01 08:00 5: Nummer :1"},
        {"without a Timestamp of its own", "Bokslut", "", 1, "2012-03-01 08:00 5: Nummer :1"},
        {"with another free Timestamp", "Bokslut", "2012-03-02 09:00 7", 1, "2012-03-02 09:00 7"},
        {"a new note with its own", "Annat", "2012-03-02 09:00 7", 2, "2012-03-02 09:00 7"},
        {"a new note with one that is taken", "Annat", "2012-03-01 08:00 5: Nummer :1", 2, ""},
        {"a new note without one", "Annat", "", 2, ""},
    };
    CDataBase db("2013");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env().run({"DELETE FROM HISTORIK"});
        CContactRec first = note("1", c.storedText, 3);
        first.setText(CContactRec::Timestamp, imported);
        insertRecord(env(), "HISTORIK", first);
        CContactRec second = note("1", "Bokslut", 8);
        // This column and the Id, 8 instead of 3, are not part of the match. They differ from the
        // stored note to show that a match takes over the new values.
        second.setText(CContactRec::ExtraText3, "Ändrat"_cp);
        second.setText(CContactRec::Timestamp, c.ownTimestamp);
        EXPECT_TRUE(db.updateContactInfo(second));
        EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), c.notes);
        // The only other Timestamp in the table is the imported one, so a newly made one gets the
        // fixed tick count without moving on.
        const RWCString stamp =
            *c.timestamp ? RWCString(c.timestamp) : RWCString("2013-05-02 10:15 -294967296");
        const CContactRec stored = readRecord<CContactRec>(env(), noteOf(stamp));
        expectSameValues(stored, second, CContactRec::Timestamp.index);
        // When a note was added, the earlier one must still be there under its own Timestamp with
        // its text unchanged.
        if (c.notes == 2) {
            EXPECT_EQ(readRecord<CContactRec>(env(), noteOf(imported)).text(CContactRec::Kommentar),
                      c.storedText);
        }
        EXPECT_TRUE(boxes.messages.empty());
    }
}

TEST_P(Notes, DatabaseRefusesASecondNoteWithTheSameTimestamp) {
    CContactRec a = note("1", "a");
    a.setText(CContactRec::Timestamp, "2013-05-02 10:15 1");
    insertRecord(env(), "HISTORIK", a);
    // insertRecord is used here in place of the writers, so it is the database that refuses the
    // row, not their search for a free Timestamp.
    EXPECT_THROW(insertRecord(env(), "HISTORIK", a), _com_error);
    // Rows of earlier versions without a Timestamp may repeat.
    insertRecord(env(), "HISTORIK", note("1", "b"));
    insertRecord(env(), "HISTORIK", note("1", "c"));
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 3);
}

TEST_P(Notes, FailuresShowTheirBoxAndStoreNothing) {
    CDataBase db("2013");
    {
        // While this scope lasts no ADODB.Recordset can be created. Only these two forms are tried
        // here, and each must show exactly one box, which is why the boxes are cleared before each
        // call.
        CComCreateFailureScope missing("ADODB.Recordset");
        for (const char* name : {"updateContactInfo", "updateNoteringTimestamp"}) {
            boxes.clear();
            // The names are compared through std::string, as == on two char pointers would compare
            // addresses.
            const Writer write = std::string(name) == "updateContactInfo"
                                     ? &CMyADODataBase::updateContactInfo
                                     : &CMyADODataBase::updateNoteringTimestamp;
            EXPECT_FALSE((db.*write)(note("1", "x")));
            ASSERT_EQ(boxes.messages.size(), 1u) << name;
            EXPECT_TRUE(boxes.messages[0].text.startsWith(RWCString("Det har gått fel i funktionen '"_cp) +
                                                          name + "'\r\n--- MDAC"));
        }
    }
    // Without its table every form fails in the database itself. The list below names each of the
    // four forms once; the first of the changers is left out because it is the same method as the
    // second of the adders.
    env().run({"DROP TABLE HISTORIK"});
    for (const WriterCase& w : {kAdders[0], kByContent, kAdders[1], kChangers[1]}) {
        boxes.clear();
        EXPECT_FALSE((db.*w.write)(note("1", "x")));
        EXPECT_TRUE(showedErrorOf(boxes, w.name)) << w.name;
    }
}

KELMO_ON_BOTH_ENGINES(Notes);
