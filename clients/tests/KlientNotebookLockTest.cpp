// The client lock between two processes: a client that a notebook of another process holds opens
// read-only here with the holder's message, is not released by this notebook, and opens for
// editing once the other process lets it go. The other process is this test program started
// again, running only the lock holder below, which takes the lock through the database object.

#include "KlientNotebookTestSupport.h"

#include "core/FilesAndPaths.h"
#include "db/ClientLockHolder.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinShell.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace dbtest;

namespace {

constexpr const char* kHolderVariable = "KELMO_LOCK_HOLDER";

// One byte through the pipe; false when none came within ten seconds.
bool receive(int fd, char& byte) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

bool send(int fd, char byte) {
    return ::write(fd, &byte, 1) == 1;
}

// The other workstation: this program started again for the lock holder alone.
class CLockHolder {
public:
    explicit CLockHolder(const RWCString& key) {
        if (::pipe(toHolder_) != 0 || ::pipe(fromHolder_) != 0) {
            return;
        }
        const std::string setting = std::string(key.data()) + ":" + std::to_string(toHolder_[0]) + ":" +
                                    std::to_string(fromHolder_[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv(kHolderVariable, setting.c_str(), 1);
            ::execl("/proc/self/exe", "lock-holder",
                    "--gtest_filter=KlientLockHolder.DISABLED_HoldsTheLockUntilTold",
                    "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toHolder_[0]);
        ::close(fromHolder_[1]);
    }
    ~CLockHolder() {
        if (pid_ > 0) {
            ::close(toHolder_[1]);
            ::close(fromHolder_[0]);
            finish();
        }
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;

    // The holder has taken the lock.
    bool holds() {
        char byte = 0;
        return pid_ > 0 && receive(fromHolder_[0], byte) && byte == 'L';
    }
    // Ends the holder as a crash does, with the lock still held, and waits until it is gone.
    bool crash() { return pid_ > 0 && ::kill(pid_, SIGKILL) == 0 && finish() == -1; }
    // Tells the holder to let the lock go and waits until it did and ended well.
    bool release() {
        char byte = 0;
        return send(toHolder_[1], 'R') && receive(fromHolder_[0], byte) && byte == 'U' && finish() == 0;
    }

private:
    int finish() {
        if (pid_ <= 0) {
            return status_;
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

    int toHolder_[2] = {-1, -1};
    int fromHolder_[2] = {-1, -1};
    pid_t pid_ = -1;
    int status_ = -1;
};

} // namespace

using KlientNotebookLock = KlientNotebookTest;

TEST_P(KlientNotebookLock, ClientOpenInAnotherProcessIsReadOnlyUntilItCloses) {
    env().addClient(kPerson, "Kund");
    {
        CLockHolder other(kPerson);
        ASSERT_TRUE(other.holds());
        EXPECT_EQ(basinfo(env(), "Locked", kPerson), "1");

        auto notebook = open(kPerson);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text,
                  RWCString("Denna klient redigeras och är låst av "_cp) + getWindowsUserName() +
                      " på datorn "_cp + winComputerName() +
                      ". Försök igen senare.\n\nEn klient som är låst av ett program som har avslutats "
                      "oväntat låses upp när den öppnas på samma dator. Alla klienters lås släpps med "
                      "Verktyg > Reparera databas..."_cp);
        EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
        EXPECT_TRUE(notebook->basInfoPage()->isReadOnly());
        EXPECT_FALSE(notebook->basInfoPage()->control(148)->isEnabled());
        EXPECT_FALSE(notebook->taxPage()->control(240)->isEnabled());
        EXPECT_EQ(notebook->basInfoPage()->getXField(148), "Kund");
        notebook->pressCancel();
        notebook.reset();
        EXPECT_EQ(basinfo(env(), "Locked", kPerson), "1") << "a read-only notebook never clears the lock";

        ASSERT_TRUE(other.release());
        EXPECT_EQ(basinfo(env(), "Locked", kPerson), "0");
    }
    boxes.clear();
    auto notebook = open(kPerson);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(notebook->basInfoPage()->isReadOnly());
    EXPECT_TRUE(notebook->basInfoPage()->control(148)->isEnabled());
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "1");
    notebook->pressCancel();
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "0");
}

// A notebook whose process was killed while it held the client leaves a lock that no program
// uses: the next notebook of this machine takes it over and says so, and releases it as its own.
TEST_P(KlientNotebookLock, LockOfACrashedProgramIsTakenOverWithANote) {
    env().addClient(kPerson, "Kund");
    {
        CLockHolder other(kPerson);
        ASSERT_TRUE(other.holds());
        ASSERT_TRUE(other.crash());
    }
    const RWCString stale = basinfo(env(), "LockedBy", kPerson);
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "1");
    const std::optional<CClientLockHolder> gone = parseLockHolder(stale);
    ASSERT_TRUE(gone) << stale;
    EXPECT_EQ(gone->user, getWindowsUserName());

    auto notebook = open(kPerson);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, RWCString("Klienten var låst av "_cp) + getWindowsUserName() +
                                          " på datorn "_cp + gone->machine +
                                          ", men programmet som låste den körs inte längre. Låset har tagits "
                                          "över."_cp);
    EXPECT_FALSE(notebook->basInfoPage()->isReadOnly());
    EXPECT_TRUE(notebook->basInfoPage()->control(148)->isEnabled());
    EXPECT_EQ(basinfo(env(), "LockedBy", kPerson), thisProgramLockHolder());
    notebook->pressCancel();
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "0");
}

KELMO_ON_BOTH_ENGINES(KlientNotebookLock);

// The lock holder of the test above, run only in the process it starts: takes the client's lock
// through the database object, says so, and lets it go when told.
TEST(KlientLockHolder, DISABLED_HoldsTheLockUntilTold) {
    const char* setting = std::getenv(kHolderVariable);
    ASSERT_TRUE(setting) << "runs only as the other workstation of the lock test";
    const std::string text(setting);
    const std::size_t first = text.find(':');
    const std::size_t second = text.find(':', first + 1);
    const RWCString key(text.substr(0, first).c_str());
    const int in = std::stoi(text.substr(first + 1, second - first - 1));
    const int out = std::stoi(text.substr(second + 1));
    CoInitialize(nullptr);
    {
        CDataBase db("2013");
        _bstr_t holder;
        double locked = 0;
        bool found = false;
        db.checkLocking(key, holder, locked, found);
        ASSERT_TRUE(found);
        ASSERT_NE(locked, 1);
        ASSERT_TRUE(send(out, 'L'));
        char byte = 0;
        ASSERT_TRUE(receive(in, byte));
        EXPECT_EQ(db.unlock(key), 1);
        ASSERT_TRUE(send(out, 'U'));
    }
    CoUninitialize();
}
