// Saving never loses the old document: a document reads back field by field, a save killed at any
// moment or stopped by a full disk leaves the old or the new document whole, a folder without write
// access keeps the old file and the unsaved changes.

#include "DocumentFixture.h"

#include "framework/document/TqDocumentFile.h"

#include "core/FilesAndPaths.h"
#include "forms/model/CFieldItem.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/SmallFileSystem.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WorkFiles.h"
#include "platform/win/tests/TestHome.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace doctest;

namespace {

class DocumentFileTest : public DocumentFixture {
protected:
    // What a document file holds, read by a fresh engine-free reader.
    struct Read {
        bool ok = false;
        std::string header, client, forms;
    };
    Read readBack(const RWCString& path) {
        CPublicPart header;
        CPrivatePart readClient;
        CFormCollection readForms;
        Read r;
        r.ok = engine.readDocumentParts(path, header, readClient, readForms) == 1;
        r.header = std::string(header.programName.std()) + " " + std::to_string(header.version) + " " +
                   std::to_string(header.conversionVersion);
        r.client = describe(readClient);
        r.forms = describe(readForms);
        return r;
    }
    // Saves a document of the tag as the current document and gives what it holds.
    Read saveVersion(const RWCString& path, const RWCString& tag) {
        fill(forms, client, tag);
        modified = 1;
        EXPECT_EQ(engine.saveDocumentFile(path, ownHeader, client, forms, 1), 1);
        Read r;
        r.ok = true;
        r.header = "rovantak " + std::to_string(kProgramVersion) + " 18";
        r.client = describe(client);
        r.forms = describe(forms);
        return r;
    }
    // A document large enough that saving it takes a while: many copies of form 180.
    void fillLarge(const RWCString& tag) {
        fill(forms, client, tag);
        for (int copy = 3; copy < 120; ++copy) {
            forms.addForm(180, copy, copy, 0, 1, 0);
            CFieldItem* text = forms.findForm(180, copy)->findPage(180000)->findField(300);
            text->Text = RWCString(std::string(400, 'a' + copy % 26)) + tag;
        }
    }
};

// A child process that is killed when the object goes (or ends), so that a failed check never leaves
// it behind the test.
struct ChildProcess {
    pid_t pid;
    ~ChildProcess() { end(); }
    void end() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }
};

bool same(const auto& a, const auto& b) {
    return a.ok == b.ok && a.header == b.header && a.client == b.client && a.forms == b.forms;
}

} // namespace

TEST_F(DocumentFileTest, ADocumentReadsBackFieldByField) {
    const RWCString path = inData("klient.mdb");
    const Read written = saveVersion(path, "A");
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(currentPath, path);
    EXPECT_EQ(settings.getSettingSakerhetsSystemAktuellFil(), path);
    EXPECT_TRUE(engine.isCurrentDocumentLocked());
    EXPECT_TRUE(winIsLocked(path)) << "the open document is in use for everybody else";

    // Read back as the current document of another engine, through the whole open path.
    const Read read = readBack(path);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.header, written.header);
    EXPECT_EQ(read.client, written.client);
    EXPECT_EQ(read.forms, written.forms);
    EXPECT_NE(read.forms.find("(första) () () () () (sista A)"_cp), std::string::npos);
    EXPECT_TRUE(recorder.messages.empty());
    // Nothing is left beside the document but the document.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder()), {}), 1);
}

TEST_F(DocumentFileTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewDocument) {
    const RWCString path = inData("klient.mdb");
    fillLarge("gammal");
    ASSERT_EQ(engine.saveDocumentFile(path, ownHeader, client, forms, 0), 1);
    const Read oldVersion = readBack(path);
    const std::string oldBytes = readFile(winSystemPath(path));
    fillLarge("ny");
    ASSERT_EQ(engine.saveDocumentFile(inData("ny.mdb"), ownHeader, client, forms, 0), 1);
    const Read newVersion = readBack(inData("ny.mdb"));
    ASSERT_FALSE(same(oldVersion, newVersion));

    // How long one save takes, so that the kills fall before, inside and after it.
    const auto started = std::chrono::steady_clock::now();
    engine.saveDocumentFile(inData("prov.mdb"), ownHeader, client, forms, 0);
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::mt19937 random(20131231);
    std::uniform_int_distribution<long> delay(0, std::max<long>(300, saveTime * 3));

    const int runs = 120;
    int sawOld = 0, sawNew = 0, lost = 0, finished = 0;
    for (int run = 0; run < runs; ++run) {
        writeFile(winSystemPath(path), oldBytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves the new document over the old one and waits to be killed.
            CRecordingServices quiet;
            CServicesScope silent(quiet);
            engine.saveDocumentFile(path, ownHeader, client, forms, 0);
            for (;;) {
                ::pause();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        finished += WIFSIGNALED(status) ? 0 : 1;
        const Read now = readBack(path);
        if (same(now, oldVersion)) {
            ++sawOld;
        } else if (same(now, newVersion)) {
            ++sawNew;
        } else {
            ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << runs << " runs: " << sawOld << " old, " << sawNew << " new";
    EXPECT_EQ(finished, 0);
    EXPECT_GT(sawNew, 0) << "some kills fell after a save had replaced the file";
    EXPECT_EQ(sawOld + sawNew + lost, runs);
    RecordProperty("runs", runs);
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    RecordProperty("lost", lost);
}

TEST_F(DocumentFileTest, SavesKilledHalfWayLeaveNoWorkFileAfterTheNextStart) {
    const RWCString path = inData("klient.mdb");
    const std::string letter = winSystemPath(inData("brev.rtf"));
    const std::string letterText(256 * 1024, 'b');
    fillLarge("ny");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(engine.saveDocumentFile(path, ownHeader, client, forms, 0), 1);
    ASSERT_TRUE(win::replaceFileAtomically(letter, letterText));
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    const auto others = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
            const std::string name = entry.path().filename().string();
            if (name != "klient.mdb" && name != "brev.rtf") {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    };

    // A child saves the document and a letter over and over and is killed at a random moment. Each
    // child's first save of a file takes away what the one before left of it; the last one's stay.
    std::mt19937 random(20140131);
    std::uniform_int_distribution<long> delay(0, std::max<long>(300, saveTime * 2));
    int runsLeavingFiles = 0;
    for (int run = 0; run < 30; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CRecordingServices quiet;
            CServicesScope silent(quiet);
            for (;;) {
                engine.saveDocumentFile(path, ownHeader, client, forms, 0);
                win::replaceFileAtomically(letter, letterText);
            }
        }
        ChildProcess saving{child};
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        saving.end();
        runsLeavingFiles += others().empty() ? 0 : 1;
    }
    EXPECT_GT(runsLeavingFiles, 0) << "the kills fell inside saves";
    RecordProperty("runsLeavingFiles", runsLeavingFiles);

    // The next save of the document takes away what earlier saves of it left.
    ASSERT_EQ(engine.saveDocumentFile(path, ownHeader, client, forms, 0), 1);
    for (const std::string& name : others()) {
        EXPECT_FALSE(name.starts_with(".klient.mdb")) << name;
    }

    // A writer of the letter that ended half way, as a killed one does: its work file stays.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        std::string work;
        ::_exit(win::makeWorkFile(letter, false, work) >= 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(others().empty());

    // A live writer in the middle of its save: another process holding its work file.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        std::string work;
        const int fd = win::makeWorkFile(winSystemPath(path), true, work);
        const char done = fd >= 0 ? 'k' : 'x';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &done, 1);
        for (;;) {
            ::pause();
        }
    }
    ChildProcess ending{writer};
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(answer, 'k');

    // The start removes every stale one, and the live writer's file stays.
    win::removeStaleWorkFiles(winSystemPath(RWCString(dataFolder().string())));
    const std::vector<std::string> kept = others();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with(".klient.mdb.~" + std::to_string(writer) + "-")) << kept[0];
    ending.end();
    win::removeStaleWorkFiles(dataFolder().string());
    EXPECT_TRUE(others().empty());
    EXPECT_EQ(readFile(letter), letterText);
}

TEST_F(DocumentFileTest, AFullDiskFailsTheSaveAndLeavesTheOldFileWhole) {
    const RWCString path = inData("klient.mdb");
    const Read oldVersion = saveVersion(path, "gammal");
    const std::string oldBytes = readFile(winSystemPath(path));
    engine.unlockCurrentDocument();
    fillLarge("ny");
    const std::size_t newSize = oldBytes.size() * 10;

    // The disk is full at every point of the new document: a file may grow no further.
    int runs = 0, lost = 0, reported = 0;
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{512}, oldBytes.size() / 2,
                                    oldBytes.size(), newSize / 3, newSize / 2}) {
        ++runs;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writing beyond the limit fails with EFBIG instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
            CRecordingServices boxes;
            CServicesScope shown(boxes);
            modified = 1;
            const int result = engine.saveDocumentFile(path, ownHeader, client, forms, 1);
            const bool told = boxes.shown("Problem uppstod vid lagring av din klientfil."_cp);
            const bool kept = modified == 1 && currentPath == inData("klient.mdb");
            ::_exit(result == 0 && told && kept ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        reported += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
        lost += same(readBack(path), oldVersion) ? 0 : 1;
        EXPECT_EQ(readFile(winSystemPath(path)), oldBytes) << "limit " << limit;
    }
    EXPECT_EQ(lost, 0) << runs << " runs";
    EXPECT_EQ(reported, runs) << "every failed save says so and keeps the changes unsaved";
    // Nothing half-written is left beside the document.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
        EXPECT_EQ(entry.path().filename(), "klient.mdb");
    }
}

TEST_F(DocumentFileTest, AnEmbeddedFileWithoutRoomToUnpackLeavesTheDocumentUnread) {
    // A document that carries a file of 1 MB, opened while the temporary folder has 300 KB free.
    const std::filesystem::path attachment = root() / "bilaga.pdf";
    std::string content(1 << 20, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>('a' + i % 26);
    }
    writeFile(attachment, content);
    fill(forms, client, "A");
    forms.findForm(998, 1)->findPage(998000)->appendField(
        std::make_unique<CFieldItem>(9, 0, utf8ToCp1252(attachment.string()), PATH_FIELD));
    const RWCString path = inData("klient.mdb");
    ASSERT_EQ(engine.saveDocumentFile(path, ownHeader, client, forms, 0), 1);
    const std::string saved = readFile(winSystemPath(path));
    ASSERT_GT(saved.size(), content.size());

    CSmallFileSystem temporary(300 * 1024);
    if (!temporary.mounted()) {
        GTEST_SKIP() << temporary.whyNot();
    }
    CFormModelEnvironment env = formModelEnvironment();
    env.tempFolder = temporary.path();
    CFormModelEnvironmentScope cramped(env);
    CPublicPart header;
    CPrivatePart readClient;
    CFormCollection readForms;
    EXPECT_EQ(engine.readDocumentFile(path, header, readClient, readForms, 1), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    const RWCString& told = recorder.messages[0].text;
    EXPECT_TRUE(told.view().starts_with(kEmbeddedFileNotUnpacked)) << told.std();
    EXPECT_TRUE(told.contains("disken är full"_cp)) << told.std();
    EXPECT_TRUE(readForms.forms().empty()) << "nothing of the document is open to be saved back";
    EXPECT_EQ(readFile(winSystemPath(path)), saved) << "the document's own copy is untouched";
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << "no cut copy is left";
}

TEST_F(DocumentFileTest, AFolderWithoutWriteAccessKeepsTheOldFileAndTheChanges) {
    const RWCString path = inData("klient.mdb");
    const Read oldVersion = saveVersion(path, "gammal");
    const std::string oldBytes = readFile(winSystemPath(path));
    engine.unlockCurrentDocument();
    fill(forms, client, "ny");
    ::chmod(root().c_str(), 0755);
    ::chmod(dataFolder().c_str(), 0555);
    std::filesystem::permissions(winSystemPath(path), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    const bool ok = testhome::runUnprivileged(tempFolder().string(), [&] {
        CRecordingServices boxes;
        CServicesScope shown(boxes);
        modified = 1;
        currentPath = RWCString();
        const int result = engine.saveDocumentFile(path, ownHeader, client, forms, 1);
        return result == 0 && boxes.shown("Problem uppstod vid lagring av din klientfil."_cp) &&
               modified == 1 && currentPath.isNull() && !engine.isCurrentDocumentLocked();
    });
    ::chmod(dataFolder().c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(readFile(winSystemPath(path)), oldBytes);
    EXPECT_TRUE(same(readBack(path), oldVersion));
}

TEST_F(DocumentFileTest, TheBackupIsWrittenBeforeTheFileIsReplacedAndStaysReadOnly) {
    backupPath = RWCString((tempFolder() / "fj-backup.mdb").string());
    const RWCString path = inData("klient.mdb");
    saveVersion(path, "A");
    const Read saved = readBack(path);
    const Read backup = readBack(backupPath);
    EXPECT_TRUE(same(saved, backup));
    struct stat st;
    ASSERT_EQ(::stat(winSystemPath(backupPath).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u);

    // The timer writes nothing while nothing is changed, and the document whole when it is.
    fill(forms, client, "B");
    engine.onBackupTimer();
    EXPECT_TRUE(same(readBack(backupPath), backup));
    modified = 1;
    engine.onBackupTimer();
    EXPECT_NE(readBack(backupPath).forms, backup.forms);
    EXPECT_EQ(modified, 1) << "a backup is no save";
}

TEST_F(DocumentFileTest, AWriterThatIsNotCommittedLeavesNothing) {
    const RWCString path = inData("klient.mdb");
    writeFile(winSystemPath(path), "gammalt");
    {
        CDocumentFileWriter writer(path);
        ASSERT_TRUE(writer.open());
        writer.stream().putText("nytt");
        ASSERT_TRUE(writer.finish());
        EXPECT_TRUE(fileExists(writer.temporaryPath()));
        const std::filesystem::path temporary(winSystemPath(writer.temporaryPath()));
        EXPECT_EQ(temporary.parent_path(), dataFolder());
        EXPECT_EQ(temporary.filename().string().rfind(".klient.mdb.", 0), 0u)
            << "a hidden name beside the target";
    }
    EXPECT_EQ(readFile(winSystemPath(path)), "gammalt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder()), {}), 1);
}
