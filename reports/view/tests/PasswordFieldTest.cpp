// The password of the user information (field 910000011) as the page pane shows, prints, reads out
// and edits it: dots only, never the password itself.

#include "reports/tests/ReportTestSupport.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "forms/view/CFieldControl.h"
#include "forms/view/CFormInterior.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QLineEdit>

namespace {

using namespace reporttest;

TEST(PasswordField, ThePasswordShowsPrintsAndIsTypedAsDotsOnly) {
    CReportDocument document;
    document.add(910);
    CPageItem* page = document.collection.findForm(910, 1)->findPage(910000);
    ASSERT_NE(page, nullptr);
    CTqForm form(document.collection, 910000, 1);
    // Both fields are set before the page's values are collected, since the pane and the edit
    // control below work from that table.
    form.setField(910000010, "karin");
    form.setField(910000011, "hemligt");
    CFieldValueTable values;
    page->collectFieldValues(values);
    std::int32_t modified = 0;
    CFormInterior pane;
    pane.resize(800, 1100);
    pane.setUp(values, 910000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);

    CTempFolder folder("password");
    const std::string pdf = (folder.path() / "anvandarinfo.pdf").string();
    {
        // The inner block ends the display's life after finish(), so the PDF file is complete
        // before pdftotext opens it.
        zPdfDisplay paper(utf8ToCp1252(pdf));
        pane.pushDisplay(paper);
        pane.prepareDisplay();
        pane.draw(nullptr);
        pane.popDisplay();
        paper.finish();
    }
    // The pane finds a field by its number within the page: 910000011 less 910000 * 1000 is 11.
    const CControlData* password = pane.findRecord(11);
    ASSERT_NE(password, nullptr);
    ASSERT_NE(password->Type & PASSWORD_FIELD, 0u);
    // Byte 0x95 is the bullet in cp1252, and "hemligt" has seven letters, hence seven bullets.
    EXPECT_EQ(pane.getValueText(password->Type, 11), RWCString('\x95', 7));
    // The user name goes through the same call and comes back readable, so the masking hangs on
    // the field's type.
    EXPECT_EQ(pane.getValueText(pane.findRecord(10)->Type, 10), "karin");

    std::unique_ptr<CFieldControl> control =
        pane.createFieldControl(values.at(11), password->X1, password->Y1, password->X2, password->Y2,
                                password->Type, 1, password->Length, password->ShowLength, 11, &modified);
    ASSERT_NE(control, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(control->fieldWidget());
    ASSERT_NE(edit, nullptr);
    // The control is given the table's entry, not the masked text of getValueText, so its own echo
    // mode has to hide what is typed.
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

    // The argument "-" makes pdftotext write to standard output.
    auto text =
        programOutput(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text) << "pdftotext did not run";
    // Finding "karin" shows that text was really extracted; without it, the missing password below
    // would prove nothing.
    EXPECT_TRUE(text->contains(QStringLiteral("karin")));
    // U+2022 is the Unicode form of the cp1252 bullet 0x95.
    EXPECT_TRUE(text->contains(QString(7, QChar(0x2022)))) << text->toStdString();
    EXPECT_FALSE(text->contains(QStringLiteral("hemligt")));
}

} // namespace
