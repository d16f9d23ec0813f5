// The application object's set-up of Qt itself: Qt's own texts in Swedish.

#include "KitFixture.h"

#include "platform/kit/qt/zApp.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Looks only for the translation's file in the folder Qt itself names, and loads nothing. Either
// file name is enough, so the answer is false only when both are absent.
bool swedishQtTranslationInstalled() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return QFileInfo::exists(folder + u"/qtbase_sv.qm"_s) || QFileInfo::exists(folder + u"/qt_sv.qm"_s);
}

// The texts of the menu's entries, without the keys shown beside them.
QStringList textsOf(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator()) {
            // Qt keeps a shortcut in the text after a tab, so an entry "&Kopiera\tCtrl+C" gives
            // "&Kopiera". The ampersand stays, which is why the expected texts below carry it.
            texts << action->text().section(u'\t', 0, 0);
        }
    }
    return texts;
}

// The texts a dialog shows: its labels, buttons, group titles and tabs.
QStringList textsOf(const QWidget& dialog) {
    QStringList texts;
    // The search goes through children at every depth, so labels inside nested panels count too.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        texts << box->title();
    }
    for (const QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts << tabs->tabText(i);
        }
    }
    // A null string equals an empty one in Qt, so this drops both, such as those of icon-only
    // buttons.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// Made by the application object, the text fields' context menu and Qt's folder and print dialogs
// speak Swedish; when the object goes, Qt's texts are its own again.
TEST(zApp, QtsOwnTextsAreSwedishWhileTheApplicationObjectLives) {
    // Without the file Qt falls back to its English texts, so the test is skipped before anything
    // is made.
    if (!swedishQtTranslationInstalled()) {
        GTEST_SKIP() << "Qt's Swedish translation is not installed (Debian: qt6-translations-l10n)";
    }
    KitTables t;
    // Qt's application classes keep a reference to argc and the argv pointer, so both are declared
    // outside the block and outlive the object.
    int argc = 1;
    char name[] = "kit";
    char* argv[] = {name, nullptr};
    {
        // The file "x" need not exist: absolutePath only cuts off the last name and leaves its
        // folder.
        zApp app(argc, argv, QFileInfo(t.path(u"x"_s)).absolutePath(), {{u"year"_s, u"2014"_s}});
        QLineEdit edit;
        // The caller owns the standard menu. Declared after the field, it is also destroyed before
        // it.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        const QStringList texts = textsOf(menu->actions());
        EXPECT_TRUE(texts.contains(u"&Ångra"_s)) << texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(texts.contains(u"Klipp &ut"_s)) << texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(texts.contains(u"&Kopiera"_s)) << texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(texts.contains(u"Klistra &in"_s)) << texts.join(u" | "_s).toStdString();
        EXPECT_FALSE(texts.contains(u"&Undo"_s));

        QFileDialog folders(nullptr, u"Välj mapp"_s);
        // A native dialog would have no Qt child widgets for textsOf to find.
        folders.setOption(QFileDialog::DontUseNativeDialog);
        folders.setFileMode(QFileDialog::Directory);
        folders.setOption(QFileDialog::ShowDirsOnly);
        const QStringList folderTexts = textsOf(folders);
        for (const QString& swedish : {u"Leta i:"_s, u"Katalog:"_s, u"&Välj"_s, u"Avbryt"_s}) {
            EXPECT_TRUE(folderTexts.contains(swedish))
                << swedish.toStdString() << " in " << folderTexts.join(u" | "_s).toStdString();
        }

        // The dialog keeps a pointer to the printer, so the printer is declared first and goes
        // last.
        QPrinter printer;
        QPrintDialog print(&printer);
        const QStringList printTexts = textsOf(print);
        for (const QString& swedish :
             {u"Skrivare"_s, u"&Namn:"_s, u"&Skriv ut"_s, u"Avbryt"_s, u"Kopior:"_s}) {
            EXPECT_TRUE(printTexts.contains(swedish))
                << swedish.toStdString() << " in " << printTexts.join(u" | "_s).toStdString();
        }
        // The Swedish texts being there does not rule out English ones beside them, so both
        // dialogs are checked for these as well.
        for (const QStringList& shown : {folderTexts, printTexts}) {
            for (const QString& english : {u"Look in:"_s, u"&Choose"_s, u"Cancel"_s, u"&Print"_s,
                                           u"Printer"_s, u"Copies:"_s, u"Preview"_s}) {
                EXPECT_FALSE(shown.contains(english)) << english.toStdString();
            }
        }
    }
    // A new field and menu are needed, since a menu keeps the texts it was built with. Only one
    // made after the block shows which language Qt now uses.
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_TRUE(textsOf(menu->actions()).contains(u"&Undo"_s));
}
