// The tab slots in the settings and the tab commands' work on them and on FLIKINST, on both engines.

#include "RegisterFixture.h"

#include "clients/register/TabSlots.h"
#include "core/FilesAndPaths.h"

using namespace dbtest;
using namespace registertest;

namespace {

class TabSlots : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        settings = std::make_unique<CProgramSettings>(database->makeSettings());
        seedTabs(*settings);
    }

    std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const CKlientInfo& tab : CTabSlots(*settings).definedTabs()) {
            out.push_back(tab.caption.std() + "/" + std::to_string(tab.number) + "/" + tab.staff.std());
        }
        return out;
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CProgramSettings> settings;
};

} // namespace

TEST_P(TabSlots, NewTabsTakeTheFirstFreeSlotAndItsNumber) {
    EXPECT_EQ(captions(), (std::vector<std::string>{"Basuppgifter/1/ingen", "Kelmo Skatt/2/ingen",
                                                    "Kelmo Bokslut/3/ingen"}));
    EXPECT_EQ(addTabToSlots(*settings, "Fyra", "AB"), 4);
    EXPECT_EQ(addTabToSlots(*settings, "Fem", "ingen"), 5);
    EXPECT_EQ(addTabToSlots(*settings, "Sex", "ingen"), 0);
    // A slot freed in the middle is taken next, with its own number; a caption left in a free
    // slot shows no tab.
    CTabSlots slots(*settings);
    slots.setNumber(3, 0);
    EXPECT_EQ(captions().size(), 4u);
    EXPECT_EQ(slots.firstFreeSlot(), 3);
    EXPECT_EQ(addTabToSlots(*settings, "Tre", "CD"), 3);
    EXPECT_EQ(captions()[2], "Tre/3/CD");
    EXPECT_EQ(addTabToSlots(*settings, "", "CD"), 0);

    // Renaming keeps the number and the staff setting.
    EXPECT_TRUE(renameTabInSlots(*settings, "Fyra", "Fyran"));
    EXPECT_EQ(captions()[3], "Fyran/4/AB");
    EXPECT_FALSE(renameTabInSlots(*settings, "Saknas", "X"));
    EXPECT_FALSE(renameTabInSlots(*settings, "Fyran", ""));

    // The settings hold across a new settings object.
    CProgramSettings again = database->makeSettings();
    EXPECT_EQ(CTabSlots(again).caption(4), "Fyran");
    EXPECT_EQ(CTabSlots(again).number(5), 5);
}

TEST_P(TabSlots, DeletingATabRemovesThisUsersDefinitionThenFreesItsSlot) {
    addTabToSlots(*settings, "Egen", "AB");
    CFlikInstRec mine = database->getFlikInst("Egen", getWindowsUserName());
    CFlikInstRec others;
    others.setText(CFlikInstRec::tabName, "Egen");
    others.setText(CFlikInstRec::createdBy, "ab");
    insertRecord(env(), "FLIKINST", others);
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST WHERE TabName = 'Egen'"), 2);

    // The reserved tabs stay.
    for (int tab : {1, 2, 3}) {
        EXPECT_EQ(deleteTab(*settings, database.get(), tab), CTabDeletion::Refused);
    }
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[0].text, "Denna flik kan ej tas bort.");
    EXPECT_EQ(boxes.messages[0].style, MB_OK | MB_ICONINFORMATION);

    // Not confirmed: nothing changes.
    boxes.messages.clear();
    boxes.answerNext(IDNO);
    EXPECT_EQ(deleteTab(*settings, database.get(), 4), CTabDeletion::Cancelled);
    EXPECT_EQ(boxes.messages[0].text, "Är du säker på att du vill ta bort fliken Egen?"_cp);
    EXPECT_EQ(boxes.messages[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(captions().size(), 4u);

    // Without the database the definition cannot go, and the tab stays.
    boxes.messages.clear();
    boxes.answerNext(IDYES);
    EXPECT_EQ(deleteTab(*settings, nullptr, 4), CTabDeletion::Failed);
    EXPECT_EQ(boxes.messages.back().text, "Gick inte att ta bort fliken EgenVar god försök igen senare."_cp);
    EXPECT_EQ(captions().size(), 4u);

    boxes.answerNext(IDYES);
    EXPECT_EQ(deleteTab(*settings, database.get(), 4), CTabDeletion::Deleted);
    EXPECT_EQ(captions().size(), 3u);
    CTabSlots slots(*settings);
    EXPECT_EQ(slots.caption(4), "");
    EXPECT_EQ(slots.number(4), 0);
    EXPECT_EQ(slots.staff(4), "AB");
    // This user's definition is gone, another user's of the same name stays.
    EXPECT_EQ(env().count("SELECT * FROM FLIKINST WHERE TabName = 'Egen'"), 1);
    EXPECT_EQ(env().value("SELECT CreatedBy FROM FLIKINST WHERE TabName = 'Egen'"), "ab");
    EXPECT_TRUE(isReservedTabCaption("Kelmo Skatt"));
    EXPECT_FALSE(isReservedTabCaption("kelmo skatt"));
}

KELMO_ON_BOTH_ENGINES(TabSlots);
