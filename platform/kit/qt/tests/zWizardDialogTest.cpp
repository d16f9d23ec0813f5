#include "platform/kit/qt/zWizardDialog.h"

#include "DialogTestSupport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zNotebookDialog.h"
#include "platform/rw/cp1252.h"

#include <QAccessible>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Guide : public zWizardDialog {
public:
    Guide() : zWizardDialog(nullptr, 911, 0, "Guide") {}
    int nextAnswer = 0;
    int finished = 0;

protected:
    int onNext(int) override { return nextAnswer; }
    int onFinish() override {
        ++finished;
        return 0;
    }
};

struct Pages {
    Pages() {
        zDialogResources::add(layoutOf("dialog 911\ncaption \"Ett\"\nsize 120 60\nedit 11 2 2 60 12"));
        zDialogResources::add(layoutOf("dialog 912\ncaption \"Två\"\nsize 120 60\nedit 21 2 2 60 12"));
        zDialogResources::add(layoutOf("dialog 913\ncaption \"Tre\"\nsize 120 60\nedit 31 2 2 60 12"));
    }
};

// Next moves page by page and enables Back; the last page shows the finish text, which ends the
// frame confirmed after the finish hook; a page whose content does not fit stays.
TEST(zWizardDialog, StepsThroughItsPagesAndFinishes) {
    const Pages pages;
    Guide guide;
    auto* first = new zDialogPage(&guide, 911);
    auto* second = new zDialogPage(&guide, 912);
    new zDialogPage(&guide, 913);
    RWCString number;
    second->bindText(21, &number, RWCString("9(3)"));
    QPushButton* next = guide.button(zWizardDialog::NextButton);
    QPushButton* back = guide.button(zWizardDialog::BackButton);

    EXPECT_EQ(guide.currentPage(), first);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(next->text(), QStringLiteral("Nästa >"));
    EXPECT_EQ(guide.button(zWizardDialog::CancelButton)->text(), QStringLiteral("Avbryt"));
    EXPECT_EQ(back->text(), QStringLiteral("< Bakåt"));
    EXPECT_EQ(guide.button(zWizardDialog::HelpButton)->text(), QStringLiteral("Hjälp"));

    guide.nextAnswer = 1;
    guide.pressNext();
    EXPECT_EQ(guide.currentPage(), first) << "a hook that answers nonzero ends the press";
    guide.nextAnswer = 0;
    guide.pressNext();
    EXPECT_EQ(guide.currentPage(), second);
    EXPECT_TRUE(back->isEnabled());

    second->control(21)->setText("1x");
    guide.pressNext();
    EXPECT_EQ(guide.currentPage(), second) << "a content that does not fit keeps the page";
    second->control(21)->setText("12");
    guide.pressNext();
    EXPECT_EQ(number, RWCString("12"));
    EXPECT_EQ(guide.currentPageIndex(), 2);
    EXPECT_EQ(next->text(), QStringLiteral("Slutför"));

    guide.pressBack();
    EXPECT_EQ(next->text(), QStringLiteral("Nästa >"));
    guide.pressBack();
    EXPECT_FALSE(back->isEnabled());
    guide.setCurrentPage(913);
    guide.show();
    guide.pressNext();
    EXPECT_EQ(guide.finished, 1);
    EXPECT_TRUE(guide.isConfirmed());
    EXPECT_FALSE(guide.isVisible());
}

// The five texts are set in their order; the Next button follows when it showed the old finish or
// next text; an empty finish text never finishes the frame by itself.
TEST(zWizardDialog, ButtonTextsSteerTheNextButton) {
    const Pages pages;
    Guide guide;
    new zDialogPage(&guide, 911);
    new zDialogPage(&guide, 912);
    QPushButton* next = guide.button(zWizardDialog::NextButton);
    guide.setButtonTexts("", "Avbryt", utf8ToCp1252("< Bakåt"), "Vidare", utf8ToCp1252("Hjälp"));
    EXPECT_EQ(next->text(), QStringLiteral("Vidare"));
    guide.pressNext();
    EXPECT_EQ(next->text(), QStringLiteral("Vidare")) << "no finish text on the last page";
    guide.show();
    guide.pressNext();
    EXPECT_TRUE(guide.isVisible());
    EXPECT_EQ(guide.finished, 0);
    guide.setButtonTexts(utf8ToCp1252("Slutför"), "Avbryt", utf8ToCp1252("< Bakåt"), utf8ToCp1252("Slutför"),
                         utf8ToCp1252("Hjälp"));
    EXPECT_EQ(next->text(), QStringLiteral("Slutför"));
    guide.pressNext();
    EXPECT_TRUE(guide.isConfirmed());
}

// A notebook shows its pages under their captions; Escape asks onCancel.
TEST(zNotebookDialog, ShowsPagesUnderTheirCaptionsAndCancelsOnEscape) {
    const Pages pages;
    zNotebookDialog notebook(nullptr, "Klient");
    new zDialogPage(&notebook, 911);
    new zDialogPage(&notebook, 912);
    EXPECT_EQ(notebook.tabs()->count(), 2);
    EXPECT_EQ(notebook.tabs()->tabText(1), QStringLiteral("Två"));
    // The notebook, which takes the focus at times, is read by the page it shows.
    auto name = [&] {
        return QAccessible::queryAccessibleInterface(notebook.tabs())->text(QAccessible::Name);
    };
    EXPECT_EQ(name(), notebook.tabs()->tabText(0));
    notebook.tabs()->setCurrentIndex(1);
    EXPECT_EQ(name(), QStringLiteral("Två"));
    EXPECT_EQ(notebook.okButton()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(notebook.cancelButton()->text(), QStringLiteral("&Avbryt"));
    ASSERT_TRUE(showActive(notebook));
    QTest::keyClick(&notebook, Qt::Key_Escape);
    EXPECT_FALSE(notebook.isVisible());
    EXPECT_FALSE(notebook.isConfirmed());
}

} // namespace
