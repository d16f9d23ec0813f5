// Reading a note by its Timestamp on the member connection, on both engines.

#include "FollowUpSupport.h"

#include "db/CContactRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// Used both for the row that is stored and for the record expected back, so the fixed number and
// Id are compared as well.
CContactRec note(const char* key, const char* timestamp, const RWCString& text) {
    CContactRec rec;
    rec.setText(CContactRec::PersonalNo, key);
    rec.setText(CContactRec::Timestamp, timestamp);
    rec.setText(CContactRec::Kommentar, text);
    rec.setNumber(CContactRec::InternNotering, 1);
    rec.setNumber(CContactRec::Id, 4);
    return rec;
}

} // namespace

using ContactHistory = DbTest;

TEST_P(ContactHistory, NoteIsReadWholeByItsTimestamp) {
    // A note text of the full 400 characters, apostrophes and Swedish letters among them.
    RWCString text;
    // Each piece is five bytes in the code page, so 80 of them give exactly 400; the cut below
    // keeps that length should the piece ever change.
    while (text.length() < 400) {
        text += "Å'sa "_cp;
    }
    text = text(0, 400);
    insertRecord(env(), "HISTORIK", note("1", "2013-05-02 10:15 17", text));
    // Differs from the first Timestamp in the last digit only, so a match on a shortened value
    // would find the wrong note.
    insertRecord(env(), "HISTORIK", note("2", "2013-05-02 10:15 18", "annan"));
    insertRecord(env(), "HISTORIK", note("3", "", "utan tidsstämpel"_cp));
    CDataBase db("2013");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));

    const CContactRec found = db.getContactInfoTimestamp("2013-05-02 10:15 17");
    expectSameValues(found, note("1", "2013-05-02 10:15 17", text));
    EXPECT_EQ(found.text(CContactRec::Kommentar).length(), 400u);

    // A Timestamp that no note has gives the same as a fresh record, with a NULL key and no box.
    const CContactRec none = db.getContactInfoTimestamp("2013-05-02 10:15 19");
    expectSameValues(none, CContactRec());
    EXPECT_TRUE(none.text(CContactRec::PersonalNo).isNull());
    // An empty Timestamp finds the note that has none.
    EXPECT_EQ(db.getContactInfoTimestamp("").text(CContactRec::PersonalNo), "3");
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(db.getConnection()->GetState(), adStateOpen);
}

TEST_P(ContactHistory, WithoutItsMemberConnectionItShowsItsBox) {
    // The note does exist, so the empty record below can come only from the connection that was
    // never opened.
    insertRecord(env(), "HISTORIK", note("1", "t", "x"));
    CDataBase db("2013");
    expectSameValues(db.getContactInfoTimestamp("t"), CContactRec());
    EXPECT_TRUE(showedErrorOf(boxes, "getContactInfoTimestamp"));
}

KELMO_ON_BOTH_ENGINES(ContactHistory);
