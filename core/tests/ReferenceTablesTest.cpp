/*
 * Tests the table models that read fixed-length records from files in the program folder: tax
 * rates sorted by name or by code, and tax offices. Small helpers build records byte by byte, the
 * fixture writes them to a temporary folder, and a model opened on the file is asked for cells,
 * rows and whole records. One test reads the shipped sample tables instead. Problems with a file
 * are reported through the message service, so a recorder stands in for it and also shows that
 * whole files cause no message.
 */
#include "core/NumberText.h"
#include "core/ReferenceTablesTaxOffices.h"
#include "core/ReferenceTablesTaxRates.h"
#include "core/SwedishText.h"
#include "core/TextFiles.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A record of the layout with each text at its field, zero-filled, cut to the field's width.
template <std::size_t N>
std::string record(const ArrField (&fields)[N], int length, const std::vector<std::string>& texts) {
    // Starting from zero bytes gives each unused part of a field, and each field without a text,
    // the same filling that the tests expect from getRecord.
    std::string r(static_cast<std::size_t>(length), '\0');
    for (std::size_t i = 0; i < N && i < texts.size(); ++i) {
        // The count replaced equals the count inserted, so the record keeps its length and later
        // offsets stay right. A text longer than its field is cut at the width and cannot run into
        // the next one.
        r.replace(static_cast<std::size_t>(fields[i].offset),
                  std::min(texts[i].size(), static_cast<std::size_t>(fields[i].width)),
                  texts[i].substr(0, fields[i].width));
    }
    return r;
}

std::string rate(const std::string& municipality, const std::string& parish, const std::string& lkf) {
    // The rates are the same in every record, so rows differ by municipality, parish and code.
    return record(kTaxRateFields, kTaxRateRecordLength, {municipality, parish, "30,00", "1,00", "0,25", lkf});
}

std::string office(const std::string& name, const std::string& number) {
    return record(kTaxOfficeFields, kTaxOfficeRecordLength, {name, "Box 1", "100 00 ORT", number});
}

// The program folder: the test's own, or the shipped sample tables.
class ReferenceTablesTest : public testing::Test {
protected:
    // Takes effect for models built afterwards, so it has to be called before the table is opened.
    void useFolder(const fs::path& folder) { setenv("KELMO_PROGRAM_FOLDER", folder.c_str(), 1); }
    void write(const std::string& name, const std::string& bytes) const {
        // Binary mode writes the records byte for byte, zero bytes included.
        std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
    }

    CTempFolder dir_{"arr"};
    // Reads dir_ while being built, so it must stay declared after it.
    CEnvScope programFolder_{"KELMO_PROGRAM_FOLDER", dir_.path().string()}; // useFolder may move it
    CRecordingServices rec_;
    CServicesScope scope_{rec_};
};

TEST_F(ReferenceTablesTest, TheShippedSamplesAreWholeSortedAndEveryRowIsFound) {
    const fs::path samples = fs::path(KELMO_TEST_DATA) / ".." / ".." / ".." / "data" / "reference";
    useFolder(samples);

    KommunListVRowModel byName(6, 100, "KOMM1301.ARR");
    KodListVRowModel byCode(6, 100, "KOMM1302.ARR");
    ASSERT_EQ(byName.isOpen(), 1);
    ASSERT_EQ(byCode.isOpen(), 1);
    // No remainder means that the file does not end in the middle of a record.
    EXPECT_EQ(byName.fileSize() % kTaxRateRecordLength, 0u);
    ASSERT_GT(byName.rowCount(), 2);
    EXPECT_EQ(byCode.rowCount(), byName.rowCount());
    for (int r = 1; r <= byName.rowCount(); ++r) {
        const RWCString municipality = trimRight(byName.cellText(1, r));
        const RWCString parish = trimRight(byName.cellText(2, r));
        // Municipalities may repeat from row to row, but parishes within one must rise strictly.
        // Each pair of names is therefore unique, and the search below can be required to land on
        // exactly row r.
        if (r > 1) {
            const RWCString before = trimRight(byName.cellText(1, r - 1));
            ASSERT_LE(compareSwedish(before, municipality), 0) << r;
            if (compareSwedish(before, municipality) == 0) {
                ASSERT_LT(compareSwedish(trimRight(byName.cellText(2, r - 1)), parish), 0) << r;
            }
        }
        int row = 0;
        EXPECT_EQ(byName.findRow(row, municipality, parish), 1) << municipality << "/" << parish;
        EXPECT_EQ(row, r);
        // The second table holds the same records in another order, so the code leads to a row of
        // its own; parish and rate there must agree with the first table.
        EXPECT_EQ(byCode.findRow(row, byName.cellText(6, r)), 1);
        EXPECT_EQ(trimRight(byCode.cellText(2, row)), parish);
        EXPECT_EQ(byCode.cellText(3, row), byName.cellText(3, r));
    }

    adrListVRowModel offices(4, 113, "SKADRADB.ARR", "2");
    ASSERT_GT(offices.rowCount(), 1);
    EXPECT_EQ(offices.fileSize() % kTaxOfficeRecordLength, 0u);
    for (int r = 1; r <= offices.rowCount(); ++r) {
        const RWCString name = trimRight(offices.cellText(1, r));
        if (r > 1) {
            // Strictly rising names leave no duplicates. With two equal names officeNumberOf would
            // give the number of the first, and the check below would fail for the second.
            ASSERT_LT(compareSwedish(trimRight(offices.cellText(1, r - 1)), name), 0) << r;
        }
        EXPECT_EQ(offices.cellText(4, r).length(), 5u); // a number that fills its field
        EXPECT_EQ(offices.officeNumberOf(name), stringToInt(offices.cellText(4, r)));
        int row = 0;
        EXPECT_EQ(offices.findRow(row, offices.cellText(4, r)), 1);
        EXPECT_EQ(row, r);
    }
    // The postal code file is found through the same program folder as the tables.
    EXPECT_EQ(lookupKeyInTextFile("111 20", "P_rec.txt"), "STOCKHOLM");
    EXPECT_TRUE(rec_.messages.empty());
}

TEST_F(ReferenceTablesTest, TaxRatesByNameFindTheLastRecordAndReportAMissingParish) {
    // The records must stand in Swedish order, with Ö after Z, as the lookup by name relies on
    // sorted rows.
    write("KOMM1301.ARR",
          rate("ARJEPLOG", "Arjeplog", "250601") + rate("STOCKHOLM", "Adolf Fredrik", "018001") +
              rate("STOCKHOLM", "Engelbrekt", "018002") + rate("STOCKHOLM", "Katarina", "018004") +
              rate("ÖREBRO"_cp, "Olaus Petri", "188002"));
    KommunListVRowModel table(6, 100, "KOMM1301.ARR");
    ASSERT_EQ(table.rowCount(), 5);
    // On a miss, row still tells a place. A missing municipality gives the row where it would
    // stand: KIRUNA falls between ARJEPLOG and STOCKHOLM and gives 2, and ÖSTERSUND after all five
    // gives 6, one past the last row. A missing parish gives the first row of its municipality, so
    // Hedvig gives 2 although it would sort between rows 3 and 4.
    struct Case {
        const char* municipality;
        const char* parish;
        int found;
        int row;
    } cases[] = {
        {"STOCKHOLM", "", 1, 2},             // the municipality's first record
        {"stockholm", "Engelbrekt", 1, 3},   // without regard to case
        {"STOCKHOLM", "Katarina", 1, 4},     //
        {"STOCKHOLM", "Hedvig", 0, 2},       // between two parishes: missing
        {"STOCKHOLM", "Östermalm"_cp, 0, 2}, // after every parish: missing
        {"ÖREBRO"_cp, "Olaus Petri", 1, 5},  // the last record
        {"ÖREBRO"_cp, "", 1, 5},             //
        {"KIRUNA", "", 0, 2},                // where it would stand
        {"ÖSTERSUND"_cp, "", 0, 6},          // after every record
        {"STOCK", "", 1, 2},                 // a beginning finds the first that has it
    };
    for (const auto& c : cases) {
        // Starts from a value that no case expects, so a lookup that leaves row unset is noticed.
        int row = -1;
        EXPECT_EQ(table.findRow(row, c.municipality, c.parish), c.found) << c.municipality << "/" << c.parish;
        EXPECT_EQ(row, c.row) << c.municipality << "/" << c.parish;
    }
    int row = -1;
    // Without a municipality the parish is not searched for on its own, although Katarina exists
    // in row 4.
    EXPECT_EQ(table.findRow(row, "", "Katarina"), 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(table.findFirstRowByColumn1(row, "STOCKHOLM"), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(table.findFirstRowByColumn1(row, "MALMÖ"_cp), 0);
    EXPECT_EQ(row, 2);
}

TEST_F(ReferenceTablesTest, TaxRatesByCodeAndTheirRecords) {
    // The rows rise by code as numbers: 18004, 250601, 1880021. As texts the last would come
    // before the second. The full fields have no zero byte at the end, so reading must stop at the
    // field's width.
    write("KOMM1302.ARR", rate("STOCKHOLM", "Katarina", "018004") + rate("ARJEPLOG", "Arjeplog", "250601") +
                              rate("ÖREBRO"_cp, std::string(28, 'P'), "1880021")); // fields filled whole
    KodListVRowModel table(6, 100, "KOMM1302.ARR");
    int row = 0;
    EXPECT_EQ(table.findRow(row, "250601"), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(table.findRow(row, "1880021"), 1); // the last record takes part
    EXPECT_EQ(row, 3);
    EXPECT_EQ(table.findRow(row, "999999"), 0);
    EXPECT_EQ(table.findRow(row, ""), 0);
    EXPECT_EQ(table.cellText(2, 3), std::string(28, 'P'));
    EXPECT_EQ(table.cellText(6, 3), "1880021");

    TaxRateRecord r;
    // Filled beforehand so that bytes left unwritten by getRecord show up in the comparison.
    r.fill('x');
    table.getRecord(r, 1);
    EXPECT_EQ(std::string(r.data(), r.size()), rate("STOCKHOLM", "Katarina", "018004"));
    table.getRecord(r, 3);
    EXPECT_EQ(std::string(r.data(), r.size()), rate("ÖREBRO"_cp, std::string(28, 'P'), "1880021"));
    // Row 4 is past the end, and the record comes back as 71 zero bytes instead of keeping row 3.
    table.getRecord(r, 4);
    EXPECT_EQ(std::string(r.data(), r.size()), std::string(71, '\0'));
}

TEST_F(ReferenceTablesTest, TruncatedEmptyAndMissingFilesGiveNoGarbageRows) {
    const std::string two = rate("A", "a", "000001") + rate("B", "b", "000002");
    // The length 8 is given because a plain C string would end at the first zero byte. With
    // records of 71 bytes the file has 2 * 71 + 8 = 150, and the rest of 8 forms no row.
    write("KORT.ARR", two + std::string("C\0\0\0\0\0\0\0", 8)); // 150 bytes: two whole records
    KodListVRowModel truncated(6, 100, "KORT.ARR");
    EXPECT_EQ(truncated.fileSize(), 150u);
    EXPECT_EQ(truncated.rowCount(), 2);
    EXPECT_EQ(truncated.loadRow(3), 0);
    EXPECT_EQ(truncated.cellText(1, 3), "");
    EXPECT_EQ(truncated.cellText(1, 2), "B");
    int row = 0;
    EXPECT_EQ(truncated.findRow(row, "000002"), 1);
    EXPECT_EQ(row, 2);

    write("TOM.ARR", "");
    KommunListVRowModel empty(6, 100, "TOM.ARR");
    // An empty file is a valid table with no rows and causes no message; a miss in it sets row to
    // 1, one past the end.
    EXPECT_EQ(empty.isOpen(), 1);
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.findRow(row, "A", ""), 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(empty.findFirstRowByColumn1(row, "A"), 0);
    EXPECT_EQ(empty.cellText(1, 1), "");
    EXPECT_TRUE(rec_.messages.empty());

    // The message comes from opening the table in the constructor, before anything is read.
    KodListVRowModel missing(6, 100, "KOMM1302.ARR");
    ASSERT_EQ(rec_.messages.size(), 1u);
    EXPECT_EQ(rec_.messages[0].text, "Filen KOMM1302.ARR finns inte");
    EXPECT_EQ(rec_.messages[0].caption, "Fel");
    EXPECT_EQ(rec_.messages[0].style, static_cast<unsigned>(MB_OK));
    EXPECT_EQ(missing.isOpen(), 0);
    EXPECT_EQ(missing.rowCount(), 0);
    // Without an open file both lookups leave row as it was, unlike the empty table, which sets
    // it.
    row = 7;
    EXPECT_EQ(missing.findRow(row, "000001"), 0);
    EXPECT_EQ(missing.findFirstRowByColumn1(row, "A"), 0);
    EXPECT_EQ(row, 7);
    TaxRateRecord r;
    r.fill('x');
    missing.getRecord(r, 1);
    EXPECT_EQ(std::string(r.data(), r.size()), std::string(71, '\0'));

    write("FOLDER.ARR", "");
    fs::remove(dir_.path() / "FOLDER.ARR");
    // A folder under the table's name exists but cannot be read as a file, so the message differs
    // from the one for a missing file.
    fs::create_directory(dir_.path() / "FOLDER.ARR");
    KodListVRowModel folder(6, 100, "FOLDER.ARR");
    EXPECT_EQ(rec_.messages.back().text, "Unable to open file");
    EXPECT_EQ(folder.rowCount(), 0);
    EXPECT_EQ(folder.loadRow(1), 0);
}

TEST_F(ReferenceTablesTest, AFifoInPlaceOfATableIsRefusedWithoutWaitingOnIt) {
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here. The model is therefore tried in a child with a time limit, so that a wait fails
    // the test instead of hanging the whole run.
    ASSERT_EQ(::mkfifo((dir_.path() / "KOMM1301.ARR").c_str(), 0600), 0);
    EXPECT_TRUE(finishesInChildWithin(10, [&] {
        KodListVRowModel fifo(6, 100, "KOMM1301.ARR");
        return fifo.isOpen() == 0 && fifo.rowCount() == 0 && rec_.messages.size() == 1 &&
               rec_.messages[0].text == "Unable to open file";
    }));
}

TEST_F(ReferenceTablesTest, TaxOfficesByNumberAndByName) {
    write("SKADRADB.ARR",
          office("Skatteverket Göteborg"_cp, "14800") + office("Skatteverket Kiruna", "25840") +
              office("Skatteverket Kiruna", "25841") + office("Skatteverket Örebro"_cp, "18880"));
    adrListVRowModel offices(4, 113, "SKADRADB.ARR", "2");
    ASSERT_EQ(offices.rowCount(), 4);
    int row = -1;
    EXPECT_EQ(offices.findRow(row, "18880"), 1);
    EXPECT_EQ(row, 4);
    // An unknown number leaves row at 4, while an empty number sets it to 0.
    EXPECT_EQ(offices.findRow(row, "99999"), 0);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(offices.findRow(row, ""), 0);
    EXPECT_EQ(row, 0);
    // Two offices share this name, with the numbers 25840 and 25841.
    EXPECT_EQ(offices.officeNumberOf("Skatteverket Kiruna"), 25840); // the first of equal names
    EXPECT_EQ(offices.officeNumberOf("Skatteverket Örebro"_cp), 18880);
    EXPECT_EQ(offices.officeNumberOf("Skatteverket Malmö"_cp), 0);

    TaxOfficeRecord r;
    offices.getRecord(r, 2);
    EXPECT_EQ(std::string(r.data(), r.size()), office("Skatteverket Kiruna", "25840"));

    // Three columns: the number is read straight from the file; the record keeps its fourth field empty.
    adrListVRowModel three(3, 113, "SKADRADB.ARR", "2");
    EXPECT_EQ(three.cellText(4, 1), "");
    EXPECT_EQ(three.officeNumberOf("Skatteverket Göteborg"_cp), 14800);
    three.getRecord(r, 1);
    EXPECT_EQ(std::string(r.data(), r.size()), office("Skatteverket Göteborg"_cp, ""));

    // The last argument selects the record layout. With "1" a record is 91 bytes, so the same 4 *
    // 82 = 328 bytes hold 3 whole records, and the first cell read that way is empty.
    adrListVRowModel other(4, 113, "SKADRADB.ARR", "1");
    EXPECT_EQ(other.recordLength(), 91);
    EXPECT_EQ(other.rowCount(), 4 * 82 / 91);
    EXPECT_EQ(other.cellText(1, 1), "");
}

TEST_F(ReferenceTablesTest, RowsAreReadAgainOnceTheBufferGaveThemUp) {
    std::string bytes;
    for (int i = 1; i <= 250; ++i) {
        char code[8];
        // Six digits and the closing zero fit the eight bytes. The zero padding gives the codes
        // equal length, so they rise both as texts and as numbers.
        std::snprintf(code, sizeof code, "%06d", i);
        bytes += rate("K" + std::string(code), "F", code);
    }
    write("STOR.ARR", bytes);
    KodListVRowModel table(6, 100, "STOR.ARR");
    ASSERT_EQ(table.rowCount(), 250);
    // Walks through every row in order, so the first rows are long past when row 1 is asked for
    // again below.
    for (int r = 1; r <= 250; ++r) {
        ASSERT_EQ(stringToInt(table.cellText(6, r)), r);
    }
    // Jumping from the last row to the first and back must give the right record each time, not
    // one left over from the walk.
    EXPECT_EQ(table.cellText(1, 1), "K000001");
    EXPECT_EQ(table.cellText(6, 250), "000250");
}

} // namespace
