#include "ReportTestSupport.h"

#include "reports/PagedList.h"

#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <numeric>

namespace {

using namespace reporttest;

constexpr std::int32_t kForm = 145;
constexpr std::int32_t kRows = 33;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// The address list's layout: link 4, key 6 and texts 5 ... 9 a row, the count in 500, the filters
// 600 ... 602 shown on every copy.
CPagedListLayout addressLayout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = kRows;
    layout.rowFields = {5, 6, 7, 8, 9};
    layout.countField = 500;
    layout.sharedFields = {600, 601, 602};
    layout.linkField = 4;
    layout.keyField = 6;
    layout.linkText = "Ändra"_cp;
    return layout;
}

CListRows numberedRows(int count) {
    CListRows rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({std::to_string(1000 + i), "key" + std::to_string(i), "Namn " + std::to_string(i)});
    }
    return rows;
}

std::vector<std::int32_t> copiesOf(const CTqForm& form) {
    std::vector<std::int32_t> copies;
    for (std::int32_t c = form.getFirstCopy(kForm); c != 0; c = form.getNextCopy(kForm, c)) {
        copies.push_back(c);
    }
    return copies;
}

class PagedList : public testing::Test {
protected:
    PagedList() {
        document.add(kForm);
        form = std::make_unique<CRvForm>(document.collection, kForm * 1000, 1);
        list = std::make_unique<CPagedList>(*form, addressLayout());
    }

    void fillWith(int count) { list->fill(numberedRows(count), {5, 6, 7}); }

    CReportDocument document;
    std::unique_ptr<CRvForm> form;
    std::unique_ptr<CPagedList> list;
};

// A fill of thirty copies passes over the document's instances as often as a fill of three: it
// searches the document neither for each copy it makes nor for each copy it counts.
TEST(PagedListCost, AFillOfThirtyCopiesPassesOverTheDocumentAsOftenAsOneOfThree) {
    const auto passesOfFill = [](int copies) {
        CReportDocument document;
        document.add(kForm);
        CRvForm form(document.collection, kForm * 1000, 1);
        CPagedList list(form, addressLayout());
        const std::size_t before = CFormCollection::listPasses();
        list.fill(numberedRows(copies * kRows), {5, 6, 7});
        EXPECT_EQ(form.getNoOfCopies(kForm), copies);
        return CFormCollection::listPasses() - before;
    };
    EXPECT_EQ(passesOfFill(3), passesOfFill(30));
}

TEST_F(PagedList, TakesTheCopiesItsRowsNeedAndNoEmptyTrailingOne) {
    struct Case {
        int rows;
        std::vector<std::int32_t> copies;
    };
    const Case cases[] = {{0, {1}},     {1, {1}},     {32, {1}},       {33, {1}},
                          {34, {1, 2}}, {66, {1, 2}}, {67, {1, 2, 3}}, {0, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        fillWith(c.rows);
        EXPECT_EQ(copiesOf(*form), c.copies);
        for (std::int32_t copy : c.copies) {
            EXPECT_EQ(form->getField(id(500), copy), c.rows);
        }
        // Row k stands on copy k / 33 + 1 in row k % 33; the rows after the last are empty.
        for (int k = 0; k < static_cast<int>(c.copies.size()) * kRows; ++k) {
            const std::int32_t copy = k / kRows + 1;
            const std::int32_t row = k % kRows;
            const RWCString key = k < c.rows ? RWCString("key" + std::to_string(k)) : RWCString();
            ASSERT_EQ(form->getXField(id(6 + 10 * row), copy), key) << k;
            EXPECT_EQ(form->getXField(id(4 + 10 * row), copy),
                      k < c.rows ? RWCString("Ändra"_cp) : RWCString());
        }
        EXPECT_TRUE(list->isComputed());
    }
}

TEST_F(PagedList, EmptiesEveryKeptCopyBeforeItWrites) {
    fillWith(70);
    // A value written by hand into a row that the next, shorter list does not reach.
    form->setField(id(8 + 10 * 20), "Gammal gata", 2);
    form->setField(id(9 + 10 * 5), "Gammal ort", 1);
    fillWith(40);
    EXPECT_EQ(copiesOf(*form), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(form->getXField(id(8 + 10 * 20), 2), "");
    EXPECT_EQ(form->getXField(id(9 + 10 * 5), 1), "");
    EXPECT_EQ(form->getXField(id(6 + 10 * 6), 2), "key39");
    EXPECT_EQ(form->getXField(id(6 + 10 * 7), 2), "");
}

// A writer of whole rows: the kept copies' rows that it writes are not emptied first, the others
// are, and what each row shows is what the writer wrote.
TEST_F(PagedList, AWriterOfWholeRowsFindsTheRowsItDoesNotWriteEmptied) {
    CPagedListLayout layout = addressLayout();
    layout.rowsWrittenWhole = true;
    list = std::make_unique<CPagedList>(*form, layout);
    const auto fillWhole = [&](std::vector<std::int32_t> rowsOnCopies, const char* prefix) {
        list->fillCopies(rowsOnCopies, [&](std::int32_t, std::int32_t copy, std::int32_t row) {
            for (std::int32_t field : {5, 6, 7, 8, 9}) {
                form->setField(id(field + 10 * row),
                               prefix + std::to_string(copy) + "." + std::to_string(row) + "." +
                                   std::to_string(field),
                               copy);
            }
        });
    };
    fillWhole({kRows, kRows, 10}, "a");
    form->setField(id(8 + 10 * 20), "Gammal gata", 2);
    form->setField(id(9 + 10 * 5), "Gammal ort", 1);
    fillWhole({kRows, 12}, "b");
    EXPECT_EQ(copiesOf(*form), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(form->getXField(id(9 + 10 * 5), 1), "b1.5.9");
    EXPECT_EQ(form->getXField(id(8 + 10 * 11), 2), "b2.11.8");
    for (std::int32_t row = 12; row < kRows; ++row) {
        for (std::int32_t field : {5, 6, 7, 8, 9}) {
            ASSERT_EQ(form->getXField(id(field + 10 * row), 2), "") << row << " " << field;
        }
        EXPECT_EQ(form->getXField(id(4 + 10 * row), 2), "");
    }
    EXPECT_EQ(form->getXField(id(4 + 10 * 11), 2), "Ändra"_cp);
}

TEST_F(PagedList, EmptiesAReusedCopyBesideTheCopiesItMakes) {
    fillWith(40);
    // Fields 8 and 9 are emptied by every fill but written by none of these.
    form->setField(id(8 + 10 * 3), "Gammal gata", 2);
    form->setField(id(9 + 10 * 32), "Gammal ort", 2);
    fillWith(100);
    EXPECT_EQ(copiesOf(*form), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(form->getXField(id(8 + 10 * 3), 2), "");
    EXPECT_EQ(form->getXField(id(9 + 10 * 32), 2), "");
    EXPECT_EQ(form->getXField(id(6 + 10 * 0), 4), "key99");
    EXPECT_EQ(form->getXField(id(8 + 10 * 0), 4), "");
    EXPECT_EQ(form->getXField(id(4 + 10 * 1), 4), "");
}

TEST_F(PagedList, EmptiesTheRowFieldsACopyItMakesStartsWith) {
    // Field 4 of a row starts as "Ändra" on the page; here it is a row field of a list without links.
    CPagedListLayout layout = addressLayout();
    layout.linkField = 0;
    layout.rowFields = {4, 5, 6, 7};
    CPagedList withoutLinks(*form, layout);
    withoutLinks.fill(numberedRows(34), {5, 6, 7});
    EXPECT_EQ(copiesOf(*form), (std::vector<std::int32_t>{1, 2}));
    for (std::int32_t copy : {1, 2}) {
        for (std::int32_t row : {0, 1, 32}) {
            EXPECT_EQ(form->getXField(id(4 + 10 * row), copy), "") << copy << " " << row;
        }
    }
}

TEST_F(PagedList, KeepsTheCopyOfTheFormThatRunsIt) {
    fillWith(70);
    CRvForm third(document.collection, kForm * 1000, 3);
    CPagedList fromThird(third, addressLayout());
    fromThird.fill(numberedRows(10), {5, 6, 7});
    EXPECT_EQ(copiesOf(*form), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(form->getXField(id(6), 3), "");
    EXPECT_EQ(form->getXField(id(4), 3), "");
    EXPECT_EQ(form->getField(id(500), 3), 10);
}

TEST_F(PagedList, LaterCopiesShowTheFiltersOfCopyOne) {
    form->setField(id(600), "Kelmo Bokslut", 1);
    form->setField(id(601), "ab", 1);
    fillWith(40);
    EXPECT_EQ(form->getXField(id(600), 2), "Kelmo Bokslut");
    EXPECT_EQ(form->getXField(id(601), 2), "ab");
}

TEST_F(PagedList, EnablesTheSpreadsheetExportAndTellsTheWindowOfNewCopies) {
    fillWith(40);
    ASSERT_FALSE(document.host.commandStates.empty());
    EXPECT_EQ(document.host.commandStates.back(), std::make_pair(kExportToExcelCommand, true));
    EXPECT_EQ(document.host.added, (std::vector<std::pair<std::int32_t, std::int32_t>>{{kForm, 0}}));

    CPagedListLayout layout = addressLayout();
    layout.exportable = false;
    CPagedList(*form, layout).fill(1, CPagedList::RowWriter());
    EXPECT_EQ(document.host.commandStates.back(), std::make_pair(kExportToExcelCommand, false));
}

TEST_F(PagedList, FindsTheRowOfALinkField) {
    EXPECT_EQ(list->rowOfField(id(4), 4), 0);
    EXPECT_EQ(list->rowOfField(id(324), 4), 32);
    EXPECT_EQ(list->rowOfField(id(334), 4), -1);
    EXPECT_EQ(list->rowOfField(id(5), 4), -1);
    EXPECT_EQ(list->rowOfField(id(3), 4), -1);
}

TEST_F(PagedList, FindsTheLinksOfABlockOfTheirOwn) {
    // The staff summary's rows take 15 field numbers each, their links stand in 400, 401, ...
    CPagedListLayout layout = addressLayout();
    layout.rowsPerCopy = 22;
    layout.rowStep = 15;
    layout.linkField = 400;
    layout.linkStep = 1;
    const CPagedList summary(*form, layout);
    EXPECT_EQ(summary.linkFieldId(0), id(400));
    EXPECT_EQ(summary.linkFieldId(21), id(421));
    EXPECT_EQ(summary.rowOfLink(id(403)), 3);
    EXPECT_EQ(summary.rowOfLink(id(422)), -1);
    EXPECT_EQ(summary.rowOfLink(id(399)), -1);
    // Without a step of their own the links follow the rows.
    EXPECT_EQ(list->linkFieldId(2), id(24));
    EXPECT_EQ(list->rowOfLink(id(24)), 2);
    EXPECT_EQ(list->rowOfLink(id(25)), -1);
}

// The rows of a statement on both engines: NULL is the empty text and ends nothing; a failing
// statement shows the error box and answers no rows.
class ListRowsRead : public dbtest::DbTest {};

TEST_P(ListRowsRead, ReadsNullAsTheEmptyTextAndReportsAFailure) {
    env().run({"INSERT INTO BASINFO (PersonalNo, Name, City) VALUES ('1', 'Åsa', NULL)"_cp,
               "INSERT INTO BASINFO (PersonalNo, Name, City) VALUES ('2', NULL, 'Ystad')",
               "INSERT INTO BASINFO (PersonalNo, Name, City) VALUES ('3', 'Örjan', 'Lund')"_cp});
    CDataBase database("2013");
    ASSERT_TRUE(database.openDatabase(env().dataFolder().c_str(), "rovantak"));
    database.setDatabaseAvailable(1);

    const std::optional<CListRows> rows =
        readListRows(database, "lista",
                     "SELECT PersonalNo, Name, City FROM BASINFO WHERE PersonalNo > ? "
                     "ORDER BY PersonalNo",
                     {_variant_t("0")});
    ASSERT_TRUE(rows);
    const CListRows expected = {{"1", "Åsa"_cp, ""}, {"2", "", "Ystad"}, {"3", "Örjan"_cp, "Lund"}};
    EXPECT_EQ(*rows, expected);
    EXPECT_TRUE(boxTexts().empty());

    EXPECT_FALSE(readListRows(database, "lista", "SELECT Nothing FROM NOTABLE"));
    EXPECT_EQ(boxTexts().size(), 1u);

    // Reads on one connection: each as readListRows reads it, a failure in between included.
    CListReads reads(database);
    EXPECT_EQ(reads.read("lista", "SELECT PersonalNo FROM BASINFO WHERE PersonalNo = ?", {_variant_t("2")}),
              (CListRows{{"2"}}));
    EXPECT_FALSE(reads.read("lista", "SELECT Nothing FROM NOTABLE"));
    EXPECT_EQ(boxTexts().size(), 2u);
    EXPECT_EQ(reads.read("lista", "SELECT Name FROM BASINFO WHERE PersonalNo = ?", {_variant_t("3")}),
              (CListRows{{"Örjan"_cp}}));
    EXPECT_EQ(boxTexts().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ListRowsRead, testing::ValuesIn(dbtest::kBothEngines), dbtest::engineName);

// A list filled straight from its statement's record set on both engines: every row of the
// statement in its order on its copy and row, NULL as the empty text, the count and the links as
// for rows read first; a failing statement shows the error box and answers false.
class ListFilledFromItsRead : public dbtest::DbTest {};

TEST_P(ListFilledFromItsRead, WritesEveryRowOfTheStatementInItsPlace) {
    constexpr int kClients = 2 * kRows + 4;
    _ConnectionPtr c = env().open();
    for (int i = 0; i < kClients; ++i) {
        // Every seventh client has no name, every fifth no city.
        const RWCString name =
            i % 7 == 3 ? RWCString("NULL") : RWCString("'Åsa "_cp + std::to_string(i) + "'");
        const RWCString city = i % 5 == 1 ? RWCString("NULL") : RWCString("'Lund'");
        const RWCString insert = "INSERT INTO BASINFO (PersonalNo, Name, City) VALUES ('" +
                                 std::to_string(100 + i) + "', " + name.std() + ", " + city.std() + ")";
        c->Execute(insert, nullptr, adExecuteNoRecords);
    }
    c->Close();
    CDataBase database("2013");
    ASSERT_TRUE(database.openDatabase(env().dataFolder().c_str(), "rovantak"));
    database.setDatabaseAvailable(1);

    CReportDocument document;
    document.add(kForm);
    CRvForm form(document.collection, kForm * 1000, 1);
    CPagedList list(form, addressLayout());
    std::vector<std::int32_t> places;
    const auto writeRow = [&](const CListRecord& record, std::int32_t copyNo, std::int32_t row) {
        places.push_back((copyNo - 1) * kRows + row);
        list.setRowText(6, row, copyNo, record.text(0));
        list.setRowText(7, row, copyNo, record.text(1));
        list.setRowText(8, row, copyNo, record.text(1) + "/" + record.text(2));
    };
    ASSERT_TRUE(list.fillRead(database, "lista",
                              "SELECT PersonalNo, Name, City FROM BASINFO WHERE PersonalNo > ? "
                              "ORDER BY PersonalNo",
                              {_variant_t("0")}, writeRow));
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(copiesOf(form), (std::vector<std::int32_t>{1, 2, 3}));
    std::vector<std::int32_t> inOrder(kClients);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(places, inOrder);
    for (int i = 0; i < kClients; ++i) {
        const std::int32_t copy = list.copyOfIndex(i), row = list.rowOfIndex(i);
        const RWCString name = i % 7 == 3 ? RWCString() : RWCString("Åsa "_cp + std::to_string(i));
        const RWCString city = i % 5 == 1 ? RWCString() : RWCString("Lund");
        SCOPED_TRACE(i);
        EXPECT_EQ(form.getXField(list.fieldId(6, row), copy), RWCString(std::to_string(100 + i)));
        EXPECT_EQ(form.getXField(list.fieldId(7, row), copy), name);
        EXPECT_EQ(form.getXField(list.fieldId(8, row), copy), name + "/" + city);
        EXPECT_EQ(form.getXField(list.linkFieldId(row), copy), "Ändra"_cp);
    }
    // The rows after the last of the list stay empty and without a link.
    for (std::int32_t row = kClients - 2 * kRows; row < kRows; ++row) {
        EXPECT_EQ(form.getXField(list.fieldId(6, row), 3), RWCString());
        EXPECT_EQ(form.getXField(list.linkFieldId(row), 3), RWCString());
    }
    for (std::int32_t copy = 1; copy <= 3; ++copy) {
        EXPECT_EQ(form.getField(id(500), copy), kClients);
    }

    places.clear();
    EXPECT_FALSE(list.fillRead(database, "lista", "SELECT Nothing FROM NOTABLE", {}, writeRow));
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(places.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ListFilledFromItsRead, testing::ValuesIn(dbtest::kBothEngines),
                         dbtest::engineName);

} // namespace
