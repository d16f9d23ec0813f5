// The copy rules of the classes that do more than take columns over: client, program, letter and
// template records.

#include "db/tests/AllRecords.h"
#include "platform/rw/cp1252Literal.h"

namespace {

TEST(CBasinfoRecCopyFrom, DropsMaritalStatusAndDeferralDateKeepsLock) {
    CBasinfoRec source = filledRecord<CBasinfoRec>('b');
    // The columns to be dropped get values that a fresh record does not have, so one that was
    // carried over by mistake is seen in the target.
    source.setNumber(CBasinfoRec::Civilstand, 2);
    source.setText(CBasinfoRec::ExtraText9, "20130502");
    source.setInteger(CBasinfoRec::Locked, 1);
    source.setNumber(CBasinfoRec::ReservNum, 7);
    CBasinfoRec target;
    target.copyFrom(source);
    EXPECT_EQ(target.number(CBasinfoRec::Civilstand), 0);
    EXPECT_EQ(target.text(CBasinfoRec::ExtraText9), RWCString(""));
    EXPECT_EQ(target.integer(CBasinfoRec::Locked), 1);
    // The spare number is left behind as well, along with the two columns in the test's name.
    EXPECT_EQ(target.number(CBasinfoRec::ReservNum), 0);
    EXPECT_EQ(target.text(CBasinfoRec::infoomverksamhetenkommentar),
              source.text(CBasinfoRec::infoomverksamhetenkommentar));
}

TEST(CHandlaggareRecCopyFrom, TheDefaultMarkIsNotCarried) {
    CHandlaggareRec source = filledRecord<CHandlaggareRec>('h');
    // The mark is set in the source, and the other check on a plain text column shows that the
    // rest of the record still comes over.
    source.setNumber(CHandlaggareRec::ExtraNum1, 1);
    CHandlaggareRec target;
    target.copyFrom(source);
    EXPECT_EQ(target.number(CHandlaggareRec::ExtraNum1), 0);
    EXPECT_EQ(target.text(CHandlaggareRec::s340), source.text(CHandlaggareRec::s340));
}

// One row of the table below: the program and year of the source, whether a new year is asked for,
// and the text expected in both fiscal year columns.
struct FiscalYearCase {
    const char* program;
    const char* year;
    bool newYear;
    const char* expected;
};

TEST(CAppDataRecCopyFrom, FiscalYearsMoveOnlyForANewYearOfTheDatedPrograms) {
    // A new year adds one to each date: 20130101-20131231 becomes 20140101-20141231, and the short
    // 130101-131231 gains its century on the way. A single date moves in the same manner. For tavk
    // nothing moves, and blanks around the text go even in the same year.
    const FiscalYearCase cases[] = {
        {"sendk", "20130101-20131231", true, "20140101-20141231"},
        {"fjalor", "20130501", true, "20140501"},
        {"fjalor", " 20130101-20131231 ", true, "20140101-20141231"},
        {"sendk", "130101-131231", true, "20140101-20141231"},
        {"sendk", "20130101-20131231", false, "20130101-20131231"},
        {"tavk", "20130101-20131231", true, "20130101-20131231"},
        {"tavk", " 2013 ", false, "2013"},
        // Neither date form: kept, not lost.
        {"sendk", "2013", true, "2013"},
        {"sendk", "", true, ""},
    };
    for (const FiscalYearCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " '" + c.year + "' " + (c.newYear ? "new year" : "same year"));
        CAppDataRec source;
        source.setText(CAppDataRec::ProgramName, c.program);
        source.setText(CAppDataRec::Rakenskapsar, c.year);
        // The preceding year gets the same text, since both columns follow one rule and have to
        // move together.
        source.setText(CAppDataRec::ForegaendeRakenskapsar, c.year);
        CAppDataRec target;
        target.copyFrom(source, c.newYear);
        EXPECT_EQ(target.text(CAppDataRec::Rakenskapsar), RWCString(c.expected));
        EXPECT_EQ(target.text(CAppDataRec::ForegaendeRakenskapsar), RWCString(c.expected));
    }
}

TEST(CAppDataRecCopyFrom, ANewYearClearsTheYearsWorkAndNothingElse) {
    CAppDataRec source = filledRecord<CAppDataRec>('p');
    // One of the programs whose dates move; the two fiscal year columns are therefore left out of
    // the comparison below.
    source.setText(CAppDataRec::ProgramName, "fjalor");
    source.setNumber(CAppDataRec::Status, 8);
    source.setText(CAppDataRec::DatumFardig, "20130410");
    source.setText(CAppDataRec::FilNamn, "/data/klient.dok");

    CAppDataRec same;
    // Without a new year the status, the dates and the file name belong to work still going on and
    // must come over.
    same.copyFrom(source, false, true);
    EXPECT_EQ(same.number(CAppDataRec::Status), 8);
    EXPECT_EQ(same.text(CAppDataRec::DatumFardig), RWCString("20130410"));
    EXPECT_EQ(same.text(CAppDataRec::FilNamn), RWCString("/data/klient.dok"));

    // A fresh record is the measure of what cleared means, so no default value has to be repeated
    // here.
    const CAppDataRec cleared;
    CAppDataRec next;
    next.copyFrom(source, true, true);
    const ColumnTableView t = CAppDataRec::columns();
    // The columns a new year empties. Any column not named here is expected to equal the source,
    // so a new column of the table counts as carried over until it is added to this list.
    const std::vector<std::string> reset = {"Status",
                                            "FilNamn",
                                            "SruLamnad",
                                            "EgenForsamlingsSkatt",
                                            "EgenKommunalSkatt",
                                            "Kommun",
                                            "Forsamling",
                                            "LfkKod",
                                            "KommunSkatt",
                                            "ForsamlSkatt",
                                            "BegravSkatt",
                                            "AnstandsDatumEnligtPlan",
                                            "AnstandsDatumIndividuellt",
                                            "DatumEjPaborjad",
                                            "DatumPaborjad",
                                            "DatumFardig",
                                            "DatumHosKlient",
                                            "DatumUnderskriven",
                                            "DatumLamnadTillSKM",
                                            "DatumSRULamnad",
                                            "DatumKontrollerad",
                                            "ExportedSRUDate",
                                            "ExtraText1",
                                            "ExtraText2",
                                            "ExtraText3",
                                            "ExtraNum1",
                                            "ExtraNum2",
                                            "ExtraNum3",
                                            "ReservNum"};
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const std::string name = t.columns[i].name;
        // Their values change by the rules tested above, so they equal neither the source nor a
        // fresh record for certain.
        if (name == "Rakenskapsar" || name == "ForegaendeRakenskapsar") {
            continue;
        }
        bool isReset = false;
        for (const std::string& r : reset) {
            isReset = isReset || r == name;
        }
        // Status is on the list although it ends as 32, because a fresh record begins with 32 too;
        // the check after the loop pins the number itself.
        EXPECT_TRUE(sameValue(next, isReset ? cleared : source, i)) << name;
        EXPECT_EQ(next.statusAt(i), 0u);
    }
    EXPECT_EQ(next.number(CAppDataRec::Status), 32);
    // The same-year copy differs only in the columns a new year keeps and the spare columns.
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const std::string name = t.columns[i].name;
        // True for names that begin with Extra, as rfind may match only at position 0. These spare
        // columns and ReservNum stay behind even in a copy within the same year.
        if (name.rfind("Extra", 0) == 0 || name == "ReservNum") {
            EXPECT_TRUE(sameValue(same, cleared, i)) << name;
        }
    }
}

TEST(CAppDataRecCopyFrom, ProgramTextAndPathOnlyInThisProgram) {
    CAppDataRec source;
    source.setText(CAppDataRec::ProgramText, "Kelmo Skatt");
    source.setText(CAppDataRec::ProgramPath, "/opt/kelmo/skatt");
    CAppDataRec mine;
    // The third argument says that the row belongs to this program; only then do the text and the
    // path come along.
    mine.copyFrom(source, true, true);
    EXPECT_EQ(mine.text(CAppDataRec::ProgramText), RWCString("Kelmo Skatt"));
    EXPECT_EQ(mine.text(CAppDataRec::ProgramPath), RWCString("/opt/kelmo/skatt"));
    CAppDataRec other;
    // The target has a path of its own beforehand, which shows that the column is passed over and
    // not overwritten with an empty text.
    other.setText(CAppDataRec::ProgramPath, "kept");
    other.copyFrom(source, true, false);
    EXPECT_EQ(other.text(CAppDataRec::ProgramText), RWCString(""));
    EXPECT_EQ(other.text(CAppDataRec::ProgramPath), RWCString("kept"));
    // The test program is not this system's program.
    CAppDataRec asked;
    // With the third argument left out, the result here is the same as with false.
    asked.copyFrom(source, true);
    EXPECT_EQ(asked.text(CAppDataRec::ProgramText), RWCString(""));
}

TEST(CAppDataRecCopyFrom, ACompanyRowLosesItsNotStartedDate) {
    CAppDataRec source;
    source.setText(CAppDataRec::ProgramName, "morlit");
    source.setText(CAppDataRec::DatumEjPaborjad, "20130101");
    source.setText(CAppDataRec::OrgNo, "");
    CAppDataRec target;
    // No new year is asked for, so it is the program, morlit with an empty OrgNo, that costs the
    // row its date.
    target.copyFrom(source, false);
    EXPECT_EQ(target.text(CAppDataRec::DatumEjPaborjad), RWCString(""));
    source.setText(CAppDataRec::ProgramName, "sendk");
    // The same target is used again: the copy for sendk has to put the date back over the one
    // emptied before.
    target.copyFrom(source, false);
    EXPECT_EQ(target.text(CAppDataRec::DatumEjPaborjad), RWCString("20130101"));
}

TEST(CAppDataRecCopyFrom, ACopyOfItselfStartsTheNewYear) {
    CAppDataRec rec = filledRecord<CAppDataRec>('x');
    rec.setText(CAppDataRec::ProgramName, "fjalor");
    rec.setText(CAppDataRec::Rakenskapsar, "20130101-20131231");
    rec.setText(CAppDataRec::ExtraText1, "own");
    // Source and target are the same record here, so clearing a column also destroys the value to
    // be read. The spare text survives, while a copy into another record would have lost it.
    rec.copyFrom(rec, true, true);
    EXPECT_EQ(rec.text(CAppDataRec::Rakenskapsar), RWCString("20140101-20141231"));
    EXPECT_EQ(rec.text(CAppDataRec::ExtraText1), RWCString("own"));
    EXPECT_EQ(rec.number(CAppDataRec::Status), 32);
}

// The standard text for an empty first delivery clause. Its 14 days are part of the wording and do
// not come from the day column; the same goes for the 60 days of the second.
const char* const kClause1 = "Löpande redovisning senast 14 dagar före inlämning"_cp;
const char* const kClause2 = "Material för bokslut och deklaration senast 60 dagar före inlämning"_cp;
// Ends with a blank because an amount such as 50000 kr may be put directly after it.
const char* const kVite =
    "Den part som bryter mot denna sekretesskyldighet är skyldig att betala ett vite på "_cp;

TEST(CRekoRecCopyFrom, DeliveryClausesTakeTheirDayCounts) {
    // `k` picks one of the three clauses together with its day count; the other two stay as a
    // fresh record has them.
    struct Case {
        const char* clause;
        double days;
        int k;
        const char* expected;
    };
    // An empty clause takes its standard text and ignores the count: the second with 30 days still
    // says 60. The third has no standard text and stays empty. A clause of its own gains the
    // count, so Bokföring with 10 ends in "senast 10 dagar före inlämning", while zero or a
    // negative count adds nothing.
    const Case cases[] = {
        {"", 0, 0, kClause1},
        {"", 30, 1, kClause2},
        {"", 10, 2, ""},
        {"Bokföring"_cp, 10, 0, "Bokföring senast 10 dagar före inlämning"_cp},
        {"Underlag", 60, 2, "Underlag senast 60 dagar före inlämning"_cp},
        {"Underlag", 2.5, 1, "Underlag senast 2.5 dagar före inlämning"_cp},
        {"Underlag", 0, 1, "Underlag"},
        {"Underlag", -5, 2, "Underlag"},
    };
    const TextColumn clause[] = {CRekoRec::Matlev1, CRekoRec::Matlev2, CRekoRec::Matlev3};
    const NumberColumn days[] = {CRekoRec::Matlevdagar1, CRekoRec::Matlevdagar2, CRekoRec::Matlevdagar3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CRekoRec source;
        source.setText(clause[c.k], c.clause);
        source.setNumber(days[c.k], c.days);
        CRekoRec target;
        target.copyFrom(source);
        EXPECT_EQ(target.text(clause[c.k]), RWCString(c.expected));
        // The count has moved into the text and must be gone from its column. Otherwise the next
        // copy would add the days to the clause a second time.
        EXPECT_EQ(target.number(days[c.k]), 0);
        // Imported once more, the text stays as it is.
        CRekoRec again;
        again.copyFrom(target);
        if (c.k != 2 || *c.expected) {
            EXPECT_EQ(again.text(clause[c.k]), RWCString(c.expected));
        }
    }
    CRekoRec longClause;
    // The addition for 14 days is 31 characters long, so 240 would grow to 271; the record cuts
    // the result to 249.
    longClause.setText(CRekoRec::Matlev1, RWCString('m', 240));
    longClause.setNumber(CRekoRec::Matlevdagar1, 14);
    CRekoRec target;
    target.copyFrom(longClause);
    EXPECT_EQ(target.text(CRekoRec::Matlev1).length(), 249u);
}

TEST(CRekoRecCopyFrom, EmptyClausesGetTheStandardTextsAndTheFineBecomesZero) {
    CRekoRec source = filledRecord<CRekoRec>('r');
    // Emptied after the filling, because only an empty text is replaced by the standard one.
    source.setText(CRekoRec::ViteText, "");
    source.setText(CRekoRec::Paminnelse2, "");
    CRekoRec target;
    target.copyFrom(source);
    EXPECT_EQ(target.text(CRekoRec::ViteText), RWCString(kVite));
    EXPECT_EQ(target.text(CRekoRec::Paminnelse2),
              RWCString("Vid betalningspåminnelse utgår en avgift (50kr)"_cp));
    // The filled amount is dropped, and the standard clause is left without a sum.
    EXPECT_EQ(target.number(CRekoRec::Vitesbelopp), 0);
    // A sample of the columns that come over unchanged, to show that the special rules touch
    // nothing beside them.
    for (NumberColumn kept : {CRekoRec::Falt5011, CRekoRec::Falt5021, CRekoRec::Falt5023, CRekoRec::Falt5057,
                              CRekoRec::Falt5058}) {
        EXPECT_EQ(target.number(kept), source.number(kept));
    }
    for (TextColumn kept : {CRekoRec::Rekomall, CRekoRec::PersonalNo, CRekoRec::Kontrolluppgifter}) {
        EXPECT_EQ(target.text(kept), source.text(kept));
    }

    source.setText(CRekoRec::ViteText, "Egen klausul");
    source.setText(CRekoRec::Paminnelse2, "Egen avgift");
    // Texts of the client's own win over the standard ones. The target still holds the standard
    // texts from the first copy, so they must also be overwritten.
    target.copyFrom(source);
    EXPECT_EQ(target.text(CRekoRec::ViteText), RWCString("Egen klausul"));
    EXPECT_EQ(target.text(CRekoRec::Paminnelse2), RWCString("Egen avgift"));
}

TEST(CRekoMallRecCopyFrom, TheFineAmountMovesIntoTheClause) {
    CRekoMallRec source = filledRecord<CRekoMallRec>('m');
    // With an amount, the clause is made of the standard text and the sum, and the filled ViteText
    // of the source gives way to it.
    source.setNumber(CRekoMallRec::Nr41, 50000);
    CRekoMallRec target;
    target.copyFrom(source);
    EXPECT_EQ(target.text(CRekoMallRec::ViteText), RWCString(kVite) + "50000 kr");
    EXPECT_EQ(target.number(CRekoMallRec::Nr41), 0);
    // The free text changes its column on the way: what was in Fritext1 arrives in Nr16.
    EXPECT_EQ(target.text(CRekoMallRec::Nr16), source.text(CRekoMallRec::Fritext1));

    // Carried once more (no amount any longer), the clause stays whole.
    CRekoMallRec again;
    // The amount is zero by now, so the finished clause is taken as it is and the sum is not added
    // twice.
    again.copyFrom(target);
    EXPECT_EQ(again.text(CRekoMallRec::ViteText), RWCString(kVite) + "50000 kr");
    source.setNumber(CRekoMallRec::Nr41, 0);
    source.setText(CRekoMallRec::ViteText, "Egen klausul");
    // Without an amount a clause of its own is carried over untouched, here into a record that
    // already held another one.
    again.copyFrom(source);
    EXPECT_EQ(again.text(CRekoMallRec::ViteText), RWCString("Egen klausul"));
}

} // namespace
