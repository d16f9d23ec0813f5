// A long list under the progress dialog: the paged list that every list, label sheet and status
// list fills, and its reading, report how far they have come, and Avbryt leaves the list empty
// and the database as it was; a short list shows no dialog. The client lists, the labels and the
// main-form list over every client, on both engines.

#include "ClientListFixture.h"
#include "ReportTestSupport.h"
#include "StubLongWork.h"

#include "reports/LongListWork.h"
#include "reports/PagedList.h"
#include "reports/ReportFactory.h"

#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

std::vector<std::int32_t> copiesOf(const CFormCollection& forms, std::int32_t formNo) {
    std::vector<std::int32_t> copies;
    for (std::int32_t c = forms.getFirstCopy(formNo); c != 0; c = forms.getNextCopy(formNo, c)) {
        copies.push_back(c);
    }
    return copies;
}

// The address list's rows: key 6, name 7 and the count in 500.
class LongPagedList : public testing::Test {
protected:
    LongPagedList() : scope_(work), rows_(10) {
        document.add(145);
        form = std::make_unique<CRvForm>(document.collection, 145000, 1);
        CPagedListLayout layout;
        layout.formNo = 145;
        layout.rowsPerCopy = 33;
        layout.rowFields = {6, 7};
        layout.countField = 500;
        list = std::make_unique<CPagedList>(*form, layout);
    }
    bool fillWith(int count) {
        CListRows rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back({"key" + std::to_string(i), "Namn " + std::to_string(i)});
        }
        return list->fill(rows, {6, 7});
    }

    CStubLongWork work;
    CReportDocument document;
    std::unique_ptr<CRvForm> form;
    std::unique_ptr<CPagedList> list;

private:
    CServicesScope scope_;
    CLongRowsScope rows_;
};

TEST_F(LongPagedList, AFillOfManyRowsShowsHowFarItHasComeAndAShortOneShowsNoDialog) {
    EXPECT_TRUE(fillWith(100));
    EXPECT_EQ(work.titles, std::vector<RWCString>{"Fyller i listan"});
    EXPECT_EQ(work.notes, std::vector<RWCString>{longListCancelNote()});
    EXPECT_TRUE(work.moved());
    EXPECT_EQ(work.steps.front(), "Rad 0 av 100");
    EXPECT_EQ(work.steps.back(), "Rad 100 av 100");
    EXPECT_EQ(work.percents.back(), 100.0F);
    EXPECT_EQ(copiesOf(document.collection, 145), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(form->getXField(145000007 + 10 * 0, 4), "Namn 99");

    work.forget();
    EXPECT_TRUE(fillWith(9));
    EXPECT_TRUE(work.titles.empty());
    EXPECT_EQ(form->getField(145000500, 1), 9);
}

TEST_F(LongPagedList, AvbrytLeavesTheListEmptyWithoutAPartOfItsRows) {
    ASSERT_TRUE(fillWith(40));
    // Avbryt at the second copy: the copy written before it is emptied again, the others go.
    work.forget();
    work.stopAt = 2;
    EXPECT_FALSE(fillWith(100));
    EXPECT_EQ(work.percents.size(), 2U);
    EXPECT_EQ(copiesOf(document.collection, 145), (std::vector<std::int32_t>{1}));
    for (std::int32_t row = 0; row < 33; ++row) {
        EXPECT_EQ(form->getXField(145000006 + 10 * row, 1), "") << row;
    }
    EXPECT_EQ(form->getField(145000500, 1), 0);
}

// A list form over the fixture's seventy active clients: how it is set up before its
// recalculation, and the field of its first row that holds a client.
struct LongListCase {
    std::int32_t formNo;
    std::function<void(CTqForm&, CRecordingHost&)> choose;
    std::int32_t firstRowField;
    // The copies of another form the list fills beside its own (the labels' print sheet), or 0.
    std::int32_t printForm;
};

class LongLists : public dbtest::DbTest {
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
    }
    void TearDown() override {
        database.reset();
        DbTest::TearDown();
    }
    // Every table the lists read, row by row, as text.
    RWCString tables() {
        RWCString all;
        for (const char* table : {"BASINFO", "APPDATA", "HANDLAGGARE"}) {
            all += RWCString(table) + ":" +
                   RWCString(std::to_string(env().count(RWCString("SELECT * FROM ") + table))) + ";";
        }
        return all;
    }

    std::unique_ptr<CDataBase> database;
};

TEST_P(LongLists, TheListsOverEveryClientShowTheirProgressAndAvbrytLeavesThemEmpty) {
    const LongListCase cases[] = {
        {145, [](CTqForm& f, CRecordingHost&) { f.setField(145000690, "Namn"); }, 145000006, 0},
        {160,
         [](CTqForm& f, CRecordingHost&) {
             f.setField(160000601, "cd");
             f.setField(160000690, "Status");
         },
         160000006, 0},
        {200,
         [](CTqForm&, CRecordingHost& host) {
             host.tabClients = [](std::int32_t) { return listfixture::keysByName(); };
         },
         200000001, 201},
    };
    const CLongRowsScope longRows(5);
    const RWCString before = tables();
    for (const LongListCase& c : cases) {
        SCOPED_TRACE(c.formNo);
        CStubLongWork work;
        const CServicesScope scope(work);
        CReportDocument document;
        document.host.setDatabase(database.get());
        document.add(c.formNo);
        std::unique_ptr<CRvForm> list = createReportForm(document.collection, c.formNo * 1000, 1);
        ASSERT_TRUE(list);
        c.choose(*list, document.host);
        list->recalculate();
        EXPECT_FALSE(work.titles.empty());
        EXPECT_TRUE(work.moved());
        EXPECT_FALSE(list->getXField(c.firstRowField, 1).isNull());
        if (c.printForm != 0) {
            EXPECT_FALSE(copiesOf(document.collection, c.printForm).empty());
        }

        // Read anew, Avbryt at the second step: no row shows, and nothing was written.
        work.forget();
        work.stopAt = 2;
        list->setFormUpToDate(c.formNo, 1, 0);
        list->recalculate();
        EXPECT_EQ(copiesOf(document.collection, c.formNo), (std::vector<std::int32_t>{1}));
        EXPECT_TRUE(list->getXField(c.firstRowField, 1).isNull());
        if (c.printForm != 0) {
            EXPECT_TRUE(copiesOf(document.collection, c.printForm).empty());
        }
        EXPECT_TRUE(work.messages.empty());
    }
    EXPECT_EQ(tables(), before);
}

KELMO_ON_BOTH_ENGINES(LongLists);

} // namespace
