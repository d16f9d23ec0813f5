// A tab's rows on both engines: the default tabs, every column choice, the selection's conditions,
// the declaration periods and the sort orders over the register's test clients.

#include "RegisterFixture.h"

#include "clients/register/RegisterRows.h"
#include "core/FilesAndPaths.h"

#include <algorithm>
#include <functional>

using namespace dbtest;
using namespace registertest;

namespace {

class RegisterRows : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        loaderObject = std::make_unique<CRegisterLoader>(database.get());
        addRegisterClients(env());
        CProgramSettings settings = database->makeSettings();
        seedTabs(settings);
        settings.setSettingVisaTab4text("Prov");
        settings.setSettingVisaTab4No(4);
        settings.setSettingVisaTab4handlaggare("ingen");
    }

    // Stores the tab's row of this user, as the tab dialogs do.
    void storeTab(CFlikInstRec row, const RWCString& name = "Prov") {
        row.setText(CFlikInstRec::tabName, name);
        row.setText(CFlikInstRec::createdBy, getWindowsUserName());
        if (env().kind() == 1) {
            ASSERT_EQ(database->updateFlikInst(row), 1);
        } else {
            ASSERT_EQ(database->addNewFlikInstToDbSQLServer(row), 1);
        }
    }

    static CFlikInstRec columns(std::initializer_list<int> choices) {
        CFlikInstRec row;
        std::size_t k = 0;
        for (int choice : choices) {
            row.setNumberAt(CFlikInstRec::column1Choice.index + k++, choice);
        }
        return row;
    }

    std::vector<RWCString> keys(int tab) {
        loaderObject->loadRows(tab);
        const CRegisterRows& rows = loaderObject->rows();
        std::vector<RWCString> out;
        for (int row = 1; row <= rows.rowCount(); ++row) {
            out.push_back(rows.key(row));
        }
        return out;
    }

    static std::vector<RWCString> sorted(std::vector<RWCString> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    // The row of the client in the last load.
    CRegisterRow rowOf(const RWCString& key) const {
        return loaderObject->rows().row(loaderObject->rows().findKey(key));
    }
    CRegisterLoader& loader() { return *loaderObject; }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CRegisterLoader> loaderObject;
};

const std::vector<RWCString> kAll = {kApplet, kStift, kAsa, kZeta, kOsten};
const std::vector<RWCString> kTax = {kApplet, kAsa, kZeta};
const std::vector<RWCString> kClosing = {kAsa, kZeta};
const std::vector<RWCString> kEveryRow = {kApplet, kStift, kAsa, kAsa, kZeta, kZeta};
const std::vector<RWCString> kNone = {};

} // namespace

TEST_P(RegisterRows, TheSeededTabsListTheirClientsWithTheirCells) {
    // Basuppgifter: every client in key order, the archived one too, grey in every cell.
    EXPECT_EQ(keys(1), (std::vector<RWCString>{kApplet, kStift, kAsa, kZeta, kOsten, kAnders}));
    const CRegisterRow asa = rowOf(kAsa);
    const char* basic[] = {
        "460315-1234",         "10", "460315-1234", "Åsa Öberg"_cp, "Storgatan 1", "111 22 Stockholm",
        "08-123 08-456 (arb)", ""};
    for (int c = 0; c < CRegisterRow::kCells; ++c) {
        EXPECT_EQ(asa.cells[c].text, basic[c]) << c;
        EXPECT_EQ(asa.cells[c].textColour, kRegisterBlack);
    }
    const CRegisterRow anders = rowOf(kAnders);
    EXPECT_TRUE(anders.archived);
    for (const CRegisterCell& cell : anders.cells) {
        EXPECT_EQ(cell.textColour, kRegisterArchivedGrey);
    }
    EXPECT_EQ(rowOf(kZeta).cells[6].text, "0951-1");
    EXPECT_EQ(rowOf(kApplet).cells[5].text, "753 20 Uppsala");
    EXPECT_TRUE(loader().hasOpenConnection());

    // Kelmo Skatt: the tax rows, the archived client left out; a NULL staff member reads empty.
    EXPECT_EQ(keys(2), kTax);
    struct Shown {
        RWCString key;
        const char* staff;
        const char* status;
        zColour statusColour;
        const char* deferral;
        const char* viaSru;
        zColour viaSruColour;
    };
    const Shown tax[] = {
        {kApplet, "", "Hos klient", kRegisterGreen, "Individuellt", "Ja", kRegisterBlue},
        {kAsa, "AB", "Klar", kRegisterOrange, "Enligt plan", "Ja", kRegisterBlue},
        {kZeta, "", "Ej påbörjad"_cp, kRegisterRed, "Inget anstånd"_cp, "Nej", kRegisterBlack},
    };
    for (const Shown& s : tax) {
        const CRegisterRow row = rowOf(s.key);
        EXPECT_EQ(row.cells[3].text, s.staff) << s.key.std();
        EXPECT_EQ(row.cells[4].text, s.status);
        EXPECT_EQ(row.cells[4].textColour, s.statusColour);
        EXPECT_EQ(row.cells[5].text, s.deferral);
        EXPECT_EQ(row.cells[6].text, s.viaSru);
        EXPECT_EQ(row.cells[6].textColour, s.viaSruColour);
        EXPECT_EQ(row.cells[6].alignment, zCellAlignment::Centre);
    }

    // Kelmo Bokslut: the closing rows.
    EXPECT_EQ(keys(3), kClosing);
    EXPECT_EQ(rowOf(kAsa).cells[4].text, "Lämnad till SKV"_cp);
    EXPECT_EQ(rowOf(kZeta).cells[4].text, "Kontrollerad");
    EXPECT_EQ(rowOf(kZeta).cells[5].text, "2");

    // Each tab now has this user's row.
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 3);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RegisterRows, EveryColumnChoiceReadsItsValueAndRestrictsToItsProgram) {
    struct Case {
        int choice;
        const std::vector<RWCString>& keys; // in key order; for rows of several programs as a set
        RWCString client;
        const char* cell;
    };
    const Case cases[] = {
        {0, kAll, kAsa, ""},
        {1, kAll, kAsa, "460315-1234"},
        {2, kAll, kAsa, "10"},
        {3, kAll, kAsa, "Åsa Öberg"_cp},
        {4, kAll, kAsa, "Storgatan 1"},
        {5, kAll, kZeta, "922 00 Storuman"},
        {6, kAll, kZeta, "0951-1"},
        {7, kTax, kAsa, "AB"},
        {8, {kStift}, kStift, "EF"},
        {9, kEveryRow, kStift, "EF"},
        {10, kEveryRow, kApplet, ""},
        {11, kClosing, kAsa, "CD"},
        {12, kNone, kAsa, nullptr},
        {13, kNone, kAsa, nullptr},
        {14, kNone, kAsa, nullptr},
        {15, kNone, kAsa, nullptr},
        {16, kTax, kAsa, "Klar"},
        {17, {kStift}, kStift, "Underskriven"},
        {18, kEveryRow, kStift, "Underskriven"},
        {19, kEveryRow, kApplet, "Hos klient"},
        {20, kClosing, kAsa, "Lämnad till SKV"_cp},
        {21, kNone, kAsa, nullptr},
        {22, kNone, kAsa, nullptr},
        {23, kNone, kAsa, nullptr},
        {24, kNone, kAsa, nullptr},
        {25, kTax, kAsa, "Enligt plan"},
        {26, kTax, kZeta, "Nej"},
        {27, kAll, kAsa, "2013-05-02"},
        {28, kAll, kAsa, ""},
        {33, kAll, kOsten, "GH"},
        {39, kAll, kAsa, ""},
        // Whether the tax return's SRU file was filed: one row a client, from the tax program.
        {40, kTax, kZeta, "Ja"},
        {40, kTax, kAsa, "Nej"},
        {41, kTax, kAsa, "20130101-20131231"},
        {41, kTax, kApplet, ""},
        {42, kClosing, kAsa, "20120501-20130430"},
        {43, kTax, kZeta, "20130630"},
        {43, kTax, kApplet, "2013"},
        {44, kClosing, kAsa, "20130430"},
        {45, kTax, kAsa, "Ja"},
        {45, kTax, kZeta, ""},
        {46, kAll, kAsa, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        storeTab(columns({3, c.choice}));
        const std::vector<RWCString> listed = keys(4);
        EXPECT_EQ(sorted(listed), sorted(c.keys));
        if (c.cell) {
            EXPECT_EQ(rowOf(c.client).cells[2].text, c.cell);
        }
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RegisterRows, TheSelectionNarrowsTheTab) {
    using R = CFlikInstRec;
    struct Case {
        const char* name;
        std::initializer_list<int> columns;
        std::function<void(R&)> set;
        std::vector<RWCString> keys;
    };
    const Case cases[] = {
        {"staff", {3, 16}, [](R& r) { r.setText(R::handlaggare, "AB"); }, {kAsa}},
        {"no staff", {3, 16}, [](R& r) { r.setText(R::handlaggare, ""); }, {kApplet, kZeta}},
        {"program", {3}, [](R& r) { r.setText(R::program, "Kelmo Bokslut"); }, {kAsa, kZeta}},
        {"ready", {3, 16}, [](R& r) { r.setNumber(R::status, 1); }, {kApplet, kAsa}},
        {"not ready",
         {3, 16},
         [](R& r) {
             r.setNumber(R::status, 1);
             r.setNumber(R::statusExclude, 1);
         },
         {kZeta}},
        {"not started", {3, 16}, [](R& r) { r.setNumber(R::status, 32); }, {kZeta}},
        {"other than started",
         {3, 16},
         [](R& r) {
             r.setNumber(R::status, 0);
             r.setNumber(R::statusExclude, 1);
         },
         {kApplet, kAsa, kZeta}},
        // A stored date with dashes falls in the period, its first day included.
        {"ready in January",
         {3, 16},
         [](R& r) {
             r.setNumber(R::status, 1);
             r.setNumber(R::statusAllNone, 1);
             r.setText(R::statusStartDate, "20130115");
             r.setText(R::statusStopDate, "20130131");
         },
         {kAsa}},
        {"ready on one day",
         {3, 16},
         [](R& r) {
             r.setNumber(R::status, 1);
             r.setNumber(R::statusAllNone, 1);
             r.setText(R::statusStartDate, "20130201");
             r.setText(R::statusStopDate, "20130201");
         },
         {kApplet}},
        {"birth dates", {3, 16}, [](R& r) { r.setText(R::pNoInterval, "400101-491231"); }, {kAsa}},
        {"city", {3, 16}, [](R& r) { r.setText(R::city, "sto"); }, {kAsa, kZeta}},
        {"city with an apostrophe", {3}, [](R& r) { r.setText(R::city, "Sankt O'H"); }, {}},
        {"main form by code", {3, 16}, [](R& r) { r.setText(R::mainform, "INK1"); }, {kAsa}},
        {"main form by name", {3, 16}, [](R& r) { r.setText(R::mainform, "INK2"); }, {kZeta}},
        {"via SRU", {3, 16}, [](R& r) { r.setNumber(R::lamnasViaSru, 2); }, {kApplet, kAsa}},
        {"not via SRU", {3, 16}, [](R& r) { r.setNumber(R::lamnasViaSru, 1); }, {kZeta}},
        {"both deferrals", {3, 16}, [](R& r) { r.setNumber(R::anstand, 8); }, {kApplet, kAsa}},
        {"no deferral", {3, 16}, [](R& r) { r.setNumber(R::anstand, 0); }, {kZeta}},
        {"deferral by plan on its day",
         {3, 16},
         [](R& r) {
             r.setNumber(R::anstand, 1);
             r.setNumber(R::anstandAllNone, 1);
             r.setText(R::anstandStartDate, "20130301");
             r.setText(R::anstandStopDate, "20130301");
         },
         {kAsa}},
        {"SRU filed", {3, 16}, [](R& r) { r.setNumber(R::sruLamnad, 2); }, {kApplet, kZeta}},
        {"SRU filed on its day",
         {3, 16},
         [](R& r) {
             r.setNumber(R::sruLamnadAllNone, 1);
             r.setText(R::sruLamnadStartDate, "20130201");
             r.setText(R::sruLamnadStopDate, "20130201");
         },
         {kApplet, kZeta}},
        // The declaration periods by the closing day of the tax rows.
        {"closing days in P1", {3, 43}, [](R& r) { r.setNumber(R::ExtraNum1, 1); }, {}},
        {"closing days in P2", {3, 43}, [](R& r) { r.setNumber(R::ExtraNum1, 2); }, {kZeta}},
        {"closing days in P4", {3, 43}, [](R& r) { r.setNumber(R::ExtraNum1, 8); }, {kAsa}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFlikInstRec row = columns(c.columns);
        c.set(row);
        storeTab(row);
        EXPECT_EQ(keys(4), c.keys);
    }
    EXPECT_TRUE(boxes.messages.empty());

    // The second tab with a period lists its legal persons only: persons and the organisations of
    // groups 1 and 3 are left out, with or without a closing-day column.
    CFlikInstRec skatt = columns({1, 3, 7, 16, 25, 26});
    skatt.setNumber(CFlikInstRec::ExtraNum1, 8);
    storeTab(skatt, "Kelmo Skatt");
    EXPECT_EQ(keys(2), std::vector<RWCString>{kZeta});
}

TEST_P(RegisterRows, TheSortKeysOrderTheRows) {
    struct Case {
        std::initializer_list<int> columns;
        int sort1;
        std::vector<RWCString> keys;
    };
    const Case cases[] = {
        // Names in Swedish order: Å, Ä and Ö after Z.
        {{3, 2}, 2, {kStift, kZeta, kAsa, kApplet, kOsten}},
        // Customer numbers: the whole numbers by value, then the others as text, the empty last.
        {{3, 2}, 1, {kZeta, kOsten, kAsa, kApplet, kStift}},
        // Customer numbers as text: those that begin with a letter, then with a digit.
        {{3, 2}, 16, {kApplet, kAsa, kZeta, kOsten, kStift}},
        {{3, 16}, 32, {kAsa, kApplet, kZeta}},
        // The staff member: without one first.
        {{3, 7}, 4, {kApplet, kZeta, kAsa}},
        // The staff member on a tab without program rows: the key.
        {{3, 2}, 4, kAll},
        {{3, 2}, 0, kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort1);
        CFlikInstRec row = columns(c.columns);
        row.setNumber(CFlikInstRec::sort1, c.sort1);
        storeTab(row);
        EXPECT_EQ(keys(4), c.keys);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Äpplet and Åsa share a staff member: by name Åsa comes first, by key Äpplet. The keys after the
// first order the clients within it, wherever "no order" stands between them.
TEST_P(RegisterRows, TheLaterSortKeysOrderTheClientsOfEqualFirstKeys) {
    env().run({RWCString("UPDATE APPDATA SET Handlaggare = 'AB' WHERE PersonalNo = '") + kApplet +
               "' AND ProgramName = 'fjalor'"});
    struct Case {
        int sort1, sort2, sort3;
        std::vector<RWCString> keys;
    };
    const Case cases[] = {
        {4, 2, 8, {kZeta, kAsa, kApplet}},
        {4, 8, 2, {kZeta, kAsa, kApplet}},
        {4, 0, 2, {kZeta, kApplet, kAsa}},
        {4, 8, 8, {kZeta, kApplet, kAsa}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sort1) + " " + std::to_string(c.sort2) + " " + std::to_string(c.sort3));
        CFlikInstRec row = columns({3, 7});
        row.setNumber(CFlikInstRec::sort1, c.sort1);
        row.setNumber(CFlikInstRec::sort2, c.sort2);
        row.setNumber(CFlikInstRec::sort3, c.sort3);
        storeTab(row);
        EXPECT_EQ(keys(4), c.keys);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RegisterRows, ATabKeepsItsStoredSettingsAndAFailureLeavesNoRows) {
    CFlikInstRec row = columns({3, 2, 27});
    row.setText(CFlikInstRec::column1Text, "Namn");
    row.setNumber(CFlikInstRec::column2Width, 120);
    row.setNumber(CFlikInstRec::sort1, 2);
    storeTab(row);
    const CTabSettings& s = loader().loadTabSettings(4);
    EXPECT_EQ(s.columnChoices[2], 27);
    EXPECT_EQ(s.columnTexts[0], "Namn");
    EXPECT_EQ(s.columnWidths[1], 120);
    EXPECT_EQ(s.sortKeys[0], 2);
    EXPECT_EQ(s.columnCount, 8);

    // A statement the database refuses: the error's source and description, and no rows.
    env().run({"DROP TABLE ANSTAND"});
    EXPECT_TRUE(keys(4).empty());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
    EXPECT_EQ(boxes.messages[0].style, MB_OK);
    EXPECT_FALSE(loader().hasOpenConnection());

    // Without a database nothing is read.
    CRegisterLoader none(nullptr);
    none.loadRows(1);
    EXPECT_EQ(none.rows().rowCount(), 0);
    EXPECT_FALSE(none.statement().runs());
}

KELMO_ON_BOTH_ENGINES(RegisterRows);
