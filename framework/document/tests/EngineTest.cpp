// Opening, reading and saving documents through the engine: the checks before an open, the header
// rules, another program's document, another year's document, the save question, and the
// operations other parts of the system use on document files.

#include "DocumentFixture.h"

#include "core/FilesAndPaths.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <functional>
#include <iostream>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace doctest;

namespace {

// While set, every exclusive file lock of this test program fails, as on a file system that
// keeps no locks.
std::atomic<bool> refuseLocks{false};

} // namespace

extern "C" int flock(int fd, int operation) {
    if (refuseLocks && (operation & LOCK_EX) != 0) {
        errno = ENOLCK;
        return -1;
    }
    using Flock = int (*)(int, int);
    static const Flock real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}

namespace {

class EngineTest : public DocumentFixture {
protected:
    // A document file with a header of our own making.
    RWCString writeDocument(const std::string& name, const RWCString& program, std::int32_t version,
                            std::int32_t conversion, const RWCString& tag = "A") {
        return writeDocumentAt(dataFolder() / name, program, version, conversion, tag);
    }
    RWCString writeDocumentAt(const std::filesystem::path& file, const RWCString& program,
                              std::int32_t version, std::int32_t conversion, const RWCString& tag = "A") {
        CPrivatePart c;
        CFormCollection f;
        fill(f, c, tag);
        StorableStream out;
        out.putText(program);
        out.putInt32(version);
        out.putInt32(conversion);
        c.persist(out);
        f.saveGuts(out);
        writeFile(file, out.bytes());
        return RWCString(file.string());
    }
    int open(const RWCString& path, int asBackup = 0) {
        CPublicPart header;
        return engine.openDocumentFile(path, header, client, forms, asBackup);
    }
    std::vector<RWCString> texts() const {
        std::vector<RWCString> t;
        for (const auto& m : recorder.messages) {
            t.push_back(m.text);
        }
        return t;
    }
};

const RWCString kNoDocument = "Filen är ingen klientfil."_cp;

// Runs `body` in a child process that sees `folder` as a file system mounted read-only: a bind
// mount in a mount namespace of the child's own. 77 when the system gives the child no such
// namespace; otherwise 0 when the body returned true.
int inChildWithFolderReadOnly(const std::filesystem::path& folder, const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
        const auto put = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            out.close();
            return !out.fail();
        };
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/uid_map", uid + " " + uid + " 1") ||
            !put("/proc/self/gid_map", gid + " " + gid + " 1")) {
            ::_exit(77);
        }
        // A remount in a user namespace keeps the flags the mount had: they are locked.
        struct statvfs fs {};
        ::statvfs(folder.c_str(), &fs);
        unsigned long kept = 0;
        const unsigned long flags[][2] = {{ST_NOSUID, MS_NOSUID},         {ST_NODEV, MS_NODEV},
                                          {ST_NOEXEC, MS_NOEXEC},         {ST_NOATIME, MS_NOATIME},
                                          {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
        for (const auto& [st, ms] : flags) {
            kept |= (fs.f_flag & st) != 0 ? ms : 0;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | kept, nullptr) !=
                0) {
            ::_exit(77);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(EngineTest, AHeaderIsCheckedBeforeAnythingIsRead) {
    const RWCString later =
        "Dokumentet är sparat i en senare version. Installera senare version och läs in igen"_cp;
    struct Case {
        const char* name;
        RWCString program;
        std::int32_t version;
        std::int32_t conversion;
        std::vector<RWCString> messages;
    } cases[] = {
        {"no name", "", kProgramVersion, 18, {kNoDocument}},
        {"a name of 30", RWCString(std::string(30, 'r')), kProgramVersion, 18, {kNoDocument}},
        {"another program",
         "sendk",
         kProgramVersion,
         18,
         {"Dokumentet är inte sparat i detta program. Sparat i: sendk"_cp, kNoDocument}},
        {"a later version",
         "ROVANTAK",
         kProgramVersion + 1,
         18,
         {"Kan inte konvertera från versionnummer: 201312103\n"_cp + later, kNoDocument}},
        // The program's own version with a lower conversion level is not converted.
        {"a lower conversion level",
         "rovantak",
         kProgramVersion,
         17,
         {"Kan inte konvertera från versionnummer: 201312102\n"_cp + later, kNoDocument}},
        {"too old a version",
         "rovantak",
         990,
         18,
         {"Kan inte konvertera från versionnummer: 990\nDokumentet är sparat i en för gammal version, läs in i senare version och spara om"_cp,
          kNoDocument}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        const RWCString path = writeDocument("d.mdb", c.program, c.version, c.conversion);
        EXPECT_EQ(open(path), 0);
        EXPECT_EQ(texts(), c.messages);
        EXPECT_TRUE(currentPath.isNull());
        EXPECT_TRUE(forms.forms().empty()) << "nothing of a refused document stays open";
        EXPECT_FALSE(winIsLocked(path));
    }
}

TEST_F(EngineTest, AnOpenMakesTheDocumentCurrentAndLocked) {
    int shown = -1, managers = 0, titles = 0;
    engine.ownerOperations.showOpenedDocument = [&](std::int32_t formNo) { shown = formNo; };
    engine.ownerOperations.openProjectManager = [&] { ++managers; };
    engine.ownerOperations.updateTitle = [&] { ++titles; };
    const RWCString path = writeDocument("klient.mdb", "rovantak", kProgramVersion, 18);
    EXPECT_EQ(open(path), 1);
    EXPECT_EQ(closes, 1) << "the open document is closed first";
    EXPECT_EQ(currentPath, path);
    EXPECT_TRUE(winIsLocked(path));
    EXPECT_FALSE(engine.isReadOnly());
    EXPECT_EQ(settings.getSettingSakerhetsSystemAktuellFil(), path);
    EXPECT_EQ(settings.getSettingFilListaFilNamn1(), path);
    EXPECT_EQ(shown, 0) << "serie 1 has no main form";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(client.Name, "Tolvan Tolvansson A");

    // The current file again: text 6, and nothing changes.
    recorder.clear();
    EXPECT_EQ(open(path), 0);
    EXPECT_EQ(texts(), std::vector<RWCString>{"Klientfilen är redan öppnad och inläst."_cp});
    EXPECT_EQ(closes, 1);
    // A missing file.
    recorder.clear();
    EXPECT_EQ(open(inData("saknas.mdb")), 0);
    EXPECT_EQ(texts(), std::vector<RWCString>{"Filen "_cp + inData("saknas.mdb") + " finns inte."});
    EXPECT_EQ(currentPath, path);

    // Closing releases the file for others.
    engine.ownerOperations.closeDocument();
    EXPECT_FALSE(winIsLocked(path));
}

TEST_F(EngineTest, ADocumentAnotherProgramHoldsOpensForReadingOnly) {
    const RWCString path = writeDocument("klient.mdb", "rovantak", kProgramVersion, 18);
    const std::string bytes = readFile(winSystemPath(path));
    DocumentLock other;
    ASSERT_TRUE(other.lock(path));

    EXPECT_EQ(open(path), 1);
    EXPECT_EQ(texts(),
              std::vector<RWCString>{
                  "Dokumentet är låst av en annan användare eller så är dokumentet skrivskyddat."_cp});
    EXPECT_TRUE(engine.isReadOnly());
    EXPECT_FALSE(engine.isCurrentDocumentLocked());
    EXPECT_EQ(currentPath, path);
    EXPECT_EQ(client.Name, "Tolvan Tolvansson A");

    // Save asks for a name; the file the other holds is not written, whatever the answers.
    recorder.clear();
    modified = 1;
    recorder.answerFile(path);
    recorder.answerNext(IDYES);
    EXPECT_EQ(engine.saveDocument(), 0);
    ASSERT_EQ(recorder.fileRequests.size(), 1u);
    EXPECT_EQ(recorder.fileRequests[0].initialPath, path);
    EXPECT_TRUE(recorder.shown("Dokumentet är låst av en annan användare"_cp));
    EXPECT_EQ(readFile(winSystemPath(path)), bytes);
    EXPECT_EQ(modified, 1);

    // Saved under another name, the document is this program's again.
    recorder.answerFile(inData("kopia.mdb"));
    EXPECT_EQ(engine.saveDocument(), 1);
    EXPECT_EQ(currentPath, inData("kopia.mdb"));
    EXPECT_FALSE(engine.isReadOnly());
    EXPECT_TRUE(engine.isCurrentDocumentLocked());
    EXPECT_EQ(modified, 0);
}

TEST_F(EngineTest, ADocumentSavedWhereNoLockCanBeHadIsNeverWorkedOnUnheldWithoutAWord) {
    fill(forms, client, "A");
    const RWCString path = inData("olast.mdb");
    refuseLocks = true;
    const int saved = engine.saveDocumentFile(path, ownHeader, client, forms, 1);
    refuseLocks = false;
    // Either the save is refused, or the saved document is open for reading only; both are said.
    EXPECT_FALSE(recorder.messages.empty());
    if (saved == 1) {
        EXPECT_EQ(currentPath, path);
        EXPECT_TRUE(engine.isReadOnly()) << "a document no lock holds is not written over by a later save";
        EXPECT_TRUE(recorder.shown("Dokumentet är sparat men kunde inte låsas"_cp));
    } else {
        EXPECT_NE(currentPath, path);
        EXPECT_FALSE(fileExists(path));
    }

    // With locks to be had, the saved document is held and open for work.
    recorder.clear();
    EXPECT_EQ(engine.saveDocumentFile(inData("last.mdb"), ownHeader, client, forms, 1), 1);
    EXPECT_TRUE(engine.isCurrentDocumentLocked());
    EXPECT_FALSE(engine.isReadOnly());
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(EngineTest, AWriteProtectedFileIsOpenedOnlyWhenTheUserLiftsTheProtection) {
    const RWCString path = writeDocument("klient.mdb", "rovantak", kProgramVersion, 18);
    ::chmod(winSystemPath(path).c_str(), 0444);
    recorder.answerNext(IDNO);
    EXPECT_EQ(open(path), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].style, unsigned{MB_YESNO | MB_ICONWARNING});
    EXPECT_TRUE(recorder.shown("Vill ni ta bort skrivskyddet?"));
    EXPECT_EQ(closes, 0);

    recorder.answerNext(IDYES);
    EXPECT_EQ(open(path), 1);
    struct stat st;
    ASSERT_EQ(::stat(winSystemPath(path).c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_FALSE(engine.isReadOnly());
}

TEST_F(EngineTest, ADocumentOnAReadOnlyFileSystemOpensForReadingAndIsSavedUnderANewName) {
    const RWCString path = writeDocument("klient.mdb", "rovantak", kProgramVersion, 18);
    const RWCString copy = RWCString((root() / "kopia.mdb").string());
    const int status = inChildWithFolderReadOnly(dataFolder(), [&] {
        const bool opened =
            open(path) == 1 && engine.isReadOnly() && currentPath == path &&
            client.Name == "Tolvan Tolvansson A" &&
            texts() ==
                std::vector<RWCString>{
                    "Dokumentet är låst av en annan användare eller så är dokumentet skrivskyddat."_cp};
        recorder.clear();
        modified = 1;
        recorder.answerFile(copy);
        const bool savedAs = engine.saveDocument() == 1 && recorder.fileRequests.size() == 1 &&
                             currentPath == copy && !engine.isReadOnly() && modified == 0;
        if (!opened || !savedAs) {
            std::cerr << "opened " << opened << ", saved as " << savedAs << ", messages:";
            for (const RWCString& t : texts()) {
                std::cerr << " [" << t << "]";
            }
            std::cerr << '\n';
        }
        return opened && savedAs;
    });
    if (status == 77) {
        GTEST_SKIP() << "no mount namespace for a read-only folder here";
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(root() / "kopia.mdb"));
}

TEST_F(EngineTest, ADocumentOfAnotherYearOpensUntitledOutsideTheDataFolder) {
    const std::filesystem::path elsewhere = root() / "annan";
    std::filesystem::create_directories(elsewhere);
    struct Case {
        const char* name;
        std::filesystem::path folder;
        std::int32_t version;
        bool keepsPath;
    } cases[] = {
        {"last year's, elsewhere", elsewhere, 201212102, false},
        {"last year's, in the data folder", dataFolder(), 201212102, true},
        // Another release of this year is this year's document.
        {"an earlier release, elsewhere", elsewhere, 201310101, true},
        {"this version, elsewhere", elsewhere, kProgramVersion, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        const RWCString path = writeDocumentAt(c.folder / "d.mdb", "rovantak", c.version, 18);
        ASSERT_EQ(open(path), 1) << (recorder.messages.empty() ? RWCString() : recorder.messages[0].text);
        EXPECT_EQ(currentPath, c.keepsPath ? path : RWCString());
        EXPECT_EQ(winIsLocked(path), c.keepsPath);
        EXPECT_EQ(client.Name, "Tolvan Tolvansson A");
        engine.ownerOperations.closeDocument();
    }
}

TEST_F(EngineTest, ABackupReopenedAtStartUpIsUntitledAndNotRecent) {
    const RWCString path = writeDocument("fj123.mdb", "rovantak", kProgramVersion, 18);
    EXPECT_EQ(open(path, 1), 1);
    EXPECT_TRUE(currentPath.isNull());
    EXPECT_FALSE(winIsLocked(path));
    EXPECT_TRUE(settings.getSettingFilListaFilNamn1().isNull());
    EXPECT_EQ(forms.forms().size(), 3u);
}

TEST_F(EngineTest, AFifoInPlaceOfADocumentIsRefusedWithoutWaitingOnIt) {
    const RWCString fifo = inData("klient.mdb");
    ASSERT_EQ(::mkfifo(winSystemPath(fifo).c_str(), 0600), 0);
    EXPECT_TRUE(testhome::finishesWithin(10, [&] {
        CPublicPart header;
        CPrivatePart c;
        CFormCollection f;
        return open(fifo) == 0 && texts() == std::vector<RWCString>{kNoDocument} && currentPath.isNull() &&
               engine.readDocumentParts(fifo, header, c, f) == 0 &&
               engine.checkDocumentFile(fifo, ownHeader, c, 0) == 0 &&
               engine.replaceClientPart(fifo, header, client, 0) == 0;
    }));
}

TEST_F(EngineTest, ANameAtTheFileSystemsLimitIsSavedAndALongerOneIsRefusedWithItsReason) {
    // 255 bytes as the file system counts them (UTF-8): "å" takes two.
    const std::string ascii = std::string(251, 'k') + ".mdb";
    std::string swedish;
    for (int i = 0; i < 125; ++i) {
        swedish += "å"_cp;
    }
    swedish += "k.mdb";
    ASSERT_EQ(winSystemPath(RWCString(swedish)).size(), 255u);
    fill(forms, client, "L");
    for (const std::string& name : {ascii, swedish}) {
        SCOPED_TRACE(name.substr(0, 1));
        recorder.clear();
        EXPECT_EQ(engine.saveDocumentFile(inData(name), ownHeader, client, forms, 1), 1);
        EXPECT_TRUE(recorder.messages.empty()) << recorder.messages[0].text;
        EXPECT_EQ(currentPath, inData(name));
    }
    // Nothing but the two documents is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder()), {}), 2);

    recorder.clear();
    const std::string longer = std::string(252, 'k') + ".mdb";
    EXPECT_EQ(engine.saveDocumentFile(inData(longer), ownHeader, client, forms, 1), 0);
    EXPECT_EQ(texts(),
              std::vector<RWCString>{"Dokumentet kan inte sparas som "_cp + RWCString(longer) +
                                     ": namnet är för långt för filsystemet. Välj ett kortare namn."_cp});
    EXPECT_EQ(currentPath, inData(swedish));
}

TEST_F(EngineTest, TheSaveQuestionAnswersWhetherTheCallerMayGoOn) {
    struct Case {
        int modifiedBefore;
        int answer;
        int result;
        bool saved;
    } cases[] = {{0, 0, 1, false}, {1, IDYES, 1, true}, {1, IDNO, 1, false}, {1, IDCANCEL, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        recorder.clear();
        engine.unlockCurrentDocument();
        std::filesystem::remove(dataFolder() / "fraga.mdb");
        fill(forms, client, "F");
        currentPath = inData("fraga.mdb");
        modified = c.modifiedBefore;
        if (c.answer) {
            recorder.answerNext(c.answer);
        }
        EXPECT_EQ(engine.querySaveChanges(), c.result);
        EXPECT_EQ(recorder.messages.size(), c.modifiedBefore ? 1u : 0u);
        if (c.modifiedBefore) {
            EXPECT_EQ(recorder.messages[0].text, "Klientfilen har ändrats. Vill du spara ändringarna?"_cp);
            EXPECT_EQ(recorder.messages[0].style, unsigned{MB_YESNOCANCEL | MB_ICONQUESTION});
        }
        EXPECT_EQ(fileExists(inData("fraga.mdb")) != 0, c.saved);
    }
}

TEST_F(EngineTest, ASavedPathIsRecordedForANotedClientOnly) {
    fill(forms, client, "A");
    client.NoterasIRovanta = 0;
    EXPECT_EQ(engine.saveDocumentFile(inData("a.mdb"), ownHeader, client, forms, 1), 1);
    EXPECT_EQ(databaseRequests, 0);
    client.NoterasIRovanta = 1;
    client.PersonNo = "";
    EXPECT_EQ(engine.saveDocumentFile(inData("b.mdb"), ownHeader, client, forms, 1), 1);
    EXPECT_EQ(databaseRequests, 0);
    client.PersonNo = "19121212-1212";
    EXPECT_EQ(engine.saveDocumentFile(inData("c.mdb"), ownHeader, client, forms, 1), 1);
    EXPECT_EQ(databaseRequests, 1);
}

TEST_F(EngineTest, AClientPartIsReplacedOnlyInAFreeDocumentOfTheSameClient) {
    const RWCString path = writeDocument("klient.mdb", "sendk", 123, 4);
    const std::string formsBefore = [&] {
        CPublicPart h;
        CPrivatePart c;
        CFormCollection f;
        engine.readDocumentParts(path, h, c, f);
        return describe(f);
    }();
    CPublicPart unused{"rovantak", kProgramVersion, 18};
    CPrivatePart changed;
    changed.PersonNo = "19121212-1212";
    changed.Name = "Nytt Namn";
    EXPECT_EQ(engine.replaceClientPart(path, unused, changed, 0), 1);
    CPublicPart h;
    CPrivatePart c;
    CFormCollection f;
    ASSERT_EQ(engine.readDocumentParts(path, h, c, f), 1);
    EXPECT_EQ(h.programName, "sendk") << "the file keeps its own header";
    EXPECT_EQ(h.version, 123);
    EXPECT_EQ(c.Name, "Nytt Namn");
    EXPECT_EQ(describe(f), formsBefore);

    const std::string bytes = readFile(winSystemPath(path));
    changed.PersonNo = "19010101-0000";
    EXPECT_EQ(engine.replaceClientPart(path, unused, changed, 0), 0) << "another client's document";
    changed.PersonNo = "19121212-1212";
    {
        DocumentLock other;
        ASSERT_TRUE(other.lock(path));
        EXPECT_EQ(engine.replaceClientPart(path, unused, changed, 0), 0) << "a document in use";
    }
    EXPECT_EQ(readFile(winSystemPath(path)), bytes);

    EXPECT_EQ(engine.replaceClientPart(inData("ny.mdb"), unused, changed, 0), 0);
    EXPECT_FALSE(fileExists(inData("ny.mdb")));
    EXPECT_EQ(engine.replaceClientPart(inData("ny.mdb"), unused, changed, 1), 1);
    ASSERT_EQ(engine.readDocumentParts(inData("ny.mdb"), h, c, f), 1);
    EXPECT_EQ(h.programName, "rovantak");
    EXPECT_EQ(c.Name, "Nytt Namn");
    EXPECT_EQ(engine.replaceClientPart(RWCString((root() / "saknas" / "x.mdb").string()), unused, changed, 1),
              0);
}

TEST_F(EngineTest, CheckingADocumentReadsItsHeaderAndClientOnly) {
    const RWCString own = writeDocument("egen.mdb", "rovantak", kProgramVersion, 18, "E");
    const RWCString other = writeDocument("annan.mdb", "sendk", kProgramVersion, 18, "S");
    CPrivatePart c;
    EXPECT_EQ(engine.checkDocumentFile(own, ownHeader, c, 1), 1);
    EXPECT_EQ(c.Name, "Tolvan Tolvansson E");
    c = CPrivatePart();
    EXPECT_EQ(engine.checkDocumentFile(other, ownHeader, c, 1), 0);
    EXPECT_TRUE(c.Name.isNull());
    EXPECT_EQ(engine.checkDocumentFile(other, ownHeader, c, 0), 1);
    EXPECT_EQ(c.Name, "Tolvan Tolvansson S");
    EXPECT_EQ(engine.checkDocumentFile(inData("saknas.mdb"), ownHeader, c, 0), 0);
    writeFile(winSystemPath(inData("trasig.mdb")), "\x05");
    EXPECT_EQ(engine.checkDocumentFile(inData("trasig.mdb"), ownHeader, c, 0), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(EngineTest, FormValuesAreCopiedIntoTheFormsAnotherCollectionHas) {
    CFormCollection source;
    CPrivatePart unused;
    fill(source, unused, "K");
    source.findForm(180, 1)->findPage(180000)->findField(1)->Value = 2.5; // a fraction, as a form may leave
    source.findForm(180, 1)->findPage(180000)->findField(1)->Type |= USER_CHANGED;
    CFormCollection target;
    engine.copyFormValues(source, 180, 1, target);
    engine.copyFormValues(source, 555, 1, target);
    ASSERT_EQ(target.forms().size(), 1u);
    const CFormItem& copied = *target.findForm(180, 1);
    EXPECT_EQ(copied.EnclNoInternal, 1);
    const CPageItem& page = *copied.findPage(180000);
    EXPECT_EQ(page.findField(1)->Value, 3) << "a whole-number field rounds half up";
    EXPECT_EQ(page.findField(1)->Type, LONG_FIELD | USER_CHANGED);
    EXPECT_EQ(page.findField(300)->Text, "556677-8899 Åsa K"_cp);
    EXPECT_EQ(page.findField(2)->Table->getCell(3, 2), "sista K");
    EXPECT_EQ(copied.findPage(180001)->findField(5)->Text, "20131231");
}
