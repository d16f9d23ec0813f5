// The client lists of the Reports menu over the fixture of seventy clients, on both engines: the
// address list (145), the archived clients (133), the staff list (151) and the main forms (160).

#include "ClientListFixture.h"
#include "ReportTestSupport.h"

#include "reports/lists/CADRESSLISTA_1.h"
#include "reports/lists/CARKIVERADE_1.h"
#include "reports/lists/CHANDLAGGARE_1.h"
#include "reports/lists/CHUVUDBLANKETT_1.h"

#include "clients/register/RegisterRows.h"
#include "clients/register/tests/RegisterFixture.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/services/CServices.h"

#include <filesystem>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

class ClientLists : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        listfixture::addListClients(env());
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
    }
    void TearDown() override {
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    std::vector<std::int32_t> copiesOf(std::int32_t formNo) const {
        std::vector<std::int32_t> copies;
        const CFormCollection& forms = document->collection;
        for (std::int32_t c = forms.getFirstCopy(formNo); c != 0; c = forms.getNextCopy(formNo, c)) {
            copies.push_back(c);
        }
        return copies;
    }
    // The keys of the list's rows over all its copies, in order, up to the first empty row.
    std::vector<RWCString> keysOf(const CTqForm& form, std::int32_t formNo, std::int32_t keyField,
                                  std::int32_t rows) const {
        std::vector<RWCString> keys;
        for (std::int32_t copy : copiesOf(formNo)) {
            for (std::int32_t r = 0; r < rows; ++r) {
                const RWCString key = form.getXField(formNo * 1000000 + keyField + 10 * r, copy);
                if (key.isNull()) {
                    return keys;
                }
                keys.push_back(key);
            }
        }
        return keys;
    }
    // A choice made as the user makes it: the field's new text and its change.
    static void choose(CTqForm& form, std::int32_t fieldId, const RWCString& text) {
        form.setField(fieldId, text);
        form.fieldChanged(fieldId);
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

std::vector<RWCString> keys(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

constexpr std::int32_t a(std::int32_t field) {
    return 145000000 + field;
}

TEST_P(ClientLists, TheAddressListShowsTheActiveClientsOfTheChoicesInTheirOrder) {
    document->add(145);
    CADRESSLISTA_1 list(document->collection, 145000, 1);
    list.setField(a(690), "Namn");
    list.recalculate();
    // Seventy clients by name: 33 + 33 + 4 rows, no fourth copy, none of the archived.
    EXPECT_EQ(copiesOf(145), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(keysOf(list, 145, 6, 33), listfixture::keysByName());
    for (std::int32_t copy : {1, 2, 3}) {
        EXPECT_EQ(list.getField(a(500), copy), 70);
        EXPECT_EQ(list.getXField(a(600), copy), "Kelmo Skatt");
        EXPECT_EQ(list.getXField(a(601), copy), "Alla handläggare"_cp);
    }
    // A row's texts; NULL in a column shows as the empty text and ends nothing.
    EXPECT_EQ(list.getXField(a(4)), "Ändra"_cp);
    EXPECT_EQ(list.getXField(a(5)), "");
    EXPECT_EQ(list.getXField(a(7)), "Adamsson Anna");
    EXPECT_EQ(list.getXField(a(8)), "Gatan 1");
    EXPECT_EQ(list.getXField(a(9)), "100 00 Stockholm");
    EXPECT_EQ(list.getXField(a(8 + 30)), "") << "Andersson Bo's street is NULL";
    EXPECT_EQ(list.getXField(a(7 + 30)), "Andersson Bo");
    EXPECT_EQ(list.getXField(a(6 + 30), 3), "162041-0069") << "Östlund Viola, the last";
    EXPECT_EQ(list.getXField(a(6 + 40), 3), "");
    EXPECT_EQ(list.getXField(a(4 + 40), 3), "");
    EXPECT_EQ(document->host.commandStates.back(), std::make_pair(kExportToExcelCommand, true));
    EXPECT_TRUE(boxTexts().empty());

    // The closing program's clients of one staff member, whose initials the rows hold in another
    // case, in the order of their customer numbers as numbers.
    choose(list, a(600), "Kelmo Bokslut");
    choose(list, a(601), "AB");
    choose(list, a(690), "Kundnummer som siffror");
    EXPECT_EQ(keysOf(list, 145, 6, 33), keys({"460115-0015", "162011-0039", "969617-0003", "969607-0063",
                                              "556609-0051", "460113-0027"}));
    EXPECT_EQ(copiesOf(145), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(list.getField(a(500)), 6);

    // The SRU files filed, whatever the status, by number.
    choose(list, a(600), "Kelmo Skatt");
    choose(list, a(601), "Alla handläggare"_cp);
    choose(list, a(602), "SRU lämnad"_cp);
    choose(list, a(690), "Organisationsnummer");
    EXPECT_EQ(keysOf(list, 145, 6, 33),
              keys({"460100-0000", "460105-0005", "460110-0010", "460115-0015", "460120-0020", "460125-0025",
                    "460130-0030", "460135-0035", "460140-0040", "460145-0045", "460150-0050", "460155-0055",
                    "460160-0060", "460165-0065"}));

    // The empty staff choice (kept as empty where the workstation has a default staff member): the
    // clients without a staff member, NULL or empty, by name.
    env().setSetting(keys::kBasuppgifterDefaulthandlaggare, "AB");
    choose(list, a(602), "Alla deklarationer");
    choose(list, a(601), "");
    choose(list, a(690), "Namn");
    EXPECT_EQ(keysOf(list, 145, 6, 33),
              keys({"460163-0007", "828222-0008", "556644-0016", "460103-0017", "460125-0025", "556654-0026",
                    "162006-0034", "460135-0035", "969657-0043", "162016-0044", "460138-0052", "969667-0053",
                    "556619-0061", "460148-0062"}));
    EXPECT_TRUE(boxTexts().empty());
}

// A row's link opens its client in the notebook on the page of the chosen program; the row then
// shows what the notebook stored and keeps its place, the other rows stay; an empty row's link opens
// nothing.
TEST_P(ClientLists, TheAddressListsRowShowsItsClientAsTheNotebookStoredIt) {
    document->add(145);
    CADRESSLISTA_1 list(document->collection, 145000, 1);
    list.setField(a(600), "Kelmo Bokslut");
    list.setField(a(601), "AB");
    list.setField(a(690), "Kundnummer som siffror");
    list.recalculate();
    ASSERT_EQ(keysOf(list, 145, 6, 33).size(), 6u);
    const RWCString key = list.getXField(a(6 + 10));
    const RWCString firstName = list.getXField(a(7));
    CClientNotebookResult& stored = document->host.notebookAnswer;
    stored.personalNo = key;
    stored.customNo = "4711";
    stored.name = "Nyberg Karin";
    stored.streetAddress = "Storgatan 5";
    stored.zipCode = "411 01";
    stored.city = "Göteborg"_cp;

    EXPECT_EQ(list.fieldClicked(a(4 + 10), 0, 0), 1);
    ASSERT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_EQ(document->host.notebookRequests[0].key, key);
    EXPECT_EQ(document->host.notebookRequests[0].firstPage, 755) << "the closing program's page";
    EXPECT_EQ(list.getXField(a(5 + 10)), "4711");
    EXPECT_EQ(list.getXField(a(6 + 10)), key);
    EXPECT_EQ(list.getXField(a(7 + 10)), "Nyberg Karin");
    EXPECT_EQ(list.getXField(a(8 + 10)), "Storgatan 5");
    EXPECT_EQ(list.getXField(a(9 + 10)), "411 01 Göteborg"_cp);
    EXPECT_EQ(list.getXField(a(4 + 10)), "Ändra"_cp);
    EXPECT_EQ(list.getXField(a(7)), firstName);

    EXPECT_EQ(list.getXField(a(4 + 60)), "");
    EXPECT_EQ(list.fieldClicked(a(4 + 60), 0, 0), 1);
    EXPECT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(ClientLists, AnUnreachableDatabaseGivesTheErrorBoxAndAnEmptyList) {
    for (std::int32_t formNo : {145, 133, 151, 160}) {
        document->add(formNo);
    }
    CADRESSLISTA_1 addresses(document->collection, 145000, 1);
    CARKIVERADE_1 archived(document->collection, 133000, 1);
    CHANDLAGGARE_1 staff(document->collection, 151000, 1);
    CHUVUDBLANKETT_1 mainForms(document->collection, 160000, 1);
    CRvForm* lists[] = {&addresses, &archived, &staff, &mainForms};
    for (CRvForm* list : lists) {
        list->recalculate();
    }
    ASSERT_EQ(copiesOf(145).size(), 3u);
    if (env().kind() == 1) {
        std::filesystem::rename(env().databaseFile(), env().databaseFile() + ".borta");
    } else {
        env().setSetting(keys::kDatabasNamn, "kelmo_finns_inte");
    }
    struct Case {
        CRvForm* list;
        std::int32_t formNo;
        std::int32_t keyField;
    };
    const Case cases[] = {{&addresses, 145, 145000006},
                          {&archived, 133, 133000006},
                          {&staff, 151, 151001029},
                          {&mainForms, 160, 160000006}};
    std::size_t shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formNo);
        c.list->setFormUpToDate(c.formNo, 1, 0);
        c.list->recalculate();
        EXPECT_EQ(boxTexts().size(), ++shown);
        EXPECT_EQ(copiesOf(c.formNo), (std::vector<std::int32_t>{1}));
        EXPECT_EQ(c.list->getXField(c.keyField), "");
    }
    EXPECT_EQ(addresses.getField(a(500)), 0);
    EXPECT_EQ(addresses.isFormUpToDate(145, 1), 0) << "read again at the next recalculation";
}

constexpr std::int32_t ar(std::int32_t field) {
    return 133000000 + field;
}

TEST_P(ClientLists, RestoredArchivedClientsLeaveTheListAndShowOnTheRegistersFirstTab) {
    CProgramSettings settings = database->makeSettings();
    registertest::seedTabs(settings);
    CRegisterLoader register1(database.get());
    // The first tab keeps the archived clients, greyed.
    const auto activeOnFirstTab = [&](const RWCString& key) {
        register1.loadRows(1);
        const int row = register1.rows().findKey(key);
        return row != 0 && !register1.rows().row(row).archived;
    };
    ASSERT_FALSE(activeOnFirstTab("556602-0102"));

    document->add(133);
    CARKIVERADE_1 list(document->collection, 133000, 1);
    list.setField(ar(690), "Namn");
    list.recalculate();
    EXPECT_EQ(keysOf(list, 133, 6, 35),
              keys({"460201-0101", "556602-0102", "460203-0103", "162004-0104", "460205-0105"}));
    EXPECT_EQ(list.getXField(ar(7 + 30)), "Ärlund Doris"_cp);
    EXPECT_EQ(list.getXField(ar(5 + 20)), "") << "a NULL customer number";
    EXPECT_EQ(list.getField(ar(500)), 5);

    // Backe and Ärlund marked, and a mark that is no "X"; the restore field's change.
    list.setField(ar(4 + 10), "X");
    list.setField(ar(4 + 30), "X");
    list.setField(ar(4 + 40), "x");
    EXPECT_EQ(list.fieldClicked(ar(910), 0, 0), 0) << "the click reaches the form as the change";
    list.fieldChanged(ar(910));
    EXPECT_EQ(keysOf(list, 133, 6, 35), keys({"460201-0101", "460203-0103", "460205-0105"}));
    EXPECT_EQ(list.getField(ar(500)), 3);
    for (std::int32_t r = 0; r < 35; ++r) {
        EXPECT_EQ(list.getXField(ar(4 + 10 * r)), "") << r;
    }
    EXPECT_TRUE(activeOnFirstTab("556602-0102"));
    EXPECT_TRUE(activeOnFirstTab("162004-0104"));
    EXPECT_FALSE(activeOnFirstTab("460205-0105"));
    EXPECT_TRUE(boxTexts().empty());
}

constexpr std::int32_t st(std::int32_t field) {
    return 151001000 + field;
}

TEST_P(ClientLists, TheStaffListHoldsTheRegisterInTheOrderOfTheInitialsWithoutAnEmptyCopy) {
    document->add(151);
    CHANDLAGGARE_1 list(document->collection, 151000, 1);
    list.recalculate();
    EXPECT_EQ(keysOf(list, 151, 1029, 33), keys({"AB", "cd", "Öl"_cp}));
    // The telephone and e-mail of Carl Dahl are NULL: empty, and the rows after his are there.
    EXPECT_EQ(list.getXField(st(30 + 10)), "Carl Dahl");
    EXPECT_EQ(list.getXField(st(31 + 10)), "");
    EXPECT_EQ(list.getXField(st(32 + 10)), "");
    EXPECT_EQ(list.getXField(st(31)), "08-111 22");
    EXPECT_EQ(list.getXField(st(32)), "anna@byran.se");
    EXPECT_EQ(list.getXField(st(28 + 20)), "Ändra"_cp);
    EXPECT_EQ(list.getXField(st(28 + 30)), "");

    // Thirty staff members more, while the register runs: 33 fill copy 1 and no copy 2 follows.
    document->host.onStaffRegister = [this] {
        for (int i = 0; i < 30; ++i) {
            env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('X" + std::to_string(10 + i) +
                       "', 'Extra')"});
        }
    };
    EXPECT_EQ(list.fieldClicked(st(29 + 50), 0, 0), 1);
    EXPECT_EQ(document->host.staffRegisterRuns, 1);
    EXPECT_EQ(keysOf(list, 151, 1029, 33).size(), 33u);
    EXPECT_EQ(copiesOf(151), (std::vector<std::int32_t>{1}));
    document->host.onStaffRegister = [this] {
        env().run({"INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('Y1')"});
    };
    list.fieldClicked(st(29), 0, 0);
    EXPECT_EQ(copiesOf(151), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(list.getXField(st(29 + 10 * 32)), "Y1");
    EXPECT_EQ(list.getXField(st(29), 2), "Öl"_cp);
    EXPECT_EQ(list.getXField(st(29 + 10), 2), "");

    // The print field prints and opens no register.
    document->host.onStaffRegister = nullptr;
    EXPECT_EQ(list.fieldClicked(151000910, 0, 0), 1);
    EXPECT_EQ(document->host.staffRegisterRuns, 2);
    EXPECT_EQ(document->host.printed.back(), std::make_pair(0, RWCString()));
    EXPECT_TRUE(boxTexts().empty());
}

constexpr std::int32_t h(std::int32_t field) {
    return 160000000 + field;
}

TEST_P(ClientLists, TheMainFormListShowsTheImpliedFormTheStaffMemberAndTheStatus) {
    document->add(160);
    CHUVUDBLANKETT_1 list(document->collection, 160000, 1);
    list.setField(h(601), "cd");
    list.setField(h(690), "Status");
    list.recalculate();
    // The staff member's clients whatever the case of the initials, by status (NULL first, as
    // started), then by number.
    EXPECT_EQ(keysOf(list, 160, 6, 33),
              keys({"828262-0048", "969627-0013", "460108-0022", "460143-0057", "460130-0030", "828202-0058",
                    "556624-0066", "556659-0031", "969617-0003", "162011-0039", "162046-0004", "460153-0067",
                    "460140-0040", "460168-0012", "162021-0049", "556649-0021"}));
    EXPECT_EQ(list.getField(h(500)), 16);
    struct Row {
        int row;
        const char* mainForm;
        const char* staff;
        const char* status;
    };
    const Row rows[] = {
        {0, "INK3", "CD", "Påbörjad"_cp},         {1, "INK4", "cd", "Påbörjad"_cp},
        {2, "INK1", "cd", "Påbörjad"_cp},         {4, "INK1", "CD", "Färdig"_cp},
        {6, "INK2", "CD", "Hos klient"},          {9, "Annan deklaration", "CD", "Underskriven"},
        {12, "INK1", "cd", "Lämnad till SKV"_cp}, {15, "INK2", "CD", "Ej Påbörjad"_cp},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(list.getXField(h(8 + 10 * r.row)), r.mainForm);
        EXPECT_EQ(list.getXField(h(9 + 10 * r.row)), r.staff);
        EXPECT_EQ(list.getXField(h(10 + 10 * r.row)), r.status);
        EXPECT_EQ(list.getXField(h(4 + 10 * r.row)), "Ändra"_cp);
    }

    // The recorded main form narrows the list; the column shows the form the number implies.
    choose(list, h(600), "INK4");
    EXPECT_EQ(keysOf(list, 160, 6, 33), keys({"828262-0048", "969627-0013", "828202-0058", "969617-0003"}));
    EXPECT_EQ(list.getXField(h(8)), "INK3");

    // A row's client edited in the notebook: the list is read again, the links stay.
    document->host.notebookAnswer.personalNo = "828262-0048";
    document->host.notebookAnswer.name = "Sundberg Tore";
    EXPECT_EQ(list.fieldClicked(h(4), 0, 0), 1);
    ASSERT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_EQ(document->host.notebookRequests[0].key, "828262-0048");
    EXPECT_EQ(document->host.notebookRequests[0].firstPage, 753);
    EXPECT_EQ(list.getXField(h(4 + 30)), "Ändra"_cp);
    EXPECT_EQ(list.getXField(h(4 + 40)), "");
    // A click on an empty row's link opens nothing.
    EXPECT_EQ(list.fieldClicked(h(4 + 40), 0, 0), 1);
    EXPECT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_TRUE(boxTexts().empty());

    // "Färdiga deklarationer" lists every finished return: ready, at the client, signed or filed.
    const auto finished = [](const RWCString& status) {
        return status == "Färdig"_cp || status == "Hos klient" || status == "Underskriven" ||
               status == "Lämnad till SKV"_cp;
    };
    choose(list, h(600), "Alla huvudblanketter");
    std::vector<RWCString> expected;
    for (int r = 0; r < 33 && !list.getXField(h(6 + 10 * r)).isNull(); ++r) {
        if (finished(list.getXField(h(10 + 10 * r)))) {
            expected.push_back(list.getXField(h(6 + 10 * r)));
        }
    }
    ASSERT_GT(expected.size(), 4u);
    choose(list, h(602), "Färdiga deklarationer"_cp);
    EXPECT_EQ(keysOf(list, 160, 6, 33), expected);
}

// Opened other than by its menu command on a workstation with a default staff member, a list's
// staff member was never chosen: it shows every staff member's clients. The empty choice made then
// lists the clients without one, and keeps doing so when the window or a print (through a controller
// of its own) recalculates the list. A change of a choice reads the list under the wait cursor.
TEST_P(ClientLists, AStaffChoiceNeverMadeListsEveryStaffMembersClients) {
    env().setSetting(keys::kBasuppgifterDefaulthandlaggare, "AB");
    for (const std::int32_t formNo : {145, 160}) {
        SCOPED_TRACE(formNo);
        document->add(formNo);
        const auto make = [&]() -> std::unique_ptr<CTqForm> {
            if (formNo == 145) {
                return std::make_unique<CADRESSLISTA_1>(document->collection, 145000, 1);
            }
            return std::make_unique<CHUVUDBLANKETT_1>(document->collection, 160000, 1);
        };
        const auto f = [formNo](std::int32_t n) { return formNo * 1000000 + n; };
        std::unique_ptr<CTqForm> list = make();
        list->recalculate();
        EXPECT_EQ(list->getXField(f(601)), "Alla handläggare"_cp);
        const double every = list->getField(f(500));
        CRecordingServices watch;
        {
            const CServicesScope scope(watch);
            choose(*list, f(601), "");
        }
        EXPECT_EQ(watch.busyChanges, (std::vector<bool>{true, false}));
        EXPECT_TRUE(watch.messages.empty());
        const double without = list->getField(f(500));
        EXPECT_GT(without, 0);
        EXPECT_LT(without, every);
        list->recalculate();
        EXPECT_EQ(list->getXField(f(601)), "");
        std::unique_ptr<CTqForm> printing = make();
        printing->recalculate();
        EXPECT_EQ(printing->getXField(f(601)), "");
        EXPECT_EQ(printing->getField(f(500)), without);
    }
    EXPECT_TRUE(boxTexts().empty());
}

KELMO_ON_BOTH_ENGINES(ClientLists);

} // namespace
