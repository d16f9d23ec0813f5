#include "app/MainFrameResources.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "data/ui/CommandIds.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zResources.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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
    const std::vector<std::pair<int, int>> expected = {{cmd::kSkrivUt, 3},
                                                       {cmd::kGaTill, 8},
                                                       {cmd::kBlanketthanteraren, 9},
                                                       {cmd::kBladdraBakat, 12},
                                                       {cmd::kBladdraFramat, 11},
                                                       {cmd::kHjalp, 5},
                                                       {cmd::kOversiktRapporter, 13},
                                                       {cmd::kKlientforteckning, 10},
                                                       {cmd::kStatusAllaProgram, 15},
                                                       {cmd::kGuideAnstandsansokan, 18},
                                                       {cmd::kExporteraTillExcel, 22},
                                                       {cmd::kNoteringForKlient, 23},
                                                       {cmd::kVisaStartsida, 24}};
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
    for (int id = cmd::kKnappNyKlient; id <= cmd::kKnappTaBortKlientOchArenden; ++id) {
        namedByCode.insert(id);
    }
    for (const auto& [id, texts] : tables.stringTable()) {
        EXPECT_TRUE(namedByCode.count(id) || tables.command(id)) << "string " << id;
    }
}

// The one route table: every key of the key table, every button of the register's toolbar and
// every state names a command that the table gives to the windows the key, button or state
// reaches, and every command has an owner the program has.
TEST_F(ProgramTables, RouteEveryKeyButtonAndStateToAnOwnerOfTheCommand) {
    ASSERT_TRUE(loaded);
    const QStringList owners = {u"main"_s,     u"frame"_s, u"form"_s,     u"register"_s,
                                u"projects"_s, u"wp"_s,    u"resource"_s, u"registerbar"_s};
    const QStringList children = {u"form"_s, u"register"_s, u"projects"_s, u"wp"_s, u"resource"_s};
    // The child windows that bind their commands by name answer every row of theirs with a
    // handler of their own (their tests check that they bind it).
    const QStringList boundByName = {u"form"_s, u"register"_s, u"projects"_s,
                                     u"wp"_s,   u"resource"_s, u"registerbar"_s};
    // Alt+Enter reaches the form window, which leaves it unanswered.
    const zCommandInfo* unanswered = tables.route(u"form"_s, cmd::kAltRetur);
    ASSERT_TRUE(unanswered);
    EXPECT_TRUE(unanswered->handlerOf(u"form"_s).isEmpty());
    for (const zCommandInfo& row : tables.routes()) {
        ASSERT_FALSE(row.owners.isEmpty()) << row.id;
        for (const QString& owner : row.owners) {
            EXPECT_TRUE(owners.contains(owner)) << row.id << " " << owner.toStdString();
            if (boundByName.contains(owner) && &row != unanswered) {
                EXPECT_FALSE(row.handlerOf(owner).isEmpty()) << row.id << " " << owner.toStdString();
            }
        }
    }
    const auto routed = [&](int id, const QStringList& to) {
        return std::any_of(to.begin(), to.end(),
                           [&](const QString& owner) { return tables.route(owner, id); });
    };
    for (const zAccelerator& key : *tables.accelerators(kMainAccelerators)) {
        const std::string keys = key.keys.toString().toStdString();
        switch (key.route) {
        case zKeyRoute::Menu:
            EXPECT_TRUE(tables.command(key.command)) << keys;
            break;
        case zKeyRoute::Frame:
            // The frame answers it, or hands it to the active child.
            EXPECT_TRUE(routed(key.command, QStringList{u"frame"_s} + children)) << keys;
            break;
        case zKeyRoute::Child:
            EXPECT_TRUE(routed(key.command, children)) << keys;
            break;
        }
    }
    for (int id = cmd::kKnappNyKlient; id <= cmd::kKnappTaBortKlientOchArenden; ++id) {
        EXPECT_EQ(tables.route(u"registerbar"_s, id) != nullptr, tables.hasString(id)) << id;
    }
    // While no form window is active the frame hands these to the active child, and takes those
    // without doing anything.
    std::set<QString> toChild;
    std::set<QString> done;
    for (const zCommandInfo& row : tables.routes()) {
        if (row.owners.contains(u"frame"_s) && row.childWithoutForm) {
            toChild.insert(row.name);
        }
        if (row.owners.contains(u"frame"_s) && row.doneWithoutForm) {
            done.insert(row.name);
        }
    }
    EXPECT_EQ(toChild, (std::set<QString>{u"kGaTillSida"_s, u"kBerakningshjalp"_s, u"kOverforingsmarkering"_s,
                                          u"kVisaFaltnummer"_s, u"kVisaSidan"_s, u"kVisaBlanketten"_s,
                                          u"kSkrivUtBlanketten"_s, u"kVisaSerien"_s}));
    EXPECT_EQ(done, (std::set<QString>{u"kForegaendeSida"_s, u"kNastaSida"_s, u"kForstaSidan"_s,
                                       u"kSistaSidan"_s, u"kForegaendeExemplar"_s, u"kNastaExemplar"_s,
                                       u"kForstaExemplaret"_s, u"kSistaExemplaret"_s, u"kSnabbmeny"_s,
                                       u"kForegaendeBilaga"_s, u"kNastaBilaga"_s, u"kForstaBilagan"_s,
                                       u"kSistaBilagan"_s, u"kVaxlaFaltstorlek"_s, u"kFaltstorlekVaxlad"_s}));
    for (const char* state : {cmd::state::kImport, cmd::state::kForms}) {
        ASSERT_TRUE(tables.state(QString::fromUtf8(state))) << state;
        for (const int id : *tables.state(QString::fromUtf8(state))) {
            EXPECT_TRUE(tables.command(id)) << state << " " << id;
        }
    }
    EXPECT_EQ(
        *tables.state(QString::fromUtf8(cmd::state::kImport)),
        (std::vector<int>{cmd::kImportDatabas, cmd::kImportDatabasForegaendeAr, cmd::kImportSkattAktuelltAr,
                          cmd::kImportSkattForegaendeAr, cmd::kImportMorlit, cmd::kImportBokslutAktuelltAr}));
    ASSERT_TRUE(tables.state(QString::fromUtf8(cmd::state::kSiblings)));
    for (const int id : *tables.state(QString::fromUtf8(cmd::state::kSiblings))) {
        EXPECT_TRUE(tables.route(u"frame"_s, id)) << id;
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

// The menus, strings and dialogs the program shows are spelt right: none holds a misspelling that
// once stood in them.
TEST(ProgramTexts, HoldNoKnownMisspelling) {
    const char* const misspelt[] = {"adressuppifter", "basupggifter", "räkenskapår",
                                    "uppgragsbrev",   "uftöra",       "Medlemsskap i"};
    int read = 0;
    for (const char* folder : {"/ui", "/dialogs"}) {
        const std::filesystem::path path = (getProgramFolder() + folder).std();
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            ++read;
            for (const char* word : misspelt) {
                EXPECT_EQ(text.find(word), std::string::npos) << entry.path() << ": " << word;
            }
        }
    }
    EXPECT_GT(read, 10);
}
