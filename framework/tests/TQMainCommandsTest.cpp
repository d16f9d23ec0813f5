// The frame's commands and requests, and the state its menus and toolbar are left in.

#include "data/ui/CommandIds.h"
#include "framework/tests/FrameTestSupport.h"
#include "platform/rw/cp1252.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>

#include <set>

using namespace frametest;

namespace {

// Form 145 with three pages in copies 1 and 3 (enclosures 2 and 5 of serie 1), and form 180 with
// one page at enclosure 1.
void fillDocument(CFormCollection& forms) {
    // Pages are numbered on from the form number times 1000, so three pages of form 145 get the
    // keys 145000, 145001 and 145002. All forms are put in serie 1.
    auto add = [&](std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, int pages) {
        auto form = std::make_unique<CFormItem>();
        form->FormNo = formNo;
        form->MultNo = copyNo;
        form->EnclNoInternal = enclNo;
        form->SerieNo = 1;
        for (int page = 0; page < pages; ++page) {
            form->appendPage(frametest::makePage(formNo * 1000 + page));
        }
        forms.appendForm(std::move(form));
    };
    // Copy 2 of form 145 is left out on purpose of the numbering: a step from copy 1 must arrive
    // at 3, the next copy that exists, and not at 2. The enclosure numbers 1, 2 and 5 have a gap
    // for the same check.
    add(180, 1, 1, 1);
    add(145, 1, 2, 3);
    add(145, 3, 5, 3);
}

// Gives each test a started frame with an empty document, and the means to put a form window in
// front, send the frame a command and look at what it opened last.
class FrameCommands : public FrameFixture {
protected:
    FrameCommands() {
        startFrame(); // the greeting of a new version is over
        // Drops what the first start left in the services, so that tests can count messages from
        // zero.
        services.clear();
        frame = startFrame();
    }
    FakeFormWindow* showFormWindow(std::int32_t pageKey, std::int32_t copyNo) {
        auto* window = new FakeFormWindow(frame.get(), pageKey, copyNo);
        window->show();
        // The commands work from the active child, so showing the window is not enough; it must
        // also be made active.
        frame->mdiArea()->setActiveSubWindow(window);
        return window;
    }
    // Sends a request straight to the frame's handler and hands back its answer. What value and
    // second mean depends on the command: a page and a copy for kVisaSidan, but a copy and a form
    // for kNastaExemplaretAv.
    std::int32_t command(std::uint16_t id, std::int32_t value = 0, std::int32_t second = 0) {
        RequestRecord event;
        event.id = id;
        event.data = value;
        event.extra = second;
        return frame->handleCommand(event);
    }
    // With nothing opened this gives a default Opened instead of calling back() on an empty
    // vector, so the comparison in the test fails in an orderly way.
    TestFrame::Opened lastOpened() const {
        return frame->opened.empty() ? TestFrame::Opened{} : frame->opened.back();
    }

    std::unique_ptr<TestFrame> frame;
};

// One expectation of the menu test: the item and whether it should be enabled.
struct ItemState {
    int id;
    bool enabled;
};

} // namespace

// The command table routes every command of the frame: each row of owner frame that names a
// handler reaches it; the rows that name none go to the active child by design; while no form
// window is active, the rows so marked go to the child or are taken without doing anything.
TEST_F(FrameCommands, EveryCommandOfTheFrameReachesItsHandlerOrTheActiveChild) {
    const QString owner = QStringLiteral("frame");
    // Handler names in the table that the frame does not know would be listed here, and are
    // printed if there are any.
    EXPECT_TRUE(frame->unknownFrameHandlers().isEmpty())
        << frame->unknownFrameHandlers().join(u' ').toStdString();
    std::set<QString> toChild;
    std::vector<const zCommandInfo*> rows;
    for (const zCommandInfo& row : frame->resources().routes()) {
        if (!row.owners.contains(owner)) {
            continue;
        }
        rows.push_back(&row);
        // A row can cover a range of ids, from id to lastId, and each of them must be bound
        // exactly when the row names a handler.
        for (int id = row.id; id <= row.lastId; ++id) {
            EXPECT_EQ(frame->frameHandlers().isBound(id), !row.handlerOf(owner).isEmpty()) << id;
        }
        if (row.handlerOf(owner).isEmpty()) {
            toChild.insert(row.name);
        }
    }
    // The full list of rows without a handler is written out, so a row that loses its handler by
    // mistake fails here instead of quietly going to the child. A new row meant for the child has
    // to be added to this set.
    EXPECT_EQ(toChild, (std::set<QString>{
                           QStringLiteral("kProgramCtrl5"),
                           QStringLiteral("kProgramCtrl6"),
                           QStringLiteral("kProgramCtrl7"),
                           QStringLiteral("kSnabbmeny"),
                           QStringLiteral("kTangentF8"),
                           QStringLiteral("kTangentCtrlT"),
                           QStringLiteral("kTangentCtrlShiftF12"),
                           QStringLiteral("kTangentCtrlD"),
                           QStringLiteral("kTangentCtrlShiftD"),
                           QStringLiteral("kTangentShiftAltD"),
                           QStringLiteral("kArFonster13001"),
                       }));

    // With a child that is no form window in front.
    auto* child = new FakeChild(frame.get());
    child->show();
    frame->mdiArea()->setActiveSubWindow(child);
    for (const zCommandInfo* row : rows) {
        // Two marks decide where a command goes when no form window is active. A row without a
        // handler goes to the child unless doneWithoutForm takes it; a row with a handler goes
        // there just when childWithoutForm says so.
        const bool toTheChild =
            row->handlerOf(owner).isEmpty() ? !row->doneWithoutForm : row->childWithoutForm;
        if ((!toTheChild && !row->doneWithoutForm) || row->id == cmd::kArFonster13001) {
            continue; // the frame's own work, tried elsewhere; a question the child declines
        }
        // The child collects commands over the whole loop, so the list is emptied to compare one
        // row at a time.
        child->commands.clear();
        const std::int32_t answer = command(static_cast<std::uint16_t>(row->id));
        // The answer tells the two ways apart: 3 is what comes back from the child, 1 means the
        // frame took the command without doing anything. Of a range, its first id alone is tried
        // here.
        EXPECT_EQ(answer, toTheChild ? 3 : 1) << row->id;
        EXPECT_EQ(child->commands, toTheChild
                                       ? std::vector<std::uint16_t>{static_cast<std::uint16_t>(row->id)}
                                       : std::vector<std::uint16_t>{})
            << row->id;
    }
}

TEST_F(FrameCommands, TheMenuStateForNoDocumentADocumentAndAFormWindow) {
    zMenu* menu = frame->menu();
    zToolbar* toolbar = frame->toolbar();
    ASSERT_TRUE(toolbar);
    // Brings the menu up to date in two steps, onInitMenu and then updateMenuState, and compares
    // the items given. The name of the state goes into the failure text, since the same lines run
    // for each state.
    auto check = [&](const char* state, std::initializer_list<ItemState> items) {
        frame->onInitMenu();
        frame->updateMenuState();
        for (const ItemState& item : items) {
            // The two page items are read from the toolbar's buttons, the others from the menu.
            // The test without a toolbar looks at their menu items.
            const bool enabled = item.id == cmd::kBladdraFramat || item.id == cmd::kBladdraBakat
                                     ? toolbar->isButtonEnabled(item.id)
                                     : menu->isItemEnabled(item.id);
            EXPECT_EQ(enabled, item.enabled) << state << ", item " << item.id;
        }
        // The other programs are not installed here; the customer pages always are.
        for (const int id : {cmd::kStartaSkatt, cmd::kStartaBokslut, cmd::kStartaAdministration}) {
            EXPECT_FALSE(menu->isItemEnabled(id)) << state << ", item " << id;
        }
        EXPECT_TRUE(menu->isItemEnabled(cmd::kInstallationsadress)) << state;
        EXPECT_FALSE(menu->isItemChecked(cmd::kInstallationsadress)) << state << ": drawn as if switched on";
    };
    // With text on the clipboard from the start, paste being grey in the first two states must
    // come from the lack of a form window, not from an empty clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("urklipp"));

    check("no document", {{cmd::kKlippUt, false},
                          {cmd::kKopiera, false},
                          {cmd::kKlistraIn, false},
                          {cmd::kTaBort, false},
                          {cmd::kKopieraSida, false},
                          {cmd::kBladdraFramat, false},
                          {cmd::kBladdraBakat, false}});
    fillDocument(frame->forms());
    check("a document", {{cmd::kKlippUt, false},
                         {cmd::kKopiera, false},
                         {cmd::kKlistraIn, false},
                         {cmd::kTaBort, false},
                         {cmd::kKopieraSida, false},
                         {cmd::kBladdraFramat, false},
                         {cmd::kBladdraBakat, false}});

    FakeFormWindow* window = showFormWindow(145001, 1);
    check("a form window", {{cmd::kKlippUt, true},
                            {cmd::kKopiera, true},
                            {cmd::kKlistraIn, true},
                            {cmd::kTaBort, true},
                            {cmd::kKopieraSida, true},
                            {cmd::kBladdraFramat, false},
                            {cmd::kBladdraBakat, false}});
    // One round of check with the window in front commits its input once. The count is taken
    // before the next round, which could add to it.
    EXPECT_EQ(window->committed, 1);

    // The field, the page and the clipboard are all changed together, so that the five items that
    // were enabled a moment ago must all turn grey again.
    window->focusedFieldEmpty = true;
    window->canCopyPage = false;
    QGuiApplication::clipboard()->clear();
    check("an empty field", {{cmd::kKlippUt, false},
                             {cmd::kKopiera, false},
                             {cmd::kKlistraIn, false},
                             {cmd::kTaBort, false},
                             {cmd::kKopieraSida, false},
                             {cmd::kBladdraFramat, false},
                             {cmd::kBladdraBakat, false}});
}

TEST_F(FrameCommands, WithoutAToolbarThePageItemsOfTheMenuAreGreyed) {
    frame->setBars(nullptr, frame->statusLine());
    // Both items are switched on first; otherwise they could be grey from the beginning and the
    // test would prove nothing about updateMenuState.
    frame->enableMenuItem(cmd::kBladdraFramat, 1);
    frame->enableMenuItem(cmd::kBladdraBakat, 1);
    frame->updateMenuState();
    EXPECT_FALSE(frame->menu()->isItemEnabled(cmd::kBladdraFramat));
    EXPECT_FALSE(frame->menu()->isItemEnabled(cmd::kBladdraBakat));
}

TEST_F(FrameCommands, NavigationAmongPagesCopiesAndEnclosures) {
    fillDocument(frame->forms());
    showFormWindow(145001, 1);
    // A command and the opening it should lead to: form, copy and page key come first in expected.
    struct Case {
        std::uint16_t id;
        TestFrame::Opened expected;
    };
    // Each case starts from page 145001 of copy 1, enclosure 2. The next copy is 3 and keeps the
    // page, giving 145001 again; the previous copy stays at 1. Steps between enclosures go to the
    // first page instead: back to enclosure 1 is 180000, on to enclosure 5 is 145000 in copy 3.
    const Case cases[] = {
        {cmd::kForegaendeSida, {145, 1, 145000, 0}},
        {cmd::kNastaSida, {145, 1, 145002, 0}},
        {cmd::kForstaSidan, {145, 1, 145000, 0}},
        {cmd::kSistaSidan, {145, 1, 145002, 0}},
        {cmd::kForegaendeExemplar, {145, 1, 145001, 0}},
        {cmd::kNastaExemplar, {145, 3, 145001, 0}},
        {cmd::kForstaExemplaret, {145, 1, 145001, 0}},
        {cmd::kSistaExemplaret, {145, 3, 145001, 0}},
        {cmd::kForegaendeBilaga, {180, 1, 180000, 0}},
        {cmd::kNastaBilaga, {145, 3, 145000, 0}},
        {cmd::kForstaBilagan, {180, 1, 180000, 0}},
        {cmd::kSistaBilagan, {145, 3, 145000, 0}},
        {302, {145, 1, 145001, 0}},
        {305, {145, 1, 145000, 0}},
        {300, {145, 1, 145000, 0}},
    };
    for (const Case& c : cases) {
        // Openings are recorded while the window in front stays the same, so the cases do not
        // build on each other, and the list must hold exactly one entry afterwards.
        frame->opened.clear();
        EXPECT_EQ(command(c.id), 1) << c.id;
        ASSERT_EQ(frame->opened.size(), 1u) << c.id;
        EXPECT_EQ(lastOpened(), c.expected) << c.id;
    }

    // The last page wraps to the first; the last copy to copy 1; the first page stays.
    delete frame->activeMdiChild();
    // Page 145002 of copy 3 is last in both directions, so both steps below have to wrap.
    showFormWindow(145002, 3);
    command(cmd::kNastaSida);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 3, 145000, 0}));
    command(cmd::kNastaExemplar);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 1, 145002, 0}));
}

TEST_F(FrameCommands, RequestsOfTheFormWindowsTabs) {
    fillDocument(frame->forms());
    showFormWindow(145001, 1);
    // The first value is a position among the copies of form 145, which are 1 and 3. Position 2
    // therefore gives copy 3, position 3 gives 0 because there is no third copy, and 100 gives 4,
    // one more than the highest copy.
    EXPECT_EQ(command(cmd::kExemplarForNummerflik, 100, 145), 4);
    EXPECT_EQ(command(cmd::kExemplarForNummerflik, 2, 145), 3);
    EXPECT_EQ(command(cmd::kExemplarForNummerflik, 3, 145), 0);
    EXPECT_EQ(command(cmd::kTarExtraSidor, 0, 145), 1);
    EXPECT_EQ(command(cmd::kTarExtraSidor, 0, 180), 0);
    EXPECT_EQ(command(cmd::kForstaExemplaretAv, 0, 145), 1);
    // After copy 1 comes 3, and after 3 comes 0: this request reports the end, whereas
    // kNastaExemplar wraps round to copy 1.
    EXPECT_EQ(command(cmd::kNastaExemplaretAv, 1, 145), 3);
    EXPECT_EQ(command(cmd::kNastaExemplaretAv, 3, 145), 0);
    EXPECT_EQ(command(cmd::kSerieVisad, 4), 1);

    // Here the first value is a page key and the second a copy, and the form is found from the
    // page: 145002 belongs to form 145.
    command(cmd::kVisaSidan, 145002, 3);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 3, 145002, 0}));
    // Asked for by form instead of by page, the opening carries page 0.
    command(cmd::kVisaBlanketten, 180, 1);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{180, 1, 0, 0}));
    frame->opened.clear();
    // Serie 1 begins with form 180 at enclosure 1. Two openings follow, first with its page key
    // 180000 and then with page 0, and their order is part of the test.
    command(cmd::kVisaSerien, 1);
    ASSERT_EQ(frame->opened.size(), 2u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{180, 1, 180000, 0}));
    EXPECT_EQ(frame->opened[1], (TestFrame::Opened{180, 1, 0, 0}));
    // The document has no form in serie 7; the request then ends in form 145, copy 1, with page 0.
    command(cmd::kVisaSerien, 7);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 1, 0, 0}));
}

TEST_F(FrameCommands, CommandsWithoutAFormWindowAndCommandsPassedOn) {
    fillDocument(frame->forms());
    // Nobody to pass a command to: 0.
    EXPECT_EQ(command(cmd::kOrdnaIkoner), 0);
    // Unlike the command above, this one counts as taken and answers 1 even without a window, but
    // it must not open anything.
    EXPECT_EQ(command(cmd::kNastaSida), 1);
    EXPECT_TRUE(frame->opened.empty());

    auto* list = new FakeChild(frame.get());
    list->show();
    frame->mdiArea()->setActiveSubWindow(list);
    // An id inside a range has to reach the child unchanged, with its offset of 2, because the
    // offset tells which entry was chosen.
    EXPECT_EQ(command(cmd::kGaTillSida + 2), 3);
    EXPECT_EQ(command(cmd::kSkrivUtBlanketten), 3);
    EXPECT_EQ(command(cmd::kRetur), 3);
    EXPECT_EQ(list->commands,
              (std::vector<std::uint16_t>{cmd::kGaTillSida + 2, cmd::kSkrivUtBlanketten, cmd::kRetur}));
    EXPECT_TRUE(frame->opened.empty());

    // The edit items go to the active window as their commands.
    FakeFormWindow* window = showFormWindow(145001, 1);
    RequestRecord chosen = commandEvent(cmd::kKlippUt);
    EXPECT_EQ(frame->sendCommand(chosen), 7);
    // The page items are mixed in with the edit items to show that they do not reach the window's
    // list.
    for (const std::uint16_t id : {cmd::kKopiera, cmd::kKlistraIn, cmd::kTaBort, cmd::kBladdraFramat,
                                   cmd::kBladdraBakat, cmd::kKopieraSida}) {
        frame->sendCommand(id);
    }
    // The window gets other ids than the menu sent: kKlippUt arrives as kFaltKlippUt, kTaBort as
    // kTaBortMarkeringen. Five entries for seven commands, since the two page items are missing.
    EXPECT_EQ(window->commands,
              (std::vector<std::uint16_t>{cmd::kFaltKlippUt, cmd::kFaltKopiera, cmd::kFaltKlistraIn,
                                          cmd::kTaBortMarkeringen, cmd::kKopieraSidan}));
    // The page items are the frame's own page commands.
    ASSERT_EQ(frame->opened.size(), 2u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{145, 1, 145002, 0}));
    EXPECT_EQ(frame->opened[1], (TestFrame::Opened{145, 1, 145000, 0}));
}

TEST_F(FrameCommands, SwitchesOfTheFormWindowAndTheirSettings) {
    fillDocument(frame->forms());
    FakeFormWindow* window = showFormWindow(145001, 1);
    command(cmd::kVisaFaltnummer);
    EXPECT_EQ(window->fieldNumbersToggled, 1);
    // The first switch stores 1 and the second 0, so the setting follows the window's state from
    // command to command.
    EXPECT_EQ(setting(keys::kSakerhetsSystemKontrollInfomation), 1);
    command(cmd::kVisaFaltnummer);
    EXPECT_EQ(setting(keys::kSakerhetsSystemKontrollInfomation), 0);
    command(cmd::kVaxlaFaltstorlek);
    EXPECT_EQ(window->fontSizeToggled, 1);
    EXPECT_EQ(setting(keys::kZoomVaxlaGrafikStorlek), 1);
    // This command turns the stored value back to 0 but leaves the window's count at 1: it keeps
    // the setting in step without toggling the window again.
    command(cmd::kFaltstorlekVaxlad);
    EXPECT_EQ(window->fontSizeToggled, 1);
    EXPECT_EQ(setting(keys::kZoomVaxlaGrafikStorlek), 0);
    // The toolbox is hidden at first; its command shows it and hides it again.
    command(17);
    // The stored value runs the other way here: 0 goes with the toolbox shown and 1 with it
    // hidden, as the two entries in window->toolbox confirm.
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 0);
    command(17);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 1);
    EXPECT_EQ(window->toolbox, (std::vector<bool>{true, false}));
    // Help on the page shown: the test program has no help book beside it, and says so.
    command(cmd::kHjalpForSidan);
    EXPECT_TRUE(services.helpRequests.empty());
    EXPECT_TRUE(services.shown("finns inte."));
    // The frame passes help on to the services it was made over, the help window of the program.
    EXPECT_TRUE(::services().showHelp("file:///p/rovantak.html", "context-145001"));
    ASSERT_EQ(services.helpRequests.size(), 1u);
    EXPECT_EQ(services.helpRequests[0].anchor, "context-145001");
}

TEST_F(FrameCommands, FullScreenOnAndOffRestoresTheBars) {
    // The toolbar is hidden beforehand, so that leaving full screen must bring back the earlier
    // state of each bar and not simply show both.
    frame->showToolbar(0);
    ASSERT_TRUE(frame->statusLineShown());
    const QString caption = frame->windowTitle();
    command(cmd::kHelskarmslage);
    EXPECT_TRUE(frame->isFullScreen());
    EXPECT_FALSE(frame->statusLineShown());
    // As with the toolbox, 0 stands for on and 1 for off in these settings.
    EXPECT_EQ(setting(keys::kHuvudFonsterFullSkarmslage), 0);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 0);
    EXPECT_TRUE(frame->menu()->isItemChecked(cmd::kHelskarm));
    command(cmd::kHelskarmslage);
    EXPECT_FALSE(frame->isFullScreen());
    EXPECT_FALSE(frame->toolbarShown());
    EXPECT_TRUE(frame->statusLineShown());
    // The bars come back as they were: 1 for the toolbar that was hidden already, 0 for the status
    // line that was shown.
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygsRad), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterStatusRad), 0);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterFullSkarmslage), 1);
    EXPECT_FALSE(frame->menu()->isItemChecked(cmd::kHelskarm));
    EXPECT_EQ(frame->windowTitle(), caption);
}

TEST_F(FrameCommands, OtherProgramsAndTheSettingsFile) {
    command(cmd::kStartaAdministration);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              RWCString("Kontrollera att Kelmo Administration är installerat!"_cp));
    // A sibling whose program file this machine does not have is said, not started.
    const struct {
        int id;
        const char* said;
    } missing[] = {
        {cmd::kStartaMorlit, "Kontrollera att Morlit är installerat!"},
        {cmd::kStartaSkatt, "Kontrollera att Kelmo Skatt är installerat!"},
        {cmd::kStartaBokslut, "Kontrollera att Kelmo Bokslut är installerat!"},
    };
    for (const auto& m : missing) {
        // Each program must give one message of its own, so the earlier ones are cleared first.
        services.clear();
        command(m.id);
        ASSERT_EQ(services.messages.size(), 1u) << m.said;
        EXPECT_EQ(services.messages[0].text, utf8ToCp1252(m.said));
    }
    // The client is handed over for Morlit even though the program is not there to be started; the
    // engine's list of started programs stays empty for all of them.
    EXPECT_TRUE(frame->engine->called("sendClientToProgram morlit"));
    EXPECT_TRUE(frame->engine->started.empty());
    // The customer pages: only a web address goes to the desktop; any other is said.
    services.clear();
    command(cmd::kInstallationsadress);
    ASSERT_EQ(frame->engine->started.size(), 1u);
    EXPECT_TRUE(frame->engine->started.back().startsWith("|https://"));
    EXPECT_TRUE(services.messages.empty());
    CProgramSettings s = settings();
    // The address is replaced in the settings while the frame is running, and the next command
    // already uses it. The count of started items stays at 1 from the web address before, and the
    // message names the setting at fault.
    framesettings::writeSharedText(s, keys::kInternetInstallationAdress, "/bin/sh");
    command(cmd::kInstallationsadress);
    EXPECT_EQ(frame->engine->started.size(), 1u);
    EXPECT_TRUE(services.shown("internet\\installationAdress"));

    services.clear();
    command(cmd::kExporteraInstallningar);
    ASSERT_EQ(services.messages.size(), 1u);
    // The beginning and the end of the message are compared, and the text between them is left
    // open.
    EXPECT_TRUE(services.messages[0].text.startsWith("Exporten av programmets inställningar till "_cp));
    EXPECT_TRUE(services.messages[0].text.endsWith(" gick bra."));
}
