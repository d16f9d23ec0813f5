// The reference-table look-ups: the file names of the table kinds and years, the grid over the
// file, search as the user types, the search dialog's answers, choosing by double click, and a
// missing table.

#include "framework/dialogs/DTableDlg.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/dialogs/ReferenceTableFiles.h"
#include "framework/dialogs/isTable.h"
#include "framework/tests/DialogTestFixture.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using dialogtest::whenModal;

namespace {

template <std::size_t N>
std::string record(const ArrField (&fields)[N], int length, const std::vector<std::string>& texts) {
    std::string r(static_cast<std::size_t>(length), '\0');
    for (std::size_t i = 0; i < N && i < texts.size(); ++i) {
        r.replace(static_cast<std::size_t>(fields[i].offset), texts[i].size(), texts[i]);
    }
    return r;
}

std::string rate(const std::string& municipality, const std::string& parish, const std::string& code) {
    return record(kTaxRateFields, kTaxRateRecordLength,
                  {municipality, parish, "32,50", "1,00", "0,25", code});
}

std::string office(const std::string& name, const std::string& number) {
    return record(kTaxOfficeFields, kTaxOfficeRecordLength, {name, "Box 1", "100 00 ORT", number});
}

// The municipalities in the order of the Swedish comparison; the last one stands alone at the end.
const std::vector<std::vector<std::string>> kRates = {
    {"ARJEPLOG", "Arjeplog", "250601"},
    {"BOTKYRKA", "Botkyrka", "012701"},
    {"SALA", "Sala", "198001"},
    {"STOCKHOLM", "Adolf Fredrik", "018001"},
    {"STOCKHOLM", "Engelbrekt", "018002"},
    {"STOCKHOLM", "Katarina", "018004"},
    {"STORUMAN", "Stensele", "242101"},
    {"SÖDERTÄLJE"_cp, "Södertälje"_cp, "018101"},
    {"ÅRE"_cp, "Undersåker"_cp, "232102"},
    {"ÖSTHAMMAR"_cp, "Öregrund"_cp, "038201"},
};

class ReferenceTableDialogs : public dialogtest::DialogFixture {
protected:
    ReferenceTableDialogs() {
        std::string rates, codes;
        for (const auto& r : kRates) {
            rates += rate(r[0], r[1], r[2]);
        }
        // The code table in another order: it is searched from its first record on.
        for (auto it = kRates.rbegin(); it != kRates.rend(); ++it) {
            codes += rate((*it)[0], (*it)[1], (*it)[2]);
        }
        write("KOMM1401.ARR", rates);
        write("KOMM1402.ARR", codes);
        write("SKADRADB.ARR", office("Skattekontoret i Gävle"_cp, "201") +
                                  office("Skattekontoret i Malmö"_cp, "301") +
                                  office("Skattekontoret i Örebro"_cp, "24880"));
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    static QLineEdit* searchField(DTableDlg& dialog) { return dynamic_cast<QLineEdit*>(dialog.control(324)); }
    static RWCString selected(DTableDlg& dialog, int column) {
        return dialog.tableModel()->cellText(column, dialog.currentRow());
    }
    static void clickRow(isTable& grid, int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
    CTempFolder dir{"tables"};
    CEnvScope programFolder{"KELMO_PROGRAM_FOLDER", dir.path().c_str()};
};

TEST(ReferenceTableFiles, YearDigitsAndNames) {
    EXPECT_EQ(taxationYearText(), RWCString("2014"));
    EXPECT_EQ(taxationYearDigits(), RWCString("14"));
    struct Case {
        int selector;
        const char* current;
        const char* digits;
        const char* year;
    };
    const Case cases[] = {{1, "14", "14", "2014"},  {0, "14", "13", "2013"}, {2, "14", "15", "2015"},
                          {0, "00", "99", "1999"},  {2, "99", "00", "2000"}, {0, "10", "09", "2009"},
                          {4, "14", "96", "1996"},  {8, "14", "97", "1997"}, {16, "14", "99", "1999"},
                          {32, "14", "00", "2000"}, {3, "14", "14", "2014"}};
    for (const Case& c : cases) {
        RWCString year;
        EXPECT_EQ(yearDigitsOfSelector(c.selector, c.current, &year), RWCString(c.digits)) << c.selector;
        EXPECT_EQ(year, RWCString(c.year)) << c.selector;
    }
    const CReferenceTableNames tax = referenceTableNames('T', "14");
    EXPECT_EQ(tax.dataFile, RWCString("KOMM1401.ARR"));
    EXPECT_EQ(tax.secondDataFile, RWCString("KOMM1402.ARR"));
    EXPECT_EQ(referenceTableNames('S', "13").indexFile, RWCString("AKTIE13.IND"));
    EXPECT_EQ(referenceTableNames('B', "14").dataFile, RWCString("SKADRADB.ARR"));
    EXPECT_EQ(referenceTableNames('X', "14").dataFile, RWCString());
}

// A look-up of one of the share tables, which the dialogs of this program do not open.
class ShareTable : public DTableDlg {
public:
    explicit ShareTable(char kind) : DTableDlg(kind, nullptr, 310, 0, 1) {}
};

// A share table missing for this year is looked for under last year's names; the tax table is not.
TEST_F(ReferenceTableDialogs, OnlyTheShareTablesFallBackToLastYear) {
    write("AKTIE13.ARR", "");
    ShareTable shares('S');
    EXPECT_EQ(shares.isDataFilePresent(), 1);
    EXPECT_EQ(shares.dataFileName(), RWCString("AKTIE13.ARR"));
    EXPECT_EQ(shares.indexFileName(), RWCString("AKTIE13.IND"));
    EXPECT_EQ(shares.yearText(), RWCString("2013"));
    ShareTable securities('I');
    EXPECT_EQ(securities.isDataFilePresent(), 0);
    EXPECT_EQ(securities.dataFileName(), RWCString("BORSINFO13.ARR")) << "the names stay at last year's";

    fs::remove(dir.path() / "KOMM1401.ARR");
    write("KOMM1301.ARR", rate("SALA", "Sala", "198001"));
    DTaxTableDlg tax(nullptr, 310, 0, 1);
    EXPECT_EQ(tax.isDataFilePresent(), 0);
    EXPECT_EQ(tax.dataFileName(), RWCString("KOMM1401.ARR"));
}

// The grid shows every record; typing finds the first municipality that begins with the text in
// either case, further letters narrow it, and emptying the field leaves the last choice.
TEST_F(ReferenceTableDialogs, TypingSelectsTheFirstMatchingMunicipality) {
    DTaxTableDlg dialog(nullptr, 310, 1067, 1);
    ASSERT_EQ(dialog.isDataFilePresent(), 1);
    EXPECT_EQ(dialog.caption(), RWCString("Kommunalskattetabell beskattningsår 2014"_cp));
    ASSERT_TRUE(dialog.grid());
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 10);
    EXPECT_EQ(dialog.grid()->columnHeading(2), RWCString("Församling"_cp));
    dialog.show();
    QLineEdit* search = searchField(dialog);
    ASSERT_TRUE(search);

    struct Step {
        const char* typed;
        int row;
    };
    const Step steps[] = {{"st", 4}, {"o", 4}, {"r", 7}, {"x", 7}};
    for (const Step& s : steps) {
        QTest::keyClicks(search, QString::fromUtf8(s.typed));
        EXPECT_EQ(dialog.currentRow(), s.row) << search->text().toStdString();
    }
    const QModelIndexList chosen = dialog.grid()->selectionModel()->selectedIndexes();
    EXPECT_EQ(chosen.size(), 6) << "the row's six columns are selected";
    search->clear();
    EXPECT_EQ(dialog.currentRow(), 7);
    QTest::keyClicks(search, QStringLiteral("ÖST"));
    EXPECT_EQ(selected(dialog, 1), RWCString("ÖSTHAMMAR"_cp)) << "the last record is found";
    QTest::keyClicks(search, QStringLiteral("ERBY"));
    EXPECT_EQ(dialog.currentRow(), 10);
    EXPECT_TRUE(recorder.messages.empty());
}

// The search dialog's texts: a municipality and parish, or an LKF code looked up in the code table.
TEST_F(ReferenceTableDialogs, SearchByMunicipalityParishOrCode) {
    DTaxTableDlg dialog(nullptr, 310, 0, 1);
    struct Case {
        const char* municipality;
        const char* parish;
        const char* code;
        std::vector<RWCString> messages;
        int row; // 0: the selection stays
    };
    const Case cases[] = {
        {"stockholm", "Engel", "", {}, 5},
        {"STOCKHOLM", "F", "", {}, 6},
        {"STOCKHOLM", "Ö"_cp, "", {}, 4},
        {"", "", "018004", {}, 6},
        {"", "", "038201", {}, 10},
        {"", "", "999999", {"Kunde ej hitta LKF-koden"}, 0},
        {"", "", "", {"Inget sökord angivet"_cp, "Kommun måste anges"_cp}, 0},
        {"", "", "01800", {"Ej komplett LKF-kod", "Kommun måste anges"_cp}, 0},
        {"", "Katarina", "", {"Kommun måste anges"_cp}, 0},
        {"", "Katarina", "018004", {}, 0},
        {"UPPSALA", "", "", {"Hittade inte sökordet"_cp}, 0},
    };
    for (const Case& c : cases) {
        dialog.grid()->selectRow(1, 6);
        recorder.clear();
        dialog.searchFor(c.municipality, c.parish, c.code);
        std::vector<RWCString> texts;
        for (const auto& m : recorder.messages) {
            texts.push_back(m.text);
        }
        EXPECT_EQ(texts, c.messages) << c.municipality << "/" << c.parish << "/" << c.code;
        EXPECT_EQ(dialog.currentRow(), c.row == 0 ? 1 : c.row) << c.municipality << "/" << c.code;
    }

    // The same through the dialog itself, as the Sök button runs it.
    recorder.clear();
    whenModal([](QWidget* modal) {
        auto* ask = dynamic_cast<zFormDialog*>(modal);
        ASSERT_TRUE(ask);
        EXPECT_EQ(ask->caption(), RWCString("Sök"_cp));
        QTest::keyClicks(dynamic_cast<QLineEdit*>(ask->control(326)), QStringLiteral("242101"));
        // A dialog of the system takes OK from the button itself; Enter in a field moves on.
        QTest::mouseClick(ask->control(IDOK)->widget(), Qt::LeftButton);
    });
    dialog.press(351);
    EXPECT_EQ(selected(dialog, 1), RWCString("STORUMAN"));
    EXPECT_TRUE(recorder.messages.empty());
}

// Two clicks on a row of the tax table within the double-click time choose it; the select
// function hands its six fields back. Cancel answers 0 and leaves the caller's record alone.
TEST_F(ReferenceTableDialogs, DoubleClickChoosesTheRow) {
    TaxRateRecord chosen{};
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DTaxTableDlg*>(modal);
        ASSERT_TRUE(dialog);
        clickRow(*dialog->grid(), 6);
        EXPECT_TRUE(dialog->isVisible()) << "one click only selects";
        clickRow(*dialog->grid(), 6);
    });
    EXPECT_EQ(selectFromTaxTable(nullptr, nullptr, "Dizoro", "2013.12.102", 1067, chosen, 1), 1);
    EXPECT_STREQ(chosen.data() + 0, "STOCKHOLM");
    EXPECT_STREQ(chosen.data() + 17, "Katarina");
    EXPECT_STREQ(chosen.data() + 45, "32,50");
    EXPECT_STREQ(chosen.data() + 64, "018004");

    TaxRateRecord untouched;
    untouched.fill('x');
    whenModal([](QWidget* modal) { dynamic_cast<zFormDialog*>(modal)->press(IDCANCEL); });
    EXPECT_EQ(selectFromTaxTable(nullptr, nullptr, "Dizoro", "2013.12.102", 1067, untouched, 1), 0);
    EXPECT_EQ(untouched[0], 'x');
}

// The tax offices: typing finds the name, the last one too; a double click does not close the
// dialog; OK hands back the office with its whole number.
TEST_F(ReferenceTableDialogs, AddressTableFindsTheOfficeByName) {
    TaxOfficeRecord chosen{};
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DAdrAdbTableDlg*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->caption(), RWCString("Adresser till skattekontor"));
        // A screen reader names the table by the dialog's caption.
        EXPECT_EQ(dialog->grid()->accessibleName(), QStringLiteral("Adresser till skattekontor"));
        EXPECT_FALSE(dialog->control(390)->widget()->isVisible());
        // Every column is as wide as its heading and its widest text.
        isTable& grid = *dialog->grid();
        const QFontMetrics cells(grid.font());
        const QFontMetrics headings(grid.horizontalHeader()->font());
        const int headingMargin = grid.QWidget::style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grid);
        const int cellMargin =
            grid.QWidget::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            const QString heading = grid.model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(grid.columnWidth(column), headings.horizontalAdvance(heading) + 2 * headingMargin)
                << heading.toStdString();
            for (int row = 0; row < grid.model()->rowCount(); ++row) {
                const QString text = grid.model()->index(row, column).data().toString();
                EXPECT_GE(grid.columnWidth(column), cells.horizontalAdvance(text) + 2 * cellMargin)
                    << heading.toStdString() << ": " << text.toStdString();
            }
        }
        clickRow(*dialog->grid(), 2);
        clickRow(*dialog->grid(), 2);
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClicks(searchField(*dialog), QStringLiteral("SKATTEKONTORET I Ö"));
        EXPECT_EQ(dialog->currentRow(), 3);
        EXPECT_EQ(dialog->grid()->selectionModel()->selectedIndexes().size(), 4);
        dialog->press(IDOK);
    });
    EXPECT_EQ(selectFromAddressTable(nullptr, nullptr, "Dizoro", "2013.12.102", 0, chosen, 1), 1);
    EXPECT_STREQ(chosen.data(), "Skattekontoret i Örebro"_cp);
    // The office number fills its five bytes: all five digits come back.
    EXPECT_EQ(std::string(chosen.data() + 77, 5), "24880");
}

// Without its table file the dialog says so and cannot be confirmed; nothing is handed back.
TEST_F(ReferenceTableDialogs, MissingTableFileIsSaidAndNothingIsChosen) {
    fs::remove(dir.path() / "KOMM1401.ARR");
    TaxRateRecord chosen;
    chosen.fill('x');
    whenModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<DTaxTableDlg*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->grid());
        EXPECT_FALSE(dialog->control(IDOK)->isEnabled());
        QTest::keyClicks(searchField(*dialog), QStringLiteral("st"));
        dialog->press(IDCANCEL);
    });
    EXPECT_EQ(selectFromTaxTable(nullptr, nullptr, "Dizoro", "2013.12.102", 1067, chosen, 1), 0);
    EXPECT_EQ(chosen[0], 'x');
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, RWCString("Filen KOMM1401.ARR finns inte"));
}

class RecordingPrinting : public CToolsPrinting {
public:
    bool printerInstalled() override { return installed; }
    void printTaxTable(QWidget*, zTableModel& rows, const RWCString& title, const RWCString& version,
                       const RWCString& year) override {
        printed.push_back(title + "|" + version + "|" + year + "|" +
                          RWCString(std::to_string(rows.rowCount())));
    }
    void printCalculationSheet(QWidget*, CFormCollection&, const RWCString&, const RWCString&, std::int32_t,
                               std::int32_t, std::int32_t, double) override {}
    bool installed = true;
    std::vector<RWCString> printed;
};

// Utskrift prints every row of the table with the year; without a printer it says so.
TEST_F(ReferenceTableDialogs, PrintingTheTaxTable) {
    DTaxTableDlg dialog(nullptr, 310, 0, 1);
    dialog.programTitle = "Dizoro";
    dialog.versionText = "2013.12.102";
    dialog.press(352);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, RWCString("Inga skrivare installerade."));
    EXPECT_EQ(recorder.messages[0].caption, RWCString("Dizoro"));

    RecordingPrinting printing;
    CToolsPrinting* previous = setToolsPrinting(&printing);
    dialog.press(352);
    setToolsPrinting(previous);
    EXPECT_EQ(printing.printed, std::vector<RWCString>{"Dizoro|2013.12.102|2014|10"});
}

} // namespace
