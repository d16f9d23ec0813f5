// The client list's tabs: stored by either writer, read with their defaults on the first read,
// their widths, the list of saved tabs, and deleted, on both engines.

#include "StaffTestSupport.h"

#include "core/CTextList.h"
#include "db/CFlikInstRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using ListTabs = DbTest;

namespace {

// The two writers, as the callers choose them by database kind.
enum class Writer { Bound, Statement };
// Both writers go through the same checks, so they must agree on results and on the stored row.
constexpr Writer kWriters[] = {Writer::Bound, Writer::Statement};

// Gives the chosen writer's own result: 1 when the tab was stored, 0 when it was not.
int store(CMyADODataBase& db, Writer w, const CFlikInstRec& tab) {
    return w == Writer::Bound ? db.updateFlikInst(tab) : db.addNewFlikInstToDbSQLServer(tab);
}

// A tab with a value in every column, apostrophes and fractions included.
CFlikInstRec filledTab(const RWCString& name, const RWCString& creator, double seed) {
    CFlikInstRec tab;
    const ColumnTableView t = CFlikInstRec::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].kind == ColumnKind::Text) {
            // The position makes each text differ from its neighbours, so a writer that swaps two
            // columns is noticed. Column 3, if it is text, gets k'3 followed by the byte E5, which
            // tests both quoting and a character outside ASCII.
            tab.setTextAt(i, RWCString("k'") + std::to_string(i) + "\xE5");
        } else {
            tab.setNumberAt(i, seed + static_cast<double>(i) + 0.5);
        }
    }
    // Name and creator are set after the loop because the loop has filled these columns too;
    // together they are the key by which the tab is read back.
    tab.setText(CFlikInstRec::tabName, name);
    tab.setText(CFlikInstRec::createdBy, creator);
    return tab;
}

// Compares every column by position, so a column added to the table is covered without a change
// here. Numbers are compared exactly, which works because the halves used by filledTab have an
// exact binary form.
void expectSameTab(const CFlikInstRec& actual, const CFlikInstRec& expected) {
    const ColumnTableView t = CFlikInstRec::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].kind == ColumnKind::Text) {
            EXPECT_EQ(actual.textAt(i), expected.textAt(i)) << t.columns[i].name;
        } else {
            EXPECT_EQ(actual.numberAt(i), expected.numberAt(i)) << t.columns[i].name;
        }
    }
}

// Copies the texts out of the list's pointers so that a whole list can be compared, order
// included, in one expectation.
std::vector<std::string> textStrings(const CTextList& list) {
    std::vector<std::string> out;
    for (const RWCString* t : list.list()) {
        out.push_back(t->std());
    }
    return out;
}

} // namespace

TEST_P(ListTabs, BothWritersAddThenChangeTheTabInPlaceWithEveryColumn) {
    CDataBase db("2013");
    for (Writer w : kWriters) {
        SCOPED_TRACE(w == Writer::Bound ? "bound" : "statement");
        // The second writer must start from an empty table too, or its first store would change
        // the row left by the first writer instead of adding one.
        env().run({"DELETE FROM FLIKINST"});
        const CFlikInstRec first = filledTab("Min 'flik'", "anna", 1);
        EXPECT_EQ(store(db, w, first), 1);
        expectSameTab(db.getFlikInst("Min 'flik'", "anna"), first);
        // Same name and creator as before, so this store has to change the existing row; the count
        // of 1 below shows that no second row was added.
        const CFlikInstRec second = filledTab("Min 'flik'", "anna", 100);
        EXPECT_EQ(store(db, w, second), 1);
        EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 1);
        expectSameTab(db.getFlikInst("Min 'flik'", "anna"), second);
        // Read past the record class as a cross-check: column3Width is at position 21, so seed 100
        // gives 100 + 21 + 0.5 = 121.5.
        EXPECT_EQ(env().value("SELECT column3Width FROM FLIKINST"), "121.5");

        // A tab without a name is stored by neither.
        EXPECT_EQ(store(db, w, filledTab("", "anna", 1)), 0);
        EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 1);
    }
    // No box at all, so the refusal of the nameless tab above is silent, unlike a database
    // failure.
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ListTabs, FirstReadStoresAndGivesTheDefaultsLaterReadsTheStoredRow) {
    CDataBase db("2013");
    // The table is empty here, so this read both returns the defaults and inserts them as a row,
    // which the count further down confirms.
    const CFlikInstRec basic = db.getFlikInst("Basuppgifter", "anna");
    const char* headings[] = {"Kundnummer", "Personnummer", "Namn", "Adress", "Postnummer", "Telefon", ""};
    const double codes[] = {2, 1, 3, 4, 5, 6, 0};
    // Relies on the seven heading columns standing next to each other in the column table, and
    // likewise the seven choice columns. The seventh pair is unused by default: empty heading,
    // choice 0.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(basic.textAt(CFlikInstRec::column1Text.index + i), headings[i]) << i;
        EXPECT_EQ(basic.numberAt(CFlikInstRec::column1Choice.index + i), codes[i]) << i;
    }
    EXPECT_EQ(basic.text(CFlikInstRec::tabName), "Basuppgifter");
    EXPECT_EQ(basic.text(CFlikInstRec::createdBy), "anna");
    EXPECT_EQ(basic.number(CFlikInstRec::status), 63);
    EXPECT_EQ(basic.number(CFlikInstRec::anstand), 4);
    EXPECT_EQ(basic.text(CFlikInstRec::program), "Alla program");
    EXPECT_EQ(basic.text(CFlikInstRec::handlaggare), "Alla handläggare"_cp);
    EXPECT_EQ(basic.text(CFlikInstRec::pNoInterval), "-");
    EXPECT_EQ(basic.text(CFlikInstRec::mainform), "Alla huvudblanketter");
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 1);

    // The stored row is read, not the default written again.
    env().run({"UPDATE FLIKINST SET column1Width = 77"});
    // A default row has width 0, as the check on bo's tab below shows, so 77 can only come from
    // the changed row.
    EXPECT_EQ(db.getFlikInst("Basuppgifter", "anna").number(CFlikInstRec::column1Width), 77);

    const CFlikInstRec tax = db.getFlikInst("Kelmo Skatt", "anna");
    EXPECT_EQ(tax.text(CFlikInstRec::column5Text), "Anstånd"_cp);
    EXPECT_EQ(tax.number(CFlikInstRec::column6Choice), 26);
    EXPECT_EQ(db.getFlikInst("Kelmo Bokslut", "anna").text(CFlikInstRec::column4Text),
              "Status Kelmo Bokslut");
    // Another name, the known ones in other capitals too, gets no columns.
    for (const char* other : {"basuppgifter", "Egen"}) {
        // An unknown name still gets a stored row with the general defaults such as status 63;
        // only the headings and choices stay empty.
        const CFlikInstRec tab = db.getFlikInst(other, "anna");
        EXPECT_EQ(tab.text(CFlikInstRec::column1Text), "") << other;
        EXPECT_EQ(tab.number(CFlikInstRec::column1Choice), 0) << other;
        EXPECT_EQ(tab.number(CFlikInstRec::status), 63) << other;
    }
    // The same name for another creator is a tab of its own.
    db.getFlikInst("Basuppgifter", "bo");
    // Six reads made a row each: Basuppgifter, Kelmo Skatt, Kelmo Bokslut, basuppgifter and Egen
    // for anna, and Basuppgifter for bo. The names differing only in case are therefore separate
    // tabs.
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 6);
    EXPECT_EQ(env().value("SELECT column1Width FROM FLIKINST WHERE CreatedBy = 'bo'"), "0");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ListTabs, ALongNameIsStoredCutAndFoundAgain) {
    CDataBase db("2013");
    // The name has 31 characters and the creator 60, both longer than what is kept. The lookup
    // must cut them the same way as the store, or each read would miss the row and add another.
    const RWCString name = "En mycket lång fliknamn med mer"_cp;
    const RWCString creator(std::string(60, 'u'));
    const CFlikInstRec first = db.getFlikInst(name, creator);
    EXPECT_EQ(first.text(CFlikInstRec::tabName), name.subString(0, 19));
    EXPECT_EQ(first.text(CFlikInstRec::createdBy), creator.subString(0, 49));
    env().run({"UPDATE FLIKINST SET sort1 = 3"});
    // Read again by its full name, the stored settings come back unchanged.
    EXPECT_EQ(db.getFlikInst(name, creator).number(CFlikInstRec::sort1), 3);
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 1);
}

TEST_P(ListTabs, WidthsTabNamesAndDeletion) {
    CDataBase db("2013");
    // The list of tab names is read over the member connection, which has to be opened first;
    // without it getTabNameList fails, as the last test shows.
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    // The rows cover the same name under two creators, a tab without a creator, one without a
    // name, and one belonging to other staff.
    const struct {
        const char* name;
        const char* creator;
        const char* staff;
    } tabs[] = {{"Min", "bo", "AB"},
                {"Min", "anna", "Alla handläggare"_cp},
                {"Alla", "", "AB"},
                {"", "anna", "AB"},
                {"Zeta", "anna", "CD"}};
    for (const auto& t : tabs) {
        insertRow(env(), "FLIKINST",
                  {{"tabName", _variant_t(t.name)},
                   {"createdBy", _variant_t(t.creator)},
                   {"handlaggare", _variant_t(t.staff)}});
    }

    // The list already holds an entry, to show that reading adds to it and does not clear it.
    CTextList all;
    all.append("först"_cp);
    // This staff text means no filter, so the tabs of AB and CD both appear. The creator follows
    // in brackets unless it is empty, and the nameless tab is left out.
    EXPECT_TRUE(db.getTabNameList("Alla handläggare"_cp, all));
    EXPECT_EQ(textStrings(all),
              (std::vector<std::string>{"Alla", "Min (anna)", "Min (bo)", "Zeta (anna)", "först"_cp}));
    CTextList ab;
    // A staff name matches exactly: anna's Min, stored for all staff, is not listed for AB.
    EXPECT_TRUE(db.getTabNameList("AB", ab));
    EXPECT_EQ(textStrings(ab), (std::vector<std::string>{"Alla", "Min (bo)"}));
    CTextList otherCase;
    // In other capitals the text is an ordinary staff name that matches no row; the call still
    // succeeds, with an empty list.
    EXPECT_TRUE(db.getTabNameList("alla handläggare"_cp, otherCase));
    EXPECT_TRUE(textStrings(otherCase).empty());

    // The seven widths go to columns 1 to 7 in argument order, so the third, -5, must be in
    // column3Width and the seventh, 4, in column7Width. Zero and negative widths are stored as
    // given.
    EXPECT_TRUE(db.updateFlikWidth("Min", "anna", 120, 0, -5, 1, 2, 3, 4));
    EXPECT_EQ(env().value("SELECT column1Width FROM FLIKINST WHERE CreatedBy = 'anna' AND TabName = 'Min'"),
              "120");
    EXPECT_EQ(env().value("SELECT column3Width FROM FLIKINST WHERE CreatedBy = 'anna' AND TabName = 'Min'"),
              "-5");
    EXPECT_EQ(env().value("SELECT column7Width FROM FLIKINST WHERE CreatedBy = 'anna' AND TabName = 'Min'"),
              "4");
    EXPECT_EQ(env().value("SELECT column1Width FROM FLIKINST WHERE CreatedBy = 'bo'"), "0");
    // Changing the widths of a tab that has no row succeeds but adds none, unlike getFlikInst,
    // which would store the defaults.
    EXPECT_TRUE(db.updateFlikWidth("Saknas", "anna", 1, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 5);

    // Deleting takes only the tab of that creator; a tab without a row is no error.
    EXPECT_EQ(db.deleteFlik("Min", "anna"), 1);
    EXPECT_EQ(db.deleteFlik("Saknas", "anna"), 1);
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST WHERE TabName = 'Min'"), 1);
    EXPECT_EQ(env().value("SELECT CreatedBy FROM FLIKINST WHERE TabName = 'Min'"), "bo");
    // After its deletion a tab is read with its defaults again.
    env().run({"UPDATE FLIKINST SET sort1 = 5 WHERE CreatedBy = 'bo'"});
    // Proves that the 5 is really stored, so that the 0 read after the deletion shows a fresh
    // default row.
    EXPECT_EQ(db.getFlikInst("Min", "bo").number(CFlikInstRec::sort1), 5);
    EXPECT_EQ(db.deleteFlik("Min", "bo"), 1);
    EXPECT_EQ(db.getFlikInst("Min", "bo").number(CFlikInstRec::sort1), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ListTabs, FailuresShowTheBoxAndReportNothingDone) {
    CDataBase db("2013");
    const CFlikInstRec tab = filledTab("Min", "anna", 1);
    {
        // Both writers fail while the table still exists, so the count after the block can show
        // that neither left a row behind.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_EQ(db.updateFlikInst(tab), 0);
        EXPECT_EQ(db.addNewFlikInstToDbSQLServer(tab), 0);
    }
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST"), 0);
    env().run({"DROP TABLE FLIKINST"});
    EXPECT_EQ(db.updateFlikInst(tab), 0);
    EXPECT_EQ(db.addNewFlikInstToDbSQLServer(tab), 0);
    EXPECT_EQ(db.deleteFlik("Min", "anna"), 0);
    EXPECT_FALSE(db.updateFlikWidth("Min", "anna", 1, 1, 1, 1, 1, 1, 1));
    // On failure the record is entirely empty; it does not carry the defaults, such as status 63,
    // that a missing row would give.
    EXPECT_TRUE(db.getFlikInst("Min", "anna") == CFlikInstRec());
    CTextList list;
    EXPECT_FALSE(db.getTabNameList("Alla handläggare"_cp, list)); // no member connection
    // One box for each failed call, in call order. The two writers appear twice: first for the
    // missing recordset, then for the dropped table.
    EXPECT_EQ(boxNames(boxes),
              (std::vector<std::string>{"updateFlikInst", "addNewFlikInstToDbSQLServer", "updateFlikInst",
                                        "addNewFlikInstToDbSQLServer", "deleteFlik", "updateFlikWidth",
                                        "getFlikInst", "getTabNameList"}));
}

KELMO_ON_BOTH_ENGINES(ListTabs);
