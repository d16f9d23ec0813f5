// The lists of the Reports menu on the fixture of 70 clients, on both engines: the staff summary
// and its staff members' client lists, the deferral register, the telephone and comments lists
// and the statistics, in the order a person sorts the clients by hand; their row links, and an
// unreachable database.

#include "ReportTestSupport.h"
#include "StaffListFixture.h"

#include "reports/lists/CKOMMENTAR_1.h"
#include "reports/lists/CLISTAKLIENTER_1.h"
#include "reports/lists/CSAMHAND_1.h"
#include "reports/lists/CSAMKLIEN_1.h"
#include "reports/lists/CSTATISTIK_1.h"
#include "reports/lists/CTELEFONLISTA_1.h"

#include "reports/ReportSettings.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <map>

namespace {

using namespace reporttest;
using namespace stafflists;

using Rows = std::vector<std::vector<RWCString>>;

// Brings a fixture text into the form the lists return. A null pointer becomes an empty string,
// which is how a NULL column is expected to show in a row.
RWCString text(const char* utf8) {
    return utf8 ? utf8ToCp1252(utf8) : RWCString();
}

// Position by pointer difference, so k must point into kClients itself. The address of a copied
// client would give a meaningless index and a wrong status date.
std::size_t indexOf(const CFixtureClient* k) {
    return static_cast<std::size_t>(k - kClients);
}

// A's and a's alike, as the summary groups initials.
RWCString folded(const char* staff) {
    // NULL and empty both end as an empty string here, so clients without a staff member form one
    // group.
    RWCString s = text(staff);
    s.toLower();
    return s;
}

// The lists are expected to leave out archived clients, so nearly every expectation starts from
// this test.
bool active(const CFixtureClient& k) {
    return k.archived == 0;
}

// What the lists show of a tax-return row's status and deferral.
RWCString statusOf(const CFixtureClient& k) {
    // Takes the address of k, so the caller must pass an element of kClients and not a copy. The
    // compact date becomes dashed: 20130410 shows as 2013-04-10.
    const RWCString date = formatDateDashed(statusDateOf(indexOf(&k)).c_str(), 0);
    switch (k.status) {
    case 32:
        return "Ej påbörjad"_cp; // never with a date
    case 1:
        return "Klar / " + date;
    case 2:
        return "Hos klient";
    case 4:
        return "Underskriven / " + date;
    case 8:
        return "Lämnad till SKV"_cp;
    default: // 0 and NULL
        return "Påbörjad"_cp;
    }
}
// 0 and NULL share the last text, so a NULL deferral must not show as an empty cell.
RWCString anstandOf(const CFixtureClient& k) {
    return k.anstand == 1 ? "Enligt plan" : k.anstand == 2 ? "Individuellt" : "Inget anstånd"_cp;
}

// The texts of the fields of every row that holds a key, copy by copy.
Rows listRows(const CTqForm& form, std::int32_t formNo, const std::vector<std::int32_t>& fields,
              std::int32_t keyField, std::int32_t rowsPerCopy = 33, std::int32_t step = 10) {
    // A field's number is the form number times a million, plus the field of the first row, plus
    // the row times the step. Field 6 in the third row (r = 2) of form 121 is 121000000 + 6 + 20 =
    // 121000026.
    Rows rows;
    // Follows the chain of copies until 0 marks its end, so rows from several copies come out as
    // one continuous list.
    for (std::int32_t c = form.getFirstCopy(formNo); c != 0; c = form.getNextCopy(formNo, c)) {
        for (std::int32_t r = 0; r < rowsPerCopy; ++r) {
            // A row with an empty key field counts as unused. It is skipped, not treated as the
            // end, because the last copy is seldom full: 63 rows fill 33 places of copy 1 and 30
            // of copy 2.
            if (form.getXField(formNo * 1000000 + keyField + r * step, c).isNull()) {
                continue;
            }
            std::vector<RWCString> row;
            for (const std::int32_t field : fields) {
                row.push_back(form.getXField(formNo * 1000000 + field + r * step, c));
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The copy numbers in chain order, which shows whether a list added copies for its rows or removed
// those it no longer needs.
std::vector<std::int32_t> copiesOf(const CTqForm& form, std::int32_t formNo) {
    std::vector<std::int32_t> copies;
    for (std::int32_t c = form.getFirstCopy(formNo); c != 0; c = form.getNextCopy(formNo, c)) {
        copies.push_back(c);
    }
    return copies;
}

// Gives each test a freshly filled database, an open CDataBase and a document whose host hands
// that database to the forms. The tests build their form objects on forms() and read back fields,
// recorded requests and message boxes. The parameter is the database engine.
class StaffLists : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this check the code
        // below would go on to use an environment that was not set up.
        if (IsSkipped()) {
            return;
        }
        // The rows are written over their own connection, which is closed again before the
        // program's database object opens.
        fill(env());
        // Registers the initials in capitals only, while the program rows also hold them as ab,
        // Ab, cd and ef.
        for (const char* staff : {"AB", "CD", "EF"}) {
            env().run({RWCString("INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('") + staff + "')"});
        }
        database = std::make_unique<CDataBase>("2013");
        // A failure here ends SetUp before the document exists. The test body is then not run, and
        // TearDown meets a null document, which reset accepts.
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        // The host keeps a bare pointer, so the database object must outlive the document.
        document->host.setDatabase(database.get());
    }
    void TearDown() override {
        // The document goes first because its host points at the database object, and that object
        // goes before the base class takes down the environment below it.
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // Usable only between SetUp and TearDown, while the document exists.
    CFormCollection& forms() { return document->collection; }

    // Declared before the document, so that it is also destroyed after it if TearDown did not get
    // to reset them.
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

// Takes the summary group by group, compares its count with the fixture, then follows the row's
// link and checks that the opened list holds exactly those clients. The expected counts are 13
// without staff, 22 for AB, 12 for CD and 16 for EF, 63 in all.
TEST_P(StaffLists, EachSummaryRowShowsItsCountOnTheStaffMembersListWhateverTheCase) {
    document->add(120);
    CSAMHAND_1 summary(forms(), 120000, 1);
    summary.recalculate();
    // The initials in the case read first, in their order letter case aside; no staff member is
    // "Saknas", NULL or empty alike.
    const Rows rows = listRows(summary, 120, {1}, 1, 22, 15);
    // An assertion that stops the test, since the loop below indexes four rows.
    ASSERT_EQ(rows.size(), 4u);
    // The folded initials used to pick the clients, parallel to the texts that the summary shows
    // for them.
    const char* groups[] = {"", "ab", "cd", "ef"};
    const char* shown[] = {"Saknas", "AB", "CD", "EF"};
    double all = 0;
    for (std::size_t g = 0; g < 4; ++g) {
        SCOPED_TRACE(groups[g]);
        EXPECT_EQ(rows[g][0], shown[g]);
        const auto expected = clientsWhere(
            [&](const CFixtureClient& k) { return active(k) && k.fjalor && folded(k.staff) == groups[g]; });
        // The count stands eight fields after the name in the same row, and rows are 15 apart:
        // 120000009, 120000024, 120000039 and 120000054.
        EXPECT_EQ(summary.getField(120000009 + 15 * static_cast<std::int32_t>(g), 1),
                  static_cast<double>(expected.size()));
        all += static_cast<double>(expected.size());

        // "Visa lista" gives the staff member's list the same clients.
        const std::int32_t link = 120000400 + static_cast<std::int32_t>(g);
        // The link fields are numbered one by one and not by the row step, so group 2 (CD) has
        // link 120000402.
        EXPECT_EQ(summary.fieldHover(link), 1);
        EXPECT_EQ(summary.fieldClicked(link, 0, 0), 1);
        // The test never adds form 121 itself, so its presence comes from the click. In later
        // rounds it already exists from the round before, and the click must mark it out of date
        // again and replace the staff member.
        ASSERT_TRUE(summary.formExists(121, 1));
        EXPECT_FALSE(summary.isFormUpToDate(121, 1));
        EXPECT_EQ(summary.getXField(121000600, 1), shown[g]);
        CLISTAKLIENTER_1 clients(forms(), 121000, 1);
        // Sorting by name makes the rows come in the order of the fixture table, so they can be
        // compared without sorting here.
        clients.setField(121000690, "Namn", 1);
        clients.recalculate();
        EXPECT_EQ(clients.getField(121000500, 1), static_cast<double>(expected.size()));
        Rows want;
        for (const CFixtureClient* k : expected) {
            want.push_back({text(k->customNo), k->personalNo, text(k->name), statusOf(*k), anstandOf(*k),
                            k->lamnasViaSru ? "Ja" : "Nej"});
        }
        // Compares complete rows in order, so a missing, extra or misplaced client fails as well
        // as a wrong text. The key field 6 is the personal number, which no client lacks.
        EXPECT_EQ(listRows(clients, 121, {5, 6, 7, 9, 10, 11}, 6), want);
    }
    // The total must equal the sum of the groups, so a client that fell into no group, or into
    // two, would show here.
    EXPECT_EQ(summary.getField(120000339, 1), all);
    EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? std::string() : cp1252ToUtf8(boxTexts()[0]));
}

// Checks the unfiltered register over two copies, then narrows it by staff member, state and date
// range, and last changes its order. After the first filling there is no call to recalculate: the
// field changes alone must refill the list.
TEST_P(StaffLists, DeferralRegisterListsTheTaxReturnsInTheChosenOrderOverItsCopies) {
    // Set before the form is made, because the test relies on the list taking its first order from
    // the setting. Field 130000690 is not written until the end.
    env().setSetting(keys::kBasuppgifterAnstandsortering, "Namn");
    document->add(130);
    CSAMKLIEN_1 list(forms(), 130000, 1);
    // As the menu command opens it.
    list.setField(130000600, CClientListForm::kAllStaff);
    list.recalculate();
    const auto expected = clientsWhere([](const CFixtureClient& k) { return active(k) && k.fjalor; });
    // 70 clients less the 2 without a tax return and the 5 archived ones, who all have one. The
    // fixed number guards against a change of the fixture that would alter the split into copies.
    ASSERT_EQ(expected.size(), 63u);
    Rows want;
    for (const CFixtureClient* k : expected) {
        want.push_back(
            {"Ändra"_cp, text(k->customNo), k->personalNo, text(k->name), text(k->staff), statusOf(*k)});
    }
    EXPECT_EQ(listRows(list, 130, {4, 5, 6, 7, 8, 9}, 6), want);
    // 33 rows fill copy 1 and the other 30 go to copy 2.
    EXPECT_EQ(copiesOf(list, 130), (std::vector<std::int32_t>{1, 2}));
    // The count and the order are read from copy 2, so they must be present on added copies and
    // not just on the first.
    EXPECT_EQ(list.getField(130000500, 2), 63);
    EXPECT_EQ(list.getXField(130000690, 2), "Namn");

    // Staff in lower case, the ready returns whose ready date lies in March, both days included.
    list.setField(130000600, "ab");
    list.setField(130000601, "Klara deklarationer");
    list.setField(130000602, "Datum mellan");
    list.fieldChanged(130000602);
    // The range is two compact dates joined by a hyphen. It covers the March dates of the fixture,
    // so clients at even positions, dated in April, drop out.
    list.setField(130000603, "20130310-20130328");
    list.fieldChanged(130000603);
    // Dates written as year, month and day compare correctly as text. Six clients remain, at
    // indices 9, 27, 29, 47, 63 and 65; others of this staff member have a March date but status 0
    // or NULL and are not ready.
    Rows ready;
    for (const CFixtureClient* k : clientsWhere([](const CFixtureClient& k) {
             const std::string date = statusDateOf(indexOf(&k));
             return active(k) && k.fjalor && folded(k.staff) == "ab" &&
                    (k.status == 1 || k.status == 2 || k.status == 4 || k.status == 8) &&
                    date >= "20130310" && date <= "20130328";
         })) {
        ready.push_back({k->personalNo, text(k->name)});
    }
    // Without this, an empty expectation would agree with a list that wrongly showed nothing.
    ASSERT_FALSE(ready.empty());
    EXPECT_EQ(listRows(list, 130, {6, 7}, 6), ready);
    // Six rows fit on one copy, so the second copy from the first filling must be gone.
    EXPECT_EQ(copiesOf(list, 130), (std::vector<std::int32_t>{1}));

    // The order chosen is the next window's.
    list.setField(130000690, "Organisationsnummer");
    // The change must do two things: sort the rows shown and store the choice in the settings.
    list.fieldChanged(130000690);
    EXPECT_EQ(reportSettings().getSettingBasuppgifterAnstandsortering(), "Organisationsnummer");
    std::vector<RWCString> byNumber;
    for (const auto& row : listRows(list, 130, {6}, 6)) {
        byNumber.push_back(row[0]);
    }
    // The list is compared with a sorted copy of itself. By name it would begin with 4001541053
    // and 4001201019, so rows left in the old order fail.
    std::vector<RWCString> sorted = byNumber;
    std::sort(sorted.begin(), sorted.end(),
              [](const RWCString& a, const RWCString& b) { return a.std() < b.std(); });
    EXPECT_EQ(byNumber, sorted);
    EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? std::string() : cp1252ToUtf8(boxTexts()[0]));
}

// Follows one row of copy 2 through several visits to the client notebook. The recording host only
// notes the request and changes no data, so the test writes to the database before each click what
// the notebook would have stored, and then checks what the list reads back.
TEST_P(StaffLists, DeferralRegisterRowEditShowsTheRowAsTheListDoesAndAnEmptyRowDoesNothing) {
    env().setSetting(keys::kBasuppgifterAnstandsortering, "Namn");
    document->add(130);
    CSAMKLIEN_1 first(forms(), 130000, 1);
    first.setField(130000600, CClientListForm::kAllStaff);
    first.recalculate();
    // Copy 2 comes into being when the first object fills the 63 rows, so this object must be made
    // after that recalculation.
    CSAMKLIEN_1 second(forms(), 130000, 2);
    second.recalculate();
    // What the notebook stores for the first client of copy 2: ready on 5 May, then not started
    // with a not-started date.
    const RWCString key = second.getXField(130000006, 2);
    const RWCString name = second.getXField(130000007, 2);
    env().run(
        {"UPDATE APPDATA SET Status = 1, DatumFardig = '20130505', Handlaggare = 'XY' WHERE PersonalNo = '" +
         key + "' AND ProgramName = 'fjalor'"});
    EXPECT_EQ(second.fieldHover(130000004), 1);
    EXPECT_EQ(second.fieldClicked(130000004, 0, 0), 1);
    ASSERT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_EQ(document->host.notebookRequests[0].key, key);
    EXPECT_EQ(document->host.notebookRequests[0].firstPage, 753);
    // "Klar", as the list writes it, and the row keeps its place.
    EXPECT_EQ(second.getXField(130000009, 2), "Klar / 2013-05-05");
    EXPECT_EQ(second.getXField(130000008, 2), "XY");
    EXPECT_EQ(second.getXField(130000007, 2), name);

    // Stores a date for the not-started state, to show that the list still writes this status
    // without one.
    env().run(
        {"UPDATE APPDATA SET Status = 32, DatumEjPaborjad = '20130101' WHERE PersonalNo = '" + key + "'"});
    second.fieldClicked(130000004, 0, 0);
    EXPECT_EQ(second.getXField(130000009, 2), "Ej påbörjad"_cp);

    // Copy 2 holds 30 rows: the link of its last row is empty and does nothing.
    const std::int32_t emptyLink = 130000004 + 10 * 32;
    EXPECT_EQ(second.getXField(emptyLink, 2), "");
    // The click still returns 1, as for a filled row, but the number of notebook requests stays at
    // the two made before.
    EXPECT_EQ(second.fieldClicked(emptyLink, 0, 0), 1);
    EXPECT_EQ(document->host.notebookRequests.size(), 2u);
    EXPECT_EQ(second.getXField(130000006 + 10 * 32, 2), "");

    // A notebook that opened the engagement letter leaves the row as it was.
    document->host.notebookAnswer.engagementLetterWanted = true;
    document->host.notebookAnswer.letterKind = 1;
    // The database now says 8, yet the row must keep its old text. That tells a row left alone
    // from one read again.
    env().run({"UPDATE APPDATA SET Status = 8 WHERE PersonalNo = '" + key + "'"});
    second.fieldClicked(130000004, 0, 0);
    EXPECT_EQ(second.getXField(130000009, 2), "Ej påbörjad"_cp);
    // The recording host notes 220 when the letter form is opened for a client, so this checks
    // both the kind of form and the client passed on.
    EXPECT_EQ(document->host.opened.back(), std::make_pair(220, key));

    // A range that is no range is refused and emptied.
    first.setField(130000602, "Datum mellan");
    first.fieldChanged(130000602);
    // A single dashed date in place of two compact ones.
    first.setField(130000603, "2013-03-01");
    first.fieldChanged(130000603);
    // Comparing the whole vector also shows that none of the earlier steps raised a message box.
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{CSAMKLIEN_1::kBadRange});
    EXPECT_EQ(first.getXField(130000603), "");
}

TEST_P(StaffLists, TelephoneAndCommentListsShowTheirProgramsClientsInTheChosenOrder) {
    document->add(140);
    CTELEFONLISTA_1 phones(forms(), 140000, 1);
    phones.setField(140000600, "Kelmo Bokslut");
    // Mixed case again, against rows written as cd. Four active clients with a closing row match,
    // at indices 12, 21, 39 and 57.
    phones.setField(140000601, "Cd");
    phones.setField(140000690, "Namn");
    phones.recalculate();
    Rows want;
    for (const CFixtureClient* k : clientsWhere(
             [](const CFixtureClient& k) { return active(k) && k.sendk && folded(k.staff) == "cd"; })) {
        // The staff member is expected as stored in the client's row, not as typed in the filter
        // field.
        want.push_back({"Ändra"_cp, k->personalNo, text(k->name), text(k->staff), text(k->telephone),
                        k->telephone ? "031-12345" : ""});
    }
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(listRows(phones, 140, {4, 6, 7, 8, 9, 10}, 6), want);
    // Looks at the last recorded state only, so earlier switching of the command does not matter.
    EXPECT_EQ(document->host.commandStates.back(), std::make_pair(kExportToExcelCommand, true));

    // The comments of the basic data, only where there is one: NULL and a blank are none.
    document->add(150);
    CKOMMENTAR_1 comments(forms(), 150000, 1);
    comments.setField(150000690, "Namn");
    comments.setField(150000700, "X");
    comments.recalculate();
    // The test wrote neither of these two fields, so their texts are the list's own starting
    // choices.
    EXPECT_EQ(comments.getXField(150000600), "Basinformation");
    EXPECT_EQ(comments.getXField(150000602), "Alla deklarationer");
    // 39 clients qualify: 42 have a real comment, and three of those are archived. With 33 rows to
    // a copy the list runs onto a second one.
    Rows noted;
    for (const CFixtureClient* k : clientsWhere([](const CFixtureClient& k) {
             return active(k) && k.comments && std::string(k.comments) != " ";
         })) {
        noted.push_back({k->personalNo, text(k->name), text(k->comments)});
    }
    EXPECT_EQ(listRows(comments, 150, {6, 7, 8}, 6), noted);

    // An edit from copy 1 fills the list anew: a client whose comment went leaves it.
    const RWCString key = comments.getXField(150000006, 1);
    // An empty string is a third form of no comment, beside the NULL and the blank of the fixture.
    env().run({"UPDATE BASINFO SET Comments = '' WHERE PersonalNo = '" + key + "'"});
    // Clicks the edit link of the first row, whose client has just lost its comment. Unlike the
    // row edit of the deferral register, the whole list is expected to be read again.
    comments.fieldClicked(150000004, 0, 0);
    ASSERT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_EQ(document->host.notebookRequests[0].firstPage, 752);
    // The client changed was the first row, so the expectation loses its first entry and the
    // others move up one place.
    noted.erase(noted.begin());
    EXPECT_EQ(listRows(comments, 150, {6, 7, 8}, 6), noted);
    EXPECT_EQ(comments.getField(150000500, 1), static_cast<double>(noted.size()));

    // The print link prints the active form.
    comments.fieldClicked(150000910, 0, 0);
    // The print request carries form key 0 and an empty client key.
    EXPECT_EQ(document->host.printed.back(), std::make_pair(0, RWCString()));
    EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? std::string() : cp1252ToUtf8(boxTexts()[0]));
}

// Reads the counts by program and status with a query of its own and checks that the three tables
// of the form are sums of them. With this fixture the titles count 63 tax returns, 42 closing rows
// and 105 together.
TEST_P(StaffLists, StatisticsTablesHoldTheCountsOfOneGroupedCount) {
    // The counts by program and status, counted here in one grouped query.
    std::map<std::pair<std::string, int>, double> counts;
    // Totals include rows whose status is NULL, while the table columns do not. The two tax
    // returns without a status are in the 63 of the title, but the columns add up to 61.
    std::map<std::string, double> totals;
    {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        // LOWER joins the key stored as Fjalor with the others, and COALESCE turns a NULL status
        // into -1, which keeps it apart from status 0.
        openInForm(rs, c,
                   "SELECT LOWER(APPDATA.ProgramName), COALESCE(APPDATA.Status, -1), COUNT(*) FROM "
                   "BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND "
                   "BASINFO.Arkiverad = 0 GROUP BY LOWER(APPDATA.ProgramName), APPDATA.Status",
                   {}, RecordsetForm::Static);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const std::string program =
                RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue())).std();
            const int status =
                static_cast<int>(static_cast<double>(rs->GetFields()->GetItem(1L)->GetValue()));
            const double n = static_cast<double>(rs->GetFields()->GetItem(2L)->GetValue());
            // Added and not assigned, so that several result rows with the same program and status
            // would still sum up.
            counts[{program, status}] += n;
            totals[program] += n;
        }
        rs->Close();
        c->Close();
    }
    // A status that no row has is absent from the map, and the index operator then yields 0.
    const auto t = [&](int s) { return counts[{"fjalor", s}]; };
    const auto b = [&](int s) { return counts[{"sendk", s}]; };
    const auto number = [](double v) { return doubleToString(v, 1); };
    // The count in the title as a reader writes it, its thousands apart.
    const auto count = [](double v) { return groupThousands(doubleToString(v, 1)); };

    document->add(500);
    CSTATISTIK_1 statistics(forms(), 500000, 1);
    statistics.recalculate();
    // Expected content of each table. The tax return keeps not started apart from started (9 and
    // 12), the closing program puts 32 and 0 together, and the last column gathers the statuses
    // after ready: 2, 4 and 8 for the tax return, 2 and 64 for the closing program.
    const struct {
        std::int32_t table;
        RWCString caption;
        const char* style;
        std::vector<RWCString> labels, values;
    } tables[] = {
        {500000015,
         "Antal klienter, Kelmo Skatt: " + count(totals["fjalor"]),
         "PERCENT-st-RED-ORANGE-YELLOW-DARKGREEN",
         {"Ej påbörjad"_cp, "Påbörjad"_cp, "Klara", "Underskriven"},
         {number(t(32)), number(t(0)), number(t(1)), number(t(2) + t(4) + t(8))}},
        {500000020,
         "Antal klienter, Kelmo Bokslut: " + count(totals["sendk"]),
         "PERCENT-st-RED-ORANGE-DARKGREEN",
         {"Påbörjad"_cp, "Klara", "Underskriven"},
         {number(b(32) + b(0)), number(b(1)), number(b(2) + b(64))}},
        {500000010,
         "Antal klienter att behandla: " + count(totals["fjalor"] + totals["sendk"]),
         "PERCENT-st-RED-ORANGE-DARKGREEN",
         {"Påbörjad"_cp, "Klara", "Underskriven"},
         {number(b(32) + b(0) + t(32) + t(0)), number(b(1) + t(1)),
          number(b(2) + b(64) + t(2) + t(4) + t(8))}},
    };
    // The title and style are read from column 1 of the table, the labels from column 2 and the
    // counts from column 3, with entries numbered from 1.
    for (const auto& table : tables) {
        SCOPED_TRACE(table.table);
        EXPECT_EQ(statistics.getTableField(table.table, 2, 1), table.caption);
        EXPECT_EQ(statistics.getTableField(table.table, 6, 1), "1");
        EXPECT_EQ(statistics.getTableField(table.table, 7, 1), table.style);
        for (std::size_t i = 0; i < table.labels.size(); ++i) {
            EXPECT_EQ(statistics.getTableField(table.table, static_cast<std::int32_t>(i + 1), 2),
                      table.labels[i]);
            EXPECT_EQ(statistics.getTableField(table.table, static_cast<std::int32_t>(i + 1), 3),
                      table.values[i]);
        }
    }
    // The opposite of the telephone list: with the statistics the export command must end up
    // disabled.
    EXPECT_EQ(document->host.commandStates.back(), std::make_pair(kExportToExcelCommand, false));

    // A program without clients keeps its title with the count 0 and its zeros, and the pie.
    env().run({"DELETE FROM APPDATA WHERE ProgramName = 'sendk'"});
    statistics.recalculate();
    EXPECT_EQ(statistics.getTableField(500000020, 2, 1), "Antal klienter, Kelmo Bokslut: 0");
    EXPECT_EQ(statistics.getTableField(500000020, 6, 1), "1");
    EXPECT_EQ(statistics.getTableField(500000020, 1, 3), "0");
    EXPECT_EQ(statistics.getTableField(500000010, 2, 1),
              "Antal klienter att behandla: " + count(totals["fjalor"]));
    EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? std::string() : cp1252ToUtf8(boxTexts()[0]));
}

// Fills each list while the database answers, then points the settings at a server that does not,
// and checks that the old rows are cleared and not left standing beside the error.
TEST_P(StaffLists, AnUnreachableDatabaseGivesTheErrorBoxAndAnEmptyList) {
    for (const std::int32_t formNo : {121, 130, 140, 150}) {
        document->add(formNo);
    }
    CLISTAKLIENTER_1 clients(forms(), 121000, 1);
    CSAMKLIEN_1 deferrals(forms(), 130000, 1);
    CTELEFONLISTA_1 phones(forms(), 140000, 1);
    CKOMMENTAR_1 comments(forms(), 150000, 1);
    clients.setField(121000600, CClientListForm::kAllStaff);
    deferrals.setField(130000600, CClientListForm::kAllStaff);
    const std::pair<CTqForm*, std::int32_t> lists[] = {
        {&clients, 121}, {&deferrals, 130}, {&phones, 140}, {&comments, 150}};
    for (const auto& [list, formNo] : lists) {
        list->recalculate();
        // More than one copy is needed beforehand, or the later check for a single copy would
        // prove nothing.
        EXPECT_GT(list->getNoOfCopies(formNo), 1) << formNo;
    }
    // The server the settings now name does not answer.
    env().setKind(2);
    env().setSetting(keys::kDatabasServer, env().root() + "/ingen-server,9");
    for (const auto& [list, formNo] : lists) {
        SCOPED_TRACE(formNo);
        const std::size_t boxesBefore = boxTexts().size();
        // Marks the form as out of date so that the next recalculation reads the database again.
        list->setFormUpToDate(formNo, 1, 0);
        list->recalculate();
        // Exactly one more box for each list: a failure must be reported, but not once for every
        // query or copy.
        EXPECT_EQ(boxTexts().size(), boxesBefore + 1);
        // The extra copies must be removed, while copy 1 stays with a count of 0 and an empty
        // first row.
        EXPECT_EQ(copiesOf(*list, formNo), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(list->getField(formNo * 1000000 + 500, 1), 0);
        EXPECT_EQ(list->getXField(formNo * 1000000 + 6, 1), "");
    }
    // The staff summary: the box of the summary's reading, and no row.
    document->add(120);
    CSAMHAND_1 summary(forms(), 120000, 1);
    const std::size_t boxesBefore = boxTexts().size();
    summary.recalculate();
    EXPECT_EQ(boxTexts().size(), boxesBefore + 1);
    EXPECT_EQ(summary.getXField(120000001, 1), "");
    EXPECT_EQ(summary.getXField(120000400, 1), "");
    EXPECT_EQ(summary.getField(120000339, 1), 0);
}

TEST_P(StaffLists, AFiledSruFileShowsWithItsDateOnTheStaffListAndTheDeferralRegister) {
    // Needs a client with a staff member, since the list of form 121 is asked for by initials. The
    // first match is Andersson Anna with AB.
    const auto taxClients = clientsWhere(
        [](const CFixtureClient& k) { return active(k) && k.fjalor && !folded(k.staff).isNull(); });
    ASSERT_FALSE(taxClients.empty());
    const RWCString key = taxClients.front()->personalNo;
    RWCString staff = folded(taxClients.front()->staff);
    staff.toUpper();
    // Status 16 does not occur in the fixture, so it is set here with its own date column. The key
    // is compared in capitals to match either way of writing it, and the client's closing row
    // keeps its status.
    env().run({"UPDATE APPDATA SET Status = 16, DatumSRULamnad = '20130415' WHERE PersonalNo = '" + key +
               "' AND UPPER(ProgramName) = 'FJALOR'"});
    const RWCString expected = "SRU lämnad / 2013-04-15"_cp;
    // 121: the staff member's list of all staff; 130: the deferral register.
    document->add(121);
    CLISTAKLIENTER_1 clients(forms(), 121000, 1);
    clients.setField(121000600, staff, 1);
    clients.recalculate();
    document->add(130);
    CSAMKLIEN_1 list(forms(), 130000, 1);
    list.setField(130000600, CClientListForm::kAllStaff);
    list.recalculate();
    // Holds a reference to the form object, so the lists above must live as long as the cases.
    struct Case {
        const CTqForm& form;
        std::int32_t formNo;
        std::int32_t keyField;
        std::int32_t statusField;
    };
    const Case cases[] = {{clients, 121, 6, 9}, {list, 130, 6, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formNo);
        bool found = false;
        // Searches by personal number, because this test sets no order and cannot rely on the
        // row's place.
        for (const auto& row : listRows(c.form, c.formNo, {c.keyField, c.statusField}, c.keyField)) {
            if (row[0] == key) {
                EXPECT_EQ(row[1], expected);
                found = true;
            }
        }
        // Without this check, a list that lacked the client would pass with no comparison made.
        EXPECT_TRUE(found);
    }
}

// Runs every test above once for each engine, with the engine's name as part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, StaffLists, testing::ValuesIn(dbtest::kBothEngines), dbtest::engineName);

} // namespace
