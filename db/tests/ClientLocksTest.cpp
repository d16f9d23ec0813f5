// Client locks and the archive flag, on both engines.

#include "DbTestSupport.h"

#include "core/FilesAndPaths.h"
#include "platform/rw/cp1252Literal.h"

#include <barrier>
#include <thread>

using namespace dbtest;

using ClientLocks = DbTest;

namespace {

struct LockResult {
    RWCString holder;
    double value = 0;
    bool found = false;
};

LockResult take(CMyADODataBase& db, const RWCString& key) {
    _bstr_t holder;
    LockResult r;
    db.checkLocking(key, holder, r.value, r.found);
    r.holder = holder;
    return r;
}

} // namespace

TEST_P(ClientLocks, CheckLockingTakesAFreeClientAndReportsAHeldOne) {
    env().addClient("O'Brien");
    env().addClient("2", "Kund", 0, "gammal", false);
    env().addClient("3", "Kund", 1, "annan", false);
    CDataBase db("2013");
    const RWCString me = getWindowsUserName();

    const LockResult missing = take(db, "saknas");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.value, 0);

    const LockResult free = take(db, "O'Brien");
    EXPECT_TRUE(free.found);
    EXPECT_EQ(free.value, 0);
    EXPECT_TRUE(free.holder.isNull());
    EXPECT_EQ(env().value("SELECT Locked FROM BASINFO WHERE PersonalNo = 'O''Brien'"), "1");
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = 'O''Brien'"), me);

    // The same login name meets its own lock like anyone else's, and nothing is written.
    const LockResult again = take(db, "O'Brien");
    EXPECT_EQ(again.value, 1);
    EXPECT_EQ(again.holder, me);

    // A free row with an old holder's name: taken, the caller sees what was there.
    const LockResult stale = take(db, "2");
    EXPECT_EQ(stale.value, 0);
    EXPECT_EQ(stale.holder, "gammal");
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = '2'"), me);

    const LockResult held = take(db, "3");
    EXPECT_EQ(held.value, 1);
    EXPECT_EQ(held.holder, "annan");
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = '3'"), "annan");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientLocks, IsLockedCountsALockWithoutAHolderAsHeld) {
    env().addClient("fri", "Kund", 0);
    env().addClient("last", "Kund", 1, "annan", false);
    env().addClient("namnlos", "Kund", 1);
    CDataBase db("2013");
    const struct {
        const char* key;
        int locked;
        const char* holder;
    } cases[] = {{"fri", 0, "ingen"}, {"last", 1, "annan"}, {"namnlos", 1, ""}, {"saknas", 0, "ingen"}};
    for (const auto& c : cases) {
        _bstr_t holder = "ingen";
        EXPECT_EQ(db.isLocked(c.key, holder), c.locked) << c.key;
        EXPECT_EQ(RWCString(holder), c.holder) << c.key;
    }
    // Nor can it be taken.
    EXPECT_EQ(take(db, "namnlos").value, 1);
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = 'namnlos'"), "NULL");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientLocks, UnlockAndRemoveLockingFreeClients) {
    env().addClient("a", "Kund", 1, "x", false);
    env().addClient("b", "Kund", 1, "y", false);
    env().addClient("c", "Kund", 1, "z", false);
    CDataBase db("2013");
    EXPECT_EQ(db.unlock("a"), 1);
    EXPECT_EQ(db.unlock("saknas"), 1);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 2);
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = 'a'"), "NULL");
    db.removeLocking();
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 0);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE LockedBy IS NULL"), 3);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientLocks, FailedStatementShowsTheBoxOfItsOperation) {
    env().run({"DROP TABLE BASINFO"});
    CDataBase db("2013");
    EXPECT_EQ(db.unlock("a"), 0);
    _bstr_t holder;
    EXPECT_EQ(db.isLocked("a", holder), 0);
    double value = 0;
    bool found = false;
    db.checkLocking("a", holder, value, found);
    bool archived = false;
    db.isArkiverad("a", archived);
    db.removeLocking();
    const std::vector<RWCString> names = {"unlock", "isLocked", "checkLocking", "isArkiverad",
                                          "removeLocking"};
    ASSERT_EQ(boxes.messages.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(
            boxes.messages[i].text.startsWith("Det har gått fel i funktionen '"_cp + names[i] + "'\r\n"))
            << boxes.messages[i].text;
    }
    EXPECT_FALSE(found);
    EXPECT_FALSE(archived);
}

TEST_P(ClientLocks, IsArkiveradReadsTheFlagOfAnExistingClient) {
    env().addClient("arkiv");
    env().addClient("aktiv");
    env().run({"UPDATE BASINFO SET Arkiverad = 1 WHERE PersonalNo = 'arkiv'"});
    CDataBase db("2013");
    bool archived = false;
    db.isArkiverad("arkiv", archived);
    EXPECT_TRUE(archived);
    db.isArkiverad("aktiv", archived);
    EXPECT_FALSE(archived);
    archived = true;
    db.isArkiverad("saknas", archived);
    EXPECT_TRUE(archived);
}

TEST_P(ClientLocks, TwoWorkstationsTakingTheSameClientAtOnceExactlyOneGetsIt) {
    env().addClient("191212121212");
    CSharedRecordingServices shared;
    CServicesScope sharedScope(shared);
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        env().run({"UPDATE BASINFO SET Locked = 0, LockedBy = NULL"});
        std::barrier start(2);
        LockResult results[2];
        auto workstation = [&](int i) {
            CoInitialize(nullptr);
            {
                CDataBase db("2013");
                start.arrive_and_wait();
                results[i] = take(db, "191212121212");
            }
            CoUninitialize();
        };
        std::thread a(workstation, 0), b(workstation, 1);
        a.join();
        b.join();
        EXPECT_TRUE(results[0].found && results[1].found);
        EXPECT_EQ((results[0].value == 0) + (results[1].value == 0), 1) << "round " << round;
        EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 1);
    }
    EXPECT_TRUE(shared.texts().empty());
}

KELMO_ON_BOTH_ENGINES(ClientLocks);
