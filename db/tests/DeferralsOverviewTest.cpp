// The deferral distribution counted on a fixture whose figures are known, for all staff and for one
// staff member, with its progress reports; on both engines. A client counts by its program row
// whether or not an application was registered for it.

#include "FollowUpSupport.h"

#include "db/CAnstandRec.h"
#include "db/CAppDataRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// One client of the fixture: the fields fill an APPDATA row, and `deferralRow` tells whether an
// ANSTAND row is added for the same key.
struct Client {
    const char* key;
    const char* program;
    double deferral; // APPDATA.Anstand
    double viaSru;
    double status;
    const char* filed; // DatumLamnadTillSKM
    const char* staff;
    bool deferralRow;
};

// Deadlines 2014-05-05, 2014-05-15, 2014-06-02, 2014-06-16; the comment names the figures a client
// counts in.
const Client kClients[] = {
    {"c01", "fjalor", 0, 1, 1, "", "AB", true},           // 1
    {"c02", "fjalor", 0, 0, 8, "2014-05-01", "CD", true}, // 1
    {"c03", "fjalor", 0, 0, 1, "", "AB", false},          // 1: no deferral row
    {"c04", "fjalor", 2, 1, 8, "2014-05-01", "AB", true}, // 2
    {"c05", "fjalor", 1, 1, 1, "2014-05-01", "AB", true}, // 3, 4: not filed
    {"c06", "fjalor", 1, 1, 8, "", "AB", true},           // 3, 4, 5
    {"c07", "fjalor", 1, 1, 8, "2014-05-05", "CD", true}, // 3, 4, 13
    {"c08", "fjalor", 1, 1, 8, "2014-05-15", "AB", true}, // 3, 4, 13: deadline 2 itself
    {"c09", "fjalor", 1, 1, 8, "2014-05-20", "AB", true}, // 3, 4, 14
    {"c10", "fjalor", 1, 1, 8, "2014-06-16", "CD", true}, // 3, 4, 15
    {"c11", "fjalor", 1, 1, 8, "2014-07-01", "AB", true}, // 3, 4, 16
    {"c12", "fjalor", 1, 0, 8, "", "AB", true},           // 6, 7
    {"c13", "fjalor", 1, 0, 8, "2014-05-05", "AB", true}, // 6, 8
    {"c14", "fjalor", 1, 0, 8, "2014-05-15", "CD", true}, // 6, 9
    {"c15", "fjalor", 1, 0, 8, "2014-06-02", "AB", true}, // 6, 10
    {"c16", "fjalor", 1, 0, 8, "2014-06-10", "AB", true}, // 6, 11
    {"c17", "fjalor", 1, 0, 8, "2014-08-01", "CD", true}, // 6, 12
    {"c18", "fjalor", 1, 0, 4, "2014-05-01", "AB", true}, // 6: not filed
    {"c19", "fjalor", 1, 2, 8, "2014-05-01", "AB", true}, // none: neither SRU nor paper
    {"c20", "sendk", 1, 1, 8, "2014-05-01", "AB", true},  // none: another program
    {"c21", "fjalor", 1, 1, 1, "", "AB", false},          // 3, 4: no deferral row
    {"c22", "fjalor", 1, 0, 8, "", "CD", false},          // 6, 7: no deferral row
};

using Figures = std::array<double, 16>;

// The order here defines the figure numbers in the comments of `kClients`, counted from 1: figure
// 1 is `antalInget`, figure 13 `antalPlanSruPeriod2`. A deadline day belongs to the period it
// closes. SRU has no figure for period 1, so c07, filed on 2014-05-05, counts in period 2, while
// the paper client c13 with the same date counts in period 1.
Figures figuresOf(const CMyADODataBase& db) {
    return {db.antalInget,
            db.antalIndividuellt,
            db.antalPlanSru,
            db.antalPlanSruTotalt,
            db.antalPlanSruUtanDatum,
            db.antalPlanBlankett,
            db.antalPlanBlankettUtanDatum,
            db.antalPlanBlankettPeriod1,
            db.antalPlanBlankettPeriod2,
            db.antalPlanBlankettPeriod3,
            db.antalPlanBlankettPeriod4,
            db.antalPlanBlankettEfterDatum4,
            db.antalPlanSruPeriod2,
            db.antalPlanSruPeriod3,
            db.antalPlanSruPeriod4,
            db.antalPlanSruEfterDatum4};
}

// Each entry is the number of clients whose comment names that figure. Figure 6 is 8: c12 to c18
// and c22. A changed row in `kClients` must be carried over to this line, and to the next if its
// staff is CD.
constexpr Figures kAllStaff = {3, 1, 8, 8, 1, 8, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1};
// The same count over c02, c07, c10, c14, c17 and c22 alone; figure 6 is 3 here, from c14, c17 and
// c22.
constexpr Figures kStaffCD = {1, 0, 2, 2, 0, 3, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0};
constexpr Figures kNone = {};

// Collects the reports in call order. The database object is given a pointer to it, so it has to
// outlive that object.
struct Progress {
    std::vector<float> percents;
    std::vector<RWCString> texts;
    void percent(float p) { percents.push_back(p); }
    void text(RWCString t) { texts.push_back(std::move(t)); }
};

class DeferralsOverview : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The skip in the base class only returns from the base's own SetUp. Without this check
        // the code below would use an environment that was never made.
        if (IsSkipped()) {
            return;
        }
        for (const Client& c : kClients) {
            CAppDataRec program;
            program.setText(CAppDataRec::PersonalNo, c.key);
            program.setText(CAppDataRec::ProgramName, c.program);
            program.setNumber(CAppDataRec::Anstand, c.deferral);
            program.setNumber(CAppDataRec::LamnasViaSRU, c.viaSru);
            program.setNumber(CAppDataRec::Status, c.status);
            program.setText(CAppDataRec::DatumLamnadTillSKM, c.filed);
            program.setText(CAppDataRec::Handlaggare, c.staff);
            insertRecord(env(), "APPDATA", program);
            if (c.deferralRow) {
                CAnstandRec deferral;
                deferral.setText(CAnstandRec::PersonalNo, c.key);
                deferral.setText(CAnstandRec::Date, "2014-04-01");
                insertRecord(env(), "ANSTAND", deferral);
            }
        }
        // Created only now, when the environment's settings and the rows are in place. The four
        // deadlines rise in date, as the periods lie between them.
        db_ = std::make_unique<CDataBase>("2013");
        db_->setAnstandsDatum1("2014-05-05");
        db_->setAnstandsDatum2("2014-05-15");
        db_->setAnstandsDatum3("2014-06-02");
        db_->setAnstandsDatum4("2014-06-16");
        db_->setProgressCallback(&progress, &Progress::percent);
        db_->setStatusTextCallback(&progress, &Progress::text);
    }
    void TearDown() override {
        // The object must be gone before the base class removes the database and ends COM. After a
        // skip the pointer is null and the reset does nothing.
        db_.reset();
        DbTest::TearDown();
    }
    CDataBase& db() { return *db_; }

    Progress progress;

private:
    std::unique_ptr<CDataBase> db_;
};

} // namespace

TEST_P(DeferralsOverview, CountsTheKnownFiguresForAllStaffAndForOne) {
    // This text and the empty string further down both select all staff; other values are matched
    // against the staff column.
    db().setAnstandInformation("Alla handläggare"_cp);
    EXPECT_EQ(figuresOf(db()), kAllStaff);
    db().setAnstandInformation("CD");
    EXPECT_EQ(figuresOf(db()), kStaffCD);
    // Every call starts from 0: a staff member without clients has none.
    db().setAnstandInformation("EF");
    EXPECT_EQ(figuresOf(db()), kNone);
    db().setAnstandInformation("");
    EXPECT_EQ(figuresOf(db()), kAllStaff);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(DeferralsOverview, ReportsItsProgressAtFixedPoints) {
    db().setAnstandInformation("");
    // Twelve reports: a 0 to begin, ten steps of 10 up to 100, and a last 0 that resets the
    // display.
    EXPECT_EQ(progress.percents, (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
    // Guards the index 1 used next, as reading past the end of the vector would be undefined.
    ASSERT_GE(progress.texts.size(), 2u);
    EXPECT_EQ(progress.texts[1], "Hämtar anståndsinformation..."_cp);
    EXPECT_EQ(progress.texts.back(), "");
}

TEST_P(DeferralsOverview, ErrorLeavesTheFiguresAtZeroAndEndsItsProgress) {
    // A successful call first fills the figures, so the zeros after the failing call prove a reset
    // and not merely untouched start values.
    db().setAnstandInformation("");
    env().run({"DROP TABLE APPDATA"});
    // Drops the reports of the first call, leaving only those of the failing one: it goes from 0
    // straight to 100 and back to 0.
    progress.percents.clear();
    db().setAnstandInformation("");
    EXPECT_EQ(figuresOf(db()), kNone);
    EXPECT_TRUE(showedErrorOf(boxes, "setAnstandInformation"));
    EXPECT_EQ(progress.percents, (std::vector<float>{0, 100, 0}));
    EXPECT_EQ(progress.texts.back(), "");
}

TEST_P(DeferralsOverview, FiguresWhoseRecordSetCannotBeMadeStayZeroWithoutABox) {
    {
        // The inner block limits the failure to this one call; record sets can be created again
        // when the checks and the teardown run.
        CComCreateFailureScope missing("ADODB.Recordset");
        db().setAnstandInformation("");
    }
    EXPECT_EQ(figuresOf(db()), kNone);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(progress.percents.back(), 0);
    // As many reports as in a successful run: a figure that cannot be counted loses its value, not
    // its progress step.
    EXPECT_EQ(progress.percents.size(), 12u);
}

KELMO_ON_BOTH_ENGINES(DeferralsOverview);
