#include "app/MainFrameResources.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zResources.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// The program folder's tables, read as the program reads them.
struct ProgramTables : testing::Test {
    ProgramTables() {
        tables.setVariable(u"year"_s, QString::fromUtf8(kProgramYear));
        QString error;
        loaded = tables.load(toQString(getProgramFolder()) + u"/ui"_s, &error);
        EXPECT_TRUE(loaded) << error.toStdString();
    }
    zResources tables;
    bool loaded = false;
};

void forEachItem(const zMenuEntry& menu, const std::function<void(int)>& f) {
    for (const zMenuEntry& e : menu.entries) {
        if (e.kind == zMenuEntry::Item) {
            f(e.command);
        }
        forEachItem(e, f);
    }
}

} // namespace

TEST_F(ProgramTables, HoldEveryIdTheProgramUses) {
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(tables.crossReferenceFaults().isEmpty())
        << tables.crossReferenceFaults().join(u'\n').toStdString();
    EXPECT_EQ(tables.string(kMainCaptionString), u"Kelmo Dizoro - zere 2013"_s);
    EXPECT_EQ(tables.string(666), u"&Window"_s);
    ASSERT_TRUE(tables.menu(kMainMenu));
    ASSERT_TRUE(tables.menu(765));
    ASSERT_TRUE(tables.accelerators(kMainAccelerators));
    EXPECT_EQ(tables.accelerators(kMainAccelerators)->size(), 61u);
    ASSERT_TRUE(tables.command(kExitCommand));
    EXPECT_EQ(tables.command(kExitCommand)->text, u"&Avsluta"_s);
    EXPECT_FALSE(tables.icon(kProgramIcon).isNull());

    const zToolbarInfo* bar = tables.toolbar(QString::fromUtf8(kMainToolbar));
    ASSERT_TRUE(bar);
    std::vector<std::pair<int, int>> buttons;
    int maxCell = 0;
    for (const zToolbarPart& part : bar->parts) {
        if (part.kind == zToolbarPart::Button) {
            buttons.emplace_back(part.command, part.cell);
            maxCell = std::max(maxCell, part.cell);
        } else {
            EXPECT_EQ(part.controlId, 100);
            EXPECT_EQ(tables.strings(part.stringId).size(), 19);
        }
    }
    const std::vector<std::pair<int, int>> expected = {{788, 3},  {800, 8},  {843, 9},  {799, 12}, {798, 11},
                                                       {851, 5},  {821, 13}, {814, 10}, {832, 15}, {775, 18},
                                                       {841, 22}, {813, 23}, {808, 24}};
    EXPECT_EQ(buttons, expected);
    // The strip made at build time reaches the last cell the toolbar shows.
    EXPECT_GE(tables.bitmap(bar->bitmap).width(), (maxCell + 1) * bar->cellWidth);
    EXPECT_EQ(tables.bitmap(bar->bitmap).height(), bar->cellHeight);
}

// Every command stands in a menu once, its picture has a source, and every string that is not one
// the code names is the help text of a command.
TEST_F(ProgramTables, AreCompleteAndConsistent) {
    ASSERT_TRUE(loaded);
    std::map<int, int> seen;
    for (const int menu : {kMainMenu, 765}) {
        forEachItem(*tables.menu(menu), [&](int id) { ++seen[id]; });
    }
    for (const auto& [id, command] : tables.commands()) {
        EXPECT_EQ(seen[id], 1) << "command " << id;
        EXPECT_FALSE(command.handler.isEmpty()) << "command " << id;
        if (!command.icon.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KELMO_DATA "/icons/") + command.icon + u".svg"_s))
                << command.icon.toStdString();
        }
    }
    std::set<int> namedByCode = {666, kMainCaptionString, 671, 13004};
    // The tool tips of the client register's toolbar buttons.
    for (int id = 13107; id <= 13125; ++id) {
        namedByCode.insert(id);
    }
    for (const auto& [id, texts] : tables.stringTable()) {
        EXPECT_TRUE(namedByCode.count(id) || tables.command(id)) << "string " << id;
    }
}

TEST_F(ProgramTables, MenuBarHoldsTheEightMainMenus) {
    ASSERT_TRUE(loaded);
    QStringList titles;
    for (const zMenuEntry& e : tables.menu(kMainMenu)->entries) {
        titles << e.title;
    }
    EXPECT_EQ(titles, (QStringList{u"&Arkiv"_s, u"&Redigera"_s, u"Vi&sa"_s, u"&Klienter"_s, u"&Blanketter"_s,
                                   u"&Rapporter"_s, u"&Verktyg"_s, u"&Hjälp"_s}));
}
