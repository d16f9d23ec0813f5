// The combo boxes and buttons of a page: choices from the form on entering, commits of a choice,
// typed values, clicks and their guard, and the picture button's image and hover frame.

#include "forms/view/CButtonFields.h"
#include "forms/view/CComboBoxFields.h"

#include "forms/view/tests/FieldControlTestSupport.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

std::vector<RWCString> entriesOf(const zComboBox& box) {
    std::vector<RWCString> entries;
    for (int i = 0; i < box.entryCount(); ++i) {
        entries.push_back(box.entryText(i));
    }
    return entries;
}

void choose(QComboBox& box, int index) {
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
}

} // namespace

TEST(CComboBoxField, EnteringAsksTheFormForItsChoicesAndShowsThemSorted) {
    FieldPage page;
    page.text = "Norrland";
    page.choices = {"Svealand", "Norrland", "Götaland"_cp, ""};
    CFieldControlOptions options = page.options(page.textValue());
    options.box = {10, 20, 110, 20 + 6 * 18};
    options.sorted = true;
    CComboBoxField box(&page.window, options);
    page.link(box);
    ASSERT_TRUE(page.show());
    EXPECT_EQ(box.geometry(), QRect(10, 20, 100, 18)) << "the control is the top line of its box";
    EXPECT_EQ(box.maxVisibleItems(), 6);
    EXPECT_EQ(box.entryCount(), 0);

    page.focus(&box);
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FILL_LIST}}));
    EXPECT_EQ(page.modified, 0) << "asking for choices changes nothing";
    EXPECT_EQ(entriesOf(box), (std::vector<RWCString>{"", "Götaland"_cp, "Norrland", "Svealand"}));
    EXPECT_EQ(box.text(), RWCString("Norrland"));
    EXPECT_EQ(page.currentField, 7);
    EXPECT_EQ(box.highlight(), kFieldFocusColour);

    // Choosing an entry commits at once.
    choose(box, 1);
    EXPECT_EQ(page.text, RWCString("Götaland"_cp));
    EXPECT_EQ(page.reported.back(), (ReportedProcess{7, PROCESS_FIELD_CHANGED}));
    EXPECT_EQ(page.modified, 1);
    // Through the drop-down list: its focus coming and going is no move to another field.
    const std::size_t fills = page.reported.size();
    box.showPopup();
    QTest::keyClick(box.view(), Qt::Key_Down);
    QTest::keyClick(box.view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(page.text, RWCString("Norrland"));
    EXPECT_EQ(page.reported.size(), fills + 1);
    EXPECT_EQ(page.reported.back(), (ReportedProcess{7, PROCESS_FIELD_CHANGED}));
    // Offscreen, the closed list leaves no window active.
    ASSERT_TRUE(page.show());

    // The choices are asked for again on every entering: a list may depend on other fields.
    page.leave();
    EXPECT_EQ(box.highlight(), kFieldColour);
    const std::size_t before = page.reported.size();
    page.choices = {"Norrland", "Gotland"};
    page.focus(&box);
    EXPECT_EQ(page.reported.size(), before + 1);
    EXPECT_EQ(entriesOf(box), (std::vector<RWCString>{"Gotland", "Norrland"}));
    EXPECT_EQ(box.text(), RWCString("Norrland"));
}

TEST(CComboBoxField, AnEmptyValueChoosesTheFirstEmptyEntryAndChangesNothing) {
    FieldPage page;
    page.choices = {"A", "", "B", ""};
    CComboBoxField box(&page.window, page.options(page.textValue()));
    page.link(box);
    ASSERT_TRUE(page.show());
    page.focus(&box);
    EXPECT_EQ(box.currentIndex(), 1);
    page.leave();
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FILL_LIST}}));
    EXPECT_EQ(page.text, RWCString());
}

TEST(CComboBoxField, WithoutAnEventHandlerThereAreNoChoicesAndACommitFillsFirstWhenItHasNone) {
    FieldPage page;
    CComboBoxField box(&page.window, page.options(page.textValue()));
    box.addString("Kvar");
    ASSERT_TRUE(page.show());
    page.focus(&box);
    EXPECT_EQ(entriesOf(box), (std::vector<RWCString>{"Kvar"})) << "the box stays as it is";
    EXPECT_EQ(box.choices(), nullptr);

    // A box that never had the focus asks for its choices when it is committed.
    FieldPage other;
    other.text = "B";
    other.choices = {"A", "B"};
    CComboBoxField unfocused(&other.window, other.options(other.textValue()));
    other.link(unfocused);
    EXPECT_EQ(unfocused.commit(), 1);
    EXPECT_EQ(other.reported, (std::vector<ReportedProcess>{{7, PROCESS_FILL_LIST}}));
    EXPECT_EQ(unfocused.text(), RWCString("B"));
    EXPECT_EQ(other.text, RWCString("B"));
}

TEST(CComboBoxField, ABoxWithoutChoicesKeepsItsFieldsValueWhenTheFocusLeavesIt) {
    // The window of a form is built before its form answers: the value written into the field
    // before the window opened stays when the focus passes through the box.
    FieldPage page;
    page.text = "Alla handläggare"_cp;
    CComboBoxField box(&page.window, page.options(page.textValue()));
    ASSERT_TRUE(page.show());
    page.focus(&box);
    page.leave();
    EXPECT_EQ(box.commit(), 1);
    EXPECT_EQ(page.text, RWCString("Alla handläggare"_cp));
}

TEST(CComboBoxField, AValueTheFormWroteWhileTheBoxHadTheFocusIsNotWrittenOver) {
    // The form names a new entry while the box still shows the old one (a checklist named in a
    // dialog): leaving the box keeps the new value, and a choice of the user's still goes in.
    FieldPage page;
    page.choices = {"", "Gammal"};
    CComboBoxField box(&page.window, page.options(page.textValue()));
    page.link(box);
    ASSERT_TRUE(page.show());
    page.focus(&box);
    page.text = "Ny";
    page.leave();
    EXPECT_EQ(page.text, RWCString("Ny"));
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FILL_LIST}}));
    page.choices = {"", "Gammal", "Ny"};
    page.focus(&box);
    EXPECT_EQ(box.text(), RWCString("Ny"));
    choose(box, 1);
    EXPECT_EQ(page.text, RWCString("Gammal"));
    EXPECT_EQ(page.reported.back(), (ReportedProcess{7, PROCESS_FIELD_CHANGED}));
}

TEST(CComboBoxFullField, KeepsATypedValueAndTakesAnyChosenEntryTheFirstIncluded) {
    FieldPage page;
    page.text = "Malmö"_cp;
    page.choices = {"Lund", "Ystad"};
    CComboBoxFullField box(&page.window, page.options(page.textValue()));
    page.link(box);
    ASSERT_TRUE(page.show());
    page.focus(&box);
    EXPECT_EQ(box.text(), RWCString("Malmö"_cp)) << "a value that is not in the list still shows";
    page.leave();
    EXPECT_EQ(page.text, RWCString("Malmö"_cp));
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FILL_LIST}}));

    page.focus(&box);
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("Lu"));
    page.leave();
    EXPECT_EQ(page.text, RWCString("Lu")) << "typed text stays as typed, not completed";

    page.focus(&box);
    choose(box, 0);
    EXPECT_EQ(page.text, RWCString("Lund"));
    EXPECT_EQ(page.reported.back(), (ReportedProcess{7, PROCESS_FIELD_CHANGED}));
    EXPECT_EQ(page.modified, 1);
}

// A click the pane did not see (here no pane: the button's own click, as Space gives it) is
// reported as the pane reports a click: the click, then the change.
TEST(CButtonField, AClickReportsAClickAndAChangeAndMarksTheDocumentButNotFromInsideItsOwnReport) {
    FieldPage page;
    page.text = "Hämta"_cp;
    CButtonField button(&page.window, page.options(page.textValue()));
    page.link(button);
    ASSERT_TRUE(page.show());
    EXPECT_EQ(button.text(), RWCString("Hämta"_cp));
    int reports = 0;
    page.onReport = [&](ProcessRecord&) {
        if (reports++ == 0) {
            button.click();
        }
    };
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_CLICK}, {7, PROCESS_FIELD_CHANGED}}));
    EXPECT_EQ(page.modified, 1);
    EXPECT_EQ(reports, 2) << "the click inside the report reported nothing";

    // The caption follows the bound text.
    RWCString other = "Skicka";
    button.bind(CFieldValueRef{nullptr, &other, nullptr});
    EXPECT_EQ(button.text(), RWCString("Skicka"));

    page.focus(&button);
    EXPECT_EQ(page.currentField, 7);
    EXPECT_EQ(button.highlight(), kFieldFocusColour);
    page.leave();
    EXPECT_EQ(button.highlight(), kFieldColour);
}

TEST(CButtonField, AClickWithoutAnEventHandlerStillMarksTheDocument) {
    FieldPage page;
    CButtonField button(&page.window, page.options(page.textValue()));
    ASSERT_TRUE(page.show());
    button.click();
    EXPECT_EQ(page.modified, 1);
    EXPECT_TRUE(page.reported.empty());
}

TEST(CBitmapButtonField, ShowsTheFirstImageOfItsStripAndRaisesAFrameWhileThePointerIsOverIt) {
    FieldPage page;
    CFieldControlOptions options = page.options(page.textValue());
    options.box = {10, 20, 34, 44};
    CBitmapButtonField button(&page.window, options);
    page.link(button);
    QImage strip(6 * 24, 24, QImage::Format_RGB32);
    strip.fill(Qt::red);
    for (int x = 0; x < 24; ++x) {
        for (int y = 0; y < 24; ++y) {
            strip.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    button.setPicture(std::make_unique<zBitmap>(strip));
    EXPECT_EQ(button.imageSize(), (zDimension{24, 24}));
    ASSERT_TRUE(page.show());

    const QImage calm = button.grab().toImage();
    EXPECT_EQ(calm.pixel(12, 12), qRgb(0, 0, 255)) << "the first image, not the others";
    EXPECT_EQ(calm.pixel(2, 2), qRgb(0, 0, 255)) << "no frame at rest";
    EXPECT_FALSE(button.highlighted());

    QEnterEvent enter(QPointF(5, 5), QPointF(15, 25), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.highlighted());
    const QImage raised = button.grab().toImage();
    EXPECT_EQ(raised.pixel(2, 2), qRgb(255, 255, 255)) << "the light edge of the frame";
    EXPECT_EQ(raised.pixel(21, 12), qRgb(128, 128, 128)) << "the shadow edge of the frame";
    QTest::mouseMove(&button, QPoint(6, 7));
    ASSERT_FALSE(page.owner.moves.empty());
    EXPECT_EQ(page.owner.moves.back().point, (zPoint{16, 27}));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.highlighted());

    // The owner here is no pane and tells the button nothing of the click: the release reports
    // the press as the pane reports a click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_CLICK}, {7, PROCESS_FIELD_CHANGED}}));
    EXPECT_EQ(page.owner.presses.size(), 1u) << "the press reaches the owner after the button";
    EXPECT_EQ(page.modified, 1);
}
