// The main window once it has started on an installed database: its menus, toolbar and status
// line, its commands, its zoom box, the messages of the other programs and its answers to the
// framework.

#include "WMainTestSupport.h"

#include "app/MainFrameResources.h"
#include "app/startup/CStartupWindow.h"
#include "clients/WKlientlista.h"
#include "core/FilesAndPaths.h"
#include "data/ui/CommandIds.h"
#include "forms/model/CTqForm.h"
#include "forms/view/MainFrameAccess.h"
#include "framework/main/TQMainFormWindow.h"
#include "framework/projectmanager/CProjectPane.h"
#include "framework/projectmanager/CTqProjectManager.h"
#include "framework/siblings/CopyDataRecords.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zCopyDataListener.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"
#include "reports/notification/CUPPDRAGSANMALAN_1.h"
#include "reports/view/DAnstandGuide.h"

#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zButtonControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>

using namespace Qt::StringLiterals;
using namespace startuptest;
using namespace wmaintest;

namespace {

// The commands whose work comes with later versions of the program: greyed, by the name of the
// handler that the command table gives them.
const std::set<QString> kGreyedByDesign = {};

// The frame's keys and requests that the frame hands to the active child, by their names in the
// command table.
const std::set<QString> kLeftToTheChildByDesign = {
    u"kProgramCtrl5"_s,      u"kProgramCtrl6"_s,     u"kProgramCtrl7"_s,        u"kSnabbmeny"_s,
    u"kTangentF8"_s,         u"kTangentCtrlT"_s,     u"kTangentCtrlShiftF12"_s, u"kTangentCtrlD"_s,
    u"kTangentCtrlShiftD"_s, u"kTangentShiftAltD"_s, u"kArFonster13001"_s,
};

void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

using WMainWindow = WMainTest;

TEST_P(WMainWindow, OpensWithTheMainMenusToolbarAndStatusLine) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    EXPECT_EQ(getMainFrame(), w.get());
    // The start page's window is maximised: its caption follows the program's in brackets.
    EXPECT_EQ(w->windowTitle(), u"Kelmo Dizoro - zere 2013 - [Dizoro start]"_s);
    EXPECT_FALSE(w->windowIcon().isNull());

    zMenu* menu = w->menu();
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* entry : menu->actions()) {
        titles << entry->text();
    }
    EXPECT_EQ(titles, (QStringList{u"&Arkiv"_s, u"&Redigera"_s, u"Vi&sa"_s, u"&Klienter"_s, u"&Blanketter"_s,
                                   u"&Rapporter"_s, u"&Verktyg"_s, u"&Hjälp"_s}));
    // The window menu is not on the bar; its commands stay bound.
    flush();
    EXPECT_FALSE(menu->hasItem(cmd::kOverlappa));
    for (const int id : {cmd::kOverlappa, cmd::kSidaVidSida, cmd::kOrdnaIkoner}) {
        EXPECT_TRUE(menu->handlers().isBound(id)) << id;
    }
    // The Excel export waits for a form, the compaction for the setting.
    EXPECT_FALSE(menu->isItemEnabled(cmd::kExporteraTillExcel));
    EXPECT_FALSE(menu->isItemEnabled(cmd::kKomprimeraDatabas));
    EXPECT_TRUE(menu->handlers().isBound(cmd::kKomprimeraDatabas));
    EXPECT_EQ(env().settings().getSettingDatabasOktocompact(), "0");
    EXPECT_EQ(menu->item(cmd::kSkrivUt)->text(), u"Skriv &ut...\tCtrl+P"_s);

    zToolbar* bar = w->toolbar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->buttonIds(),
              (std::vector<int>{cmd::kSkrivUt, cmd::kGaTill, cmd::kBlanketthanteraren, cmd::kBladdraBakat,
                                cmd::kBladdraFramat, cmd::kHjalp, cmd::kOversiktRapporter,
                                cmd::kKlientforteckning, cmd::kStatusAllaProgram, cmd::kGuideAnstandsansokan,
                                cmd::kExporteraTillExcel, cmd::kNoteringForKlient, cmd::kVisaStartsida}));
    for (const int id : bar->buttonIds()) {
        EXPECT_FALSE(bar->button(id)->icon().isNull()) << id;
        // The page buttons and the Excel export wait for a form window.
        EXPECT_EQ(bar->isButtonEnabled(id), menu->handlers().isBound(id) && id != cmd::kBladdraFramat &&
                                                id != cmd::kBladdraBakat && id != cmd::kExporteraTillExcel)
            << id;
    }
    EXPECT_TRUE(bar->isButtonPressed(cmd::kVisaStartsida));
    // A button is named by what it does, as its tool tip shows: the status of every program is
    // named with its submenu, not by the item's text alone.
    EXPECT_EQ(bar->button(cmd::kStatusAllaProgram)->accessibleName(),
              u"Status specifik klient, alla program"_s);
    EXPECT_EQ(bar->button(cmd::kStatusAllaProgram)->toolTip(), u"Status specifik klient, alla program"_s);
    EXPECT_EQ(bar->button(cmd::kSkrivUt)->accessibleName(), u"Skriv ut"_s);
    QComboBox* zoom = w->zoomBox();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->count(), 19);
    EXPECT_EQ(zoom->currentText(), u"Sida"_s);
    ASSERT_TRUE(w->statusLine());
    // The welcome gives way to the start page's building, which leaves the line empty.
    EXPECT_EQ(w->statusLine()->text(), RWCString());
    EXPECT_TRUE(w->forms().findForm(998, 1));
}

// Every item of the menus answers its command, except the commands whose work comes later, which
// are greyed; the keys reach the same handlers.
TEST_P(WMainWindow, EveryCommandReachesItsHandlerOrIsGreyedByDesign) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    zMenu* menu = w->menu();
    std::set<QString> greyed;
    for (const auto& [id, info] : app.resources().commands()) {
        if (menu->handlers().isBound(id)) {
            continue;
        }
        greyed.insert(info.handler);
        if (menu->hasItem(id)) {
            EXPECT_FALSE(menu->isItemEnabled(id)) << id;
        }
    }
    EXPECT_EQ(greyed, kGreyedByDesign);
    // The frame's own commands reach the frame's handlers; those the frame hands to the active
    // child are so by design; the frame binds no handler the table lacks.
    std::set<QString> toChild;
    for (const zCommandInfo& row : app.resources().routes()) {
        if (row.owners.contains(u"frame"_s) && !w->frameHandlers().isBound(row.id)) {
            EXPECT_TRUE(row.handlerOf(u"frame"_s).isEmpty()) << row.id;
            toChild.insert(row.name);
        }
    }
    EXPECT_EQ(toChild, kLeftToTheChildByDesign);
    EXPECT_TRUE(w->unknownFrameHandlers().isEmpty()) << w->unknownFrameHandlers().join(u' ').toStdString();

    // What the commands do that need no dialog.
    const auto formAdded = [&](std::int32_t formNo) {
        return [&w, formNo] { return w->forms().findForm(formNo, 1) != nullptr; };
    };
    const struct {
        int id;
        std::int32_t lParam;
        std::function<bool()> done;
    } commands[] = {
        // The forms the commands open are added.
        {cmd::kAnstandsfordelning, 0, formAdded(125)},
        {cmd::kAnstandsansokan, 0, formAdded(100)},
        {cmd::kOversiktRapporter, 0, formAdded(700)},
        {cmd::kByrarutiner, 0, formAdded(701)},
        {cmd::kVisaStartsida, 1, formAdded(701)},
        {cmd::kNoteringslista, 0, formAdded(452)},
        {cmd::kAnstand, 0,
         [&w] {
             return w->forms().findForm(130, 1) &&
                    CTqForm(w->forms(), 130000, 1).getXField(130000600, 1) == "Alla handläggare"_cp;
         }},
        {cmd::kTelefonlista, 0, formAdded(140)},
        {cmd::kKommentar, 0, formAdded(150)},
        {cmd::kSammanstallningHandlaggare, 0, formAdded(120)},
        {cmd::kDiagram, 0, formAdded(500)},
        {cmd::kAdresslista, 0, formAdded(145)},
        {cmd::kHuvudblanketter, 0, formAdded(160)},
        {cmd::kVisaStartsida, 0, formAdded(998)},
        {cmd::kFax, 0, formAdded(295)},
        {cmd::kAnvandarinfo, 0, formAdded(910)},
        // The view switches flip their settings.
        {cmd::kVisaVerktygsrad, 0,
         [this] { return env().settings().getSettingString(keys::kHuvudFonsterVerktygsRad) == "1"; }},
        {cmd::kVisaVerktygsrad, 0,
         [this] { return env().settings().getSettingString(keys::kHuvudFonsterVerktygsRad) == "0"; }},
        {cmd::kVisaStatusrad, 0,
         [this] { return env().settings().getSettingString(keys::kHuvudFonsterStatusRad) == "1"; }},
        // The client register on the tab of the parameter; 12 is no tab.
        {cmd::kKlientforteckning, 12,
         [&w] {
             auto* list = qobject_cast<WKlientlista*>(w->clientList());
             return list && list->tabNumber() == 1;
         }},
        {cmd::kRepareraDatabas, 0,
         [this] { return boxShown("Du måste vara ensam användare av Kelmo Dizoro"); }},
        {cmd::kInnehall, 0, [this] { return !boxes.openedDocuments.empty() || !boxes.messages.empty(); }},
        // The version news that ships with the program opens, without a word of a missing file.
        {cmd::kVersionsnytt, 0,
         [this] {
             const RWCString news = getProgramFolder() + "/versionsnytt.html";
             return boxes.messages.empty() && fileExists(news) &&
                    std::find(boxes.openedDocuments.begin(), boxes.openedDocuments.end(), news) !=
                        boxes.openedDocuments.end();
         }},
        // The film on deferrals has no address until the firm sets one: the user learns where.
        {cmd::kFilmenSokaAnstand, 0,
         [this] { return boxShown("internet\\filmSokaAnstandAdress") && boxes.openedDocuments.empty(); }},
        {cmd::kOverlappa, 0, [] { return true; }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.id);
        boxes.clear();
        EXPECT_TRUE(menu->handlers().isBound(c.id));
        w->sendCommand(static_cast<std::uint16_t>(c.id), c.lParam);
        flush();
        EXPECT_TRUE(c.done());
    }
    // The register's command reads its tab from the message word when a caller puts one there.
    RequestRecord onTab = commandEvent(cmd::kKlientforteckning);
    onTab.extra = 3;
    EXPECT_EQ(w->onKlientlista(onTab), 1);
    auto* list = qobject_cast<WKlientlista*>(w->clientList());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->tabNumber(), 3);
    // The register leaves the commands that wait for later versions, and the Excel export, greyed;
    // printing prints the register's client and the go-to command opens any form.
    EXPECT_TRUE(menu->isItemEnabled(cmd::kSkrivUt));
    EXPECT_TRUE(menu->isItemEnabled(cmd::kGaTill));
    EXPECT_FALSE(w->toolbar()->isButtonEnabled(cmd::kExporteraTillExcel));
    EXPECT_FALSE(menu->isItemEnabled(cmd::kExporteraTillExcel));
    // The project manager of the document comes in front.
    ASSERT_TRUE(menu->isItemEnabled(cmd::kBlanketthanteraren));
    menu->item(cmd::kBlanketthanteraren)->trigger();
    flush();
    EXPECT_TRUE(w->getActiveProjectManager());

    // The firm's task list ends with Avbryt: the caller learns that nothing changed.
    onNextModal([](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    ASSERT_TRUE(reportHost());
    EXPECT_FALSE(reportHost()->runReminderList());

    // The staff register is the staff dialog over the window's database.
    bool staffShown = false;
    onNextModal([&](QWidget* modal) {
        staffShown = modal->windowTitle() == u"Handläggare"_s;
        modal->close();
    });
    w->sendCommand(cmd::kHandlaggare);
    EXPECT_TRUE(staffShown);
}

// The project manager names the firm at the root of its tree, opens its own help topic and tells
// how forms and copies are created.
// "Sök anstånd" runs the guide over complete sender data; only a finished guide unlocks the export,
// and the form of its send way opens.
TEST_P(WMainWindow, TheDeferralGuideUnlocksTheExportOnlyWhenFinished) {
    install();
    for (const auto& [key, value] :
         {std::pair{&keys::kBasuppgifterSRUOrganisationsnummer, "556036-0793"},
          std::pair{&keys::kBasuppgifterSRUForetag, "Leverantören AB"},
          std::pair{&keys::kBasuppgifterSRUPostnummer, "41101"},
          std::pair{&keys::kBasuppgifterSRUPostort, "Mölndal"},
          std::pair{&keys::kBasuppgifterSRUNamn, "Bo Ek"},
          std::pair{&keys::kBasuppgifterOrganisationsnummer, "556677-8899"},
          std::pair{&keys::kBasuppgifterKontaktperson, "Åsa"},
          std::pair{&keys::kBasuppgifterSkattekontoretsAdress1, "Skatteverket Göteborg"},
          std::pair{&keys::kBasuppgifterSkattekontoretsAdress4, "14800"}}) {
        env().settings().setSettingString(*key, RWCString(value));
    }
    env().settings().setSettingString(keys::kAlternativOkToExportSRU, "0");
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    const auto runGuide = [&](std::function<void(DAnstandGuide&)> act) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* guide = qobject_cast<DAnstandGuide*>(QApplication::activeModalWidget())) {
                seen = true;
                act(*guide);
            }
        });
        w->sendCommand(cmd::kGuideAnstandsansokan);
        flush();
        EXPECT_TRUE(seen);
    };
    runGuide([](DAnstandGuide& guide) { guide.pressCancel(); });
    EXPECT_EQ(env().settings().getSettingString(keys::kAlternativOkToExportSRU), "0");
    EXPECT_FALSE(w->forms().findForm(111, 1));
    runGuide([](DAnstandGuide& guide) {
        guide.skickasVia()->controlAs<zRadioButton>(dlg756::kViaFilesManual)->click();
        guide.pressNext();
        guide.pressNext();
    });
    EXPECT_EQ(env().settings().getSettingString(keys::kAlternativOkToExportSRU), "1");
    EXPECT_TRUE(w->forms().findForm(111, 1));
}

TEST_P(WMainWindow, TheProjectManagerShowsTheFirmItsHelpAndItsHints) {
    install();
    env().settings().setSettingString(keys::kBasuppgifterNamn, "Revisorerna AB");
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    // From the register, which gives way to the manager.
    w->sendCommand(cmd::kKlientforteckning);
    flush();
    ASSERT_TRUE(w->menu()->isItemEnabled(cmd::kBlanketthanteraren));
    w->menu()->item(cmd::kBlanketthanteraren)->trigger();
    flush();
    ASSERT_TRUE(w->getActiveProjectManager());
    auto* manager = dynamic_cast<CTqProjectManager*>(w->getActiveProjectManager());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->windowTitle(), u"Blanketthanteraren"_s);
    EXPECT_TRUE(manager->pane()->rootText().startsWith("Revisorerna AB")) << manager->pane()->rootText();
    EXPECT_EQ(manager->helpContext(), 1032);
    EXPECT_EQ(manager->createHints(),
              std::make_pair(RWCString("För att skapa blanketten 2605, skriv 2605"_cp),
                             RWCString("För att skapa exemplar 2 av 2605, skriv Nr2-2605"_cp)));
}

TEST_P(WMainWindow, TheZoomBoxShowsTheStoredZoomAndFollowsTheZoomCommands) {
    install();
    const struct {
        int x, y;
        const char* shown;
    } stored[] = {
        {100, 100, "100 %"}, {160, 160, "160 %"}, {0, 1, "Bredd"}, {600, 600, "Bredd"}, {600, 0, "Sida"}};
    for (const auto& s : stored) {
        CProgramSettings settings = env().settings();
        settings.setSettingZoomSkalFaktorX(s.x);
        settings.setSettingZoomSkalFaktorY(s.y);
        std::unique_ptr<WMain> w = startWindow();
        EXPECT_EQ(toRWCString(w->zoomBox()->currentText()), s.shown) << s.x << " " << s.y;
    }

    std::unique_ptr<WMain> w = startWindow();
    const struct {
        int command;
        const char* shown;
        float x, y;
    } commands[] = {{418, "100 %", 1.0F, 1.0F}, {422, "120 %", 1.2F, 1.2F}, {413, "Bredd", 0.0F, 1.0F}};
    for (const auto& c : commands) {
        RequestRecord zoomCommand = commandEvent(static_cast<std::uint16_t>(c.command));
        EXPECT_EQ(w->setZoom(zoomCommand), 1);
        EXPECT_EQ(toRWCString(w->zoomBox()->currentText()), c.shown) << c.command;
        EXPECT_FLOAT_EQ(w->zoomX(), c.x) << c.command;
        EXPECT_FLOAT_EQ(w->zoomY(), c.y) << c.command;
    }
    // The user's choice sets both factors, and the window stores it when it goes.
    w->zoomBox()->setCurrentIndex(13);
    Q_EMIT w->zoomBox()->activated(13);
    EXPECT_FLOAT_EQ(w->zoomX(), 0.95F);
    EXPECT_FLOAT_EQ(w->zoomY(), 0.95F);
    // The start page in front is laid out again at the chosen zoom.
    ASSERT_TRUE(w->activeFormExterior());
    EXPECT_FLOAT_EQ(w->activeFormExterior()->zoomX(), 0.95F);
    w.reset();
    EXPECT_EQ(env().settings().getSettingZoomSkalFaktorX(), 95);
    EXPECT_EQ(env().settings().getSettingZoomSkalFaktorY(), 95);
}

// The load-client message of another program shows that client's sheet, whatever program the
// record names; every other message is taken without effect, and a record that does not fit is
// refused.
TEST_P(WMainWindow, TheLoadClientMessageShowsTheClientSheet) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    const RWCString name = env().settings().getSettingString(keys::kProgramInformationKlassNamn);
    zCopyDataListener* listener = zCopyDataListener::inThisProgram(name);
    ASSERT_TRUE(listener);

    const std::optional<std::string> record = writeLoadClientRecord("121212-1212", "fjalor");
    ASSERT_TRUE(record);
    EXPECT_EQ(listener->deliver(zMessageKind::CopyData, COPYDATA_LOAD_CLIENT, *record), 1);
    ASSERT_TRUE(w->forms().findForm(180, 1));
    CTqForm sheet(w->forms(), 180000, 1);
    EXPECT_EQ(sheet.getXField(180000300, 1), "121212-1212");
    EXPECT_EQ(sheet.getField(180000301, 1), 1.0);

    const std::size_t forms = w->forms().forms().size();
    EXPECT_EQ(listener->deliver(zMessageKind::CopyData, COPYDATA_OPEN_DOCUMENT, "/tmp/dokument.mdb"), 1);
    EXPECT_EQ(listener->deliver(zMessageKind::CopyData, COPYDATA_EXPORT_REQUEST, "/tmp/dokument.mdb"), 1);
    EXPECT_EQ(listener->deliver(zMessageKind::CopyData, 999, "x"), 1);
    EXPECT_EQ(listener->deliver(zMessageKind::CopyData, COPYDATA_LOAD_CLIENT, "kort"), 0);
    EXPECT_EQ(w->forms().forms().size(), forms);
    EXPECT_EQ(w->handleCopyData(COPYDATA_LOAD_CLIENT, std::string(35, 'x')), 0);
}

TEST_P(WMainWindow, AnswersTheFrameworksQuestions) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    const std::map<int, RWCString> texts = {
        {0, "Klienter"},
        {1, "*.mdb"},
        {2, "Filen är ingen klientfil."_cp},
        {5, "Klientfilen har ändrats. Vill du spara ändringarna?"_cp},
        {7, "2013.12.102"},
        {8, "klienttyp"},
        {10, "Kelmo Dizoro - zere 2013"},
        {12, ""},
    };
    for (const auto& [n, text] : texts) {
        EXPECT_EQ(w->getText(n), text) << n;
    }
    EXPECT_EQ(w->getText(9), w->TQMain::getText(9));
    const std::map<int, int> menuIds = {
        {0, cmd::kGaTill}, {5, 321}, {13, cmd::kBlanketthanteraren}, {14, cmd::kBlanketthanteraren},
        {15, 0},           {22, 0},  {30, cmd::kStatusAllaProgram}};
    for (const auto& [n, id] : menuIds) {
        EXPECT_EQ(w->getMenuId(n), id) << n;
    }
    EXPECT_EQ(w->getCompanionForm(7, 111), 300);
    EXPECT_EQ(w->getCompanionForm(7, 113), 0);
    EXPECT_EQ(WMain::getProgramDisplayName("fjalor"), "Kelmo Skatt");
    EXPECT_EQ(WMain::getProgramDisplayName("Fjalor"), "");

    // The project tree's captions.
    // A list of the document read from a file (the program cannot add it itself yet).
    w->forms().addForm(130, 3, 5, 0, 1, 0);
    ASSERT_TRUE(w->addFormInstance(180, 2));
    w->setFormField(180000301, 2, 2.0);
    w->setFormField(180000011, 2, "K-17");
    w->setFormField(180000002, 2, "Kund Ett");
    std::int32_t picture = 0, print = 0, finished = 0;
    std::uint32_t colour = 0;
    RWCString title;
    w->getFormItemInfo(130, 3, picture, colour, title, print, finished);
    EXPECT_EQ(title, "Förteckning anstånd, sid 3"_cp);
    w->getFormItemInfo(180, 2, picture, colour, title, print, finished);
    EXPECT_EQ(title, "Status kundnr: K-17, Kund Ett");
    EXPECT_EQ(colour, 0xFFFFFFu);
    // Each kind of title: a fixed text, a page number, a letter's detail, the way a client was
    // chosen, the program's caption, and the frame's title for a form the catalogue does not title.
    for (const std::int32_t formNo : {120, 145, 190, 213, 300, 998}) {
        w->forms().addForm(formNo, formNo == 145 ? 4 : 1, 5, 0, 1, 0);
    }
    ASSERT_TRUE(w->addFormInstance(213, 2));
    w->setFormField(213000602, 2, "Till kunden");
    ASSERT_TRUE(w->addFormInstance(190, 2));
    w->setFormField(190000301, 2, 0.0);
    w->setFormField(190000002, 2, "Kund Två"_cp);
    const struct {
        std::int32_t formNo, copyNo;
        RWCString title;
    } titles[] = {
        {120, 1, "Sammanställning handläggare"_cp},
        {145, 4, "Adresslista, sid 4"},
        {190, 2, "Basuppgifter namn: Kund Två"_cp},
        {213, 2, "Brev: Till kunden"},
        {213, 1, "Brev: nr 1"},
        {300, 1, "Kelmo Dizoro - zere 2013"},
        {998, 1, w->getFormTitle(998, 1)},
    };
    for (const auto& expected : titles) {
        w->getFormItemInfo(expected.formNo, expected.copyNo, picture, colour, title, print, finished);
        EXPECT_EQ(title, expected.title) << expected.formNo;
    }
    // A letter's detail comes from a field its page may lack (the group letter's page has none):
    // the title then names it by its copy, and no message about a missing field is shown, however
    // often the project tree asks.
    ASSERT_TRUE(w->addFormInstance(212, 1));
    ASSERT_TRUE(w->addFormInstance(211, 2));
    w->setFormField(211000002, 2, "Till Åsa"_cp);
    boxes.clear();
    for (int asked = 0; asked < 3; ++asked) {
        w->getFormItemInfo(212, 1, picture, colour, title, print, finished);
        EXPECT_EQ(title, "Brev: nr 1");
    }
    w->getFormItemInfo(211, 2, picture, colour, title, print, finished);
    EXPECT_EQ(title, "Brev: Till Åsa"_cp);
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().text.data();
    // The form model names the forms by the catalogue's keys.
    ASSERT_FALSE(formNoToKeyString(998).isNull());
    EXPECT_TRUE(w->getFormTitle(998, 1).startsWith(formNoToKeyString(998))) << w->getFormTitle(998, 1).data();

    // A form in the document makes its commands available; the Excel export stays greyed.
    w->onFormListChanged(125);
    EXPECT_TRUE(w->menu()->isItemEnabled(cmd::kOversiktRapporter));
    EXPECT_FALSE(w->menu()->isItemEnabled(cmd::kExporteraTillExcel));
    EXPECT_TRUE(w->menu()->isItemEnabled(cmd::kFoljebrev));

    // Closing a changed document asks nothing.
    w->modifiedFlag() = 1;
    boxes.clear();
    EXPECT_EQ(w->queryCloseDocument(), 0);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(w->forms().forms().empty());
}

TEST_P(WMainWindow, ClosesAndEndsFromItsCommands) {
    install();
    {
        std::unique_ptr<WMain> w = startWindow();
        w->sendCommand(cmd::kStang);
        EXPECT_EQ(w->windowTitle(), u"Kelmo Dizoro - zere 2013"_s);
        EXPECT_FALSE(app.quitRequested());
        w->sendCommand(kExitCommand);
        EXPECT_TRUE(app.quitRequested());
    }
    // The compaction of the file database asks, then ends the program; the window compacts when it
    // goes. The server database has no compaction here.
    {
        CProgramSettings s = env().settings();
        std::unique_ptr<WMain> w = startWindow();
        boxes.clear();
        boxes.answerNext(IDOK);
        RequestRecord compact = commandEvent(cmd::kKomprimeraDatabas);
        w->onKomprimeraDatabas(compact);
        ASSERT_EQ(boxes.messages.size(), 1u);
        if (GetParam() == Engine::PostgreSQL) {
            EXPECT_TRUE(boxShown("bara tillämpbar om man använder Access"));
            EXPECT_NE(s.getSettingDatabasCompact(), "1");
            return;
        }
        EXPECT_EQ(s.getSettingDatabasCompact(), "1");
        w.reset();
        EXPECT_EQ(s.getSettingDatabasCompact(), "0");
        EXPECT_TRUE(std::filesystem::exists(env().databaseFile()));
    }
}

// The repair asks what it will do on the database in use: the file database is copied first; on
// the server only the locks are cleared, which the user is asked about and then told of.
TEST_P(WMainWindow, TheRepairSaysWhatItDoesOnTheDatabaseInUse) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    const auto locked = [this] {
        return env().value("SELECT COUNT(*) FROM BASINFO WHERE PersonalNo = '460315-1236' AND Locked = 1");
    };
    const bool server = GetParam() == Engine::PostgreSQL;
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        env().run(
            {"DELETE FROM BASINFO WHERE PersonalNo = '460315-1236'",
             "INSERT INTO BASINFO (PersonalNo, Name, Locked, LockedBy) VALUES ('460315-1236', 'Anna', 1, "
             "'annan')"});
        ASSERT_EQ(locked(), "1");
        boxes.clear();
        boxes.answerNext(answer);
        RequestRecord repair = commandEvent(cmd::kRepareraDatabas);
        w->onRepareraDatabas(repair);
        ASSERT_FALSE(boxes.messages.empty());
        const RWCString question = boxes.messages[0].text;
        EXPECT_EQ(question.contains("Kelmo Dovorud dokumentmapp"), !server) << question;
        EXPECT_EQ(question.contains("Ingen backup görs av databasen på servern"_cp), server) << question;
        EXPECT_EQ(locked(), answer == IDYES ? "0" : "1");
        std::vector<RWCString> after;
        for (std::size_t i = 1; i < boxes.messages.size(); ++i) {
            after.push_back(boxes.messages[i].text);
        }
        const std::vector<RWCString> told =
            server && answer == IDYES
                ? std::vector<
                      RWCString>{"Reparationen är klar. Alla klienter som stod som låsta är upplåsta."_cp}
                : std::vector<RWCString>{};
        EXPECT_EQ(after, told);
    }
}

// Rows saved without a name are a saved notification too: "Uppdragsanmälan" asks before it makes a
// new one. Avbryt ends the command without the guide; Ja shows the rows.
TEST_P(WMainWindow, TheNotificationCommandAsksWhenOnlyRowsWithoutANameAreSaved) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    env().run(
        {"INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('556036-0793', 'Ek AB', 0)",
         "INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2) VALUES ('ZZ', '19500101-1234', 1)",
         "INSERT INTO UPPDRAGSANMALAN (CustomNo, PersonalNo, Name, Handlaggare, Avanmalan, Moms, "
         "NameBrev) VALUES ('1', '556036-0793', 'Ek AB', 'ZZ', '', 'X', '')"});
    int modals = 0;
    const auto closeAnyModal = [&] {
        QTimer::singleShot(0, w.get(), [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++modals;
                dialog->reject();
            }
        });
    };
    RequestRecord request = commandEvent(cmd::kUppdragsanmalan);
    for (const int answer : {IDCANCEL, IDYES}) {
        SCOPED_TRACE(answer);
        boxes.clear();
        boxes.answerNext(answer);
        closeAnyModal();
        w->onUppdragsanmalan(request);
        flush();
        EXPECT_EQ(modals, 0) << "no guide";
        ASSERT_FALSE(boxes.messages.empty());
        EXPECT_EQ(boxes.messages[0].text, CUPPDRAGSANMALAN_1::savedNotificationsQuestion(0, true));
    }
    EXPECT_EQ(CTqForm(w->forms(), 0, 0).getXField(CUPPDRAGSANMALAN_1::rowId(0, 3), 1), "556036-0793");
}

KELMO_ON_BOTH_ENGINES(WMainWindow);
