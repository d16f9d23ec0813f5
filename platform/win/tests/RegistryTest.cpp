/*
 * Exercises a registry kept in text files, one per root, through calls that set, query, list,
 * delete and update keys. The fixture gives each test its own TempHome and a recorder in which
 * messages to the user can be counted and read. Without a batch a change reaches the file before
 * the call returns; within one, gathered changes wait for the outermost batch to end. Writes made
 * with writeFile stand for other programs, and the file as they left it is what later calls must
 * respect.
 */
#include "platform/win/Registry.h"
#include "platform/win/RegText.h"

#include "TestHome.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace win;
using testhome::readFile;
using testhome::writeFile;

namespace {

// Member order matters: the scope is built from the recorder and so comes after it, and
// destruction in reverse order ends the scope while the recorder still exists.
class Registry : public testing::Test {
protected:
    testhome::TempHome home;
    CRecordingServices recorder;
    CServicesScope scope{recorder};

    std::string userFile() const { return home.kelmo() + "/user.reg"; }
};

} // namespace

TEST_F(Registry, KeysMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "Software\\Kelmo\\Mappar", "", "x"));
    // Spelled differently, yet this has to find the three keys made above and add a value to the
    // last one, without new keys and without changing their spelling.
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "SOFTWARE\\KELMO\\mappar", "Named", "y"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "software\\kelmo\\MAPPAR", ""), "x");
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "software\\kelmo\\mappar", "NAMED"), "y");
    EXPECT_EQ(regEnumKeys(HKEY_CURRENT_USER, "software"), std::vector<RWCString>{"Kelmo"});
    // Each key has a section of its own, even a parent that holds no values, and the parent comes
    // before its subkeys.
    EXPECT_EQ(readFile(userFile()), "REGEDIT4\r\n"
                                    "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
                                    "\r\n[HKEY_CURRENT_USER\\Software\\Kelmo]\r\n"
                                    "\r\n[HKEY_CURRENT_USER\\Software\\Kelmo\\Mappar]\r\n"
                                    "@=\"x\"\r\n"
                                    "\"Named\"=\"y\"\r\n");
    // Case-insensitivity covers the code page's letters too.
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "År"_cp, "", "1"));
    EXPECT_TRUE(regKeyExists(HKEY_CURRENT_USER, "åR"_cp));
}

TEST_F(Registry, DistinguishesMissingKeysValuesAndEmptyValues) {
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a\\b", "", ""));
    // An empty value is still a value and compares equal to "", while a missing value or key gives
    // no result at all.
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a\\b", ""), "");
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, "a", "")); // key without a default value
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, "a\\c", ""));
    EXPECT_TRUE(regKeyExists(HKEY_CURRENT_USER, "a"));
    // The empty path addresses the root itself, which exists even when nothing is stored under it.
    EXPECT_TRUE(regKeyExists(HKEY_CURRENT_USER, ""));
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "a\\c"));
    // A path with an empty name addresses no key and creates none.
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "a\\\\b"));
    // The trailing backslash leaves an empty last name, which is refused although a\b exists. The
    // line break in the next path could not stand within a section line of the file.
    EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, "a\\b\\", "", "x"));
    EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, "a\\new\nline", "", "x"));
    // A key without subkeys gives an empty list, a missing key no list.
    EXPECT_EQ(regEnumKeys(HKEY_CURRENT_USER, "a\\b"), std::vector<RWCString>{});
    EXPECT_FALSE(regEnumKeys(HKEY_CURRENT_USER, "missing"));
}

TEST_F(Registry, EnumeratesSubkeysInUpperCaseOrder) {
    for (const char* name : {"data2", "Äldre"_cp, "Data", "b", "_x", "a"}) {
        ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, RWCString("k\\") + name, "", name));
    }
    // Names are ordered by their upper-case codes, not as spelled. DATA sorts before DATA2, and
    // the underscore (0x5F) comes after the letters up to Z (0x5A); compared in lower case it
    // would come before a (0x61). The code page's letter is higher still and ends the list.
    EXPECT_EQ(regEnumKeys(HKEY_CURRENT_USER, "k"),
              (std::vector<RWCString>{"a", "b", "Data", "data2", "_x", "Äldre"_cp}));
}

TEST_F(Registry, KeepsValueBytesExactly) {
    // The explicit length of 10 takes in the three zeros; without it the string would stop after
    // c:\prog, and the zeros would go untested.
    const std::string awkward("c:\\prog\0\0\0", 10);
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "v", "path", awkward));
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "v", "", "line\r\nbreak \"q\" \\ ä"_cp));
    const std::string before = readFile(userFile());
    // Another program's write is seen at the next read: the file is the only truth.
    std::filesystem::remove(userFile());
    EXPECT_FALSE(regQueryValue(HKEY_CURRENT_USER, "v", "path"));
    writeFile(userFile(), before);
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "v", "path"), awkward);
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "v", ""), "line\r\nbreak \"q\" \\ ä"_cp);
}

TEST_F(Registry, DeletesOnlyLeafKeys) {
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "p\\a\\b", "", "1"));
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "p\\c", "", "2"));
    // The result is true though the key stays, and also for the missing key below. It does not
    // tell whether something was removed, so a caller that needs to know has to ask regKeyExists.
    EXPECT_TRUE(regDeleteKey(HKEY_CURRENT_USER, "p\\a")); // has a subkey: stays
    EXPECT_TRUE(regKeyExists(HKEY_CURRENT_USER, "P\\A\\B"));
    EXPECT_TRUE(regDeleteKey(HKEY_CURRENT_USER, "P\\C"));
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "p\\c"));
    EXPECT_TRUE(regDeleteKey(HKEY_CURRENT_USER, "p\\missing"));
    EXPECT_EQ(regEnumKeys(HKEY_CURRENT_USER, "p"), std::vector<RWCString>{"a"});
}

TEST_F(Registry, KeepsEachRootInItsOwnFileAndOnlyReadsTheMachine) {
    ASSERT_TRUE(regSetValue(HKEY_CLASSES_ROOT, ".mdb", "", ""));
    EXPECT_TRUE(regKeyExists(HKEY_CLASSES_ROOT, ".MDB"));
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, ".mdb"));
    EXPECT_TRUE(std::filesystem::exists(home.kelmo() + "/classes.reg"));

    // The machine root refuses writes and no file appears for it; its values come from a file
    // placed from outside, as the next lines do.
    EXPECT_FALSE(regSetValue(HKEY_LOCAL_MACHINE, "software\\x", "", "1"));
    EXPECT_FALSE(std::filesystem::exists(home.kelmo() + "/machine.reg"));
    writeFile(home.kelmo() + "/machine.reg",
              "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\software\\kelmo administration]\r\n"
              "\"ProgramFilesDir\"=\"/opt/kelmo\"\r\n");
    EXPECT_EQ(regQueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kelmo Administration", "programfilesdir"),
              "/opt/kelmo");
    // A key of another root inside a store file makes the file unusable.
    writeFile(home.kelmo() + "/classes.reg", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\x]\r\n");
    EXPECT_FALSE(regKeyExists(HKEY_CLASSES_ROOT, ".mdb"));
    // The message carries this check: the file just written holds no .mdb key, so the failed
    // lookup alone would not show that the file was refused.
    EXPECT_TRUE(recorder.shown("classes.reg"));
}

TEST_F(Registry, SetsABrokenFileAsideReportsItOnceAndStartsAfresh) {
    writeFile(userFile(), "REGEDIT4\r\n[HKEY_CURRENT_USER\\a]\r\nnot a value line\r\n");
    // A mere lookup is enough to find the damage, move the file away and tell the user. The bad
    // line is the third, after the header and the key, which is the number the message must name.
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "a"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    const auto& m = recorder.messages[0];
    EXPECT_EQ(m.caption, "Dizoro");
    EXPECT_TRUE(m.text.contains("är skadad och kan inte läsas (rad 3:"_cp)) << m.text;
    EXPECT_TRUE(m.text.contains(RWCString(userFile() + ".trasig"))) << m.text;
    EXPECT_EQ(readFile(userFile() + ".trasig"), "REGEDIT4\r\n[HKEY_CURRENT_USER\\a]\r\nnot a value line\r\n");

    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "a"));
    // The second lookup adds no message, so the count is still 1, and the write that follows
    // starts a new store.
    EXPECT_EQ(recorder.messages.size(), 1u);
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "b", "", "new"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "b", ""), "new");

    // A second broken file never replaces the first one set aside.
    writeFile(userFile(), "garbage");
    // The write moves the garbage to a name not yet taken and then succeeds. The key b was lost
    // when the garbage replaced the store, so the new file holds c alone.
    EXPECT_TRUE(regSetValue(HKEY_CURRENT_USER, "c", "", "x"));
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "b"));
    EXPECT_EQ(readFile(userFile() + ".trasig-2"), "garbage");
    EXPECT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "c", ""), "x");
}

TEST_F(Registry, NeverOverwritesABrokenFileItCannotSetAside) {
    writeFile(userFile(), "garbage");
    const std::string folder = home.kelmo();
    // Root may rename files whatever the folder's mode, so the test needs a process without that
    // right. What counts for renaming and creating is the mode of the folder, not that of the
    // file.
    EXPECT_TRUE(testhome::runUnprivileged(home.root, [&] {
        CRecordingServices child;
        CServicesScope childScope(child);
        chmod(folder.c_str(), 0500); // nothing can be renamed or created in it
        const bool written = regSetValue(HKEY_CURRENT_USER, "a", "", "x");
        const bool read = regKeyExists(HKEY_CURRENT_USER, "a");
        // Both calls fail, but the user is told once, and the unreadable content stays untouched
        // as the only copy.
        return !written && !read && child.messages.size() == 1 &&
               child.messages[0].text.contains("kunde inte flyttas undan") &&
               readFile(folder + "/user.reg") == "garbage";
    }));
}

TEST_F(Registry, SetsAsideAFileItMayNotRead) {
    writeFile(userFile(), "REGEDIT4\r\n");
    const std::string file = userFile();
    EXPECT_TRUE(testhome::runUnprivileged(home.root, [&] {
        CRecordingServices child;
        CServicesScope childScope(child);
        // Mode 0 forbids reading the file, but renaming it needs rights on the folder only. That
        // is why the write can go through here, unlike in the test above.
        chmod(file.c_str(), 0);
        const bool written = regSetValue(HKEY_CURRENT_USER, "a", "", "x");
        return written && child.messages.size() == 1 &&
               child.messages[0].text.contains("kan inte läsas (behörighet saknas)"_cp) &&
               std::filesystem::exists(file + ".trasig") && regQueryValue(HKEY_CURRENT_USER, "a", "") == "x";
    }));
}

TEST_F(Registry, SetsAsideAFifoInPlaceOfItsFileWithoutWaitingOnIt) {
    std::filesystem::create_directories(home.kelmo());
    ASSERT_EQ(mkfifo(userFile().c_str(), 0600), 0);
    const std::string file = userFile();
    EXPECT_TRUE(testhome::finishesWithin(10, [&] {
        CRecordingServices child;
        CServicesScope childScope(child);
        const bool found = regKeyExists(HKEY_CURRENT_USER, "a");
        const bool written = regSetValue(HKEY_CURRENT_USER, "a", "", "x");
        struct stat aside {};
        // lstat looks at the entry itself and shows that the FIFO was renamed as it is. The lookup
        // and the write together give one message, and the value then lies in a new file under the
        // old name.
        return !found && written && child.messages.size() == 1 &&
               child.messages[0].text.contains("kan inte läsas (det är ingen vanlig fil)"_cp) &&
               lstat((file + ".trasig").c_str(), &aside) == 0 && S_ISFIFO(aside.st_mode) &&
               regQueryValue(HKEY_CURRENT_USER, "a", "") == "x";
    }));
}

TEST_F(Registry, MakesNoKeyBeyondTheRegistrysLimits) {
    RWCString path = "a";
    // The path starts with one name and the loop adds 511 more, which makes exactly 512 levels.
    for (int depth = 2; depth <= 512; ++depth) {
        path += "\\a";
    }
    EXPECT_TRUE(regSetValue(HKEY_CURRENT_USER, path, "", "512"));
    EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, path + "\\a", "", "513"));
    EXPECT_TRUE(regSetValue(HKEY_CURRENT_USER, RWCString('n', 255), "", "255"));
    EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, RWCString('n', 256), "", "256"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, path, ""), "512");
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, path + "\\a"));
    // A path beyond the limits is a refused call, not a damaged store, so the user is told
    // nothing.
    EXPECT_TRUE(recorder.messages.empty());
    // The store reads its own file back.
    EXPECT_EQ(parseRegText(readFile(userFile())).error, "");
}

TEST_F(Registry, TwoProcessesWritingAtOnceBothKeepTheirWrites) {
    constexpr int perProcess = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        // Each child fills its own parent key, p0 or p1, in the same file. If one process could
        // write between the other's reading and replacing of the file, keys would vanish, and the
        // counts of 40 below would not be met.
        children[c] = fork();
        if (children[c] == 0) {
            bool ok = true;
            for (int i = 0; i < perProcess; ++i) {
                const std::string n = std::to_string(i);
                // The call stands before && ok, so it still runs after an earlier failure.
                ok = regSetValue(HKEY_CURRENT_USER, RWCString("p") + char('0' + c) + "\\k" + n, "", n) && ok;
            }
            // _exit ends the child at once, without the destructors and exit handlers that belong
            // to the parent's test run.
            _exit(ok ? 0 : 1);
        }
        ASSERT_GT(children[c], 0);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int c = 0; c < 2; ++c) {
        const auto keys = regEnumKeys(HKEY_CURRENT_USER, RWCString("p") + char('0' + c));
        ASSERT_TRUE(keys);
        EXPECT_EQ(keys->size(), static_cast<std::size_t>(perProcess));
        for (int i = 0; i < perProcess; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, RWCString("p") + char('0' + c) + "\\k" + n, ""), n);
        }
    }
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(Registry, UpdatesSeveralKeysInOneWrite) {
    ASSERT_TRUE(regUpdate(HKEY_CURRENT_USER, [](RegKey& root) {
        root.create("x\\one")->setValue("", "1");
        root.create("x\\two")->setValue("", "2");
        return true;
    }));
    EXPECT_EQ(regEnumKeys(HKEY_CURRENT_USER, "x"), (std::vector<RWCString>{"one", "two"}));
    struct stat before {};
    ASSERT_EQ(stat(userFile().c_str(), &before), 0);
    // An update that changes nothing does not rewrite the file.
    EXPECT_TRUE(regSetValue(HKEY_CURRENT_USER, "x\\one", "", "1"));
    struct stat after {};
    ASSERT_EQ(stat(userFile().c_str(), &after), 0);
    // A new file put in place of the old one would have another inode number, so equal numbers
    // show that no replacement took place.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
}

TEST_F(Registry, ABatchWritesOnceAtItsEndAndKeepsWhatOthersWroteMeanwhile) {
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "before", "1"));
    const std::string atStart = readFile(userFile());
    {
        // The write happens when this object is destroyed, so the braces mark the batch's extent.
        const RegWriteBatch batch;
        ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "x", "2"));
        {
            const RegWriteBatch inner;
            ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a\\b", "", "3"));
            ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "gone", "", "4"));
            // Set and deleted within the same batch: the key must be absent from the view during
            // the batch and from the file after it.
            ASSERT_TRUE(regDeleteKey(HKEY_CURRENT_USER, "gone"));
            EXPECT_FALSE(regSetValue(HKEY_CURRENT_USER, "a\\\\b", "", "x")) << "refused at once, as before";
        }
        // This process sees its values at once; the file is written when the outer batch ends.
        EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", "x"), "2");
        EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a\\b", ""), "3");
        EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "gone"));
        // The inner batch has ended by now, yet the file still has its old content.
        EXPECT_EQ(readFile(userFile()), atStart);
        // Another program writes the store meanwhile.
        writeFile(userFile(), atStart + "\r\n[HKEY_CURRENT_USER\\other]\r\n\"v\"=\"5\"\r\n");
    }
    // The gathered changes are applied to the file as it stands at the end. Writing out the tree
    // seen at the start would lose the other program's key, while here its value 5 stands beside
    // the batch's own values.
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", "before"), "1");
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", "x"), "2");
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a\\b", ""), "3");
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "other", "v"), "5");
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "gone"));
    EXPECT_NE(readFile(userFile()).find("\"x\"=\"2\""), std::string::npos);
}

// The batch changes its gathered tree where it stands, except while a reader holds it: what a
// reader holds stays as it was read, and the values set after it are all there for the next read.
TEST_F(Registry, ATreeAReaderHoldsInABatchStaysAsItWasRead) {
    const RegWriteBatch batch;
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "v", "1"));
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "w", "1"));
    const std::shared_ptr<const RegKey> held = regRead(HKEY_CURRENT_USER);
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "v", "2"));
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a\\b", "", "3"));
    ASSERT_TRUE(regDeleteKey(HKEY_CURRENT_USER, "a\\b"));
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "w", "4"));
    // find gives null for a missing key, so this is asserted before the next lines follow the
    // pointer.
    ASSERT_TRUE(held->find("a"));
    EXPECT_EQ(*held->find("a")->value("v"), "1");
    EXPECT_EQ(*held->find("a")->value("w"), "1");
    EXPECT_FALSE(held->find("a\\b"));
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", "v"), "2");
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", "w"), "4");
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "a\\b"));
    // A reader on another thread meanwhile sees one whole state or the next, never a tree changed
    // under it.
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop) {
            // The shared pointer keeps this tree alive for the whole pass, and the key and value
            // pointers below point into it.
            const auto tree = regRead(HKEY_CURRENT_USER);
            const RegKey* key = tree->find("a");
            const std::string* n = key ? key->value("n") : nullptr;
            const std::string* m = key ? key->value("m") : nullptr;
            // Both values are set to the same number within one update, so unequal numbers would
            // mean a half-changed tree. They may be missing on early passes, before the first
            // update.
            if (n && m) {
                EXPECT_EQ(*n, *m);
            }
        }
    });
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(regUpdateGathered(HKEY_CURRENT_USER, [i](RegKey& tree) {
            RegKey* key = tree.create("a");
            key->setValue("n", std::to_string(i));
            key->setValue("m", std::to_string(i));
            return true;
        }));
    }
    // The thread uses the local flag, so it has to be stopped and joined before the test returns.
    stop = true;
    reader.join();
    // The updates count from 0 to 299, and the last is visible although the batch is still open.
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", "m"), "299");
}

TEST_F(Registry, AGeneralUpdateInABatchWritesWhatWasGatheredFirst) {
    const RegWriteBatch batch;
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "", "1"));
    // Unlike a gathered update, regUpdate writes while the batch is open. The function must find
    // the value 1 that was only gathered so far; otherwise it returns false.
    ASSERT_TRUE(regUpdate(HKEY_CURRENT_USER, [](RegKey& tree) {
        RegKey* key = tree.find("a");
        if (!key || !key->value("")) {
            return false;
        }
        key->setValue("copy", *key->value(""));
        return true;
    }));
    // The batch has not ended yet, so both values in the file come from the update above.
    const std::string written = readFile(userFile());
    EXPECT_NE(written.find("@=\"1\""), std::string::npos);
    EXPECT_NE(written.find("\"copy\"=\"1\""), std::string::npos);
}

TEST_F(Registry, AGatheredUpdateWaitsForTheBatchAndIsWrittenAtOnceWithoutOne) {
    // The function takes its input from the tree it is given and captures nothing, because a batch
    // runs it again over the file at the end. A value remembered from the first run would be out
    // of date by then.
    auto copyToB = [](RegKey& tree) {
        const RegKey* from = tree.find("a");
        if (!from || !from->value("")) {
            return false;
        }
        // The value is copied before create is called, so the code does not depend on from staying
        // valid while the tree grows.
        const std::string value = *from->value("");
        RegKey* to = tree.create("b");
        if (!to) {
            return false;
        }
        to->setValue("", value);
        return true;
    };
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "", "1"));
    const std::string atStart = readFile(userFile());
    {
        const RegWriteBatch batch;
        ASSERT_TRUE(regUpdateGathered(HKEY_CURRENT_USER, copyToB));
        EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "b", ""), "1");
        EXPECT_EQ(readFile(userFile()), atStart);
        // Another program changes the value meanwhile: the change is applied again over its file.
        writeFile(userFile(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\a]\r\n@=\"2\"\r\n");
    }
    // The first run saw a = 1 and made b = 1; the run at the end of the batch saw the other
    // program's a = 2 and made b = 2.
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "b", ""), "2");
    ASSERT_TRUE(regSetValue(HKEY_CURRENT_USER, "a", "", "3"));
    ASSERT_TRUE(regUpdateGathered(HKEY_CURRENT_USER, copyToB));
    // No batch is open here, so the file must hold b = 3 as soon as the call has returned.
    EXPECT_NE(readFile(userFile()).find("[HKEY_CURRENT_USER\\b]\r\n@=\"3\""), std::string::npos);
}

TEST_F(Registry, APreloadOnAnotherThreadServesTheNextReadAndLeavesABrokenFileToIt) {
    writeFile(userFile(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\a]\r\n@=\"1\"\r\n");
    // The path is worked out on this thread when the lambda is made, and the join lets the preload
    // finish before the read below.
    std::thread([file = userFile()] { regPreload(HKEY_CURRENT_USER, file); }).join();
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", ""), "1");
    // A file changed since is read again.
    writeFile(userFile(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\a]\r\n@=\"two\"\r\n");
    std::thread([file = userFile()] { regPreload(HKEY_CURRENT_USER, file); }).join();
    EXPECT_EQ(regQueryValue(HKEY_CURRENT_USER, "a", ""), "two");

    // A broken file: the preload neither tells nor moves anything; the read does, as always.
    writeFile(userFile(), "garbage");
    std::thread([file = userFile()] { regPreload(HKEY_CURRENT_USER, file); }).join();
    EXPECT_TRUE(recorder.messages.empty());
    // The renaming is left to the lookup below, so the garbage must still lie under its own name
    // here.
    EXPECT_EQ(readFile(userFile()), "garbage");
    EXPECT_FALSE(regKeyExists(HKEY_CURRENT_USER, "a"));
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(readFile(userFile() + ".trasig"), "garbage");
}
