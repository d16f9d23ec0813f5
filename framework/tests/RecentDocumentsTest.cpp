// The five recent documents: their order in the settings, their items at the end of the File menu
// with the view marks, and the kit menu they are shown in.

#include "framework/document/tests/DocumentFixture.h"

#include "data/ui/CommandIds.h"
#include "framework/main/CRecentFilesZMenu.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zResources.h"

#include <QMenu>
#include <QSignalSpy>

using namespace doctest;

namespace {

// The menu as a list of what was done to it.
class RecordingMenu : public CRecentFilesMenu {
public:
    // Only the items go; the marks and the redraw count live on, so redraws adds up over the whole
    // test.
    void removeRecentItems() override { items.clear(); }
    void appendSeparator(int id) override { items.push_back("sep " + std::to_string(id)); }
    void appendItem(int id, const RWCString& text) override {
        items.push_back(std::to_string(id) + " " + text.std());
    }
    // The map keeps one state per id, so a repeated mark overwrites the earlier one.
    void checkItem(int id, bool checked) override { checks[id] = checked; }
    void redraw() override { ++redraws; }

    std::vector<std::string> items;
    std::map<int, bool> checks;
    int redraws = 0;
};

// Joins the engine of the fixture to a recording menu, and reads and writes the five entries
// straight through the settings, so that a test sees what the engine stored and not only what it
// showed.
class RecentDocumentsTest : public DocumentFixture {
protected:
    RecentDocumentsTest() {
        engine.setRecentFilesMenu(&menu);
        // Indexes 6 to 8 become the ids 802 to 804 (796 + 6 = 802); any other index answers 0. The
        // expected marks below rest on these ids.
        engine.ownerOperations.getMenuId = [](int index) {
            return index >= 6 && index <= 8 ? 796 + index : 0;
        };
    }
    // Fills from entry 1 on and leaves the entries past the end of the list as they were. More
    // than five paths would run past entryKeys.
    void setEntries(std::initializer_list<const char*> paths) {
        const SettingKey* entryKeys[] = {&keys::kFilListaFilNamn1, &keys::kFilListaFilNamn2,
                                         &keys::kFilListaFilNamn3, &keys::kFilListaFilNamn4,
                                         &keys::kFilListaFilNamn5};
        int n = 0;
        for (const char* p : paths) {
            settings.setSettingString(*entryKeys[n++], p);
        }
    }
    std::vector<std::string> entries() {
        return {settings.getSettingFilListaFilNamn1().std(), settings.getSettingFilListaFilNamn2().std(),
                settings.getSettingFilListaFilNamn3().std(), settings.getSettingFilListaFilNamn4().std(),
                settings.getSettingFilListaFilNamn5().std()};
    }
    RecordingMenu menu;
};

using Texts = std::vector<std::string>;

} // namespace

// A path already in the list leaves its old place, so only the entries above that place move: "/3"
// put first pushes "/1" and "/2" down while "/4" and "/5" stay. A new path pushes all of them and
// "/5" falls out.
TEST_F(RecentDocumentsTest, APathPutFirstMovesTheEntriesAboveItDown) {
    struct Case {
        const char* name;
        const char* path;
        Texts after;
    } cases[] = {
        {"new", "/f", {"/f", "/1", "/2", "/3", "/4"}},
        {"entry 3", "/3", {"/3", "/1", "/2", "/4", "/5"}},
        {"entry 1 in other case", "/A/1", {"/A/1", "/2", "/3", "/4", "/5"}},
        {"entry 5", "/5", {"/5", "/1", "/2", "/3", "/4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setEntries({"/1", "/2", "/3", "/4", "/5"});
        // Replaces entry 1 alone; "/2" to "/5" remain from the call above. "/A/1" must then match
        // "/a/1" and be stored in its new spelling, without a second entry.
        if (std::string(c.name) == "entry 1 in other case") {
            setEntries({"/a/1"});
        }
        EXPECT_EQ(engine.updateRecentFiles(c.path, 0), 1);
        EXPECT_EQ(entries(), c.after);
    }
    setEntries({"/1", "/2", "/3", "/4", "/5"});
    // The cases above have used the same menu, so the count is compared with its value here and
    // not with zero.
    const int redraws = menu.redraws;
    engine.updateRecentFiles("  ", 0);
    EXPECT_EQ(entries(), (Texts{"/1", "/2", "/3", "/4", "/5"}));
    EXPECT_EQ(menu.redraws, redraws) << "a blank path does nothing at all";
}

TEST_F(RecentDocumentsTest, TheMenuShowsTheSetEntriesUnderTheirNumbersAfterOneSeparator) {
    // The gap at entry 3 shows that number and id follow the entry's place in the settings, not
    // its place in the menu: the third item shown is 404 with "&4".
    setEntries({"/a.mdb", "/b.mdb", "", "/d.mdb", ""});
    settings.writeSettingInt(keys::kHuvudFonsterStatusRad, 1);
    // With 1 as the second argument the menu is rebuilt from the stored entries though no path is
    // given; the blank path with 0 in the test before changes nothing.
    engine.updateRecentFiles(RWCString(), 1);
    EXPECT_EQ(menu.items, (Texts{"sep 1", "401 &1 /a.mdb", "402 &2 /b.mdb", "404 &4 /d.mdb"}));
    EXPECT_EQ(menu.checks, (std::map<int, bool>{{802, true}, {803, false}, {804, true}}));
    EXPECT_EQ(menu.redraws, 1);
    setEntries({"", "", "", "", ""});
    engine.updateRecentFiles(RWCString(), 1);
    EXPECT_TRUE(menu.items.empty());
}

TEST_F(RecentDocumentsTest, ALongPathIsShownByItsRootAndItsName) {
    // 16 characters of folders, 20 of x and 4 of extension make exactly 40, the longest path here
    // that is shown whole.
    const std::string forty = "/klienter/arkiv/" + std::string(24 - 4, 'x') + ".mdb";
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(CSaveRetrieveEngine::shownRecentPath(forty), forty);
    // One character over: 21 + 16 + 4 = 41. The folders give way to "..." and the file name stays
    // whole.
    EXPECT_EQ(CSaveRetrieveEngine::shownRecentPath("/klienter/arkiv/2013/" + std::string(16, 'y') + ".mdb"),
              "/.../" + std::string(16, 'y') + ".mdb");
    // Here the name alone has 44 characters, so it is cut as well: 30 of them and "..." remain,
    // and the extension is lost.
    EXPECT_EQ(CSaveRetrieveEngine::shownRecentPath("/k/" + std::string(40, 'z') + ".mdb"),
              "/.../" + std::string(30, 'z') + "...");
}

TEST_F(RecentDocumentsTest, ARecentEntryOpensItsDocument) {
    const RWCString path = inData("senast.mdb");
    fill(forms, client, "S");
    // The file has to exist on disk before the entry is opened, as the open reads it back.
    ASSERT_EQ(engine.saveDocumentFile(path, ownHeader, client, forms, 0), 1);
    setEntries({"/annan.mdb", path.data()});
    // The command counts from the first entry, so + 1 means the second, where the saved document
    // stands.
    EXPECT_EQ(engine.openRecentFile(cmd::kSenasteDokument + 1), 1);
    EXPECT_EQ(currentPath, path);
    EXPECT_EQ(entries(), (Texts{path.std(), "/annan.mdb", "", "", ""}));
    EXPECT_EQ(client.Name, "Tolvan Tolvansson S");
    // One that has gone is reported by the open and stays in the list.
    EXPECT_EQ(engine.openRecentFile(cmd::kSenasteDokument + 1), 1);
    // The same command reaches another file now: the first open moved the saved document to entry
    // 1 and "/annan.mdb" down to entry 2. The call answers 1 even though the file is missing.
    EXPECT_TRUE(recorder.shown("Filen /annan.mdb finns inte."));
    EXPECT_EQ(entries()[1], "/annan.mdb");
}

TEST_F(RecentDocumentsTest, TheKitMenuGetsTheItemsAtTheEndOfItsFirstMenu) {
    zResources resources;
    QString error;
    ASSERT_TRUE(resources.loadText(QString::fromUtf8(kCommandsFile), QStringLiteral(R"(
771 kOppna main onOpen - - - "&Öppna"
789 kAvsluta main onExit - - - "&Avsluta"
802 kVerktygsrad main onBar check - - "&Verktygsrad"
)"),
                                   &error))
        << error.toStdString();
    ASSERT_TRUE(resources.loadText(QString::fromUtf8(kMenusFile), QStringLiteral(R"(
menu 769
    popup "&Arkiv"
        771
        separator
        789
    popup "&Visa"
        802
)"),
                                   &error))
        << error.toStdString();
    // 769 is the number of the menu in the text above. Its rows give command ids only; the
    // captions come from the command table.
    zMenu bar(769, resources);
    CRecentFilesZMenu adapter(&bar);
    engine.setRecentFilesMenu(&adapter);
    setEntries({"/a.mdb", "/b.mdb"});
    engine.updateRecentFiles(RWCString(), 1);
    // The second update has to take away the items of the first, or the separator and the old
    // entries would stand there twice.
    engine.updateRecentFiles("/c.mdb", 0);

    QMenu* file = bar.actions().front()->menu();
    QStringList texts;
    for (QAction* a : file->actions()) {
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    // "/c.mdb" went in first, so the two older entries moved down and were renumbered.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Öppna"), QStringLiteral("-"), QStringLiteral("&Avsluta"),
                                  QStringLiteral("-"), QStringLiteral("&1 /c.mdb"),
                                  QStringLiteral("&2 /a.mdb"), QStringLiteral("&3 /b.mdb")}))
        << texts.join(u'|').toStdString();
    // The mark reaches an item of the second popup through the bar, although the recent items go
    // into the first.
    EXPECT_TRUE(bar.isItemChecked(802));

    QSignalSpy chosen(&bar, &zMenu::commandChosen);
    // The last action is the third entry, and ids start at 401 for the first: 401 + 2 = 403.
    file->actions().back()->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), 403);
}
