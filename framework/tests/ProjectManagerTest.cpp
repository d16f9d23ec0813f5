#include "data/ui/CommandIds.h"
#include "framework/projectmanager/CTqProjectManager.h"

#include "forms/model/CPrivatePart.h"
#include "forms/model/FieldTypes.h"
#include "forms/view/CDragDrop.h"
#include "framework/projectmanager/CProjectPane.h"
#include "framework/tests/ProjectTestSupport.h"
#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/rw/cp1252Literal.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace {

using projecttest::addInstance;

std::string readText(const RWCString& path) {
    std::ifstream in(path.std(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProjectManagerTest : public testing::Test {
protected:
    ProjectManagerTest() : interval_(QApplication::doubleClickInterval()), scope_(services_) {
        // Two presses of a test are a double click only when they come this close.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
        // The serie's template: SAMDEK and EGEN may be linked to the main form, FAX to SAMDEK.
        folder_.writeFile("KELMO_KL.txt", "KELMO_KLIENT\r\n\tSAMDEK\r\n\t\tFAX\r\n\tEGEN\r\n");
        frame_.resize(1000, 800);
        frame_.show();
    }
    ~ProjectManagerTest() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_); }

    // The usual serie: three standalone forms and the main form last.
    void usualSerie() {
        addInstance(forms_, 125, 1, 1, 0);
        addInstance(forms_, 191, 1, 2, 0);
        addInstance(forms_, 295, 1, 3, 0);
        addInstance(forms_, 300, 1, 4, 0);
    }

    // The manager as the main window opens it.
    CTqProjectManager& open(const RWCString& documentPath = RWCString()) {
        auto* m = new CTqProjectManager(&frame_, "Blanketthanteraren", documentPath, "Dizoro", client_,
                                        forms_, &host_);
        m->setModifiedFlag(&main_.modified);
        m->setCreateHints("För att skapa blanketten 2605, skriv 2605"_cp,
                          "För att skapa exemplar 2 av 2605, skriv Nr2-2605"_cp);
        m->setStatusTextHandler(&main_, &projecttest::FakeMainWindow::setStatusText);
        m->setFormTitleHandler(&main_, &projecttest::FakeMainWindow::getFormTitle);
        m->setFormInfoHandler(&main_, &projecttest::FakeMainWindow::getFormItemInfo);
        m->setAddFormHandler(&main_, &projecttest::FakeMainWindow::addForm);
        m->setMoveEnclosureHandler(&main_, &projecttest::FakeMainWindow::moveEnclosure);
        m->setSortByNumberHandler(&main_, &projecttest::FakeMainWindow::sortEnclosuresByNumber);
        m->setPlaceMainFormHandler(&main_, &projecttest::FakeMainWindow::placeMainFormLast);
        m->setRemoveFormHandler(&main_, &projecttest::FakeMainWindow::removeForm);
        m->setLinkHandler(&main_, &projecttest::FakeMainWindow::changeEnclosureNumber);
        m->setPrintFormHandler(&main_, &projecttest::FakeMainWindow::printForms);
        m->setOpenFormHandler(&main_, &projecttest::FakeMainWindow::openFormWindow);
        m->checkDocument(true);
        m->refreshTree();
        manager_ = m;
        return *m;
    }

    CProjectPane& pane() const { return *manager_->pane(); }
    CProjectItem* item(const char* text) const { return pane().findShown(text); }
    // The shown tree below an item (the root when none), one line per item, two blanks per level.
    std::string tree(const CProjectItem* from = nullptr) const {
        return projecttest::outline(from ? *from : *pane().root());
    }
    zPoint centre(const CProjectItem* i) const { return projecttest::centreOf(pane(), i); }
    // The point of the pane's client area over a button of the manager.
    zPoint over(QWidget* button) const {
        const QPoint p = pane().viewport()->mapFrom(button->parentWidget(), button->geometry().center());
        return {p.x(), p.y()};
    }
    void mouse(QEvent::Type type, zPoint at, Qt::MouseButtons buttons) {
        projecttest::sendMouse(pane(), type, at, buttons);
    }
    // Drags the item with the left button to the point and lets it go there.
    void drag(const CProjectItem* from, zPoint to) {
        ASSERT_NE(from, nullptr);
        QTest::qWait(3);
        mouse(QEvent::MouseButtonPress, centre(from), Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    std::int32_t command(std::uint16_t id) {
        RequestRecord request;
        request.id = id;
        return manager_->handleCommand(request);
    }
    CFormItem& form(int formNo, int copyNo = 1) const { return *forms_.findForm(formNo, copyNo); }
    bool played(const char* sound) const {
        return std::any_of(services_.soundFiles.begin(), services_.soundFiles.end(),
                           [&](const RWCString& file) { return file.endsWith(sound); });
    }

    int interval_;
    ProgramCommandsScope commands_;
    CRecordingServices services_;
    CServicesScope scope_;
    projecttest::ProgramFolder folder_{{125, 145, 150, 191, 295, 300, 910}};
    CFormCollection forms_;
    CPrivatePart client_;
    projecttest::FakeMainWindow main_{forms_};
    projecttest::TestHost host_;
    zMDIAppFrame frame_{"Prov"};
    CTqProjectManager* manager_ = nullptr;
};

// The command table is the one route of the project manager's commands: each of its rows reaches a
// handler that the window or its tree binds, and they answer nothing else.
TEST_F(ProjectManagerTest, EveryCommandOfTheProjectManagerReachesItsHandler) {
    CTqProjectManager& manager = open();
    for (const QStringList* unknown : {&manager.unknownCommandHandlers(), &pane().unknownCommandHandlers()}) {
        EXPECT_TRUE(unknown->isEmpty()) << unknown->join(u' ').toStdString();
    }
    const QStringList faults = routeFaults(commands_.resources(), QStringLiteral("projects"),
                                           {&manager.commandHandlers(), &pane().commandHandlers()});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    RequestRecord question;
    question.id = cmd::kArProjekthanterare;
    EXPECT_EQ(manager.handleCommand(question), 1);
    EXPECT_EQ(question.data, 1);
}

TEST_F(ProjectManagerTest, ShowsTheLinkedAndTheStandaloneFormsOfTheSerie) {
    usualSerie();
    form(125).LinkNo = 4;
    form(295).LinkNo = 1;
    main_.modified = 0;
    CTqProjectManager& manager = open();
    EXPECT_EQ(manager.currentSerie(), 1);
    EXPECT_TRUE(manager.listedSeries().empty());
    EXPECT_EQ(readText(pane().firstListFile()), "KELMO_KLIENT 300\r\n\tSAMDEK 125\r\n\t\tFAX 295\r\n");
    EXPECT_EQ(readText(pane().secondListFile()), "EGEN 191\r\n");
    EXPECT_EQ(pane().rootText(), "Namnlös"_cp);
    EXPECT_EQ(tree(pane().root()),
              "Kopplade\n  KELMO_KLIENT 300\n    SAMDEK 125\n      FAX 295\nFristående\n  EGEN 191\n"_cp);
    // Rebuilding the tree leaves the document's modified flag as it was.
    EXPECT_EQ(main_.modified, 0);

    // With a client and a file the root names both; an empty serie shows the placeholder.
    client_.Name = "Kund AB";
    forms_.removeForm(191, 1);
    CTqProjectManager& second = open("/data/kunder/Bolag.mdb");
    EXPECT_EQ(second.pane()->rootText(), "Kund AB -- Bolag");
    EXPECT_EQ(tree(pane().branchB()), "Inget skapat\n");
}

TEST_F(ProjectManagerTest, TheCheckRepairsABrokenSerie) {
    addInstance(forms_, 125, 1, 1, 1); // linked to itself
    addInstance(forms_, 191, 1, 0, 3); // no number
    addInstance(forms_, 295, 1, 2, 9); // linked to a number no form has
    addInstance(forms_, 910, 1, 2, 0); // the same number as another form
    addInstance(forms_, 295, 2, 5, 0); // a copy of a form that has none
    addInstance(forms_, 125, 2, 6, 7); // two forms linked to each other
    addInstance(forms_, 125, 3, 7, 6);
    addInstance(forms_, 300, 1, 3, 0); // the main form, not last
    services_.answerNext(IDYES);
    open();

    // The copy the form cannot have goes when the user agrees.
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(main_.removed, (std::vector<std::pair<int, int>>{{295, 2}}));
    std::set<int> numbers;
    int highest = 0;
    for (const auto& f : forms_.forms()) {
        EXPECT_NE(f->EnclNoInternal, 0) << f->FormNo;
        EXPECT_TRUE(numbers.insert(f->EnclNoInternal).second) << "number " << f->EnclNoInternal << " twice";
        EXPECT_EQ(f->LinkNo, 0) << f->FormNo << " copy " << f->MultNo;
        highest = std::max(highest, f->EnclNoInternal);
    }
    EXPECT_EQ(form(300).EnclNoInternal, highest);
    EXPECT_EQ(main_.modified, 1);
    // Every form is in the tree again.
    EXPECT_EQ(pane().branchB()->childCount(), 6U);
}

// Copies numbered 0 or below, and above 1 of a form without copies, hold values: the check names
// them and keeps them unless the user agrees to remove them.
TEST_F(ProjectManagerTest, TheCheckKeepsTheCopiesAFormCannotHaveUnlessTheUserAgrees) {
    usualSerie();
    addInstance(forms_, 295, 2, 5, 0);
    addInstance(forms_, 191, 0, 6, 0);
    services_.answerNext(IDNO);
    open();
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].text,
              "Dokumentet innehåller blanketter med ett exemplarnummer som blanketten inte kan ha:\r\n"_cp +
                  main_.getFormTitle(295, 2) + "\r\n" + main_.getFormTitle(191, 0) +
                  "\r\n\r\nVill du ta bort dem med deras värden?"_cp);
    EXPECT_TRUE(main_.removed.empty());
    EXPECT_NE(forms_.findForm(295, 2), nullptr);
    EXPECT_NE(forms_.findForm(191, 0), nullptr);
}

// A cover-letter run writes one copy of the letter form per client: the check neither offers to
// remove the letters after the first nor names them as impossible, and the tree can open each.
TEST_F(ProjectManagerTest, TheLettersOfACoverLetterRunAreCopiesTheCheckLeavesAlone) {
    usualSerie();
    for (int letter = 1; letter <= 3; ++letter) {
        addInstance(forms_, 211, letter, 4 + letter, 0);
    }
    open();
    EXPECT_TRUE(services_.messages.empty()) << services_.messages.front().text.data();
    EXPECT_TRUE(main_.removed.empty());
    for (int letter = 1; letter <= 3; ++letter) {
        EXPECT_NE(forms_.findForm(211, letter), nullptr) << letter;
    }
}

TEST_F(ProjectManagerTest, DraggingAFormOntoAnotherLinksItAndOntoTheHeadingUnlinksIt) {
    usualSerie();
    open();
    drag(item("SAMDEK 125"), centre(item("KELMO_KLIENT 300")));
    EXPECT_EQ(form(125).LinkNo, 4);
    drag(item("FAX 295"), centre(item("SAMDEK 125")));
    EXPECT_EQ(form(295).LinkNo, 1);
    EXPECT_EQ(tree(),
              "Kopplade\n  KELMO_KLIENT 300\n    SAMDEK 125\n      FAX 295\nFristående\n  EGEN 191\n"_cp);

    // The template has no FAX under EGEN: nothing moves.
    drag(item("FAX 295"), centre(item("EGEN 191")));
    EXPECT_EQ(form(295).LinkNo, 1);
    EXPECT_EQ(main_.links.size(), 2U);

    // Onto the heading: the question, and after No nothing changes.
    services_.answerNext(IDNO);
    drag(item("SAMDEK 125"), centre(pane().branchB()));
    EXPECT_TRUE(services_.shown("Vill du frikoppla SAMDEK 125? Tänk på att"_cp));
    EXPECT_EQ(form(125).LinkNo, 4);
    services_.answerNext(IDYES);
    drag(item("SAMDEK 125"), centre(pane().branchB()));
    EXPECT_EQ(form(125).LinkNo, 0);
    EXPECT_EQ(tree(), "Kopplade\n  KELMO_KLIENT 300\nFristående\n  SAMDEK 125\n    FAX 295\n  EGEN 191\n"_cp);
}

TEST_F(ProjectManagerTest, AFormDroppedOnTheTrashIsRemovedAndOnThePrinterPrinted) {
    usualSerie();
    CTqProjectManager& manager = open();
    services_.answerNext(IDYES);
    drag(item("EGEN 191"), over(manager.trashButton()));
    EXPECT_TRUE(services_.shown("Vill du ta bort EGEN 191?"_cp));
    EXPECT_EQ(main_.removed, (std::vector<std::pair<int, int>>{{191, 1}}));
    EXPECT_TRUE(played("trash.wav"));
    EXPECT_FALSE(manager.trashButton()->isChecked());
    EXPECT_EQ(item("EGEN 191"), nullptr);
    EXPECT_TRUE(main_.links.empty()); // the tree did not move it

    drag(item("FAX 295"), over(manager.printerButton()));
    EXPECT_EQ(main_.printed, (std::vector<std::vector<int>>{{295, 1, 1, 0}}));
    EXPECT_TRUE(played("print.wav"));
    EXPECT_NE(item("FAX 295"), nullptr);
    // The printer stays checked until the mouse moves over the tree without a drag.
    EXPECT_TRUE(manager.printerButton()->isChecked());
    mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton);
    manager.printerButton()->settle();
    EXPECT_FALSE(manager.printerButton()->isChecked());
}

TEST_F(ProjectManagerTest, SortsTheNumbersInOrderOrByName) {
    addInstance(forms_, 191, 1, 1, 0);
    addInstance(forms_, 295, 1, 3, 0);
    addInstance(forms_, 125, 1, 7, 0);
    addInstance(forms_, 300, 1, 8, 0);
    CTqProjectManager& manager = open();
    host_.sortChoice = 0;
    manager.sortEnclosures();
    EXPECT_EQ(form(125).EnclNoInternal, 7);
    EXPECT_FALSE(played("ding.wav"));

    host_.sortChoice = 1;
    command(cmd::kSorteraBilagenummer);
    EXPECT_EQ(form(191).EnclNoInternal, 1);
    EXPECT_EQ(form(295).EnclNoInternal, 2);
    EXPECT_EQ(form(125).EnclNoInternal, 3);
    EXPECT_EQ(form(300).EnclNoInternal, 4);
    EXPECT_TRUE(played("ding.wav"));
}

TEST_F(ProjectManagerTest, SortingByNameKeepsTheNumbersOfALetterInTheirOrder) {
    projecttest::ownKeys()[145] = "K10";
    projecttest::ownKeys()[150] = "K2";
    addInstance(forms_, 145, 1, 1, 0);
    addInstance(forms_, 191, 1, 2, 0);
    addInstance(forms_, 150, 1, 3, 0);
    addInstance(forms_, 125, 2, 4, 0);
    addInstance(forms_, 125, 1, 5, 0);
    addInstance(forms_, 300, 1, 6, 0);
    CTqProjectManager& manager = open();
    EXPECT_LT(manager.compareEnclosures(3, 1), 0);  // K2 before K10
    EXPECT_EQ(manager.compareEnclosures(1, 9), -1); // a number without a form sorts last
    EXPECT_EQ(manager.compareEnclosures(9, 1), 1);
    host_.sortChoice = 2;
    manager.sortEnclosures();
    EXPECT_EQ(form(191).EnclNoInternal, 1);
    EXPECT_EQ(form(150).EnclNoInternal, 2);
    EXPECT_EQ(form(145).EnclNoInternal, 3);
    EXPECT_EQ(form(125, 1).EnclNoInternal, 4);
    EXPECT_EQ(form(125, 2).EnclNoInternal, 5);
    EXPECT_EQ(form(300).EnclNoInternal, 6);
    EXPECT_EQ(tree(pane().branchB()), "EGEN 191\nK2 150\nK10 145\nSAMDEK 125\nNr2-SAMDEK 125\n");
}

TEST_F(ProjectManagerTest, RenumbersOnlyToAFreeNumber) {
    usualSerie();
    CTqProjectManager& manager = open();
    pane().selectItem(item("FAX 295"));
    host_.numbers = {2};
    command(cmd::kAndraBilagenummer);
    EXPECT_EQ(host_.shownNumbers, std::vector<int>{3});
    EXPECT_TRUE(services_.shown("Detta bilagenummer är redan upptaget. Var god välj ett annat."_cp));
    EXPECT_EQ(form(295).EnclNoInternal, 3);

    // The main form's number is free: the main form gives way to the end.
    host_.numbers = {4};
    manager.askNewEnclosureNumber();
    EXPECT_EQ(form(295).EnclNoInternal, 4);
    EXPECT_EQ(form(300).EnclNoInternal, 5);

    // A serie without a main form keeps every taken number taken.
    forms_.removeForm(300, 1);
    EXPECT_FALSE(manager.isEnclosureFree(1));
    EXPECT_TRUE(manager.isEnclosureFree(9));
}

TEST_F(ProjectManagerTest, CreatesTheFormTheUserNames) {
    usualSerie();
    CTqProjectManager& manager = open();
    pane().selectItem(item("SAMDEK 125"));
    host_.entries = {"Nr2-SAMDEK"};
    manager.createNewForm();
    EXPECT_EQ(host_.proposals, std::vector<RWCString>{"Nr2-SAMDEK"});
    EXPECT_EQ(host_.hints.at(0), "För att skapa blanketten 2605, skriv 2605"_cp);
    EXPECT_EQ(main_.added, (std::vector<std::pair<int, int>>{{125, 2}}));
    EXPECT_NE(item("Nr2-SAMDEK 125"), nullptr);

    // FAX has no copies: nothing is proposed, and a name of no form is refused.
    pane().selectItem(item("FAX 295"));
    host_.entries = {"Nr2-FAX", "OKÄND"_cp};
    manager.createNewForm();
    manager.createNewForm();
    EXPECT_EQ(host_.proposals.at(1), "");
    EXPECT_EQ(main_.added.size(), 1U);
    EXPECT_EQ(services_.messages.size(), 2U);
    EXPECT_TRUE(services_.shown("Denna bilaga/blankett finns inte."));

    // Insert in the tree opens the same dialog.
    QTest::keyClick(&pane(), Qt::Key_Insert);
    EXPECT_EQ(host_.proposals.size(), 4U);
}

TEST_F(ProjectManagerTest, TheContextMenuOffersWhatThePlaceAllows) {
    usualSerie();
    CTqProjectManager& manager = open();
    auto ids = [](const QMenu& menu) {
        std::vector<int> found;
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                found.push_back(action->data().toInt());
            }
        }
        return found;
    };
    const auto empty = manager.buildContextMenu(RWCString());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(ids(*empty), (std::vector<int>{500, 502, 504}));
    EXPECT_EQ(empty->actions().back()->text(), QStringLiteral("Skriv ut blanketthanteraren"));
    EXPECT_EQ(manager.buildContextMenu(pane().rootText()), nullptr);
    EXPECT_EQ(manager.buildContextMenu("Kopplade"), nullptr);

    pane().selectItem(item("SAMDEK 125"));
    auto menu = manager.buildContextMenu("SAMDEK 125");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ids(*menu), (std::vector<int>{500, 501, 502, 512, 513, 503, 504, 505}));
    EXPECT_FALSE(menu->actions()[5]->isChecked());

    // The marks are written into the form instance.
    main_.modified = 0;
    command(cmd::kUtskriftsmarkering);
    EXPECT_NE(form(125).Type & FORM_PRINT_MARK, 0U);
    EXPECT_EQ(main_.modified, 1);
    pane().selectItem(item("SAMDEK 125"));
    menu = manager.buildContextMenu("SAMDEK 125");
    EXPECT_TRUE(menu->actions()[5]->isChecked());

    // Opening the current item opens its first page.
    EXPECT_EQ(command(cmd::kCtrlRetur), 1);
    EXPECT_EQ(main_.opened, (std::vector<std::vector<int>>{{125, 1, 125001, 1}}));
    pane().selectItem(pane().root());
    EXPECT_EQ(command(cmd::kCtrlRetur), 0);
}

TEST_F(ProjectManagerTest, PrintsTheTreeOnThePrinterThereIs) {
    usualSerie();
    CTqProjectManager& manager = open();
    manager.printTree();
    ASSERT_EQ(services_.messages.size(), 1U);
    EXPECT_EQ(services_.messages[0].text, "Inga skrivare installerade.");
    EXPECT_EQ(services_.messages[0].caption, "Dizoro");
    EXPECT_TRUE(host_.printJobs.empty());

    host_.printer = "Kontoret,,";
    command(cmd::kSkrivUtTradet);
    ASSERT_EQ(host_.printJobs.size(), 1U);
    EXPECT_EQ(host_.printJobs[0].first, "Kontoret,,");
    EXPECT_EQ(host_.printJobs[0].second, "Utskrift Dizoro");
    EXPECT_TRUE(played("print.wav"));
}

TEST_F(ProjectManagerTest, ShowsTabsForTheSeriesTheFrameLists) {
    addInstance(forms_, 300, 1, 1, 0, 1);
    addInstance(forms_, 145, 1, 1, 0, 20);
    addInstance(forms_, 200, 1, 1, 0, 50);
    CTqProjectManager& manager = open();
    EXPECT_EQ(manager.listedSeries(), (std::vector<std::int32_t>{20, 50}));
    EXPECT_EQ(manager.currentSerie(), 20);
    EXPECT_EQ(tree(pane().branchB()), "ADRESSLISTA 145\n");
    manager.setCurrentSerie(50);
    EXPECT_EQ(tree(pane().branchB()), "ETIKETT1 200\n");
}

} // namespace
