// The frame's commands and requests, and the state its menus and toolbar are left in.

#include "framework/tests/FrameTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>

using namespace frametest;

namespace {

// Form 145 with three pages in copies 1 and 3 (enclosures 2 and 5 of serie 1), and form 180 with
// one page at enclosure 1.
void fillDocument(CFormCollection& forms) {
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
    add(180, 1, 1, 1);
    add(145, 1, 2, 3);
    add(145, 3, 5, 3);
}

class FrameCommands : public FrameFixture {
protected:
    FrameCommands() {
        startFrame(); // the greeting of a new version is over
        services.clear();
        frame = startFrame();
    }
    FakeFormWindow* showFormWindow(std::int32_t pageKey, std::int32_t copyNo) {
        auto* window = new FakeFormWindow(frame.get(), pageKey, copyNo);
        window->show();
        frame->mdiArea()->setActiveSubWindow(window);
        return window;
    }
    std::int32_t command(std::uint16_t id, std::int32_t value = 0, std::int32_t second = 0) {
        RequestRecord event;
        event.id = id;
        event.data = value;
        event.extra = second;
        return frame->handleCommand(event);
    }
    TestFrame::Opened lastOpened() const {
        return frame->opened.empty() ? TestFrame::Opened{} : frame->opened.back();
    }

    std::unique_ptr<TestFrame> frame;
};

struct ItemState {
    int id;
    bool enabled;
};

} // namespace

TEST_F(FrameCommands, TheMenuStateForNoDocumentADocumentAndAFormWindow) {
    zMenu* menu = frame->menu();
    zToolbar* toolbar = frame->toolbar();
    ASSERT_TRUE(toolbar);
    auto check = [&](const char* state, std::initializer_list<ItemState> items) {
        frame->onInitMenu();
        frame->updateMenuState();
        for (const ItemState& item : items) {
            const bool enabled = item.id == 798 || item.id == 799 ? toolbar->isButtonEnabled(item.id)
                                                                  : menu->isItemEnabled(item.id);
            EXPECT_EQ(enabled, item.enabled) << state << ", item " << item.id;
        }
        // The other programs are not installed here; the customer pages always are.
        for (const int id : {444, 446, 441}) {
            EXPECT_FALSE(menu->isItemEnabled(id)) << state << ", item " << id;
        }
        EXPECT_TRUE(menu->isItemEnabled(462)) << state;
        EXPECT_TRUE(menu->isItemChecked(462)) << state;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("urklipp"));

    check("no document",
          {{791, false}, {792, false}, {793, false}, {794, false}, {795, false}, {798, false}, {799, false}});
    fillDocument(frame->forms());
    check("a document",
          {{791, false}, {792, false}, {793, false}, {794, false}, {795, false}, {798, false}, {799, false}});

    FakeFormWindow* window = showFormWindow(145001, 1);
    check("a form window",
          {{791, true}, {792, true}, {793, true}, {794, true}, {795, true}, {798, false}, {799, false}});
    EXPECT_EQ(window->committed, 1);

    window->focusedFieldEmpty = true;
    window->canCopyPage = false;
    QGuiApplication::clipboard()->clear();
    check("an empty field",
          {{791, false}, {792, false}, {793, false}, {794, false}, {795, false}, {798, false}, {799, false}});
}

TEST_F(FrameCommands, WithoutAToolbarThePageItemsOfTheMenuAreGreyed) {
    frame->setBars(nullptr, frame->statusLine());
    frame->enableMenuItem(798, 1);
    frame->enableMenuItem(799, 1);
    frame->updateMenuState();
    EXPECT_FALSE(frame->menu()->isItemEnabled(798));
    EXPECT_FALSE(frame->menu()->isItemEnabled(799));
}

TEST_F(FrameCommands, NavigationAmongPagesCopiesAndEnclosures) {
    fillDocument(frame->forms());
    showFormWindow(145001, 1);
    struct Case {
        std::uint16_t id;
        TestFrame::Opened expected;
    };
    const Case cases[] = {
        {10016, {145, 1, 145000, 0}}, {10017, {145, 1, 145002, 0}}, {10018, {145, 1, 145000, 0}},
        {10019, {145, 1, 145002, 0}}, {10020, {145, 1, 145001, 0}}, {10021, {145, 3, 145001, 0}},
        {10022, {145, 1, 145001, 0}}, {10023, {145, 3, 145001, 0}}, {10025, {180, 1, 180000, 0}},
        {10026, {145, 3, 145000, 0}}, {10027, {180, 1, 180000, 0}}, {10028, {145, 3, 145000, 0}},
        {302, {145, 1, 145001, 0}},   {305, {145, 1, 145000, 0}},   {300, {145, 1, 145000, 0}},
    };
    for (const Case& c : cases) {
        frame->opened.clear();
        EXPECT_EQ(command(c.id), 1) << c.id;
        ASSERT_EQ(frame->opened.size(), 1u) << c.id;
        EXPECT_EQ(lastOpened(), c.expected) << c.id;
    }

    // The last page wraps to the first; the last copy to copy 1; the first page stays.
    delete frame->activeMdiChild();
    showFormWindow(145002, 3);
    command(10017);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 3, 145000, 0}));
    command(10021);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 1, 145002, 0}));
}

TEST_F(FrameCommands, RequestsOfTheFormWindowsTabs) {
    fillDocument(frame->forms());
    showFormWindow(145001, 1);
    EXPECT_EQ(command(10036, 100, 145), 4);
    EXPECT_EQ(command(10036, 2, 145), 3);
    EXPECT_EQ(command(10036, 3, 145), 0);
    EXPECT_EQ(command(10037, 0, 145), 1);
    EXPECT_EQ(command(10037, 0, 180), 0);
    EXPECT_EQ(command(10038, 0, 145), 1);
    EXPECT_EQ(command(10039, 1, 145), 3);
    EXPECT_EQ(command(10039, 3, 145), 0);
    EXPECT_EQ(command(10058, 4), 1);

    command(10034, 145002, 3);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 3, 145002, 0}));
    command(10035, 180, 1);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{180, 1, 0, 0}));
    frame->opened.clear();
    command(10057, 1);
    ASSERT_EQ(frame->opened.size(), 2u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{180, 1, 180000, 0}));
    EXPECT_EQ(frame->opened[1], (TestFrame::Opened{180, 1, 0, 0}));
    command(10057, 7);
    EXPECT_EQ(lastOpened(), (TestFrame::Opened{145, 1, 0, 0}));
}

TEST_F(FrameCommands, CommandsWithoutAFormWindowAndCommandsPassedOn) {
    fillDocument(frame->forms());
    // Nobody to pass a command to: 0.
    EXPECT_EQ(command(768), 0);
    EXPECT_EQ(command(10017), 1);
    EXPECT_TRUE(frame->opened.empty());

    auto* list = new FakeChild(frame.get());
    list->show();
    frame->mdiArea()->setActiveSubWindow(list);
    EXPECT_EQ(command(302), 3);
    EXPECT_EQ(command(10050), 3);
    EXPECT_EQ(command(10001), 3);
    EXPECT_EQ(list->commands, (std::vector<std::uint16_t>{302, 10050, 10001}));
    EXPECT_TRUE(frame->opened.empty());

    // The edit items go to the active window as their commands.
    FakeFormWindow* window = showFormWindow(145001, 1);
    RequestRecord chosen = commandEvent(791);
    EXPECT_EQ(frame->sendCommand(chosen), 7);
    for (const std::uint16_t id : {792, 793, 794, 798, 799, 795}) {
        frame->sendCommand(id);
    }
    EXPECT_EQ(window->commands, (std::vector<std::uint16_t>{768, 769, 770, 11004, 10046}));
    // The page items are the frame's own page commands.
    ASSERT_EQ(frame->opened.size(), 2u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{145, 1, 145002, 0}));
    EXPECT_EQ(frame->opened[1], (TestFrame::Opened{145, 1, 145000, 0}));
}

TEST_F(FrameCommands, SwitchesOfTheFormWindowAndTheirSettings) {
    fillDocument(frame->forms());
    FakeFormWindow* window = showFormWindow(145001, 1);
    command(10032);
    EXPECT_EQ(window->fieldNumbersToggled, 1);
    EXPECT_EQ(setting(keys::kSakerhetsSystemKontrollInfomation), 1);
    command(10032);
    EXPECT_EQ(setting(keys::kSakerhetsSystemKontrollInfomation), 0);
    command(10048);
    EXPECT_EQ(window->fontSizeToggled, 1);
    EXPECT_EQ(setting(keys::kZoomVaxlaGrafikStorlek), 1);
    command(10049);
    EXPECT_EQ(window->fontSizeToggled, 1);
    EXPECT_EQ(setting(keys::kZoomVaxlaGrafikStorlek), 0);
    // The toolbox is hidden at first; its command shows it and hides it again.
    command(17);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 0);
    command(17);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 1);
    EXPECT_EQ(window->toolbox, (std::vector<bool>{true, false}));
    // Help on the page shown.
    command(10042);
    ASSERT_FALSE(services.openedDocuments.empty());
    EXPECT_TRUE(services.openedDocuments.back().contains("145001"));
}

TEST_F(FrameCommands, FullScreenOnAndOffRestoresTheBars) {
    frame->showToolbar(0);
    ASSERT_TRUE(frame->statusLineShown());
    const QString caption = frame->windowTitle();
    command(10056);
    EXPECT_TRUE(frame->isFullScreen());
    EXPECT_FALSE(frame->statusLineShown());
    EXPECT_EQ(setting(keys::kHuvudFonsterFullSkarmslage), 0);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 0);
    EXPECT_TRUE(frame->menu()->isItemChecked(810));
    command(10056);
    EXPECT_FALSE(frame->isFullScreen());
    EXPECT_FALSE(frame->toolbarShown());
    EXPECT_TRUE(frame->statusLineShown());
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygsRad), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterStatusRad), 0);
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 1);
    EXPECT_EQ(setting(keys::kHuvudFonsterFullSkarmslage), 1);
    EXPECT_FALSE(frame->menu()->isItemChecked(810));
    EXPECT_EQ(frame->windowTitle(), caption);
}

TEST_F(FrameCommands, OtherProgramsAndTheSettingsFile) {
    command(441);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              RWCString("Kontrollera att Kelmo Administration är installerat!"_cp));
    command(442);
    EXPECT_TRUE(frame->engine->called("sendClientToProgram morlit"));
    EXPECT_EQ(frame->engine->started.size(), 1u);
    command(444);
    EXPECT_EQ(frame->engine->started.size(), 2u);
    // The customer pages: only a web address goes to the desktop.
    command(462);
    ASSERT_EQ(frame->engine->started.size(), 3u);
    EXPECT_TRUE(frame->engine->started.back().startsWith("|https://"));
    CProgramSettings s = settings();
    framesettings::writeSharedText(s, keys::kInternetInstallationAdress, "/bin/sh");
    command(462);
    EXPECT_EQ(frame->engine->started.size(), 3u);

    services.clear();
    command(466);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].text.startsWith("Exporten av programmets inställningar till "_cp));
    EXPECT_TRUE(services.messages[0].text.endsWith(" gick bra."));
}
