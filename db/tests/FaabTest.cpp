// A client's holdings in closely held companies, on both engines.

#include "StaffTestSupport.h"

#include "db/CFaabRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using Faab = DbTest;

namespace {

// Numbers whose check digit is right.
constexpr const char* kClient = "8112189876";
// The check digit is computed with the weights 2 and 1 in turn, adding the digits of each product.
// For 556036079 that gives 1+5+3+0+6+6+0+7+9 = 37, and 3 is what is missing to reach 40.
constexpr const char* kCompany = "5560360793";

struct Holding {
    RWCString name, shares, total, comment;
};

// The fields start as "x", so a read that leaves one of them untouched cannot pass for an empty
// result.
Holding read(CMyADODataBase& db, const RWCString& key, const RWCString& company) {
    Holding h{"x", "x", "x", "x"};
    db.getFaabFtg(key, company, h.name, h.shares, h.total, h.comment);
    return h;
}

} // namespace

TEST_P(Faab, HoldingIsAddedThenOverwrittenUnderItsKey) {
    CDataBase db("2013");
    EXPECT_FALSE(db.faabFtgExist(kClient, kCompany));
    // A holding that does not exist gives four empty texts; joining them checks all four at once.
    const Holding none = read(db, kClient, kCompany);
    EXPECT_EQ(none.name + none.shares + none.total + none.comment, "");

    EXPECT_TRUE(db.setFaabFtg(kClient, kCompany, "Bolag O'Neil AB", "", "", "en's"));
    EXPECT_TRUE(db.faabFtgExist(kClient, kCompany));
    Holding h = read(db, kClient, kCompany);
    EXPECT_EQ(h.name, "Bolag O'Neil AB");
    EXPECT_EQ(h.shares, "");
    EXPECT_EQ(h.comment, "en's");

    // Client and company are the same as before, so the row is overwritten and the count stays at
    // 1.
    EXPECT_TRUE(db.setFaabFtg(kClient, kCompany, "Nytt namn", "40", "100", ""));
    EXPECT_EQ(env().count("SELECT * FROM FAAB"), 1);
    h = read(db, kClient, kCompany);
    EXPECT_EQ(h.name, "Nytt namn");
    EXPECT_EQ(h.shares, "40");
    EXPECT_EQ(h.total, "100");
    // A comment longer than its column is cut on both engines, as the binding cuts it.
    EXPECT_TRUE(db.setFaabFtg(kClient, kCompany, "Nytt namn", "40", "100", "en mycket lång kommentar"_cp));
    // Of the 24 characters the first 19 remain, with å counted as one. The cut is silent: the
    // write succeeds and no box appears.
    EXPECT_EQ(read(db, kClient, kCompany).comment, "en mycket lång komm"_cp);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Faab, NumbersThatFailTheCheckDigitAreNotStored) {
    CDataBase db("2013");
    // Each case spoils one number only, by leaving it empty or changing its last digit by one, so
    // either number alone must stop the write. The refusal shows no box.
    const struct {
        const char* key;
        const char* company;
    } cases[] = {{"", kCompany}, {kClient, ""}, {"8112189875", kCompany}, {kClient, "5560360794"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(db.setFaabFtg(c.key, c.company, "Bolag", "1", "2", "")) << c.key << " " << c.company;
    }
    EXPECT_EQ(env().count("SELECT * FROM FAAB"), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Faab, ImportWriterAddsOrUpdatesAndTellsWhenItStored) {
    CDataBase db("2013");
    CFaabRec rec;
    // A record without any values is turned down, and the check for messages below shows that this
    // happens without a box.
    EXPECT_FALSE(db.updateFaabInDB(rec));
    // This key would not pass the check digit test of setFaabFtg; the import writer stores it
    // nevertheless, apostrophe included.
    rec.setText(CFaabRec::PersonalNo, "19'12");
    rec.setText(CFaabRec::PersonalNoFtg, kCompany);
    rec.setText(CFaabRec::FtgNamn, "Bolag");
    rec.setText(CFaabRec::ExtraText3, "reserv");
    EXPECT_TRUE(db.updateFaabInDB(rec));
    rec.setText(CFaabRec::FtgNamn, "Bolaget");
    EXPECT_TRUE(db.updateFaabInDB(rec));
    EXPECT_EQ(env().count("SELECT * FROM FAAB"), 1);
    EXPECT_EQ(read(db, "19'12", kCompany).name, "Bolaget");
    EXPECT_EQ(env().value("SELECT ExtraText3 FROM FAAB"), "reserv");
    EXPECT_TRUE(boxes.messages.empty());

    {
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_FALSE(db.updateFaabInDB(rec));
        EXPECT_FALSE(db.faabFtgExist("19'12", kCompany));
    }
    // Dropping the table has to come last, since everything after it can only test failures.
    env().run({"DROP TABLE FAAB"});
    EXPECT_FALSE(db.updateFaabInDB(rec));
    EXPECT_FALSE(db.setFaabFtg(kClient, kCompany, "Bolag", "", "", ""));
    EXPECT_FALSE(db.faabFtgExist(kClient, kCompany));
    const Holding h = read(db, kClient, kCompany);
    // On failure getFaabFtg still empties the caller's texts: the "x" set by the helper is gone.
    EXPECT_EQ(h.name, "");
    // The first two names come from the missing record set, the other four from the dropped table.
    EXPECT_EQ(boxNames(boxes), (std::vector<std::string>{"updateFaabInDB", "faabFtgExist", "updateFaabInDB",
                                                         "setFaabFtg", "faabFtgExist", "getFaabFtg"}));
}

KELMO_ON_BOTH_ENGINES(Faab);
