#include "platform/kit/qt/zHelpWindow.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zQtServices.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

#include <initializer_list>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A book of three topics, the way the program's book is written.
constexpr char kBook[] = R"(<!DOCTYPE html>
<html lang="sv"><head><meta charset="utf-8"><title>Hjälp</title></head><body>
<h1 id="innehall">Innehåll</h1>
<ul><li><a href="#context-1">Ett</a></li><li><a href="#context-2">Två</a></li></ul>
<h2 id="context-1">Ängelholm</h2>
<p>Här står om ÄNGLAR och sjöar.</p>
<h2 id="context-2">Åtgärder</h2>
<p>Här står om räkningar.</p>
<h2 id="context-3">Övrigt</h2>
<p>Här står om änglar i skogen.</p>
<h2 id="search">Sök</h2>
<p>Skriv ett ord.</p>
</body></html>
)";

class zHelpWindowTest : public testing::Test {
protected:
    void SetUp() override {
        QFile file(QString::fromStdString((dir_.path() / "rovantak.html").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kBook);
        book_ = QUrl::fromLocalFile(file.fileName());
    }

    CTempFolder dir_{"hjalpfonster"};
    QUrl book_;
    zHelpWindow window_;
};

// The titles of the links the results page shows, in order.
QStringList resultTitles(const QTextBrowser& browser) {
    QStringList titles;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor()) {
                titles << it.fragment().text();
            }
        }
    }
    return titles;
}

TEST_F(zHelpWindowTest, OpensAtTheTopicSearchesFollowsAResultAndGoesBack) {
    window_.showTopic(book_, u"context-2"_s);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(window_.browser()->source().fragment(), u"context-2"_s);
    EXPECT_FALSE(window_.backButton()->isEnabled());

    // Swedish letters match in either case: "änglar" finds "ÄNGLAR" and "änglar", not "räkningar".
    window_.searchField()->setText(u"änglar"_s);
    QTest::mouseClick(window_.searchButton(), Qt::LeftButton);
    EXPECT_EQ(window_.browser()->source().scheme(), u"hjalpsok"_s);
    EXPECT_EQ(resultTitles(*window_.browser()), (QStringList{u"Ängelholm"_s, u"Övrigt"_s}));
    EXPECT_TRUE(window_.backButton()->isEnabled());

    // The first result, reached with the keyboard as a person without a mouse reaches it.
    window_.browser()->setFocus();
    QTest::keyClick(window_.browser(), Qt::Key_Tab);
    QTest::keyClick(window_.browser(), Qt::Key_Return);
    EXPECT_EQ(window_.browser()->source().toLocalFile(), book_.toLocalFile());
    EXPECT_EQ(window_.browser()->source().fragment(), u"context-1"_s);

    QTest::mouseClick(window_.backButton(), Qt::LeftButton);
    EXPECT_EQ(window_.browser()->source().scheme(), u"hjalpsok"_s);
    QTest::mouseClick(window_.backButton(), Qt::LeftButton);
    EXPECT_EQ(window_.browser()->source().fragment(), u"context-2"_s);
    EXPECT_TRUE(window_.forwardButton()->isEnabled());
    QTest::mouseClick(window_.forwardButton(), Qt::LeftButton);
    EXPECT_EQ(window_.browser()->source().scheme(), u"hjalpsok"_s);

    QTest::mouseClick(window_.contentsButton(), Qt::LeftButton);
    EXPECT_EQ(window_.browser()->source(), book_);
}

TEST_F(zHelpWindowTest, ASearchWithoutMatchOrWordsSaysSo) {
    window_.showTopic(book_, QString());
    window_.search(u"kalkyl"_s);
    EXPECT_TRUE(window_.browser()->toPlainText().contains(u"Inget avsnitt innehåller \"kalkyl\""_s));
    window_.search(u"  "_s);
    EXPECT_EQ(window_.browser()->source().fragment(), u"search"_s);
    EXPECT_EQ(window_.focusWidget(), window_.searchField());
}

TEST_F(zHelpWindowTest, EveryControlHasItsSwedishName) {
    window_.showTopic(book_, QString());
    for (QWidget* child : window_.findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus && child->isVisibleTo(&window_)) {
            EXPECT_FALSE(child->accessibleName().isEmpty()) << child->metaObject()->className();
        }
    }
    EXPECT_EQ(window_.searchButton()->accessibleName(), u"Sök"_s);
    EXPECT_EQ(window_.backButton()->accessibleName(), u"Bakåt"_s);
}

// Escape closes the window from wherever the keyboard is in it.
TEST_F(zHelpWindowTest, EscapeClosesTheWindow) {
    for (QWidget* focus : std::initializer_list<QWidget*>{window_.browser(), window_.searchField()}) {
        window_.showTopic(book_, QString());
        ASSERT_TRUE(window_.isVisible());
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(window_.isVisible()) << focus->metaObject()->className();
    }
}

// The services show help in one window of the program's, at the anchor asked for.
TEST_F(zHelpWindowTest, TheServicesShowHelpInOneWindow) {
    zQtServices qt;
    const RWCString page = toRWCString(book_.toString(QUrl::FullyEncoded));
    EXPECT_TRUE(qt.showHelp(page, "context-3"));
    zHelpWindow* shown = zHelpWindow::current();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->browser()->source().fragment(), u"context-3"_s);
    EXPECT_TRUE(qt.showHelp(page, "context-1"));
    EXPECT_EQ(zHelpWindow::current(), shown);
    EXPECT_EQ(shown->browser()->source().fragment(), u"context-1"_s);
    delete shown;
    EXPECT_EQ(zHelpWindow::current(), nullptr);
}

} // namespace

namespace {

// Hjälp in a dialog opens the window in front of the dialog; when the dialog closes, the window
// stays open for the user to read on.
TEST_F(zHelpWindowTest, TheWindowOutlivesTheDialogThatOpenedIt) {
    auto* dialog = new QDialog;
    dialog->show();
    zHelpWindow* shown = zHelpWindow::forOwner(dialog);
    shown->showTopic(book_, u"context-2"_s);
    EXPECT_EQ(shown->parentWidget(), dialog);
    EXPECT_TRUE(shown->isVisible());
    dialog->hide();
    delete dialog;
    ASSERT_EQ(zHelpWindow::current(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->browser()->source().fragment(), u"context-2"_s);
    delete shown;
}

} // namespace

namespace {

// The parent chain of `widget` holds `ancestor`.
bool isInside(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == ancestor) {
            return true;
        }
    }
    return false;
}

// Help asked for from a modal dialog opens in a window the dialog does not block: it is the
// dialog's, a window of its own, and it closes with its close box while the dialog stays open.
TEST_F(zHelpWindowTest, TheHelpOfAModalDialogCanBeReadAndClosedWhileTheDialogIsOpen) {
    zQtServices qt;
    const RWCString page = toRWCString(book_.toString(QUrl::FullyEncoded));
    QWidget main;
    main.show();
    // Open first from the main window, so that the window must move to the dialog.
    ASSERT_TRUE(qt.showHelp(page, "context-1"));
    QPointer<zHelpWindow> shown = zHelpWindow::current();
    ASSERT_TRUE(shown);

    QDialog dialog(&main);
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_EQ(modal, &dialog);
        ASSERT_TRUE(qt.showHelp(page, "context-2"));
        ASSERT_EQ(zHelpWindow::current(), shown.data());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->isWindow());
        EXPECT_TRUE(isInside(shown, modal));
        ASSERT_NE(shown->windowHandle(), nullptr);
        EXPECT_EQ(shown->windowHandle()->transientParent(), dialog.windowHandle());
        EXPECT_EQ(shown->browser()->source().fragment(), u"context-2"_s);

        // The close box: the window manager asks the window to close.
        QCloseEvent close;
        QApplication::sendEvent(shown->windowHandle(), &close);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);

        // Opened again, Escape in it closes it and the dialog stays.
        ASSERT_TRUE(qt.showHelp(page, "context-3"));
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(isInside(shown, modal));
        // Through the window system, as a key reaches the window: a blocked window gets none.
        shown->browser()->setFocus();
        QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(dialog.isVisible());

        ASSERT_TRUE(qt.showHelp(page, "context-3"));
        checked = true;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(checked);
    // The dialog gone, the window is the main window's again and still open.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(isInside(shown, &dialog));
    delete shown.data();
}

} // namespace
