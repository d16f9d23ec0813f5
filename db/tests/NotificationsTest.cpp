// The saved engagement notifications of UPPDRAGSANMALAN, handled by name, on both engines.

#include "LetterTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <filesystem>

using namespace dbtest;

namespace {

using Notifications = DbTest;

// One saved notification is a set of rows that share NameBrev, one row for each client key. The
// name comes as a _variant_t so that a test can store SQL NULL as well as text.
void addNotificationRow(const Environment& env, const _variant_t& name, const char* key) {
    insertRow(env, "UPPDRAGSANMALAN",
              {{"NameBrev", name}, {"PersonalNo", _variant_t(key)}, {"Moms", _variant_t("X")}});
}

} // namespace

TEST_P(Notifications, EachSavedNameIsListedOnce) {
    CDataBase db("2013");
    CTextList list;
    // The entry already in the list shows that the call adds to the list and keeps it sorted.
    list.append("M");
    CTextList* p = &list;
    int count = 0;
    EXPECT_FALSE(db.getUppdragsanmalan(p, count));
    EXPECT_EQ(count, 0);

    for (const char* key : {"1", "2", "3"}) {
        addNotificationRow(env(), "Vår"_cp, key);
    }
    addNotificationRow(env(), "Bo's", "1");
    addNotificationRow(env(), "", "4");
    // Differs from the other name only in its first letter's case and has to stay a name of its
    // own on both engines.
    addNotificationRow(env(), "vår"_cp, "5");
    addNotificationRow(env(), "Vår"_cp, "6");
    // Starts at 1 and has to end at 4: three names are new, however many rows each has, and the
    // empty name is not listed.
    count = 1;
    EXPECT_TRUE(db.getUppdragsanmalan(p, count));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(texts(list), (std::vector<RWCString>{"Bo's", "M", "Vår"_cp, "vår"_cp}));
    EXPECT_TRUE(boxes.messages.empty());

    addNotificationRow(env(), _variant_t::null(), "7");
    EXPECT_FALSE(db.getUppdragsanmalan(p, count));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getUppdragsanmalan"});
}

TEST_P(Notifications, NameIsTakenWhileOneOfItsRowsIsSaved) {
    CDataBase db("2013");
    EXPECT_FALSE(db.uppdragsanmalanExist("Bo's"));
    addNotificationRow(env(), "Bo's", "1");
    addNotificationRow(env(), "Bo's", "2");
    EXPECT_TRUE(db.uppdragsanmalanExist("Bo's"));
    // The name is compared as it stands: a doubled apostrophe is another name, and so is another
    // case.
    EXPECT_FALSE(db.uppdragsanmalanExist("Bo''s"));
    EXPECT_FALSE(db.uppdragsanmalanExist("bo's"));
    EXPECT_TRUE(boxes.messages.empty());

    env().run({"DROP TABLE UPPDRAGSANMALAN"});
    EXPECT_FALSE(db.uppdragsanmalanExist("Bo's"));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"uppdragsanmalanExist"});
    // A database that cannot be reached goes to the saving code, which reports it itself.
    env().setSetting(keys::kDatabasNamn, "saknas");
    // On SQLite the setting alone is not relied on; the file goes too, so that there is no
    // database left to open.
    if (GetParam() == Engine::SQLite) {
        std::filesystem::remove(env().databaseFile());
    }
    EXPECT_THROW(db.uppdragsanmalanExist("Bo's"), _com_error);
}

TEST_P(Notifications, DeletingRemovesEveryRowOfTheNameAndSaysSo) {
    CDataBase db("2013");
    for (const char* key : {"1", "2", "3"}) {
        addNotificationRow(env(), "Bo's", key);
    }
    addNotificationRow(env(), "Annan", "1");
    // "Saknas" has no rows, yet the call returns true and shows the same message as for a name
    // with three.
    for (const char* name : {"Bo's", "Saknas"}) {
        boxes.clear();
        EXPECT_TRUE(db.deleteUppdragsanmalan(name));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, RWCString("Brevet ") + name + " är raderat!"_cp);
        EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
        EXPECT_EQ(boxes.messages[0].style, static_cast<unsigned>(MB_OK));
    }
    EXPECT_EQ(env().value("SELECT NameBrev FROM UPPDRAGSANMALAN"), "Annan");
    EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN"), 1);

    boxes.clear();
    // With writes refused the call returns false, its error box replaces the confirmation, and the
    // row stays.
    refuseWrites(env(), "UPPDRAGSANMALAN");
    EXPECT_FALSE(db.deleteUppdragsanmalan("Annan"));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"deleteUppdragsanmalan"});
    EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN"), 1);
}

// A TEST_P suite runs nothing until it is instantiated, so this line must carry the suite's name.
KELMO_ON_BOTH_ENGINES(Notifications);
