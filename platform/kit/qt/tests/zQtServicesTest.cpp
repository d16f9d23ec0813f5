#include "platform/kit/qt/zQtServices.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zHelpTopic.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zProgressDialog.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs `act` on the modal dialog of type T as soon as it is shown, from inside its own loop.
template <class T> void whenShown(std::function<void(T*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(dialog);
        } else {
            whenShown<T>(act);
        }
    });
}

} // namespace

// The box shows the caption, text, icon and buttons of the style, with Windows' default and
// escape buttons.
TEST(zQtServices, MessageBoxShowsCaptionIconAndButtonsOfTheStyle) {
    struct Case {
        unsigned style;
        QMessageBox::Icon icon;
        std::vector<QString> buttons;
        int defaultAnswer;
        int escapeAnswer;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::NoIcon, {u"OK"_s}, IDOK, IDOK},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, {u"OK"_s}, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Information, {u"OK"_s, u"Avbryt"_s}, IDOK, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, {u"&Ja"_s, u"&Nej"_s}, IDYES, IDNO},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Warning, {u"&Ja"_s, u"&Nej"_s}, IDNO, IDNO},
        {MB_YESNOCANCEL | MB_ICONERROR,
         QMessageBox::Critical,
         {u"&Ja"_s, u"&Nej"_s, u"Avbryt"_s},
         IDYES,
         IDCANCEL},
    };
    for (const Case& c : cases) {
        const auto box =
            zQtServices::makeMessageBox("Vill du fortsätta?\r\nJa."_cp, "Kelmo Dizoro", c.style, nullptr);
        EXPECT_EQ(box->windowTitle(), u"Kelmo Dizoro"_s);
        EXPECT_EQ(box->text(), u"Vill du fortsätta?\nJa."_s);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), c.icon) << c.style;
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(static_cast<std::size_t>(buttons.size()), c.buttons.size()) << c.style;
        for (const QString& text : c.buttons) {
            EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [&](auto* b) {
                return b->text() == text;
            })) << text.toStdString();
        }
        EXPECT_EQ(zQtServices::answerOf(*box, box->defaultButton()), c.defaultAnswer) << c.style;
        EXPECT_EQ(zQtServices::answerOf(*box, nullptr), c.escapeAnswer) << c.style;
    }
}

// A message whose lines the system broke itself keeps those lines: none is broken again, however
// long, up to two thirds of the screen.
TEST(zQtServices, MessageBoxKeepsTheLinesOfItsText) {
    const QString first = u"Klienten kunde inte sparas: databasen är låst av en annan användare."_s;
    const QString second = u"Försök igen om en stund."_s;
    const auto box = zQtServices::makeMessageBox(toRWCString(first + u"\r\n"_s + second), "Kelmo Dizoro",
                                                 MB_OK | MB_ICONERROR, nullptr);
    box->show();
    QCoreApplication::processEvents();
    auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s);
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->width(), metrics.horizontalAdvance(first)) << "the long line is not broken again";
    EXPECT_LT(label->height(), 3 * metrics.lineSpacing()) << "two lines, not three or four";
    box->hide();
}

TEST(zQtServices, MessageBoxAnswersTheButtonPressed) {
    zQtServices qt;
    CServicesScope scope(qt);
    const std::pair<QMessageBox::StandardButton, int> presses[] = {
        {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    for (const auto& [button, answer] : presses) {
        QString caption;
        whenShown<QMessageBox>([&, button = button](QMessageBox* box) {
            caption = box->windowTitle();
            box->button(button)->click();
        });
        EXPECT_EQ(services().messageBox("Spara?", "Dizoro", MB_YESNOCANCEL | MB_ICONQUESTION), answer);
        EXPECT_EQ(caption, u"Dizoro"_s);
    }
    whenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_FALSE(services().askYesNo("Ta bort?", "Dizoro"));
    // Escape on a yes/no question is No.
    whenShown<QMessageBox>([](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(services().messageBox("Ta bort?", "Dizoro", MB_YESNO), IDNO);
}

// A box that asks something during a long work stands outside the work's time: the time the user
// takes to answer neither makes the time left grow nor is told as the work's.
TEST(zQtServices, ABoxDuringTheWorkDoesNotRaiseTheTimeLeft) {
    zQtServices qt;
    CServicesScope scope(qt);
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"messageBox",
         [] {
             services().messageBox("Handläggare ÅÖ saknas i Kelmo Dizoro och kommer läggas till."_cp,
                                   "Dizoro", MB_OK | MB_ICONERROR);
         }},
        {"chooseButton",
         [] {
             services().chooseButton("Vilken?", "Dizoro", {"Den", "Ingen"}, MB_ICONQUESTION);
         }},
    };
    for (const auto& [name, ask] : boxes) {
        std::chrono::steady_clock::time_point now{};
        zProgressDialog dialog(nullptr, u"Importerar basuppgifter"_s);
        dialog.setClock([&now] { return now; });
        QString before;
        std::chrono::milliseconds during{};
        dialog.runHere([&](zProgress& progress) {
            now += std::chrono::seconds(20);
            progress.report(u"Läser rad 5000"_s, 10);
            before = zProgressDialog::timeLeftText(dialog.workTime(), 10);
            whenShown<QMessageBox>([&](QMessageBox* box) {
                // The user reads and answers for half an hour.
                now += std::chrono::minutes(30);
                during = dialog.workTime();
                box->reject();
            });
            ask();
        });
        EXPECT_EQ(before, u"Tid kvar: ungefär 3 minuter"_s) << name;
        EXPECT_EQ(during, std::chrono::seconds(20)) << name;
        EXPECT_EQ(dialog.workTime(), std::chrono::seconds(20)) << name;
        EXPECT_EQ(zProgressDialog::timeLeftText(dialog.workTime(), 10), before) << name;
    }
}

// The desktop's handler runs on after the call; when it ends having found nothing to open with (no
// browser, no program for the file, no mail program) the user is told, once, what was not opened.
TEST(zQtServices, AHandlerThatOpensNothingIsSaid) {
    CTempFolder bin("qt-handler");
    const std::filesystem::path status = bin.path() / "status";
    for (const char* name : {"xdg-open", "xdg-email"}) {
        std::ofstream(bin.path() / name) << "#!/bin/sh\nexit $(cat '" << status.string() << "')\n";
        std::filesystem::permissions(bin.path() / name, std::filesystem::perms::owner_all);
    }
    const CEnvScope path("PATH", bin.path().string() + ":/usr/bin:/bin");
    zQtServices qt;
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    // Turns the event loop until the handler has been heard of: its watch is gone again.
    const auto watches = [] {
        return qApp->findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly).size();
    };
    const auto before = watches();
    const auto settle = [&] {
        while (watches() > before) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    const struct {
        int code;
        bool mail;
        const char* said; // nothing when the handler opened it
    } cases[] = {
        {0, false, nullptr},
        {3, false,
         "Det gick inte att öppna https://www.kelmo.se/hjalp.\nDet finns inget program på datorn som kan "
         "visa den."},
        {0, true, nullptr},
        {3, true, "Kan inte skicka epost."},
    };
    for (const auto& c : cases) {
        std::ofstream(status) << c.code << "\n";
        recorder.clear();
        ASSERT_TRUE(c.mail ? qt.composeMail({"Fråga"_cp, "support@kelmo.se", "", {}})
                           : qt.openDocument("https://www.kelmo.se/hjalp"));
        settle();
        if (c.said) {
            ASSERT_EQ(recorder.messages.size(), 1u) << c.code << c.mail;
            EXPECT_EQ(recorder.messages[0].text, utf8ToCp1252(c.said));
            EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
        } else {
            EXPECT_TRUE(recorder.messages.empty()) << c.code << c.mail;
        }
    }
    // A handler that cannot be started at all is the caller's to say.
    const CEnvScope none("PATH", (bin.path() / "tom").string());
    recorder.clear();
    EXPECT_FALSE(qt.openDocument("https://www.kelmo.se/hjalp"));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(zQtServices, StatusTextAndProgressReachTheMainFrame) {
    zQtServices qt;
    CServicesScope scope(qt);
    // Without a frame nothing happens.
    services().statusText("ingen");
    services().progress(10);

    zMDIAppFrame frame("Prov");
    ASSERT_EQ(zMDIAppFrame::mainFrame(), &frame);
    services().statusText("ingen rad");
    zStatusLine* line = frame.createStatusLine();
    services().statusText("Läser in..."_cp);
    EXPECT_EQ(line->firstField()->text(), u"Läser in..."_s);
    services().progress(37.6);
    ASSERT_TRUE(line->progressItem());
    EXPECT_EQ(line->progressItem()->value(), 38);
    EXPECT_EQ(line->progressItem()->text(), u"38%"_s);
    services().progress(150);
    EXPECT_EQ(line->progressItem()->text(), u"100%"_s);
    services().progress(-1);
    EXPECT_TRUE(line->progressItem()->isHidden());
}

// The busy scope shows the wait cursor over the program while it lasts, and one inside another
// leaves it on until the outer one ends.
TEST(zQtServices, TheBusyScopeShowsTheWaitCursorWhileItLasts) {
    zQtServices qt;
    CServicesScope scope(qt);
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const CServicesBusy outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { const CServicesBusy inner; }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The folder dialog opens in the folder the caller names; for one that is not there, in the nearest
// folder above it, and for a name that is empty or relative, in the user's home folder: never in
// the program's working folder.
TEST(zQtServices, TheFolderDialogOpensInTheNamedFolder) {
    zQtServices qt;
    CServicesScope scope(qt);
    CTempFolder folder("startfolder");
    const QString base = QString::fromStdString(folder.path().string());
    QDir(base).mkpath(u"data/klienter"_s);
    CTempFolder home("home");
    CEnvScope homeScope("HOME", home.path().c_str());
    const QString homePath = QString::fromStdString(home.path().string());
    const QString working = QDir::currentPath();
    ASSERT_NE(working, homePath);
    const struct {
        QString named;
        QString opened;
    } cases[] = {
        {base + u"/data/klienter"_s, base + u"/data/klienter"_s},
        {base + u"/data/saknas/djup"_s, base + u"/data"_s},
        {QString(), homePath},
        {u"data"_s, homePath},
    };
    for (const auto& c : cases) {
        QString opened;
        whenShown<QFileDialog>([&](QFileDialog* d) {
            opened = d->directory().absolutePath();
            d->reject();
        });
        RWCString chosen;
        EXPECT_FALSE(services().chooseFolder("Välj mapp"_cp, toRWCString(c.named), chosen));
        EXPECT_EQ(opened, c.opened) << c.named.toStdString();
    }
}

namespace {

// A window that asks for a folder and counts the F1 presses that reach it.
class AskingDialog : public QDialog {
public:
    int helpAsked = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1) {
            ++helpAsked;
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace

// F1 in the folder window asks the window that wants the folder for its help, and the list shows
// its columns (the modification date and time among them) as wide as what they hold.
TEST(zQtServices, TheFolderWindowPassesF1OnAndFitsItsColumns) {
    zQtServices qt;
    CServicesScope scope(qt);
    CTempFolder folder("mappfonster");
    const QString base = QString::fromStdString(folder.path().string());

    AskingDialog asker;
    bool fitted = false;
    QTimer::singleShot(0, &asker, [&] {
        whenShown<QFileDialog>([&](QFileDialog* d) {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
            for (QTreeView* view : d->findChildren<QTreeView*>()) {
                const QHeaderView* header = view->header();
                fitted = !header->stretchLastSection() && header->count() > 3 &&
                         header->sectionResizeMode(3) == QHeaderView::ResizeToContents;
            }
            d->reject();
        });
        RWCString chosen;
        EXPECT_FALSE(services().chooseFolder("Bläddra"_cp, toRWCString(base), chosen));
        asker.reject();
    });
    asker.exec();
    EXPECT_EQ(asker.helpAsked, 1);
    EXPECT_TRUE(fitted);

    // Asked for by no dialog (a menu command), F1 opens the topic on choosing a folder.
    std::vector<int> topics;
    const zHelpTopic::Shower before = zHelpTopic::setShower([&](int topic) { topics.push_back(topic); });
    whenShown<QFileDialog>([&](QFileDialog* d) {
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
        d->reject();
    });
    RWCString chosen;
    EXPECT_FALSE(services().chooseFolder("Bläddra"_cp, toRWCString(base), chosen));
    zHelpTopic::setShower(before);
    EXPECT_EQ(topics, std::vector<int>{zHelpTopic::kFolderChoice});
}

TEST(zQtServices, FolderAndFileChoosersAnswerTheChoiceOrCancel) {
    zQtServices qt;
    CServicesScope scope(qt);
    CTempFolder folder("choosers");
    const QString base = QString::fromStdString(folder.path().string());
    QDir(base).mkdir(u"data"_s);
    QFile(base + u"/a.mdb"_s).open(QIODevice::WriteOnly);

    RWCString chosen;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(base + u"/data"_s);
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(services().chooseFolder("Välj mapp"_cp, toRWCString(base), chosen));
    EXPECT_EQ(toQString(chosen), base + u"/data"_s);

    QString title;
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        d->selectFile(base + u"/a.mdb"_s);
        static_cast<QDialog*>(d)->accept();
    });
    const CFileChoice open{
        "Öppna"_cp, toRWCString(base), {{"Klienter (*.mdb)", "*.mdb"}, {"Alla Filer (*.*)", "*.*"}}, false};
    ASSERT_TRUE(services().chooseFile(open, chosen));
    EXPECT_EQ(toQString(chosen), base + u"/a.mdb"_s);
    EXPECT_EQ(title, u"Öppna"_s);
    EXPECT_EQ(filters, (QStringList{u"Klienter (*.mdb)"_s, u"Alla Filer (*)"_s}));

    whenShown<QFileDialog>([&](QFileDialog* d) { d->reject(); });
    chosen = "kvar";
    EXPECT_FALSE(services().chooseFile(open, chosen));
    EXPECT_EQ(chosen, RWCString("kvar"));

    // Saving names a file that need not exist.
    whenShown<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(base + u"/ny.mdb"_s);
        static_cast<QDialog*>(d)->accept();
    });
    CFileChoice save = open;
    save.save = true;
    ASSERT_TRUE(services().chooseFile(save, chosen));
    EXPECT_EQ(toQString(chosen), base + u"/ny.mdb"_s);
}

// A name the system's texts cannot hold would reach another file (two names can map to one): the
// choice is refused with a message that shows the name, whether a file to open or to save, or a
// folder, was chosen.
TEST(zQtServices, AChosenNameOutsideTheCodePageIsRefusedWithAMessage) {
    zQtServices qt;
    CServicesScope scope(qt);
    CTempFolder folder("choosers");
    const QString base = QString::fromStdString(folder.path().string());
    QDir(base).mkdir(u"Ωmapp"_s);
    QFile(base + u"/Ωmega.rtf"_s).open(QIODevice::WriteOnly);
    QFile(base + u"/Åmega€.rtf"_s).open(QIODevice::WriteOnly);
    const CFileChoice open{"Öppna"_cp, toRWCString(base), {{"Alla Filer (*.*)", "*.*"}}, false};
    CFileChoice save = open;
    save.save = true;

    struct Case {
        const char* name;
        QString chosen;
        std::function<bool(RWCString&)> choose;
    } cases[] = {
        {"open", base + u"/Ωmega.rtf"_s, [&](RWCString& c) { return services().chooseFile(open, c); }},
        {"save", base + u"/Ωny.rtf"_s, [&](RWCString& c) { return services().chooseFile(save, c); }},
        {"folder", base + u"/Ωmapp"_s,
         [&](RWCString& c) { return services().chooseFolder("Välj mapp"_cp, toRWCString(base), c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        whenShown<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(c.chosen);
            whenShown<QMessageBox>([&](QMessageBox* box) {
                shown = box->text();
                box->accept();
            });
            static_cast<QDialog*>(d)->accept();
        });
        RWCString chosen = "kvar";
        EXPECT_FALSE(c.choose(chosen));
        EXPECT_EQ(chosen, RWCString("kvar"));
        EXPECT_TRUE(shown.contains(c.chosen)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(u"tecken som programmet inte kan hantera"_s)) << shown.toStdString();
    }
    // A name within the code page crosses whole.
    whenShown<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(base + u"/Åmega€.rtf"_s);
        static_cast<QDialog*>(d)->accept();
    });
    RWCString chosen;
    ASSERT_TRUE(services().chooseFile(open, chosen));
    EXPECT_EQ(toQString(chosen), base + u"/Åmega€.rtf"_s);
}
