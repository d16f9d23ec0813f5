#include "forms/view/CDialogPage.h"
#include "forms/view/CWizardDialog.h"

#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zNotebookDialog.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CRecordingServices.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const kPage = R"layout(dialog 752
caption "Basinfo/uppdrag"
size 200 100
edit      146   50  2   80  12
edit      148   50  16  80  12
radio     161   50  30  60  10  "Ja"
radio     162   50  42  60  10  "Nej"
edit      10001 50  56  80  12
memo      154   50  70  80  20  wantreturn
)layout";

class Notebook : public zNotebookDialog {
public:
    Notebook() : zNotebookDialog(nullptr, "Klient") {}
    int cancelled = 0;

protected:
    int onCancel() override {
        ++cancelled;
        return 0;
    }
};

class Page : public CDialogPage {
public:
    explicit Page(zPageHost* host) : CDialogPage(host, layoutOf(kPage)) {}
    std::vector<int> left;
    int onControl(int id) override {
        left.push_back(id);
        return 1;
    }
};

// On a page Enter moves to the next field (ids of 10000 and above included), stays on a radio
// button and breaks the line in a multi-line edit; Escape goes to the notebook, which cancels.
TEST(CDialogPage, EnterMovesOnAndEscapeGoesToTheNotebook) {
    Notebook notebook;
    auto* page = new Page(&notebook);
    ASSERT_TRUE(showActive(notebook));
    EXPECT_TRUE(page->isPrepared());
    EXPECT_EQ(page->control(146)->widget()->font(), page->editFont());

    page->control(146)->widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedId(*page), 148);
    page->control(162)->widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedId(*page), 162);
    page->control(10001)->widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focusedId(*page), 162) << "a page's walks know no id limit";
    page->control(154)->widget()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedId(*page), 154);
    EXPECT_EQ(page->control(154)->text(), RWCString("a\r\n"));
    EXPECT_TRUE(notebook.isVisible());
    EXPECT_EQ(page->left, (std::vector<int>{146, 148, 10001}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(notebook.cancelled, 1);
    EXPECT_FALSE(notebook.isVisible());
}

// A wrong id shows its message over the page; locking disables the page's input controls; the
// system close command is swallowed.
TEST(CDialogPage, WrongIdsLockingAndClose) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    Notebook notebook;
    Page page(&notebook);
    EXPECT_EQ(page.getXField(4711), RWCString());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, RWCString("getXField anropad med fel Id, 4711"));
    EXPECT_EQ(recorder.messages[0].style, unsigned{MB_ICONWARNING});
    page.setControlsLocked(1);
    EXPECT_FALSE(page.control(146)->isEnabled());
    EXPECT_FALSE(page.control(161)->isEnabled());
    page.setControlsLocked(0);
    EXPECT_TRUE(page.control(154)->isEnabled());
    EXPECT_EQ(page.handleMessage({CMessageId::SysCommand, kScClose}), 1);
}

// The guide's frame has the Swedish button texts and records an accepted Finish (its pages are
// layouts of ids no installed dialog has, since an added layout stays for the whole test program).
TEST(CWizardDialog, HasTheSwedishButtonsAndRecordsTheFinish) {
    zDialogResources::add(layoutOf("dialog 914\ncaption \"Skickas via\"\nsize 200 100\nedit 5 2 2 40 12"));
    zDialogResources::add(layoutOf("dialog 915\ncaption \"Manuell\"\nsize 200 100\nedit 6 2 2 40 12"));
    CWizardDialog guide(nullptr, 914, 0, utf8ToCp1252("Sök anstånd"));
    new CDialogPage(&guide, 914);
    new CDialogPage(&guide, 915);
    EXPECT_EQ(guide.button(zWizardDialog::NextButton)->text(), QStringLiteral("Nästa >"));
    EXPECT_EQ(guide.button(zWizardDialog::BackButton)->text(), QStringLiteral("< Bakåt"));
    EXPECT_EQ(guide.button(zWizardDialog::CancelButton)->text(), QStringLiteral("Avbryt"));
    EXPECT_EQ(guide.button(zWizardDialog::HelpButton)->text(), QStringLiteral("Hjälp"));
    EXPECT_EQ(guide.finishText(), utf8ToCp1252("Slutför"));
    EXPECT_FALSE(guide.isFinished());
    guide.show();
    guide.pressNext();
    EXPECT_EQ(guide.button(zWizardDialog::NextButton)->text(), QStringLiteral("Slutför"));
    EXPECT_FALSE(guide.isFinished());
    guide.pressNext();
    EXPECT_TRUE(guide.isFinished());
    EXPECT_TRUE(guide.isConfirmed());
}

} // namespace
