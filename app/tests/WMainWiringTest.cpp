// The work of the other parts as the running main window reaches it: each menu command shows its
// dialog, the dialogs' own buttons reach the dialogs the main window provides for them, and a client
// typed into the notebook of "Lägg till ny klient" is in the register and on the status sheet.

#include "WMainTestSupport.h"

#include "app/DServerSetup.h"
#include "app/commands/DBasuppgifter.h"
#include "app/commands/DByraUppgifter.h"
#include "app/commands/DOptions.h"
#include "app/commands/DUtskriftsmeny.h"
#include "clients/DBasInfoAppData.h"
#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/DErsatt.h"
#include "clients/DFoljebrevsalternativ.h"
#include "clients/DInfoOmVerksamheten.h"
#include "clients/DKontaktinfo.h"
#include "clients/DSok.h"
#include "clients/DUppdrag.h"
#include "clients/KlientlistaTable1.h"
#include "clients/ReminderDialogs.h"
#include "clients/WKlientlista.h"
#include "data/ui/CommandIds.h"
#include "forms/model/CTqForm.h"
#include "framework/dialogs/DAbout.h"
#include "framework/dialogs/DFont.h"
#include "framework/dialogs/FormChoiceDialogs.h"
#include "framework/dialogs/MarginAndFolderDialogs.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/rw/cp1252Literal.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <typeinfo>

using namespace startuptest;
using namespace wmaintest;

namespace {

template <class Dialog> bool isA(QWidget* w) {
    return dynamic_cast<Dialog*>(w) != nullptr;
}

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class WMainWiring : public WMainTest {
protected:
    // Chooses the command in the menu bar, as the user does.
    void choose(WMain& w, int id) {
        QAction* item = w.menu()->item(id);
        ASSERT_TRUE(item) << id;
        ASSERT_TRUE(item->isEnabled()) << id;
        item->trigger();
        flush();
    }
    // Runs `act` on the next modal dialog and records whether it was of the kind.
    void expectModal(std::function<bool(QWidget*)> kind, bool& seen, std::function<void(QWidget*)> act = {}) {
        onNextModal([kind = std::move(kind), &seen, act = std::move(act)](QWidget* modal) {
            seen = kind(modal);
            if (act) {
                act(modal);
            }
            modal->close();
        });
    }
};

} // namespace

// Every command of the menus that opens a dialog shows it, over the main window.
TEST_P(WMainWiring, EachCommandShowsItsDialog) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    const struct {
        int id;
        std::function<bool(QWidget*)> kind;
    } commands[] = {
        {cmd::kBasuppgifter, isA<DBasuppgifter>},
        // The start page is the active form window: the firm data of the form's client.
        {cmd::kByrauppgifter, isA<DByraUppgifter>},
        {cmd::kSkrivUt, isA<DUtskriftsmeny>},
        {cmd::kAndraAnstand, isA<DErsatt>},
        {cmd::kGaTill, isA<DSidhanteraren>},
        {cmd::kNoteringForKlient, isA<DKontaktinfo>},
        {cmd::kFoljebrev, isA<DFoljebrevsalternativ>},
        {cmd::kInstallningar, isA<DOptions>},
        {cmd::kOm, isA<DAbout>},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.id);
        bool seen = false;
        expectModal(c.kind, seen);
        choose(*w, c.id);
        EXPECT_TRUE(seen);
    }
    // Without a form window the firm data is the firm's own.
    w->TQMain::closeActiveFormWindow();
    flush();
    bool seen = false;
    expectModal(isA<DGenerellByraUppgifter>, seen);
    choose(*w, cmd::kByrauppgifter);
    EXPECT_TRUE(seen);

    // The import of filed dates asks for the folder of its file first.
    boxes.clear();
    boxes.cancelFolder();
    choose(*w, cmd::kImportLamnadDatum);
    EXPECT_EQ(boxes.folderRequests.size(), 1u);
}

// The buttons of the options dialog and of the print menu reach the dialogs that the main window
// provides for them.
TEST_P(WMainWiring, TheOptionsAndThePrintMenuReachTheirDialogs) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    const struct {
        int command;
        int button;
        std::function<bool(QWidget*)> kind;
    } buttons[] = {
        {cmd::kInstallningar, DOptions::kFolders, isA<DMappinstallningar>},
        {cmd::kInstallningar, DOptions::kFonts, isA<DFont>},
        {cmd::kInstallningar, DOptions::kReminders, isA<DPaminnelser>},
        {cmd::kInstallningar, DOptions::kDatabase, isA<DServerSetup>},
        {cmd::kSkrivUt, DUtskriftsmeny::kMargins, isA<DMarginalinstallningar>},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        bool inner = false;
        bool outer = false;
        expectModal([](QWidget*) { return true; }, outer,
                    [&](QWidget* dialog) {
                        expectModal(b.kind, inner);
                        static_cast<zFormDialog*>(dialog)->press(b.button);
                    });
        choose(*w, b.command);
        EXPECT_TRUE(outer);
        EXPECT_TRUE(inner);
    }
}

// A client typed into the notebook of "Lägg till ny klient" and saved is a row of the register;
// chosen there, the status sheet of all programs shows it. Its other dialogs open from the
// notebook's buttons.
TEST_P(WMainWiring, ANewClientSavedInTheNotebookIsInTheRegisterAndOnItsStatusSheet) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    const RWCString key = "811218-9876";

    bool notebookShown = false;
    expectModal(isA<DBasInfoAppData>, notebookShown, [&](QWidget* modal) {
        auto* notebook = dynamic_cast<DBasInfoAppData*>(modal);
        DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
        basic.setField(146, key);
        basic.fieldExit(146);
        basic.setField(148, "Åsa Öberg"_cp);
        basic.fieldExit(148);
        // The client's other dialogs, from the page's buttons.
        const struct {
            int button;
            std::function<bool(QWidget*)> kind;
        } others[] = {
            {218, isA<DInfoOmVerksamheten>},
            {221, isA<DUppdrag>},
            {231, isA<DPaminnKund>},
        };
        for (const auto& o : others) {
            SCOPED_TRACE(o.button);
            auto* button = qobject_cast<QAbstractButton*>(basic.control(o.button)->widget());
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isEnabled());
            bool seen = false;
            expectModal(o.kind, seen);
            button->click();
            EXPECT_TRUE(seen);
        }
        notebook->pressOk();
    });
    choose(*w, cmd::kNyKlient);
    ASSERT_TRUE(notebookShown);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '811218-9876'"), "Åsa Öberg"_cp);

    choose(*w, cmd::kKlientforteckning);
    auto* list = qobject_cast<WKlientlista*>(w->clientList());
    ASSERT_TRUE(list);
    KlientlistaTable1* grid = list->grid();
    int row = -1;
    // The grid's rows count from 1.
    for (int r = 1; r <= grid->rows(); ++r) {
        if (grid->keyOfRow(r) == key) {
            row = r;
        }
    }
    ASSERT_GE(row, 1) << "the new client is a row of the register";
    // The register made by the main window has its services: the search dialog.
    bool searched = false;
    expectModal(isA<DSok>, searched);
    list->onSearch();
    EXPECT_TRUE(searched);
    grid->setCurrentCell(2, row);
    flush();

    choose(*w, cmd::kStatusAllaProgram);
    ASSERT_TRUE(w->forms().findForm(180, 1));
    EXPECT_EQ(CTqForm(w->forms(), 180000, 1).getXField(180000300, 1), key);
    EXPECT_EQ(w->currentClientKey(), key);

    // A note from the register begins with the client chosen in it, and leaves the choice open.
    choose(*w, cmd::kKlientforteckning);
    auto* shown = qobject_cast<WKlientlista*>(w->clientList());
    ASSERT_TRUE(shown);
    for (int r = 1; r <= shown->grid()->rows(); ++r) {
        if (shown->grid()->keyOfRow(r) == key) {
            shown->grid()->setCurrentCell(2, r);
        }
    }
    flush();
    ASSERT_EQ(w->activeChild(), shown);
    ASSERT_EQ(shown->selectedClient(), key);
    bool noted = false;
    expectModal(isA<DKontaktinfo>, noted, [&](QWidget* modal) {
        auto* note = dynamic_cast<DKontaktinfo*>(modal);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->getPersonalNo(), key);
        EXPECT_EQ(note->listText(DKontaktinfo::kKlient), "Åsa Öberg"_cp);
        EXPECT_EQ(note->klientniva, 1);
        EXPECT_TRUE(note->list(DKontaktinfo::kKlient)->widget()->isEnabled());
    });
    choose(*w, cmd::kNoteringForKlient);
    EXPECT_TRUE(noted);
}

KELMO_ON_BOTH_ENGINES(WMainWiring);
