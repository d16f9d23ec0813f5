// The material list: loaded from the firm-routines page for its client, laid out 31 lines a copy,
// stored whole under the client it was loaded for, read-only for an archived client, and its
// pages added and removed; on both engines.

#include "ReportTestSupport.h"

#include "reports/CMATERIALLISTA_1.h"
#include "reports/routines/CBYRARUTINER_1.h"

#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CRekoMateriallistaRec.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr const char* kClient = "551212-1234";
constexpr const char* kOtherClient = "660101-0000";
constexpr const char* kArchivedClient = "770101-0000";

using List = CMATERIALLISTA_1;

constexpr std::int32_t listField(std::int32_t field) {
    return 800000000 + field;
}
// Field `offset` (0 datum ... 4 inlamnat) of line `line` (from 0) of a copy.
constexpr std::int32_t lineField(std::int32_t line, std::int32_t offset) {
    return listField(List::kFirstLine + 10 * line + offset);
}

RWCString numbered(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, n);
    return text;
}

class MaterialList : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        addClient(kClient, "Anna Andersson", 0);
        addClient(kOtherClient, "Bo Berg", 0);
        addClient(kArchivedClient, "Arkiv AB", 1);
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(701);
        routines = std::make_unique<CBYRARUTINER_1>(document->collection, 701000, 1);
    }
    void TearDown() override {
        routines.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    void addClient(const char* key, const RWCString& name, double archived) {
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, key);
        client.setText(CBasinfoRec::Name, name);
        client.setNumber(CBasinfoRec::Arkiverad, archived);
        dbtest::insertRecord(env(), "BASINFO", client);
    }
    // Lines "Pärm 01" ... of one date, stored for the client.
    void storeLines(const char* key, int count, const char* prefix = "Pärm "_cp) {
        std::vector<CRekoMateriallistaRec> rows;
        for (int n = 1; n <= count; ++n) {
            CRekoMateriallistaRec row;
            row.setText(CRekoMateriallistaRec::datum, "2013-01-01");
            row.setText(CRekoMateriallistaRec::materialinut, numbered(prefix, n));
            row.setText(CRekoMateriallistaRec::inlamnat, "Inlämnad"_cp);
            rows.push_back(row);
        }
        ASSERT_TRUE(database->saveMateriallista(key, rows));
    }
    // The client chosen on the firm-routines page, then its material-list button.
    void chooseClient(const char* key, const RWCString& name) {
        routines->setField(701000021, key, 1);
        routines->setField(701000020, name, 1);
    }
    void openFromRoutines() { routines->fieldClicked(701000024, 0, 0); }
    // The form object of a copy's window, computed as a window shown.
    std::unique_ptr<List> window(std::int32_t copyNo) {
        auto form = std::make_unique<List>(document->collection, 800000, copyNo);
        form->recalculate();
        return form;
    }
    void type(List& form, std::int32_t fieldId, const RWCString& text) {
        form.setField(fieldId, text, form.getCopyNo());
        form.fieldChanged(fieldId);
    }
    // A click on a field as the pane hands it on: a click the form does not answer reaches it as
    // the field's change.
    void click(List& form, std::int32_t number) {
        if (form.fieldClicked(listField(number), 0, 0) == 0) {
            form.fieldChanged(listField(number));
        }
    }
    int copies() const { return CTqForm(document->collection, 800000, 1).getNoOfCopies(800); }
    // The material of every filled line, copy by copy.
    std::vector<RWCString> shownMaterial() const {
        std::vector<RWCString> material;
        CTqForm reader(document->collection, 800000, 1);
        for (std::int32_t c = reader.getFirstCopy(800); c != 0; c = reader.getNextCopy(800, c)) {
            for (std::int32_t line = 0; line < List::kLinesPerCopy; ++line) {
                if (const RWCString m = reader.getXField(lineField(line, 1), c); !m.isNull()) {
                    material.push_back(m);
                }
            }
        }
        return material;
    }
    long stored(const char* key, const char* material = nullptr) {
        RWCString query = RWCString("SELECT * FROM MATERIALLISTA WHERE PersonalNo = '") + key + "'";
        if (material) {
            query += RWCString(" AND materialinut = '") + material + "'";
        }
        return env().count(query);
    }
    static std::vector<RWCString> span(int first, int last, const char* prefix = "Pärm "_cp) {
        std::vector<RWCString> material;
        for (int n = first; n <= last; ++n) {
            material.push_back(numbered(prefix, n));
        }
        return material;
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CBYRARUTINER_1> routines;
};

TEST_P(MaterialList, EditsAreStoredUnderTheClientTheListWasLoadedForAfterThePageSwitchedClient) {
    storeLines(kClient, 40);
    storeLines(kOtherClient, 2, "Bok ");
    chooseClient(kClient, "Anna Andersson");
    openFromRoutines();
    ASSERT_EQ(copies(), 2);
    EXPECT_EQ(shownMaterial(), span(1, 40));
    std::unique_ptr<List> second = window(2);
    EXPECT_EQ(second->getXField(listField(List::kClientName), 2), "Anna Andersson");
    type(*second, lineField(0, 1), "Ändrad"_cp);

    // The page now shows another client; the list shown stays the first client's.
    chooseClient(kOtherClient, "Bo Berg");
    second->recalculate();
    EXPECT_EQ(second->getXField(listField(List::kClientName), 2), "Anna Andersson");
    second->closing();
    EXPECT_EQ(stored(kClient), 40);
    EXPECT_EQ(stored(kClient, "Ändrad"_cp), 1);
    EXPECT_EQ(stored(kClient, "Pärm 32"_cp), 0);
    EXPECT_EQ(stored(kOtherClient), 2);

    // Edits pending when the page loads its own client's list are stored first, under theirs.
    std::unique_ptr<List> first = window(1);
    type(*first, lineField(5, 1), "Tillagd");
    openFromRoutines();
    EXPECT_EQ(stored(kClient), 40);
    EXPECT_EQ(stored(kClient, "Tillagd"), 1);
    EXPECT_EQ(stored(kOtherClient), 2);
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(shownMaterial(), span(1, 2, "Bok "));
    EXPECT_EQ(first->getXField(listField(List::kClientKey), 1), kOtherClient);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(MaterialList, TheStoredLinesTakeTheCopiesTheyFill) {
    struct Case {
        int lines;
        int copies;
        int onLastCopy;
    };
    // From more copies to fewer and back: the surplus copies go, no empty copy stays.
    const Case cases[] = {{63, 3, 1}, {31, 1, 31}, {62, 2, 31}, {32, 2, 1}, {0, 1, 0}};
    chooseClient(kClient, "Anna Andersson");
    for (const Case& c : cases) {
        env().run({"DELETE FROM MATERIALLISTA"});
        storeLines(kClient, c.lines);
        openFromRoutines();
        EXPECT_EQ(copies(), c.copies) << c.lines;
        EXPECT_EQ(shownMaterial().size(), static_cast<std::size_t>(c.lines)) << c.lines;
        int onLast = 0;
        for (std::int32_t line = 0; line < List::kLinesPerCopy; ++line) {
            onLast +=
                CTqForm(document->collection, 800000, 1).getXField(lineField(line, 1), c.copies).isNull() ? 0
                                                                                                          : 1;
        }
        EXPECT_EQ(onLast, c.onLastCopy) << c.lines;
    }
}

TEST_P(MaterialList, AnArchivedClientsListIsShownButNeverStored) {
    storeLines(kArchivedClient, 3);
    chooseClient(kArchivedClient, "Arkiv AB");
    openFromRoutines();
    std::unique_ptr<List> form = window(1);
    EXPECT_EQ(shownMaterial(), span(1, 3));
    EXPECT_FALSE(form->getXField(listField(List::kArchivedNotice), 1).isNull());
    type(*form, lineField(0, 1), "Ändrad"_cp);
    type(*form, lineField(3, 1), "Ny");
    click(*form, List::kRemovePage);
    form->closing();
    EXPECT_EQ(document->host.copyChoices, 0);
    EXPECT_EQ(stored(kArchivedClient), 3);
    EXPECT_EQ(stored(kArchivedClient, "Pärm 01"_cp), 1);
    EXPECT_EQ(stored(kArchivedClient, "Ny"), 0);
}

TEST_P(MaterialList, AFailedStoreKeepsTheStoredListAndTheEdits) {
    storeLines(kClient, 3);
    chooseClient(kClient, "Anna Andersson");
    openFromRoutines();
    std::unique_ptr<List> form = window(1);
    type(*form, lineField(0, 1), "Ny");
    dbtest::refuseWrites(env(), "MATERIALLISTA", "INSERT");
    form->closing();
    EXPECT_EQ(stored(kClient), 3);
    EXPECT_EQ(stored(kClient, "Pärm 01"_cp), 1);
    EXPECT_FALSE(boxes.messages.empty());
    // Loading again does not drop what could not be stored.
    openFromRoutines();
    EXPECT_EQ(form->getXField(lineField(0, 1), 1), "Ny");
}

TEST_P(MaterialList, APageIsAddedWithoutDroppingEditsAndRemovedWithItsLines) {
    storeLines(kClient, 40);
    chooseClient(kClient, "Anna Andersson");
    openFromRoutines();
    std::unique_ptr<List> form = window(1);
    document->window.posted.clear();
    // A new page alone leaves nothing to store.
    click(*form, List::kNewPage);
    ASSERT_EQ(document->window.posted.size(), 1U);
    EXPECT_EQ(document->window.posted[0].copyNo, 3);
    EXPECT_EQ(document->window.posted[0].fieldId, lineField(0, 0));
    EXPECT_NE(form->isFormUpToDate(800, 1), 0);
    // After an edit, a new page leaves the edit to be stored.
    type(*form, lineField(0, 1), "Ändrad"_cp);
    click(*form, List::kNewPage);
    EXPECT_EQ(form->isFormUpToDate(800, 1), 0);

    document->host.chosenCopy = 0;
    click(*form, List::kRemovePage);
    EXPECT_EQ(stored(kClient), 40);
    document->host.chosenCopy = 1;
    click(*form, List::kRemovePage);
    EXPECT_EQ(document->host.copyChoices, 2);
    EXPECT_EQ(stored(kClient), 9);
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(shownMaterial(), span(32, 40));

    click(*form, List::kPrint);
    EXPECT_EQ(document->host.printed, (std::vector<std::pair<std::int32_t, RWCString>>{{0, kClient}}));
}

// Another workstation adds and removes lines of the same client's list while it is open; the
// user's store removes and adds only the lines the user changed, on any copy, so the other
// workstation's lines stay as it left them.
TEST_P(MaterialList, AStoreKeepsTheLinesAnotherWorkstationChangedMeanwhile) {
    storeLines(kClient, 33);
    chooseClient(kClient, "Anna Andersson");
    openFromRoutines();
    ASSERT_EQ(copies(), 2);
    env().run({"INSERT INTO MATERIALLISTA (PersonalNo, datum, materialinut, ovrigt, utlamnat, inlamnat) "
               "VALUES ('551212-1234', '2013-02-01', 'Fakturor', '', '', '')",
               RWCString("DELETE FROM MATERIALLISTA WHERE materialinut = '") + "Pärm 02"_cp + "'"});
    std::unique_ptr<List> second = window(2);
    type(*second, lineField(0, 1), "Ändrad"_cp);
    second->closing();
    EXPECT_EQ(stored(kClient, "Fakturor"), 1);
    EXPECT_EQ(stored(kClient, "Pärm 02"_cp), 0);
    EXPECT_EQ(stored(kClient, "Pärm 32"_cp), 0);
    EXPECT_EQ(stored(kClient, "Ändrad"_cp), 1);
    EXPECT_EQ(stored(kClient), 33);

    // A later store compares with what the first one stored: the line added meanwhile stays again.
    std::unique_ptr<List> first = window(1);
    type(*first, lineField(0, 1), "Ny");
    first->closing();
    EXPECT_EQ(stored(kClient, "Fakturor"), 1);
    EXPECT_EQ(stored(kClient, "Ny"), 1);
    EXPECT_EQ(stored(kClient, "Pärm 01"_cp), 0);
    EXPECT_EQ(stored(kClient, "Ändrad"_cp), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(MaterialList);

} // namespace
