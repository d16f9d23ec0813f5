// Client locks and the archive flag, on both engines.

#include "DbTestSupport.h"

#include "core/FilesAndPaths.h"
#include "db/ClientLockHolder.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinShell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <string>
#include <thread>

using namespace dbtest;

using ClientLocks = DbTest;

namespace {

// Checks how a client's row in BASINFO is taken, reported as held, taken over and freed through
// its Locked and LockedBy columns, and how its archive flag is read. checkLocking tests and takes
// in one call: with found set, a value of 0 means that the caller now has the client and 1 that it
// is held. The holder handed back is what the row said before the call. isLocked reports without
// taking, unlock frees one client and removeLocking frees them all. A holder text of the form
// user@machine:process:number lets a lock whose process is gone be told from one still in use.
struct LockResult {
    RWCString holder;
    double value = 0;
    bool found = false;
};

// The result starts as value 0 and not found, so that is what a test sees when the call sets
// nothing. The holder is converted from _bstr_t so that tests can ask for null and compare it with
// plain texts.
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
    const RWCString me = thisProgramLockHolder();

    const LockResult missing = take(db, "saknas");
    // Only found tells a missing client from a free one, since value is 0 for both.
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.value, 0);

    const LockResult free = take(db, "O'Brien");
    EXPECT_TRUE(free.found);
    EXPECT_EQ(free.value, 0);
    // The row now names this program, but the caller gets the holder from before the take, which
    // was none.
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

// The holder stored names the program: its login name, this machine and this process.
TEST(ClientLockHolder, NamesTheUserTheMachineAndTheProcess) {
    const std::optional<CClientLockHolder> me = parseLockHolder(thisProgramLockHolder());
    ASSERT_TRUE(me);
    EXPECT_EQ(me->user, getWindowsUserName());
    EXPECT_EQ(me->machine, winComputerName());
    EXPECT_EQ(me->pid, static_cast<long>(::getpid()));
    EXPECT_EQ(lockHolderForMessage(thisProgramLockHolder()),
              getWindowsUserName() + " på datorn "_cp + winComputerName());
    EXPECT_LE(thisProgramLockHolder().length(), 99u);
    // A text parses only with a user, a machine and two numbers after it. In "a@b@kontor:12:34"
    // the last @ divides user from machine, which gives the user "a@b". A process number of eleven
    // digits is refused.
    const struct {
        const char* text;
        bool parsed;
    } cases[] = {{"anna", false},
                 {"anna@kontor", false},
                 {"anna@kontor:12", false},
                 {"anna@kontor:12:34", true},
                 {"@kontor:12:34", false},
                 {"anna@:12:34", false},
                 {"anna@kontor:x:34", false},
                 {"a@b@kontor:12:34", true},
                 {"anna@kontor:12345678901:1", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseLockHolder(c.text).has_value(), c.parsed) << c.text;
        if (!c.parsed) {
            // A holder that does not parse, such as a bare name, is shown to the user as it
            // stands.
            EXPECT_EQ(lockHolderForMessage(c.text), c.text);
        }
    }
    EXPECT_EQ(parseLockHolder("a@b@kontor:12:34")->user, "a@b");
}

// A lock whose program of this machine no longer runs is taken over, and says so; the lock of a
// program that runs, of another machine, or of an older program (a name alone) is held.
TEST_P(ClientLocks, LockOfAProgramThatIsGoneIsTakenOver) {
    // The child ends at once and the parent waits for it, so its number belongs to a process that
    // has run and is gone. _exit leaves without running the exit handlers and buffers the child
    // inherited from the test program.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    const RWCString user = getWindowsUserName();
    const RWCString goneProgram =
        user + "@" + winComputerName() + ":" + RWCString(std::to_string(child).c_str()) + ":1";
    // Carries the same dead process number under another machine's name. A number tells nothing
    // about processes on another machine, so this lock has to count as held.
    const RWCString otherMachine =
        user + "@" + winComputerName() + "-annan:" + RWCString(std::to_string(child).c_str()) + ":1";
    // Case 2 is held by this very process. It runs, so the lock stands, even against the program
    // that owns it.
    const struct {
        const char* key;
        RWCString holder;
        bool takenOver;
    } cases[] = {{"1", goneProgram, true},
                 {"2", thisProgramLockHolder(), false},
                 {"3", otherMachine, false},
                 {"4", "anna", false}};
    CDataBase db("2013");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        env().addClient(c.key, "Kund", 1, c.holder, false);
        _bstr_t holder;
        double value = 0;
        bool found = false;
        bool takenOver = false;
        // Asked before checkLocking, which may rewrite the row. isLocked already counts the lock
        // of a gone program as free, but leaves the old holder in place for checkLocking to
        // report.
        EXPECT_EQ(db.isLocked(c.key, holder), c.takenOver ? 0 : 1);
        db.checkLocking(c.key, holder, value, found, &takenOver);
        EXPECT_TRUE(found);
        EXPECT_EQ(takenOver, c.takenOver);
        EXPECT_EQ(value, c.takenOver ? 0 : 1);
        // Even after a takeover the caller gets the old holder, so it can tell whose lock it was.
        EXPECT_EQ(RWCString(holder), c.holder);
        EXPECT_EQ(env().value(RWCString("SELECT LockedBy FROM BASINFO WHERE PersonalNo = '") + c.key + "'"),
                  c.takenOver ? thisProgramLockHolder() : c.holder);
        // Locked is 1 in every case: either the old lock stands or this program's has replaced it.
        EXPECT_EQ(env().value(RWCString("SELECT Locked FROM BASINFO WHERE PersonalNo = '") + c.key + "'"),
                  "1");
    }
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
        // The starting text shows whether the call wrote to the holder. It stays for a free or
        // missing client, and becomes empty for a lock that names nobody.
        _bstr_t holder = "ingen";
        EXPECT_EQ(db.isLocked(c.key, holder), c.locked) << c.key;
        EXPECT_EQ(RWCString(holder), c.holder) << c.key;
    }
    // Nor can it be taken.
    EXPECT_EQ(take(db, "namnlos").value, 1);
    // The refused take has written nothing, so the holder is still NULL.
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = 'namnlos'"), "NULL");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientLocks, UnlockAndRemoveLockingFreeClients) {
    env().addClient("a", "Kund", 1, "x", false);
    env().addClient("b", "Kund", 1, "y", false);
    env().addClient("c", "Kund", 1, "z", false);
    CDataBase db("2013");
    EXPECT_EQ(db.unlock("a"), 1);
    // Unlocking a client that does not exist counts as success, because the statement ran. 0 is
    // kept for a statement that failed, as the test with the dropped table shows.
    EXPECT_EQ(db.unlock("saknas"), 1);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 2);
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = 'a'"), "NULL");
    db.removeLocking();
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 0);
    // All three rows are without a holder: the one freed by unlock and the two that removeLocking
    // cleared.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE LockedBy IS NULL"), 3);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientLocks, FailedStatementShowsTheBoxOfItsOperation) {
    // Without the table every statement below fails, each in its own operation.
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
    // In the order of the calls above, since the boxes are compared by position. A call added or
    // moved there needs the same change here.
    const std::vector<RWCString> names = {"unlock", "isLocked", "checkLocking", "isArkiverad",
                                          "removeLocking"};
    ASSERT_EQ(boxes.messages.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The closing quote and line break are part of the prefix, so the whole operation name has
        // to match, not just its beginning.
        EXPECT_TRUE(
            boxes.messages[i].text.startsWith("Det har gått fel i funktionen '"_cp + names[i] + "'\r\n"))
            << boxes.messages[i].text;
    }
    // The flags keep the values they had before the failed calls.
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
    // Set to true first, because a missing client leaves the caller's flag as it was. A caller
    // that reuses the variable would otherwise take the previous client's answer for this one's.
    archived = true;
    db.isArkiverad("saknas", archived);
    EXPECT_TRUE(archived);
}

TEST_P(ClientLocks, TwoWorkstationsTakingTheSameClientAtOnceExactlyOneGetsIt) {
    env().addClient("191212121212");
    // Collects the messages of both threads in one place. They are read once the threads have been
    // joined.
    CSharedRecordingServices shared;
    CServicesScope sharedScope(shared);
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts from a free client, so a lock left by the round before cannot decide
        // this one.
        env().run({"UPDATE BASINFO SET Locked = 0, LockedBy = NULL"});
        // Holds both threads until each has built its database object, so that the two takes start
        // as close together as possible. Without it one thread could be done before the other
        // began.
        std::barrier start(2);
        LockResult results[2];
        auto workstation = [&](int i) {
            // COM is initialised per thread, so each workstation does it for itself.
            CoInitialize(nullptr);
            {
                // The inner block destroys the database object before CoUninitialize, since COM
                // objects must be released while COM is still initialised on the thread.
                CDataBase db("2013");
                start.arrive_and_wait();
                // Each thread writes only its own element, and the elements are read after the
                // joins, so no mutex is needed.
                results[i] = take(db, "191212121212");
            }
            CoUninitialize();
        };
        std::thread a(workstation, 0), b(workstation, 1);
        a.join();
        b.join();
        EXPECT_TRUE(results[0].found && results[1].found);
        // Counts the winners. One 0 and one 1 give 1 + 0 = 1; a sum of 2 would mean that both
        // believe they hold the client, and 0 that neither got it.
        EXPECT_EQ((results[0].value == 0) + (results[1].value == 0), 1) << "round " << round;
        EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 1);
    }
    EXPECT_TRUE(shared.texts().empty());
}

KELMO_ON_BOTH_ENGINES(ClientLocks);
