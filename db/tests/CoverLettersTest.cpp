// The cover-letter templates of FOLJEBREV: both writers on both engines, the reader on the member
// connection and the list of names.

#include "LetterTestSupport.h"

#include "db/CMall.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using CoverLetters = DbTest;

// Fritext29 is derived from the text, so "Andra" gives "Andra sist". A zero, a negative and
// fractions are included so that the round trip covers more than whole positive numbers.
CMall makeMall(const RWCString& name, const RWCString& text, double number) {
    CMall mall;
    mall.setText(CMall::Name, name);
    mall.setText(CMall::Fritext1, text);
    mall.setText(CMall::Fritext29, text + " sist");
    // The bytes are ÅÄÖ in code page 1252, escaped so that the source file's encoding does not
    // matter.
    mall.setText(CMall::ExtraText3, "\xC5\xC4\xD6");
    mall.setNumber(CMall::ExtraNum1, number);
    mall.setNumber(CMall::ExtraNum2, 0);
    mall.setNumber(CMall::ExtraNum3, -3);
    mall.setNumber(CMall::Id, 2.5);
    return mall;
}

// The two writers, which the callers choose between by the database kind.
struct Writer {
    // Doubles as the function name expected in the error box.
    const char* name;
    bool (CMyADODataBase::*write)(CMall);
};
constexpr Writer kWriters[] = {{"updateMallInDB", &CMyADODataBase::updateMallInDB},
                               {"updateMallInSQLServer", &CMyADODataBase::updateMallInSQLServer}};

} // namespace

TEST_P(CoverLetters, BothWritersAddThenChangeOneRowAndStoreTheSameValues) {
    std::vector<CMall> stored;
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // Emptied for each writer; otherwise the second would find the first one's row and never
        // take its adding path.
        env().run({"DELETE FROM FOLJEBREV"});
        CDataBase db("2013");
        ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
        const CMall first = makeMall("O'Hara", "Hej 'du'", 1.23456789);
        EXPECT_TRUE((db.*w.write)(first));
        EXPECT_EQ(env().count("SELECT * FROM FOLJEBREV"), 1);
        EXPECT_EQ(db.getMall("O'Hara"), first);

        // The same name, so the row is changed. ExtraNum1 goes from 1.23456789 to 0, which shows
        // that a zero overwrites the stored number.
        const CMall changed = makeMall("O'Hara", "Andra", 0);
        EXPECT_TRUE((db.*w.write)(changed));
        EXPECT_EQ(env().count("SELECT * FROM FOLJEBREV"), 1);
        stored.push_back(db.getMall("O'Hara"));
        EXPECT_EQ(stored.back(), changed);
        EXPECT_EQ(stored.back().number(CMall::ExtraNum1), 0);
    }
    EXPECT_EQ(stored[0], stored[1]);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(CoverLetters, TemplateWithoutRowReadsCleared) {
    env().run({"INSERT INTO FOLJEBREV (Name, Fritext1) VALUES ('Finns', 'text')"});
    CDataBase db("2013");
    // Without the member connection the reader cannot open its record set.
    EXPECT_EQ(db.getMall("Finns"), CMall());
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getMall"});

    boxes.clear();
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    // An unknown name is no error: the cleared template comes back without a box, unlike the
    // failed read above.
    EXPECT_EQ(db.getMall("saknas"), CMall());
    EXPECT_EQ(db.getMall("").text(CMall::Name), "");
    EXPECT_EQ(db.getMall("Finns").text(CMall::Fritext1), "text");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(CoverLetters, FailedWriteIsNeverReportedDone) {
    CDataBase db("2013");
    // Inserted before refuseWrites, which would stop this row too.
    env().run({"INSERT INTO FOLJEBREV (Name, Fritext1) VALUES ('Gammal', 'kvar')"});
    refuseWrites(env(), "FOLJEBREV");
    for (const Writer& w : kWriters) {
        // "Ny" has no row and would be added, "Gammal" has one and would be changed, so each
        // writer is refused on both paths.
        for (const char* name : {"Ny", "Gammal"}) {
            boxes.clear();
            EXPECT_FALSE((db.*w.write)(makeMall(name, "ny text", 1))) << w.name << " " << name;
            EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{w.name}) << name;
        }
    }
    // A test that cannot be made is no reason to add a second row.
    {
        // While this scope lasts no record set can be created, so a writer cannot find out whether
        // the row exists.
        CComCreateFailureScope missing("ADODB.Recordset");
        for (const Writer& w : kWriters) {
            boxes.clear();
            EXPECT_FALSE((db.*w.write)(makeMall("Gammal", "ny text", 1))) << w.name;
            EXPECT_EQ(boxes.messages.size(), 1u);
            EXPECT_TRUE(boxes.shown(RWCString("funktionen '") + w.name + "'"));
        }
    }
    EXPECT_EQ(env().count("SELECT * FROM FOLJEBREV"), 1);
    EXPECT_EQ(env().value("SELECT Fritext1 FROM FOLJEBREV"), "kvar");
}

TEST_P(CoverLetters, NamesAreAddedToTheListInByteOrder) {
    CDataBase db("2013");
    CTextList list;
    list.append("M");
    // An empty table gives false, leaves the list alone and shows no box: the single box expected
    // at the end comes from the dropped table.
    EXPECT_FALSE(db.getMallList(list));
    EXPECT_EQ(texts(list), std::vector<RWCString>{"M"});

    for (const char* name : {"bas", "Översikt"_cp, "Allmän"_cp, "Bas"}) {
        insertRow(env(), "FOLJEBREV", {{"Name", _variant_t(name)}});
    }
    EXPECT_TRUE(db.getMallList(list));
    // In hexadecimal the first bytes are A 41, B 42, M 4D, b 62 and Ö D6, so capitals precede
    // small letters and the "M" already in the list is sorted in.
    EXPECT_EQ(texts(list), (std::vector<RWCString>{"Allmän"_cp, "Bas", "M", "bas", "Översikt"_cp}));

    env().run({"DROP TABLE FOLJEBREV"});
    EXPECT_FALSE(db.getMallList(list));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getMallList"});
}

KELMO_ON_BOTH_ENGINES(CoverLetters);
