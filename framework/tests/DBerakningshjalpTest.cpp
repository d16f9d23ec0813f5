// The calculation help: sheets kept in the storage form's table, keyed by field and copy, the sum
// into the field with its mark, removal, a full table, and printing.

#include "framework/dialogs/DBerakningshjalp.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/tests/DialogTestFixture.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using dialogtest::whenModal;

constexpr std::int32_t kTable = 948000001;
constexpr std::int32_t kField = 451000015;
constexpr std::int32_t kOtherField = 451000016;

// The page file of the storage form: one table field, number 1, of 20 columns and `rows` rows.
std::string storageControlFile(int rows) {
    std::string bytes;
    auto i32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    const std::string size = "20x" + std::to_string(rows);
    bytes += static_cast<char>(0x3A);
    for (std::uint32_t v : {150u, 300u, 1834u, 2500u, TABLE_FIELD}) {
        i32(v);
    }
    i32(static_cast<std::uint32_t>(size.size()));
    bytes += size;
    for (std::uint32_t v : {0u, 0u, 0u, 1u}) {
        i32(v);
    }
    return bytes;
}

class RecordingPrinting : public CToolsPrinting {
public:
    bool printerInstalled() override { return true; }
    void printTaxTable(QWidget*, zTableModel&, const RWCString&, const RWCString&,
                       const RWCString&) override {}
    void printCalculationSheet(QWidget*, CFormCollection& forms, const RWCString&, const RWCString& version,
                               std::int32_t fieldId, std::int32_t copyNo, std::int32_t tableFieldId,
                               double sum) override {
        CTqForm form(forms, 0, 0);
        printed.push_back(
            {fieldId, copyNo, tableFieldId, sum, version, form.getTableField(tableFieldId, 2, 1, 1)});
    }
    struct Sheet {
        std::int32_t fieldId, copyNo, table;
        double sum;
        RWCString version, heading;
    };
    std::vector<Sheet> printed;
};

class CalculationHelp : public dialogtest::DialogFixture {
protected:
    CalculationHelp() {
        std::ofstream(program.path() / "948000.ctl", std::ios::binary) << storageControlFile(3);
        CFormModelEnvironment env;
        env.programFolder = program.path();
        environment_.emplace(env);
        for (int copy : {1, 2}) {
            auto form = std::make_unique<CFormItem>();
            form->FormNo = 451;
            form->MultNo = copy;
            auto page = std::make_unique<CPageItem>();
            page->PageNo = 451000;
            page->appendField(std::make_unique<CFieldItem>(15, 0, "0", DOUBLE_FIELD));
            page->appendField(std::make_unique<CFieldItem>(16, 0, "0", DOUBLE_FIELD));
            form->appendPage(std::move(page));
            collection.appendForm(std::move(form));
        }
        collection.addForm(300, 1, 4, 0, 11, 0); // an enclosure of the storage form's serie
    }

    // Opens the sheet of the field and copy; `body` fills it in and ends it.
    void run(std::int32_t field, std::int32_t copy, std::function<void(DBerakningshjalp&)> body) {
        whenModal([body](QWidget* modal) {
            auto* dialog = dynamic_cast<DBerakningshjalp*>(modal);
            ASSERT_TRUE(dialog);
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            body(*dialog);
        });
        runBerakningshjalpDialog(nullptr, collection, "2013.12.102", field, copy, kTable);
    }
    static void type(DBerakningshjalp& dialog, int id, const char* text) {
        zControl* field = dialog.control(id);
        ASSERT_TRUE(field) << id;
        QWidget* edit = field->widget();
        edit->setFocus();
        field->setText(RWCString());
        // Key by key, as typed; the keys of letters beyond ASCII carry their text.
        for (const QChar c : QString::fromUtf8(text)) {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // OK as the user gives it: from the button, which takes the focus.
    static void ok(DBerakningshjalp& dialog) {
        QTest::mouseClick(dialog.control(IDOK)->widget(), Qt::LeftButton);
    }
    RWCString cell(int column, int row) {
        return CTqForm(collection, 0, 0).getTableField(kTable, column, row, 1);
    }
    double value(std::int32_t field, std::int32_t copy) {
        return CTqForm(collection, 0, 0).getField(field, copy);
    }
    int marked(std::int32_t field, std::int32_t copy) {
        return CTqForm(collection, 0, 0).hasFieldCalcHelp(field, copy);
    }

    CTempFolder program{"calc"};
    CFormCollection collection;

private:
    std::optional<CFormModelEnvironmentScope> environment_;
};

// A field without a sheet opens empty and the storage form joins the document after the last
// enclosure of its serie; leaving an amount brings Summa up to date; OK writes the row, the sum
// into the field and the field's mark; reopening shows what was stored.
TEST_F(CalculationHelp, SheetIsStoredAndShownAgain) {
    run(kField, 1, [](DBerakningshjalp& d) {
        EXPECT_EQ(d.row, -1);
        EXPECT_EQ(d.caption(), RWCString("Beräkningshjälp"_cp));
        type(d, 324, "Bilkostnader");
        type(d, 325, "Bensin");
        type(d, 326, "1200");
        type(d, 327, "Försäkring");
        d.control(328)->widget()->setFocus();
        EXPECT_EQ(d.control(342)->number(), 1200) << "Summa follows as the amount is left";
        type(d, 328, "-200");
        type(d, 341, "3000");
        type(d, 343, "Enligt kvitton");
        ok(d);
    });
    const CFormItem* storage = collection.findForm(948, 1);
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->SerieNo, 11);
    EXPECT_EQ(storage->EnclNoInternal, 5);
    EXPECT_EQ(cell(1, 1), RWCString("451000015"));
    EXPECT_EQ(cell(2, 1), RWCString("Bilkostnader"));
    EXPECT_EQ(cell(4, 1), RWCString("1200"));
    EXPECT_EQ(cell(5, 1), RWCString("Försäkring"_cp));
    EXPECT_EQ(cell(6, 1), RWCString("-200"));
    EXPECT_EQ(cell(18, 1), RWCString("3000"));
    EXPECT_EQ(cell(19, 1), RWCString("Enligt kvitton"));
    EXPECT_EQ(cell(20, 1), RWCString("1"));
    EXPECT_DOUBLE_EQ(value(kField, 1), 4000);
    EXPECT_EQ(marked(kField, 1), 1);

    run(kField, 1, [](DBerakningshjalp& d) {
        EXPECT_EQ(d.row, 1);
        EXPECT_EQ(d.control(324)->text(), RWCString("Bilkostnader"));
        EXPECT_EQ(d.control(327)->text(), RWCString("Försäkring"_cp));
        EXPECT_DOUBLE_EQ(d.control(328)->number(), -200);
        EXPECT_DOUBLE_EQ(d.control(342)->number(), 4000);
        EXPECT_EQ(d.control(343)->text(), RWCString("Enligt kvitton"));
        EXPECT_EQ(d.control(387)->checkState(), 0);
        d.press(IDCANCEL);
    });
}

// The key is the field and the copy: another copy and another field get rows of their own. An
// empty sheet stores the sum 0. Avbryt stores nothing.
TEST_F(CalculationHelp, EachFieldAndCopyHasItsOwnRow) {
    run(kField, 1, [](DBerakningshjalp& d) {
        type(d, 326, "10");
        ok(d);
    });
    run(kField, 2, [](DBerakningshjalp& d) {
        type(d, 326, "20");
        ok(d);
    });
    run(kOtherField, 1, [](DBerakningshjalp& d) { ok(d); });
    run(kOtherField, 2, [](DBerakningshjalp& d) {
        type(d, 326, "99");
        d.press(IDCANCEL);
    });
    EXPECT_EQ(cell(1, 2), RWCString("451000015"));
    EXPECT_EQ(cell(20, 2), RWCString("2"));
    EXPECT_EQ(cell(1, 3), RWCString("451000016"));
    EXPECT_DOUBLE_EQ(value(kField, 1), 10);
    EXPECT_DOUBLE_EQ(value(kField, 2), 20);
    EXPECT_DOUBLE_EQ(value(kOtherField, 1), 0);
    EXPECT_EQ(marked(kOtherField, 1), 1);
    EXPECT_EQ(marked(kOtherField, 2), 0);

    // A fourth sheet with every row taken gets a row of its own below them.
    run(kOtherField, 2, [](DBerakningshjalp& d) {
        type(d, 326, "7");
        ok(d);
    });
    EXPECT_EQ(cell(1, 4), RWCString("451000016"));
    EXPECT_DOUBLE_EQ(value(kOtherField, 2), 7);
}

// Removing frees the row and the field's mark and keeps the field's value; the next sheet may take
// the row. Skriv ut stores first, so that OK after it writes the same row.
TEST_F(CalculationHelp, RemovalAndPrinting) {
    run(kField, 1, [](DBerakningshjalp& d) {
        type(d, 326, "5");
        ok(d);
    });
    run(kField, 1, [](DBerakningshjalp& d) {
        d.controlAs<QAbstractButton>(387)->setChecked(true);
        ok(d);
    });
    EXPECT_EQ(cell(1, 1), RWCString());
    EXPECT_EQ(marked(kField, 1), 0);
    EXPECT_DOUBLE_EQ(value(kField, 1), 5);

    RecordingPrinting printing;
    CToolsPrinting* previous = setToolsPrinting(&printing);
    run(kOtherField, 2, [](DBerakningshjalp& d) {
        type(d, 324, "Resor");
        type(d, 326, "300");
        d.press(352);
        EXPECT_EQ(d.row, 1) << "the freed row is taken";
        type(d, 328, "50");
        ok(d);
    });
    setToolsPrinting(previous);
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0].fieldId, kOtherField);
    EXPECT_EQ(printing.printed[0].copyNo, 2);
    EXPECT_EQ(printing.printed[0].table, kTable);
    EXPECT_DOUBLE_EQ(printing.printed[0].sum, 300);
    EXPECT_EQ(printing.printed[0].heading, RWCString("Resor")) << "printed from the stored sheet";
    EXPECT_EQ(cell(1, 2), RWCString()) << "no second row";
    EXPECT_EQ(cell(6, 1), RWCString("50"));
    EXPECT_DOUBLE_EQ(value(kOtherField, 2), 350);

    // Without a printer the sheet is still stored.
    run(kField, 2, [](DBerakningshjalp& d) {
        type(d, 326, "8");
        d.press(352);
        d.press(IDCANCEL);
    });
    EXPECT_TRUE(recorder.shown("Inga skrivare installerade."));
    EXPECT_DOUBLE_EQ(value(kField, 2), 8);
}

// The fields' limits: 45 characters of a line text.
TEST_F(CalculationHelp, LineTextsStopAtTheirLength) {
    run(kField, 1, [](DBerakningshjalp& d) {
        type(d, 325, "0123456789012345678901234567890123456789012345678");
        EXPECT_EQ(d.control(325)->text().length(), 45u);
        d.press(IDCANCEL);
    });
}

} // namespace
