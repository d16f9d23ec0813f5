// The cover letters on both engines: a template with all ten merge fields made into one letter per
// client of a group, the lines compared with letters written out by hand; the mailing recorded as
// one note per letter; letters to ticked clients by their keys; visiting times checked and
// stored; the template editor's names and its report of a save.

#include "ReportTestSupport.h"
#include "StubLongWork.h"

#include "platform/services/CRecordingServices.h"
#include "reports/ReportSettings.h"
#include "reports/letters/CFOLJEBREVENSTAKA_1.h"
#include "reports/letters/CFOLJEBREVGRUPP_1.h"
#include "reports/letters/CFOLJEBREVMALL_1.h"
#include "reports/letters/CFOLJEBREV_1.h"

#include "core/Dates.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CMall.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// A template line per entry, the others empty: every merge field, plain text, and lines that only
// look like merge fields.
const std::vector<RWCString> kTemplate = {
    "Personnummer",
    "Namn",
    "Adress",
    "Postnummer och ort",
    "Land",
    "Kundnr",
    "",
    "Ort och dagens datum",
    "Dagens datum",
    "Hej!",
    "Här kommer underlaget för deklarationen."_cp,
    "Vi ses på kontoret:",
    "Datum och tid",
    "Med vänliga hälsningar"_cp,
    "Användarnamn"_cp,
    "-- Avsändare --"_cp,
    "namn",
    "Kundnr ",
};

// The initialisers of kClients are positional, so the member order matters. Dates appear both as
// 20130510 and as 2013-05-11 on purpose: the letters must show the hyphenated form for either.
struct CClient {
    const char* key;
    RWCString name, customNo, street, zip, city, country, date, time;
};

// The group's clients in key order; the last two have no visiting time stored.
const std::vector<CClient> kClients = {
    {"440101-1234", "Åke Ärlig"_cp, "101", "Ödegårdsvägen 12"_cp, "194 30", "Upplands Väsby"_cp, "",
     "20130510", "10:30"},
    {"520202-2345", "Märta Öst"_cp, "102", "Storgatan 1", "891 33", "Örnsköldsvik"_cp, "", "2013-05-11",
     "14:00"},
    {"556677-8899", "Åkessons Bygg och Måleri AB"_cp, "103", "Industrivägen 5"_cp, "432 44", "Varberg",
     "Sverige", "20130512", "09:15"},
    {"660303-3456", "Östen Ek"_cp, "104", "Box 7", "137 91", "Västerhaninge"_cp, "", "20130513", ""},
    {"770404-4567", "Ärla Ängström"_cp, "105", "Ågatan 3"_cp, "981 38", "Kiruna", "", "", ""},
};

// The five letters as a person writes them out from the template: lines 1 ... 18, the rest empty.
const std::vector<std::vector<RWCString>> kLetters = {
    {"440101-1234", "Åke Ärlig"_cp, "Ödegårdsvägen 12"_cp, "194 30 Upplands Väsby"_cp, "", "101", "",
     "Upplands Väsby, 2013-05-06"_cp, "2013-05-06", "Hej!", "Här kommer underlaget för deklarationen."_cp,
     "Vi ses på kontoret:", "den 2013-05-10 klockan 10:30.", "Med vänliga hälsningar"_cp, "Karin Åström"_cp,
     "-- Avsändare --"_cp, "namn", "Kundnr "},
    {"520202-2345", "Märta Öst"_cp, "Storgatan 1", "891 33 Örnsköldsvik"_cp, "", "102", "",
     "Upplands Väsby, 2013-05-06"_cp, "2013-05-06", "Hej!", "Här kommer underlaget för deklarationen."_cp,
     "Vi ses på kontoret:", "den 2013-05-11 klockan 14:00.", "Med vänliga hälsningar"_cp, "Karin Åström"_cp,
     "-- Avsändare --"_cp, "namn", "Kundnr "},
    {"556677-8899", "Åkessons Bygg och Måleri AB"_cp, "Industrivägen 5"_cp, "432 44 Varberg", "Sverige",
     "103", "", "Upplands Väsby, 2013-05-06"_cp, "2013-05-06", "Hej!",
     "Här kommer underlaget för deklarationen."_cp, "Vi ses på kontoret:", "den 2013-05-12 klockan 09:15.",
     "Med vänliga hälsningar"_cp, "Karin Åström"_cp, "-- Avsändare --"_cp, "namn", "Kundnr "},
    {"660303-3456", "Östen Ek"_cp, "Box 7", "137 91 Västerhaninge"_cp, "", "104", "",
     "Upplands Väsby, 2013-05-06"_cp, "2013-05-06", "Hej!", "Här kommer underlaget för deklarationen."_cp,
     "Vi ses på kontoret:", "den 2013-05-20 klockan 13:00.", "Med vänliga hälsningar"_cp, "Karin Åström"_cp,
     "-- Avsändare --"_cp, "namn", "Kundnr "},
    {"770404-4567", "Ärla Ängström"_cp, "Ågatan 3"_cp, "981 38 Kiruna", "", "105", "",
     "Upplands Väsby, 2013-05-06"_cp, "2013-05-06", "Hej!", "Här kommer underlaget för deklarationen."_cp,
     "Vi ses på kontoret:", "den 2013-05-20 klockan 13:00.", "Med vänliga hälsningar"_cp, "Karin Åström"_cp,
     "-- Avsändare --"_cp, "namn", "Kundnr "},
};

// Gives the full id of a letter line on form 211. Lines count from 1, and templateLineField
// supplies the field number within the form.
std::int32_t lineField(std::int32_t line) {
    return 211000000 + templateLineField(line);
}

class CoverLetterMakers : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The position in kClients fixes the rest of the data: client i is expected in copy i + 1
        // of the letter and its text in kLetters[i]. Inserting a client in the middle moves both.
        for (const CClient& c : kClients) {
            addClient(c, "fjalor", 0);
        }
        // Neither an archived client nor one of another program gets a letter.
        addClient({"880505-5678", "Arkiverad Kund", "106", "", "", "Upplands Väsby"_cp, "", "", ""}, "fjalor",
                  1);
        addClient({"990606-6789", "Bokslut Endast", "107", "", "", "Lund", "", "", ""}, "sendk", 0);

        CMall mall;
        mall.setText(CMall::Name, "Deklaration 2013");
        for (std::size_t i = 0; i < kTemplate.size(); ++i) {
            // Positions are shifted by one against the vector: entry 12, "Datum och tid", goes to
            // position 13, which a later test reads back as column Fritext13.
            mall.setTextAt(i + 1, kTemplate[i]);
        }
        dbtest::insertRecord(env(), "FOLJEBREV", mall);

        CProgramSettings settings = reportSettings();
        // These two settings feed merge fields. The user name becomes the "Karin Åström" line, and
        // the town gives "Upplands Väsby, 2013-05-06" together with the fixed date.
        settings.setSharedSettingString(keys::kAnvandarinfoAnvandarNamn, "Karin Åström"_cp);
        settings.setSettingString(keys::kBasuppgifterPostort, "Upplands Väsby"_cp);

        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document.host.setDatabase(database.get());
        // The answer given whenever a visiting time is asked for. Östen Ek has the date 20130513
        // but no time, and his letter still says 2013-05-20 at 13:00: an incomplete pair is
        // replaced as a whole.
        document.host.visitingTimeAnswer = std::make_pair(RWCString("2013-05-20"), RWCString("13:00"));
    }
    void TearDown() override {
        database.reset();
        DbTest::TearDown();
    }

    // A client takes two rows, the person in BASINFO and the link to a program in APPDATA. The
    // archive flag sits in the first and the program name in the second, so a selection by both
    // has to look at both tables.
    void addClient(const CClient& c, const char* program, int archived) {
        CBasinfoRec rec;
        rec.setText(CBasinfoRec::PersonalNo, c.key);
        rec.setText(CBasinfoRec::Name, c.name);
        rec.setText(CBasinfoRec::CustomNo, c.customNo);
        rec.setText(CBasinfoRec::StreetAddress, c.street);
        rec.setText(CBasinfoRec::ZipCode, c.zip);
        rec.setText(CBasinfoRec::City, c.city);
        rec.setText(CBasinfoRec::Country, c.country);
        rec.setText(CBasinfoRec::ExtraText7, c.date);
        rec.setText(CBasinfoRec::ExtraText6, c.time);
        // The telephone number appears in no letter. It is there so that a test can see that
        // storing a visiting time leaves the other columns alone.
        rec.setText(CBasinfoRec::TelephoneNo, "08-12 34 56");
        rec.setNumber(CBasinfoRec::Arkiverad, archived);
        dbtest::insertRecord(env(), "BASINFO", rec);
        CAppDataRec row;
        row.setText(CAppDataRec::PersonalNo, c.key);
        row.setText(CAppDataRec::ProgramName, program);
        row.setText(CAppDataRec::Handlaggare, "KÅ"_cp);
        row.setNumber(CAppDataRec::Status, 32);
        dbtest::insertRecord(env(), "APPDATA", row);
    }

    // Lists the copy numbers of form 211 in the collection's order. A 0 ends the walk, so it can't
    // be the number of a copy. With no letters the result is empty.
    std::vector<std::int32_t> letterCopies() const {
        std::vector<std::int32_t> copies;
        const CFormCollection& forms = document.collection;
        for (std::int32_t c = forms.getFirstCopy(211); c != 0; c = forms.getNextCopy(211, c)) {
            copies.push_back(c);
        }
        return copies;
    }
    // The 29 lines of a letter.
    std::vector<RWCString> letterLines(const CTqForm& form, std::int32_t copy) const {
        std::vector<RWCString> lines;
        for (std::int32_t line = 1; line <= kTemplateLines; ++line) {
            // The id names form 211 and the copy is passed along, so a page of another form, such
            // as 212 or 213, can be used to read the letters.
            lines.push_back(form.getXField(lineField(line), copy));
        }
        return lines;
    }
    static std::vector<RWCString> padded(std::vector<RWCString> lines) {
        lines.resize(kTemplateLines);
        return lines;
    }

    // Fixes today's date at 6 May 2013, which the letters print as 2013-05-06. As a member it is
    // already in force when SetUp runs.
    CClockScope clock{2013, 5, 6};
    std::unique_ptr<CDataBase> database;
    CReportDocument document;
};

TEST_P(CoverLetterMakers, AGroupRunMergesEveryFieldIntoOneLetterPerClientAndRecordsEachAsANote) {
    document.add(212);
    CFOLJEBREVGRUPP_1 group(document.collection, 212000, 1);
    // The first recalculation fills in the defaults, among them the program "Kelmo Skatt". A
    // choice made before it wouldn't test the same thing as one made after.
    group.recalculate();
    EXPECT_EQ(group.getXField(212000600), "Kelmo Skatt");
    group.setField(212000610, "Deklaration 2013");
    // A recalculation keeps the choices made.
    group.setField(212000600, "Kelmo Bokslut");
    // setField only puts the value in the field. The page reacts to it when fieldChanged is
    // called, as here, where the change of program blanks field 607.
    group.fieldChanged(212000600);
    group.recalculate();
    EXPECT_EQ(group.getXField(212000600), "Kelmo Bokslut");
    EXPECT_EQ(group.getXField(212000610), "Deklaration 2013");
    EXPECT_EQ(group.getXField(212000607), "");
    group.setField(212000600, "Kelmo Skatt");
    group.fieldChanged(212000600);
    EXPECT_EQ(group.getXField(212000607), "Alla");
    // Starts the run, as a click on the page would. The program is back on "Kelmo Skatt" by now,
    // which is what the five clients stored under "fjalor" belong to.
    group.fieldChanged(212000616);

    ASSERT_EQ(letterCopies(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        SCOPED_TRACE(kClients[i].key);
        const std::int32_t copy = static_cast<std::int32_t>(i) + 1;
        EXPECT_EQ(letterLines(group, copy), padded(kLetters[i]));
        // The number of letters stands on the first copy alone, 5 there and 0 on copies 2 to 5.
        // The group page shows the same total in its own field 606.
        EXPECT_EQ(group.getField(211000606, copy), i == 0 ? 5.0 : 0.0);
        EXPECT_EQ(group.getXField(211000700, copy), "");
    }
    EXPECT_EQ(group.getField(212000606), 5.0);
    // The two clients without a visiting time were asked for one, which is stored with them alone.
    ASSERT_EQ(document.host.visitingTimeRequests.size(), 2u);
    EXPECT_EQ(document.host.visitingTimeRequests[0],
              std::make_pair(RWCString("Kundnr: 104"), RWCString("Namn: Östen Ek"_cp)));
    EXPECT_EQ(env().value("SELECT ExtraText7 FROM BASINFO WHERE PersonalNo = '770404-4567'"), "2013-05-20");
    EXPECT_EQ(env().value("SELECT ExtraText6 FROM BASINFO WHERE PersonalNo = '770404-4567'"), "13:00");
    // The visiting time was written to an existing client row, and the untouched telephone number
    // shows that the rest of that row was kept.
    EXPECT_EQ(env().value("SELECT TelephoneNo FROM BASINFO WHERE PersonalNo = '770404-4567'"), "08-12 34 56");

    // The mailing becomes a note of each letter's client, whatever line 1 of the letter holds.
    group.setField(lineField(1), "Ändrad rad"_cp, 3);
    CNoteDialogResult note;
    note.noteDate = "2013-05-06";
    note.noteText = "Namn på utskick: Deklaration 2013"_cp;
    note.handlaggare = "KÅ"_cp;
    // One answer serves the whole mailing: the dialog is asked once and five notes result. It must
    // be set before registerLetterNotes is called.
    document.host.noteAnswer = note;
    CFOLJEBREV_1 letter(document.collection, 211000, 1);
    ASSERT_TRUE(letter.registerLetterNotes());
    ASSERT_EQ(document.host.noteRequests.size(), 1u);
    EXPECT_EQ(document.host.noteRequests[0].noteText, "Namn på utskick: "_cp);
    // The total of five and the single hit per client below belong together: the total rules out
    // extra notes, the hits rule out a note filed under the wrong client.
    EXPECT_EQ(env().count("SELECT PersonalNo FROM HISTORIK"), 5);
    for (const CClient& c : kClients) {
        EXPECT_EQ(
            env().count("SELECT PersonalNo FROM HISTORIK WHERE PersonalNo = '" + RWCString(c.key) +
                        "' AND Kommentar = 'Namn på utskick: Deklaration 2013' AND Datum = '2013-05-06'"_cp),
            1)
            << c.key;
    }
    EXPECT_TRUE(boxTexts().empty());
}

// The deferral kind is offered, under its caption, for the tax-return program only: on a fresh
// page, when the program is changed and after a recalculation.
TEST_P(CoverLetterMakers, TheGroupPageCaptionsTheDeferralKindForTheTaxProgramOnly) {
    document.add(212);
    CFOLJEBREVGRUPP_1 group(document.collection, 212000, 1);
    group.recalculate();
    EXPECT_EQ(group.getXField(212000209), "Anstånd:"_cp);
    EXPECT_EQ(group.getXField(212000607), "Alla");
    // The page opens on "Kelmo Skatt", so the cases first switch away from it and then back. In
    // the other order the caption's return would go untested.
    const struct {
        const char* program;
        RWCString caption;
        const char* deferral;
    } cases[] = {
        {"Kelmo Bokslut", "", ""},
        {"Kelmo Skatt", "Anstånd:"_cp, "Alla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        group.setField(212000600, c.program);
        group.fieldChanged(212000600);
        EXPECT_EQ(group.getXField(212000209), c.caption);
        EXPECT_EQ(group.getXField(212000607), c.deferral);
        // A recalculation also sets defaults, so it could bring back the caption or "Alla" for the
        // wrong program. Hence the same two checks once more.
        group.recalculate();
        EXPECT_EQ(group.getXField(212000209), c.caption) << "after a recalculation";
        EXPECT_EQ(group.getXField(212000607), c.deferral);
    }
}

TEST_P(CoverLetterMakers, AGroupRunShowsItsProgressAndAvbrytWritesNoFurtherLetter) {
    // The progress dialog's part: Avbryt at the second letter.
    struct CStoppingServices : CRecordingServices {
        RWCString title;
        std::vector<float> percents;
        void runLongWork(const RWCString& t, const RWCString&, const LongWork& work) override {
            title = t;
            std::atomic<bool> cancel{false};
            // The work runs to its end inside this call, so the callback may refer to the local
            // cancel flag. The flag turns true at the second report.
            work(cancel, [&](const RWCString&, float percent) {
                percents.push_back(percent);
                cancel = percents.size() == 2;
            });
        }
    } stopping;
    // Puts the stopping services in place until the test ends. They are declared before the scope
    // and therefore outlive it.
    const CServicesScope scope(stopping);
    document.add(212);
    CFOLJEBREVGRUPP_1 group(document.collection, 212000, 1);
    group.recalculate();
    group.setField(212000610, "Deklaration 2013");
    group.createLetters();
    EXPECT_EQ(stopping.title, "Skapar följebrev"_cp);
    ASSERT_EQ(stopping.percents.size(), 2u);
    EXPECT_LT(stopping.percents[0], stopping.percents[1]);
    // Two reports but one letter: progress is reported before a letter is written, so a stop at
    // the second report still prevents the second letter.
    EXPECT_EQ(letterCopies().size(), 1u);
}

TEST_P(CoverLetterMakers, SingleLettersShowTheirProgressAndAvbrytWritesNoFurtherLetter) {
    document.add(213);
    CFOLJEBREVENSTAKA_1 single(document.collection, 213000, 1);
    single.recalculate();
    single.setField(213000602, "Deklaration 2013");
    // The page gives each client ten field numbers. 20, 30 and 40 are the ticks of rows 2, 3 and
    // 4, the key is at +2, the visiting date at +4 and the time at +5.
    for (const std::int32_t tick : {213000020, 213000030, 213000040}) {
        single.setField(tick, "X");
    }
    const RWCString visiting = env().value("SELECT ExtraText6 FROM BASINFO WHERE PersonalNo = '556677-8899'");
    // With stopAt 0 nothing is stopped and three letters appear. With 2 the run ends after one
    // letter. The count is then 1 and not 4, so a new run also removes the letters of the one
    // before.
    for (const int stopAt : {0, 2}) {
        SCOPED_TRACE(stopAt);
        CStubLongWork work;
        work.stopAt = stopAt;
        const CServicesScope scope(work);
        single.fieldChanged(213000916);
        EXPECT_EQ(work.titles, std::vector<RWCString>{"Skapar följebrev"_cp});
        EXPECT_EQ(work.notes, std::vector<RWCString>{"Om du avbryter skapas inga fler följebrev."_cp});
        EXPECT_TRUE(work.moved());
        EXPECT_EQ(letterCopies().size(), stopAt == 0 ? 3U : 1U);
        EXPECT_EQ(env().value("SELECT ExtraText6 FROM BASINFO WHERE PersonalNo = '556677-8899'"), visiting);
        EXPECT_TRUE(work.messages.empty());
    }
}

TEST_P(CoverLetterMakers, AGroupRunStopsAtAHundredLetters) {
    for (int i = 0; i < 101; ++i) {
        char key[16];
        // Gives the keys 900000-0000 to 900100-0000, eleven characters plus the terminator in a
        // buffer of 16. The clients get a date and a time so that no visiting time has to be asked
        // for.
        std::snprintf(key, sizeof key, "9%05d-0000", i);
        addClient({key, "Kund", "", "", "", "", "", "20130101", "10:00"}, "fjalor", 0);
    }
    document.add(212);
    CFOLJEBREVGRUPP_1 group(document.collection, 212000, 1);
    group.recalculate();
    group.setField(212000610, "Deklaration 2013");
    group.createLetters();
    EXPECT_EQ(letterCopies().size(), CFOLJEBREVGRUPP_1::kMostLetters);
    // The field shows how many clients matched, 5 + 101 = 106, while the letters stop at 100. The
    // user can tell from it how much the selection has to shrink.
    EXPECT_EQ(group.getField(212000606), 106.0);
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0],
              "Kan inte skapa mer än 100 följebrev åt gången. Var god begränsa ditt urval mer."_cp);
}

TEST_P(CoverLetterMakers, SingleLettersGoToTheTickedClientsEvenWhenAClientWasAddedSince) {
    document.add(213);
    CFOLJEBREVENSTAKA_1 single(document.collection, 213000, 1);
    single.recalculate();
    // Every client with program rows, archived ones too, once, by key.
    EXPECT_EQ(single.getField(213000500), 7.0);
    EXPECT_EQ(single.getXField(213000012), "440101-1234");
    EXPECT_EQ(single.getXField(213000602), "");
    // Whatever the order, a client with several program rows is listed once.
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare, Status) VALUES ('520202-2345', "
               "'sendk', 'AB', 32)"});
    // The list is rebuilt for each order. "Organisationsnummer" has to come last, because the
    // ticks below count on rows in key order: row 2 is 520202-2345 and row 4 is 660303-3456.
    for (const char* order : {"Handläggare"_cp, "Kundnummer som siffror", "Organisationsnummer"}) {
        single.setField(213000601, order);
        single.fieldChanged(213000601);
        EXPECT_EQ(single.getField(213000500), 7.0) << order;
    }
    EXPECT_EQ(single.getXField(213000022), "520202-2345");
    single.setField(213000020, "X");
    single.setField(213000040, "X");
    // Another user adds a client that sorts first.
    addClient({"010101-0101", "Ny Kund", "1", "", "", "", "", "", ""}, "fjalor", 0);

    single.fieldChanged(213000916);
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Du måste ange mall för att kunna skapa följebrev!"_cp});
    single.setField(213000602, "Deklaration 2013");
    single.fieldChanged(213000916);
    ASSERT_EQ(letterCopies(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(letterLines(single, 1), padded(kLetters[1]));
    EXPECT_EQ(letterLines(single, 2), padded(kLetters[3]));
    // Letters to ticked clients leave the number field of the first copy at 0, unlike a group run,
    // which writes its total there.
    EXPECT_EQ(single.getField(211000606, 1), 0.0);
    EXPECT_EQ(single.getXField(kLetterClientKeyField, 2), "660303-3456");
}

TEST_P(CoverLetterMakers, AVisitingTimeIsCheckedBeforeItIsStored) {
    document.add(213);
    CFOLJEBREVENSTAKA_1 single(document.collection, 213000, 1);
    single.recalculate();
    // The queries below name this client, so the test must stop if row 3 holds another one.
    ASSERT_EQ(single.getXField(213000032), "556677-8899");
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
        bool refused;
    };
    // The cases run in order on the same row. The refused "25:99" comes first, so the stored time
    // must still be 09:15 from the fixture. "9" is taken as a full hour and "7,5" as decimal
    // hours, half an hour being 30 minutes: 07:30.
    const Case cases[] = {{"25:99", "", "09:15", true},
                          {"9", "09:00", "09:00", false},
                          {"7,5", "07:30", "07:30", false},
                          // A cleared time is stored cleared.
                          {"", "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Boxes pile up over the whole test, so they are cleared to count those of one case only.
        boxes.messages.clear();
        single.setField(213000035, c.typed);
        single.fieldChanged(213000035);
        EXPECT_EQ(single.getXField(213000035), c.shown);
        EXPECT_EQ(env().value("SELECT ExtraText6 FROM BASINFO WHERE PersonalNo = '556677-8899'"), c.stored);
        EXPECT_EQ(boxTexts().size(), c.refused ? 1u : 0u);
    }
    single.setField(213000034, "2013-06-01");
    single.fieldChanged(213000034);
    EXPECT_EQ(env().value("SELECT ExtraText7 FROM BASINFO WHERE PersonalNo = '556677-8899'"), "2013-06-01");
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '556677-8899'"),
              "Åkessons Bygg och Måleri AB"_cp);
}

TEST_P(CoverLetterMakers, SingleLettersOpenOnTheDefaultsAndKeepTheTicksWhenATemplateIsChosen) {
    CMall mall;
    mall.setText(CMall::Name, "(Default)");
    dbtest::insertRecord(env(), "FOLJEBREV", mall);
    // Two of the clients get the handler "AB" and the setting makes "AB" the default, so the list
    // must open with 2 rows instead of 7. This has to be stored before the first recalculation,
    // which applies the defaults.
    env().run({"UPDATE APPDATA SET Handlaggare = 'AB' WHERE PersonalNo IN ('440101-1234', '556677-8899')"});
    env().setSetting(keys::kBasuppgifterDefaulthandlaggare, "AB");
    document.add(213);
    CFOLJEBREVENSTAKA_1 single(document.collection, 213000, 1);
    single.recalculate();
    EXPECT_EQ(single.getXField(213000600), "AB");
    EXPECT_EQ(single.getXField(213000602), "(Default)");
    EXPECT_EQ(single.getField(213000500), 2.0);

    single.setField(213000010, "X");
    single.setField(213000602, "Deklaration 2013");
    // Choosing a template must not rebuild the rows, or the tick set just before would be lost.
    // The key is checked as well, since a tick kept beside another client would be worse than
    // none.
    single.fieldChanged(213000602);
    EXPECT_EQ(single.getXField(213000010), "X");
    EXPECT_EQ(single.getXField(213000012), "440101-1234");
}

TEST_P(CoverLetterMakers, TheWayBackFromTheEditorAndTheLettersLeadsToFieldsOfTheGroupPage) {
    document.add(212);
    document.add(210);
    document.add(211);
    CFOLJEBREVMALL_1 editor(document.collection, 210000, 1);
    // Field 616 is the way back on both pages. It posts the id of the field to show to the window,
    // so the test reads the posted ids in order: 212000010 from the editor, then 212000001 from
    // the letters.
    editor.fieldChanged(210000616);
    CFOLJEBREV_1 letter(document.collection, 211000, 1);
    letter.fieldChanged(211000616);
    const std::vector<std::int32_t> expected = {212000010, 212000001};
    std::vector<std::int32_t> shown;
    for (const auto& posted : document.window.posted) {
        shown.push_back(posted.fieldId);
    }
    ASSERT_EQ(shown, expected);
    // Both fields are on the group page: reading them shows no box of a missing field.
    CFOLJEBREVGRUPP_1 group(document.collection, 212000, 1);
    for (const std::int32_t field : expected) {
        EXPECT_EQ(group.getXField(field, 1), "") << field;
    }
    RWCStringDlist list;
    group.fillList(212000010, &list);
    EXPECT_EQ(list.entries(), 6u);
    // The list holds pointers to its strings, so they are destroyed explicitly; letting the list
    // go out of scope would not free them.
    list.clearAndDestroy();
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(CoverLetterMakers, TheTemplateEditorRefusesAnEmptyNameAndNeverReportsAFailedSaveAsSaved) {
    document.add(210);
    CFOLJEBREVMALL_1 editor(document.collection, 210000, 1);
    editor.recalculate();
    editor.setField(210000610, "Deklaration 2013");
    // Reporting the name of an existing template loads its lines into the editor, here "Datum och
    // tid" in field 18.
    editor.fieldChanged(210000610);
    EXPECT_EQ(editor.getXField(210000018), "Datum och tid");

    // A name no template has keeps the lines typed so far.
    editor.setField(210000610, "Ny mall");
    editor.fieldChanged(210000610);
    EXPECT_EQ(editor.getXField(210000018), "Datum och tid");

    // A name of blanks alone counts as empty. The row count of 1 afterwards shows that the refusal
    // came before anything was written.
    editor.setField(210000610, "   ");
    EXPECT_FALSE(editor.saveTemplate());
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Du måste ange namn för denna mall för att kunna spara"_cp});
    EXPECT_EQ(env().count("SELECT Name FROM FOLJEBREV"), 1);

    boxes.messages.clear();
    editor.setField(210000610, "Ny mall");
    EXPECT_TRUE(editor.saveTemplate());
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Mallen är sparad i databasen!"_cp});
    // The lines loaded from the first template were stored under the new name, so choosing a
    // template and then typing another name makes a copy of it.
    EXPECT_EQ(env().value("SELECT Fritext13 FROM FOLJEBREV WHERE Name = 'Ny mall'"), "Datum och tid");

    boxes.messages.clear();
    // Without the table the save is bound to fail in the database. Other boxes may come before the
    // final one, so the loop checks them all for the success text; the assertion before it also
    // keeps back() off an empty list.
    env().run({"DROP TABLE FOLJEBREV"});
    EXPECT_FALSE(editor.saveTemplate());
    ASSERT_FALSE(boxTexts().empty());
    for (const RWCString& text : boxTexts()) {
        EXPECT_NE(text, "Mallen är sparad i databasen!"_cp);
    }
    EXPECT_EQ(boxTexts().back(), "Mallen har inte sparats."_cp);
}

KELMO_ON_BOTH_ENGINES(CoverLetterMakers);

// The firm's town of "Ort och dagens datum": the stored town, else what follows the postcode.
TEST(CoverLetterMerge, TheFirmsTownIsTakenWhole) {
    // The postcode counts with or without the space, but needs five digits: "123 4 Lund" has four
    // and gives no town, nor does a line without a postcode. Blanks around the town are dropped
    // and a name of two words stays whole. In the last case the stored town wins over the "Lund"
    // of the line.
    const struct {
        const char* postort;
        const char* postalLine;
        const char* town;
    } cases[] = {
        {"", "123 45 Lund", "Lund"},
        {"", "12345 Lund", "Lund"},
        {"", "123 45 Upplands Väsby"_cp, "Upplands Väsby"_cp},
        {"", "  194 30   Sankt Olof ", "Sankt Olof"},
        {"", "Lund", ""},
        {"", "123 4 Lund", ""},
        {"", "", ""},
        {"Upplands Väsby"_cp, "123 45 Lund", "Upplands Väsby"_cp},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CCoverLetterMaker::firmTown(c.postort, c.postalLine), RWCString(c.town)) << c.postalLine;
    }
}

} // namespace
