// The firm-routines page in the main window as the user works from it: the staff member chosen in
// its list stays chosen while the client's six checklists are opened from it, answered, named,
// renamed, printed and closed, and the page is shown again.

#include "WMainTestSupport.h"

#include "clients/NameDialogs.h"
#include "data/ui/CommandIds.h"
#include "forms/model/CTqForm.h"
#include "forms/view/CFormInterior.h"
#include "forms/view/PaneLinks.h"
#include "framework/main/TQMainFormWindow.h"
#include "platform/kit/qt/zCommand.h"
#include "platform/rw/cp1252Literal.h"

#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

using namespace startuptest;
using namespace wmaintest;

namespace {

constexpr const char* kClient = "556036-0793";
constexpr std::int32_t kStaff = 701000035;
// The link of the page that opens the list of the client's checklists.
constexpr std::int32_t kChecklistsLink = 23;

void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class FirmRoutinesStaff : public WMainTest {
protected:
    CFormInterior* pane(std::int32_t pageKey) {
        auto* shown = dynamic_cast<TQMainFormWindow*>(w->getActiveFormWindow());
        if (!shown || shown->shownPageKey() != pageKey) {
            ADD_FAILURE() << "the window shows " << (shown ? shown->shownPageKey() : 0) << ", not "
                          << pageKey;
            return nullptr;
        }
        return shown->pane();
    }

    // The field's control, given the keyboard focus as the user gives it.
    QWidget* focus(std::int32_t pageKey, std::int32_t fieldNo) {
        CFormInterior* at = pane(pageKey);
        CControlData* record = at ? at->findRecord(fieldNo) : nullptr;
        if (!record) {
            ADD_FAILURE() << "no field " << fieldNo << " on " << pageKey;
            return nullptr;
        }
        // A dialog that closed leaves no window active, and a control would have its focus only later.
        w->activateWindow();
        flush();
        at->placeFocus(record, 0, 0);
        flush();
        CPaneFieldControl* live = at->getCurrentControl();
        return live && live->fieldNumber() == fieldNo ? live->fieldWidget() : nullptr;
    }

    // Chooses the entry of a list as the user chooses it.
    void choose(std::int32_t pageKey, std::int32_t fieldNo, const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(focus(pageKey, fieldNo));
        ASSERT_TRUE(combo) << fieldNo;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString() << " among " << combo->count();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        flush();
    }

    void type(std::int32_t pageKey, std::int32_t fieldNo, const QString& text) {
        QWidget* edit = focus(pageKey, fieldNo);
        ASSERT_TRUE(edit) << fieldNo;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    void click(std::int32_t pageKey, std::int32_t fieldNo) {
        if (CFormInterior* at = pane(pageKey)) {
            at->clickField(fieldNo);
            flush();
        }
    }

    // The dialog of a new checklist's name answered with the name.
    void nameNextChecklist(const RWCString& name) {
        onNextModal([name](QWidget* modal) {
            auto* dialog = qobject_cast<DChecklistaNamn*>(modal);
            ASSERT_TRUE(dialog) << modal->metaObject()->className();
            dialog->setName(name);
            dialog->press(1);
        });
    }

    // The rename dialog answered: the stored checklist of the old name gets the new one.
    void renameNextChecklist(const QString& from, const RWCString& to) {
        onNextModal([from, to](QWidget* modal) {
            auto* dialog = qobject_cast<DAndranamn*>(modal);
            ASSERT_TRUE(dialog) << modal->metaObject()->className();
            auto* stored = dialog->findChild<QComboBox*>();
            ASSERT_TRUE(stored);
            stored->setCurrentIndex(stored->findText(from));
            dialog->setField(DAndranamn::kNyttNamn, to);
            dialog->press(1);
        });
    }

    // Runs `act` with every modal dialog it shows turned down.
    void refusingDialogs(const std::function<void()>& act) {
        QTimer refuse;
        refuse.setInterval(0);
        QObject::connect(&refuse, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->reject();
            }
        });
        refuse.start();
        act();
        refuse.stop();
    }

    void showFirmRoutines() {
        RequestRecord request = commandEvent(cmd::kByrarutiner);
        w->onByrarutiner(request);
        flush();
    }

    RWCString staff() const { return CTqForm(w->forms(), 701000, 1).getXField(kStaff, 1); }

    std::unique_ptr<WMain> w;
};

// The six checklists of the client-level list, by the row that opens each and its form.
struct Checklist {
    std::int32_t row;
    std::int32_t formNo;
    const char* table;
};
constexpr Checklist kChecklists[] = {
    {10, 802, "CHECKLISTAANTAGANDE"},    {20, 804, "CHECKLISTABETALUPPDRAG"},
    {30, 807, "CHECKLISTABOKSLUTSMOTE"}, {40, 808, "CHECKLISTASTRUKTUR"},
    {50, 809, "CHECKRAPPKUND"},          {60, 810, "CHECKUTVARDUPPDRAG"},
};

TEST_P(FirmRoutinesStaff, TheChosenStaffMemberStaysWhileTheChecklistsAreWorkedThrough) {
    install();
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('CD', 'Carl Dahl')",
               "INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('556036-0793', 'Ek AB', 0)"});
    w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    flush();
    showFirmRoutines();
    ASSERT_TRUE(pane(701000));
    ASSERT_EQ(staff(), "AB") << "the default staff member";
    choose(701000, 20, QStringLiteral("Ek AB"));
    ASSERT_EQ(CTqForm(w->forms(), 701000, 1).getXField(701000021, 1), kClient);
    choose(701000, 35, QStringLiteral("CD"));
    ASSERT_EQ(staff(), "CD");

    std::int32_t shownPage = 0;
    // The routes by which a checklist is left: its link back to the list, the command that shows
    // the firm-routines page, the window closed, the window built anew, and the staff register
    // opened and closed.
    const std::pair<const char*, std::function<void()>> leave[] = {
        {"Översikt", [&] { click(shownPage, 900); }},
        {"Byrårutiner", [&] { showFirmRoutines(); }},
        {"Stäng",
         [&] {
             w->closeActiveFormWindow();
             flush();
         }},
        {"Fönstret byggt på nytt",
         [&] {
             w->rebuildActiveFormWindow();
             flush();
         }},
        {"Handläggare",
         [&] {
             refusingDialogs([&] {
                 RequestRecord request = commandEvent(cmd::kHandlaggare);
                 w->handleCommand(request);
                 flush();
             });
         }},
    };
    int n = 0;
    for (const auto& [route, run] : leave) {
        for (const Checklist& checklist : kChecklists) {
            SCOPED_TRACE(std::string(route) + " " + std::to_string(checklist.formNo));
            const std::int32_t pageKey = checklist.formNo * 1000;
            showFirmRoutines();
            ASSERT_TRUE(pane(701000));
            click(701000, kChecklistsLink);
            ASSERT_TRUE(pane(805000));
            click(805000, checklist.row);
            ASSERT_TRUE(pane(pageKey));
            shownPage = pageKey;
            // Answered, its row given to a staff member, named, renamed and printed.
            type(pageKey, 20, QStringLiteral("Svar %1").arg(++n));
            choose(pageKey, 25, QStringLiteral("AB"));
            nameNextChecklist(RWCString("Lista ") + RWCString(std::to_string(n)));
            click(pageKey, 910);
            renameNextChecklist(QStringLiteral("Lista %1").arg(n),
                                RWCString("Omdöpt "_cp) + RWCString(std::to_string(n)));
            click(pageKey, 911);
            refusingDialogs([&] { click(pageKey, 915); });
            flush();
            EXPECT_EQ(env().value(RWCString("SELECT COUNT(*) FROM ") + checklist.table +
                                  " WHERE PersonalNo = '556036-0793' AND Name = 'Omdöpt "_cp +
                                  RWCString(std::to_string(n)) + "'"),
                      "1");
            run();
            EXPECT_EQ(staff(), "CD");
            showFirmRoutines();
            EXPECT_EQ(staff(), "CD");
            auto* combo = qobject_cast<QComboBox*>(focus(701000, 35));
            ASSERT_TRUE(combo);
            EXPECT_EQ(combo->currentText(), QStringLiteral("CD")) << combo->count();
        }
    }
}

} // namespace

KELMO_ON_BOTH_ENGINES(FirmRoutinesStaff);
