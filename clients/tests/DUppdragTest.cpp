// The engagement services dialog on both engines: what the user ticks and chooses is stored in the
// client's engagement row, staff, program rows and VAT code; the services that need periods create
// them once; the VAT type and period dialog writes the chosen range over the client's months, every
// month once, also over ranges that overlap; and the letter buttons say what the opener is to open.

#include "ClientDialogTestSupport.h"

#include "clients/DMomsperiod.h"
#include "clients/DUppdrag.h"
#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "db/CAppDataRec.h"
#include "db/CHandlaggareRec.h"
#include "db/CRekoRec.h"
#include "db/CSkatteDekRec.h"
#include "db/tests/FollowUpSupport.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/FormModelEnvironment.h"
#include "reports/CRvForm.h"
#include "reports/FormCatalogue.h"

#include <QCoreApplication>

using namespace dbtest;
using namespace dialogtest;

namespace {

// Plays a user in the modal engagement dialog and then checks the rows left in the database.
// SetUp() stores one client, three staff members and two programs; run() opens the dialog through
// runUppdrag() and hands it to a lambda that acts as the user. A lambda has to end with a press
// that closes the dialog, or runUppdrag() does not return. The VAT dialog opens inside a click of
// that lambda and gets its answer from a guard of its own. Chosen ranges reach the month table and
// the recording host at once, while ticks, staff and programs are stored on OK.
const RWCString kKey = "556677-8899";

// The main window's side, recorded.
class CRecordingUppdragHost : public CUppdragHost {
public:
    using CUppdragHost::CUppdragHost;
    // Only records, in the order of the calls, so no document or setting is touched here. The last
    // test calls showVatRangeInDocument() itself for that part.
    void vatRangeChosen(const RWCString& fran, const RWCString& till) override {
        ranges.emplace_back(fran, till);
    }
    std::vector<std::pair<RWCString, RWCString>> ranges;
};

class DUppdragTest : public ClientDialogTest {
protected:
    void SetUp() override {
        ClientDialogTest::SetUp();
        // A skip in the base SetUp() returns from that function only. Without this check the rows
        // below would be inserted for a test that is not going to run.
        if (IsSkipped()) {
            return;
        }
        addClient(kKey, "Zeta Bygg AB");
        // AB is the start of ABC on purpose: a list that matched by prefix would pick the wrong
        // person, which a later test checks with a stored A.
        for (const char* initials : {"AB", "ABC", "CD"}) {
            CHandlaggareRec staff;
            staff.setText(CHandlaggareRec::Handlaggare, initials);
            insertRecord(env(), "HANDLAGGARE", staff);
        }
        // Name and path settings belong together by their number. The user picks only the name,
        // and the path is stored with it.
        env().setSetting(keys::kForvaltprogramBokforing1text, "Kelmo Bok");
        env().setSetting(keys::kForvaltprogramBokforing1prog, "/opt/kelmo/bok");
        env().setSetting(keys::kForvaltprogramLon1text, RWCString("Kelmo Lön"_cp).std());
        env().setSetting(keys::kForvaltprogramLon1prog, "/opt/kelmo/lon");
        host = std::make_unique<CRecordingUppdragHost>(database.get());
    }

    CUppdragEnd run(const std::function<void(DUppdrag&)>& user, bool letterButtons = true) {
        // The guard has to stand before runUppdrag(), which blocks until the dialog is closed.
        WhenModal<DUppdrag> guard(user);
        return runUppdrag(nullptr, database.get(), host.get(), "Zeta Bygg AB", kKey, letterButtons);
    }
    // The VAT type and period dialog answered with a type and a range.
    static std::function<void(DMomsperiod&)> vat(int typeId, const char* fran, const char* till) {
        // The copy capture is needed because the function runs after vat() has returned. It copies
        // the pointers and not the text, so fran and till should be string literals.
        return [=](DMomsperiod& m) {
            // The type comes first: a new radio choice starts both lists again and would wipe a
            // range chosen before it.
            click(m, typeId);
            choose(m, DMomsperiod::kFran, fran);
            choose(m, DMomsperiod::kTill, till);
            click(m, 1);
        };
    }
    long months() {
        return env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '556677-8899'");
    }
    long distinctMonths() {
        // Counts over the whole table, without the client. Equal to months() it proves that no
        // month is doubled, as long as the test stores a single client.
        return stringToInt(env().value("SELECT COUNT(DISTINCT Period) FROM REDOVISNINGSKATTEDEKL"));
    }
    RWCString month(const char* period, const char* column) {
        return env().value(RWCString("SELECT ") + column + " FROM REDOVISNINGSKATTEDEKL WHERE Period = '" +
                           period + "'");
    }
    CRekoRec letter(const char* table = "REKO1") {
        // Reads without a key, so the table should hold one row at most when this is called.
        return readRecord<CRekoRec>(env(), RWCString("SELECT * FROM ") + table);
    }
    void addRekoRow(const char* table, const RWCString& external, TextColumn vatType = CRekoRec::PersonalNo) {
        CRekoRec row;
        row.setText(CRekoRec::PersonalNo, kKey);
        row.setText(CRekoRec::Externtbrev, external);
        row.setText(CRekoRec::Falt140, "kvar");
        // A letter with a type carries two marks, Momsredovisning and the type itself. PersonalNo
        // means no type and leaves both empty.
        if (vatType.index != CRekoRec::PersonalNo.index) {
            row.setText(CRekoRec::Momsredovisning, "X");
            row.setText(vatType, "X");
        }
        insertRecord(env(), table, row);
    }

    std::unique_ptr<CRecordingUppdragHost> host;
};

} // namespace

TEST_P(DUppdragTest, ServicesStaffProgramsAndTheVatTypeAreStoredAndReadBack) {
    CClockScope clock(2013, 6, 15);
    const CUppdragEnd end = run([this](DUppdrag& d) {
        EXPECT_EQ(d.getXField(DUppdrag::kGaTillBrev), "Skapa uppdragsbrev");
        EXPECT_EQ(d.getXField(DUppdrag::kBrevText), "Uppdragsbrev saknas i Dizoro");
        EXPECT_FALSE(checked(d, DUppdrag::kLopande));
        EXPECT_FALSE(enabled(d, DUppdrag::kAndraTypPeriod));
        EXPECT_EQ(entries(d, DUppdrag::kHandlaggareBokforing),
                  (std::vector<RWCString>{"", "AB", "ABC", "CD"}));
        EXPECT_EQ(entries(d, DUppdrag::kProgramLoner), (std::vector<RWCString>{"", "Kelmo Lön"_cp}));

        // The services that need periods create the client's months once.
        click(d, DUppdrag::kLopande);
        // Four years from January 2012 make 48 months, written at the click and not at the save.
        EXPECT_EQ(months(), 48);
        EXPECT_EQ(month("201201", "Aktuellmoms"), "3");
        click(d, DUppdrag::kLoneadmin);
        // The second service finds the rows and adds none; creating them again would give 96.
        EXPECT_EQ(months(), 48);

        // Momsredovisning asks for the type and the range, and writes them over the months.
        {
            // The click below returns only when the VAT dialog is closed, so its answer must be in
            // place first. The block ends the guard before the next click.
            WhenModal<DMomsperiod> user(vat(DMomsperiod::kEttars, "201301", "Tillsvidare"));
            click(d, DUppdrag::kMomsredovisning);
        }
        // Tillsvidare is stored as 201601, the month after the last one created: 48 + 1 = 49.
        EXPECT_EQ(months(), 49) << "the open end adds its month";
        EXPECT_EQ(distinctMonths(), 49);
        EXPECT_EQ(month("201601", "Momstyp"), "År"_cp);
        // The value follows the type: 3 when the months were created, 0 after the yearly choice,
        // and 1 for the monthly choice in the next test.
        EXPECT_EQ(month("201305", "Aktuellmoms"), "0");
        // Every month in the range carries the end of the whole range, not its own month.
        EXPECT_EQ(month("201305", "PeriodTo"), "201601");
        EXPECT_EQ(month("201212", "Momstyp"), "") << "outside the range";
        EXPECT_TRUE(checked(d, DUppdrag::kMomsredovisning));
        EXPECT_TRUE(checked(d, DUppdrag::kArsmoms));
        EXPECT_FALSE(checked(d, DUppdrag::kManadsmoms));
        EXPECT_TRUE(enabled(d, DUppdrag::kAndraTypPeriod));

        click(d, DUppdrag::kPeriodisk);
        EXPECT_TRUE(checked(d, 448));
        // 448 and 449 exclude each other. Ticking Periodisk preselects 448, and the choice of 449
        // is what ends up as Kvartalsvis in the row, with Manadsvis empty.
        click(d, 449);
        EXPECT_FALSE(checked(d, 448));
        click(d, 429);
        typeAndLeave(d, DUppdrag::kOvrigttext, QStringLiteral("Inventering"), DUppdrag::kSpec1);
        typeAndLeave(d, DUppdrag::kSpec1, QStringLiteral("Varje kvartal"), DUppdrag::kSpec2);
        choose(d, DUppdrag::kHandlaggareBokforing, "ABC");
        choose(d, DUppdrag::kProgramBokforing, "Kelmo Bok");
        choose(d, DUppdrag::kHandlaggareLoner, "CD");
        click(d, 1);
    });
    ASSERT_TRUE(end.ok);
    // Plain OK leaves both values at 0, so the opener has no letter to open.
    EXPECT_EQ(end.request, 0);
    EXPECT_EQ(end.letterKind, 0);
    EXPECT_EQ(host->ranges, (std::vector<std::pair<RWCString, RWCString>>{{"201301", "Tillsvidare"}}));

    const CRekoRec row = letter();
    EXPECT_EQ(row.text(CRekoRec::PersonalNo), kKey);
    EXPECT_EQ(row.text(CRekoRec::Lopande), "X");
    EXPECT_EQ(row.text(CRekoRec::Loneadmin), "X");
    EXPECT_EQ(row.text(CRekoRec::Momsredovisning), "X");
    EXPECT_EQ(row.text(CRekoRec::Arsmoms), "X");
    EXPECT_EQ(row.text(CRekoRec::Manadsmoms), "");
    EXPECT_EQ(row.text(CRekoRec::Periodisk), "X");
    EXPECT_EQ(row.text(CRekoRec::Kvartalsvis), "X");
    EXPECT_EQ(row.text(CRekoRec::Manadsvis), "");
    EXPECT_EQ(row.text(CRekoRec::Ovrigt), "X");
    EXPECT_EQ(row.text(CRekoRec::Ovrigttext), "Inventering");
    EXPECT_EQ(row.text(CRekoRec::Spec1), "Varje kvartal");
    EXPECT_EQ(row.text(CRekoRec::Externtbrev), "X") << "no letter of the program's own";
    const CSkatteDekRec vatRow = database->getSkatteDek(kKey, "Dec", "2013");
    // MomsMonth follows the VAT type as well: 0 for yearly here, 2 for quarterly and 3 for none in
    // the tests below.
    EXPECT_EQ(vatRow.number(CSkatteDekRec::MomsMonth), 0);
    RWCString bookkeeping, payroll;
    database->getHandBokLon(kKey, bookkeeping, payroll);
    EXPECT_EQ(bookkeeping, "ABC");
    EXPECT_EQ(payroll, "CD");
    const CAppDataRec program = database->getAppDataRec(kKey, "pravik");
    EXPECT_EQ(program.text(CAppDataRec::ProgramText), "Kelmo Bok");
    // The path was never shown or chosen in the dialog; it comes from the setting paired with the
    // name Kelmo Bok.
    EXPECT_EQ(program.text(CAppDataRec::ProgramPath), "/opt/kelmo/bok");
    EXPECT_EQ(database->getAppDataRec(kKey, "fjalor").text(CAppDataRec::ProgramName), "fjalor")
        << "a VAT type gives the client its tax-return row";

    // Opened again, the dialog shows what was stored.
    run([](DUppdrag& d) {
        EXPECT_EQ(d.getXField(DUppdrag::kBrevText), "Uppdragsbrev saknas i Dizoro");
        EXPECT_TRUE(checked(d, DUppdrag::kLoneadmin));
        EXPECT_TRUE(checked(d, DUppdrag::kArsmoms));
        EXPECT_TRUE(checked(d, 449));
        EXPECT_EQ(d.getXField(DUppdrag::kHandlaggareBokforing), "ABC");
        EXPECT_EQ(d.getXField(DUppdrag::kProgramBokforing), "Kelmo Bok");
        EXPECT_EQ(d.getXField(DUppdrag::kSpec1), "Varje kvartal");
        // Leaves with Avbryt, so this second round only reads.
        click(d, 2);
    });
}

TEST_P(DUppdragTest, OverlappingVatRangesWriteEveryMonthOnceAndARefusedRangeChangesNothing) {
    CClockScope clock(2013, 6, 15);
    addRekoRow("REKO1", "", CRekoRec::Manadsmoms);
    run([this](DUppdrag& d) {
        click(d, DUppdrag::kLopande);
        ASSERT_EQ(months(), 48);
        {
            // Writes Kv from 201401 to the open end, which adds 201601 and leaves 2013 without a
            // type.
            WhenModal<DMomsperiod> user(vat(DMomsperiod::kKvartals, "201401", "Tillsvidare"));
            click(d, DUppdrag::kAndraTypPeriod);
        }
        EXPECT_EQ(months(), 49);
        EXPECT_EQ(month("201601", "Momstyp"), "Kv");
        EXPECT_EQ(month("201312", "Momstyp"), "");
        EXPECT_TRUE(checked(d, DUppdrag::kKvartalsmoms));
        {
            // Overlaps the first range during 2014, so those twelve months change from Kv to Mån.
            WhenModal<DMomsperiod> user(vat(DMomsperiod::kManad, "201306", "201412"));
            click(d, DUppdrag::kAndraTypPeriod);
        }
        // The range covers 7 months of 2013 and 12 of 2014. They are updated in place; inserting
        // them would give 49 + 19 = 68 rows.
        EXPECT_EQ(months(), 49);
        EXPECT_EQ(distinctMonths(), 49) << "no month twice";
        EXPECT_EQ(month("201306", "Momstyp"), "Mån"_cp);
        EXPECT_EQ(month("201412", "Aktuellmoms"), "1");
        EXPECT_EQ(month("201412", "PeriodTo"), "201412");
        EXPECT_EQ(month("201501", "Momstyp"), "Kv") << "past the new range the earlier one stays";
        EXPECT_EQ(month("201305", "Momstyp"), "");

        // A start after the end is refused and asked again; Avbryt then leaves the months alone.
        boxes.clear();
        {
            // The refusal brings the VAT dialog up again within the same click, so both answers
            // must be ready before it: the first gives the reversed range, the second cancels.
            WhenModal<DMomsperiod> first(vat(DMomsperiod::kEttars, "201503", "201502"));
            WhenModal<DMomsperiod> second([](DMomsperiod& m) { click(m, 2); });
            click(d, DUppdrag::kAndraTypPeriod);
        }
        // The letter warning comes first, even though the range is then refused. The yearly choice
        // differs from the monthly type in REKO1.
        EXPECT_EQ(boxTexts(),
                  (std::vector<RWCString>{"Ditt uppdragsbrev har ändrats med vald period"_cp,
                                          "Perioden Från får inte vara senare än perioden Till"_cp}));
        EXPECT_EQ(month("201502", "Momstyp"), "Kv");
        EXPECT_EQ(month("201503", "Momstyp"), "Kv");
        click(d, 2);
    });
    // The refused range never reaches the host. The two accepted ones do although the engagement
    // dialog itself was cancelled, because a range takes effect when it is chosen.
    EXPECT_EQ(host->ranges.size(), 2u);
}

TEST_P(DUppdragTest, UntickingMomsredovisningEmptiesTheTypeOfEveryMonthOnSave) {
    CClockScope clock(2013, 6, 15);
    addRekoRow("REKO1", "", CRekoRec::Kvartalsmoms);
    database->createPeriod(kKey, "201301", "201512", "Kv", true, false);
    // The months must exist before they can take a type. The range includes June 2013, the month
    // of the clock, which is the one the dialog reads its type from.
    database->updateMomsPeriod(kKey, "201301", "201512", "Kv");
    run([this](DUppdrag& d) {
        EXPECT_TRUE(checked(d, DUppdrag::kKvartalsmoms)) << "the type of this month's period";
        click(d, DUppdrag::kMomsredovisning);
        EXPECT_EQ(boxTexts(),
                  std::vector<RWCString>{
                      "Kontrollera uppdragsbrevet! Momsredovisning stämmer inte med det nu valda."_cp});
        EXPECT_FALSE(checked(d, DUppdrag::kKvartalsmoms));
        EXPECT_FALSE(enabled(d, DUppdrag::kAndraTypPeriod));
        EXPECT_EQ(month("201305", "Momstyp"), "Kv") << "nothing changes before the save";
        // Unlike a chosen range, which is written at once, the unticking reaches the months only
        // through this OK.
        click(d, 1);
    });
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Momstyp <> ''"), 0);
    EXPECT_EQ(database->getSkatteDek(kKey, "Dec", "2013").number(CSkatteDekRec::MomsMonth), 3);
    const CRekoRec row = letter();
    EXPECT_EQ(row.text(CRekoRec::Momsredovisning), "");
    EXPECT_EQ(row.text(CRekoRec::Kvartalsmoms), "");
    EXPECT_EQ(row.text(CRekoRec::Externtbrev), "") << "the client's engagement letter 1";
    EXPECT_EQ(row.text(CRekoRec::Falt140), "kvar") << "columns the dialog does not show stay";
}

TEST_P(DUppdragTest, WithoutAPeriodThisMonthTheLettersOwnVatTypeStays) {
    // No months are created in this test, so there is no row for March 2026 and the type has to
    // come from REKO1.
    CClockScope clock(2026, 3, 1);
    addRekoRow("REKO1", "", CRekoRec::Kvartalsmoms);
    run([](DUppdrag& d) {
        EXPECT_TRUE(checked(d, DUppdrag::kKvartalsmoms));
        click(d, 1);
    });
    EXPECT_EQ(letter().text(CRekoRec::Kvartalsmoms), "X");
    // The VAT row is still that of 2013 although the clock says 2026: its year does not follow the
    // clock.
    EXPECT_EQ(database->getSkatteDek(kKey, "Dec", "2013").number(CSkatteDekRec::MomsMonth), 2);
}

TEST_P(DUppdragTest, TheLetterButtonsTellTheOpenerWhichLetterToOpen) {
    struct Case {
        const char* reko1; // nullptr: no REKO1 row
        bool reko2;
        int button;
        int kind; // the letter kind after the press
        std::uint16_t request;
        const char* external; // Externtbrev stored
    };
    // The kind is 1 when REKO1 is missing or has an empty Externtbrev, and 2 when REKO1 is marked
    // X and REKO2 exists. Both letter buttons report the kind and differ only in the request. The
    // last row presses OK, which asks for nothing even though the letter is external.
    const Case cases[] = {
        {nullptr, false, DUppdrag::kGaTillBrev, 1, DUppdrag::kRequestLetter, ""},
        {"", false, DUppdrag::kGaTillBrev, 1, DUppdrag::kRequestLetter, ""},
        {"X", true, DUppdrag::kGaTillBrev, 2, DUppdrag::kRequestLetter, "X"},
        {"X", true, DUppdrag::kExterntBrev, 2, DUppdrag::kRequestExternal, "X"},
        {"X", false, 1, 0, 0, "X"},
    };
    for (const Case& c : cases) {
        // The cases share one database, and a REKO1 row saved by one would change the button text
        // of the next.
        env().run({"DELETE FROM REKO1", "DELETE FROM REKO2"});
        if (c.reko1) {
            addRekoRow("REKO1", c.reko1);
        }
        if (c.reko2) {
            addRekoRow("REKO2", "");
        }
        const CUppdragEnd end = run([&](DUppdrag& d) {
            // The button offers to go to a letter when REKO1 exists with an empty Externtbrev or
            // REKO2 exists. In the last case REKO1 holds X and there is no REKO2, so it reads
            // Skapa.
            EXPECT_EQ(d.getXField(DUppdrag::kGaTillBrev), c.reko1 && (*c.reko1 == 0 || c.reko2)
                                                              ? "Gå till uppdragsbrev"_cp
                                                              : "Skapa uppdragsbrev");
            click(d, c.button);
        });
        ASSERT_TRUE(end.ok) << c.button;
        EXPECT_EQ(end.letterKind, c.kind) << c.button;
        EXPECT_EQ(end.request, c.request) << c.button;
        // With no REKO1 row the letter button stores an empty Externtbrev, whereas plain OK stored
        // X in the first test.
        EXPECT_EQ(letter().text(CRekoRec::Externtbrev), c.external) << c.button;
        EXPECT_EQ(env().count("SELECT * FROM REKO2"), c.reko2 ? 1 : 0) << "the dialog never writes REKO2";
    }

    // From a list of agreed engagements: no letter buttons.
    run(
        [](DUppdrag& d) {
            EXPECT_FALSE(shown(d, DUppdrag::kGaTillBrev));
            EXPECT_FALSE(shown(d, DUppdrag::kExterntBrev));
            EXPECT_FALSE(shown(d, DUppdrag::kBrevText));
            click(d, 2);
        },
        false);
}

TEST_P(DUppdragTest, StoredStaffAndProgramsThatTheListsLackAreKept) {
    // Neither value is a staff entry: A is only the start of AB and ABC, and ZZ matches nothing.
    env().run({"UPDATE BASINFO SET ExtraText14 = 'A', ExtraText15 = 'ZZ'"});
    CAppDataRec payroll;
    payroll.setText(CAppDataRec::PersonalNo, kKey);
    payroll.setText(CAppDataRec::ProgramName, "tumlar");
    // This name is in no program setting, so the list can show it only by taking it from the
    // stored row.
    payroll.setText(CAppDataRec::ProgramText, "Gammal lön"_cp);
    insertRecord(env(), "APPDATA", payroll);
    run([](DUppdrag& d) {
        EXPECT_EQ(d.getXField(DUppdrag::kHandlaggareBokforing), "A") << "not the longer ABC";
        EXPECT_EQ(d.getXField(DUppdrag::kHandlaggareLoner), "ZZ");
        EXPECT_EQ(d.getXField(DUppdrag::kProgramLoner), "Gammal lön"_cp);
        // OK without a change writes back what is shown. A value dropped to the empty entry would
        // be erased here.
        click(d, 1);
    });
    RWCString bookkeeping, payrollStaff;
    database->getHandBokLon(kKey, bookkeeping, payrollStaff);
    EXPECT_EQ(bookkeeping, "A");
    EXPECT_EQ(payrollStaff, "ZZ");
    EXPECT_EQ(database->getAppDataRec(kKey, "tumlar").text(CAppDataRec::ProgramText), "Gammal lön"_cp);
}

// The firm routines preset the client's name and key: each shows at once and reads back.
TEST_P(DUppdragTest, ThePresetNameAndKeyShowAndReadBack) {
    DUppdrag d(nullptr, database.get(), host.get());
    // In this dialog setPeriodFran() takes the client's name and setPeriodTill() the key, whatever
    // their names say.
    d.setPeriodFran("Åkessons Bygg AB"_cp);
    d.setPeriodTill("556036-0793");
    EXPECT_EQ(d.getXField(DUppdrag::kNamn), "Åkessons Bygg AB"_cp);
    EXPECT_EQ(d.getXField(DUppdrag::kOrgNr), "556036-0793");
    EXPECT_EQ(d.getPersonalNo(), "556036-0793");
}

TEST_P(DUppdragTest, WithoutAClientNumberNothingIsWritten) {
    // run() passes a fixed name and key, so the guard is set up by hand here to open the dialog
    // with both empty.
    WhenModal<DUppdrag> guard([this](DUppdrag& d) {
        click(d, DUppdrag::kLopande);
        click(d, 1);
        EXPECT_EQ(boxTexts(),
                  std::vector<RWCString>{
                      "Person/organisationsnummer saknas. Lägg till på fliken Basinformation!"_cp});
        EXPECT_TRUE(d.isVisible());
        // A letter button saves too and meets the same condition, so it must not close the dialog
        // either.
        click(d, DUppdrag::kGaTillBrev);
        EXPECT_TRUE(d.isVisible());
        click(d, 2);
    });
    const CUppdragEnd end = runUppdrag(nullptr, database.get(), host.get(), "", "", true);
    EXPECT_FALSE(end.ok);
    // The month table is included because ticking Lopande creates months at once for a client with
    // a key.
    for (const char* table : {"REKO1", "SKATTEDEK", "REDOVISNINGSKATTEDEKL", "APPDATA"}) {
        EXPECT_EQ(env().count(RWCString("SELECT * FROM ") + table), 0) << table;
    }
}

// The main window's part of a chosen range: form 816 of the open document shows it, and the VAT
// period settings keep it; without the form nothing changes.
TEST_P(DUppdragTest, TheVatPeriodFormOfTheDocumentShowsTheChosenRange) {
    CFormModelEnvironment environment;
    environment.programFolder =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../share/rovantak";
    environment.caption = "rovantak";
    environment.formNoToString = &formNoToString;
    // Declared after environment, so the scope ends before the object it refers to.
    CFormModelEnvironmentScope scope(environment);
    CFormCollection document;
    CProgramSettings settings = database->makeSettings();
    // Form 816 is not in the document yet, so even the setting stays empty.
    showVatRangeInDocument(document, settings, "201301", "201512");
    EXPECT_EQ(settings.getSettingBasuppgifterMomsperiodfran(), "");

    document.addForm(816, 1, 0, 0, formNoToGroup(1, 816), 0);
    showVatRangeInDocument(document, settings, "201302", "Tillsvidare");
    CRvForm form(document, 816000, 1);
    // 201302 is shown as Feb 2013, and Tillsvidare becomes an empty end both in the form and in
    // the settings.
    EXPECT_EQ(form.getXField(816000613, 1), "Feb 2013");
    EXPECT_EQ(form.getXField(816000614, 1), "");
    EXPECT_EQ(settings.getSettingBasuppgifterMomsperiodfran(), "Feb 2013");
    EXPECT_EQ(settings.getSettingBasuppgifterMomsperiodtill(), "");
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(DUppdragTest);
